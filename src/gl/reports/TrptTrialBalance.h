#pragma once

// The trial balance of one period as printed: account, name, type, then the actual and the
// budget change and balance, with the report totals.

#include "ListReport.h"
#include "TrialBalance.h"

#include <QLocale>

#include <memory>

namespace store {
class Database;
}

namespace gl {

struct PeriodReportOptions {
    core::GLPeriod period;
    reports::PageSetup pageSetup;
    QLocale locale = QLocale::system();
    // A financial statement: its total lines by period as a chart above the table.
    bool chart = false;
};

class TrptTrialBalance : public reports::ListReport {
public:
    TrptTrialBalance(const reports::PageSetup& pageSetup, core::GLPeriod period);

    void addLine(const TrialBalanceLine& line);
};

std::unique_ptr<TrptTrialBalance> buildTrialBalanceReport(store::Database& db,
                                                          const PeriodReportOptions& options);

} // namespace gl
