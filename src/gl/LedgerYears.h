#pragma once

// The GL totals and GL budget lists: one row per account and year of GLActual or GLBudget, every
// account listed at least once, and the twelve period columns the totals window derives from a
// row in its Auto, Balance or Net Change mode.

#include "Money.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace gl {

enum class YearListOrder { ByNumber, ByName };
// Net change shows each period's own amount; balance a running balance from OpeningBal; auto the
// net change for revenue and expense accounts and the balance for the others.
enum class TotalsMode { Auto, Balance, NetChange };

struct YearListQuery {
    YearListOrder order = YearListOrder::ByNumber;
    std::optional<int> glYear;      // rows without a year never pass a year
    std::optional<int> accountType; // the account's AccountType
};

using PeriodAmounts = std::array<std::optional<core::Money>, 12>; // period 1 at index 0

struct LedgerYearRow {
    int glAccountID = 0;
    QString glAccount;
    QString accountName;
    int accountType = 0;
    std::optional<int> glYear; // none for an account without a row of the table
    std::optional<core::Money> openingBal;
    PeriodAmounts amounts; // as stored: empty when never written
};

// GLActual and GLBudget joined to every account, in the query's order; filters bound as values.
std::vector<LedgerYearRow> listGLTotals(store::Database& db, const YearListQuery& query);
std::vector<LedgerYearRow> listGLBudgets(store::Database& db, const YearListQuery& query);

// The row's key in its list: the account and the year (0 for none).
qint64 ledgerYearKey(int glAccountID, std::optional<int> glYear);
int accountOfLedgerYearKey(qint64 key);

// The mode a row is shown in: Auto becomes NetChange or Balance by the account's type.
TotalsMode effectiveMode(TotalsMode mode, int accountType);
// Period1..Period12 as the totals window shows them. In balance mode a period whose amount was
// never written and whose running balance is 0 stays empty; a written 0.00 shows.
PeriodAmounts periodColumns(const LedgerYearRow& row, TotalsMode mode);

// "Auto", "Balance", "NetChange": the mode's name in reports and on the command line.
QString totalsModeName(TotalsMode mode);
// "auto", "balance", "net-change" (or the names above); nullopt for anything else.
std::optional<TotalsMode> totalsModeFromText(const QString& text);

} // namespace gl
