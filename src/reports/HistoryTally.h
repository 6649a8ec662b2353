#pragma once

// What the AP and AR history reports count alike: the period in their title, and the number
// and total of the invoices and of the payments (AP cheques, AR payments) they list.

#include "GLPeriod.h"
#include "Money.h"

#include <QString>

namespace reports {

// "Period: 07/2026".
inline QString historyPeriodTitle(const core::GLPeriod& period)
{
    return QStringLiteral("Period: %1/%2")
        .arg(period.period, 2, 10, QLatin1Char('0'))
        .arg(period.year);
}

struct HistoryTally {
    int invoices = 0;
    int payments = 0;
    core::Money invoiceTotal;
    core::Money paymentTotal;

    void add(bool isPayment, core::Money amount)
    {
        (isPayment ? payments : invoices) += 1;
        (isPayment ? paymentTotal : invoiceTotal) += amount;
    }
};

} // namespace reports
