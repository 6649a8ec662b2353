#pragma once

// The general ledger of one period as printed: per account its opening balance, the period's
// history lines as debits and credits, the period totals and the closing balance.

#include "GeneralLedger.h"
#include "ListReport.h"
#include "TrptTrialBalance.h"

#include <memory>

namespace store {
class Database;
}

namespace gl {

class TrptGeneralLedger : public reports::ListReport {
public:
    TrptGeneralLedger(const reports::PageSetup& pageSetup, core::GLPeriod period);

    void addAccount(const GeneralLedgerAccount& account);

private:
    core::GLPeriod m_period;
};

std::unique_ptr<TrptGeneralLedger> buildGeneralLedgerReport(store::Database& db,
                                                            const PeriodReportOptions& options);

} // namespace gl
