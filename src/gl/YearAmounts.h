#pragma once

// One account's year as GLActual and GLBudget keep it: the balance brought forward and the net
// of each of the twelve periods. What the period reports, statements and year end derive from
// it lives here once.

#include "Money.h"

#include <array>

namespace store {
class Query;
}

namespace gl {

struct YearAmounts {
    core::Money openingBal;
    std::array<core::Money, 12> amounts{}; // period 1 at index 0

    // The column of period p (1..12).
    core::Money change(int period) const { return amounts[static_cast<size_t>(period - 1)]; }
    // OpeningBal and every period before p.
    core::Money balanceBefore(int period) const
    {
        core::Money balance = openingBal;
        for (int p = 1; p < period; ++p)
            balance += change(p);
        return balance;
    }
    core::Money balanceAtEnd(int period) const { return balanceBefore(period) + change(period); }
    // Periods 1..p without the opening balance.
    core::Money changeToDate(int period) const { return balanceAtEnd(period) - openingBal; }

    YearAmounts& operator+=(const YearAmounts& other)
    {
        openingBal += other.openingBal;
        for (size_t i = 0; i < amounts.size(); ++i)
            amounts[i] += other.amounts[i];
        return *this;
    }
};

// "OpeningBal, Amount1, ..., Amount12" with `prefix` ("a.") before each: the columns
// yearAmountsAt reads, named so a query never depends on a table's column order.
QString yearAmountColumns(const QString& prefix);
// The thirteen columns from `first` on, in yearAmountColumns' order; NULL reads 0.
YearAmounts yearAmountsAt(const store::Query& row, int first);

} // namespace gl
