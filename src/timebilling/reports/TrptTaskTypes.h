#pragma once

// "Task Types": every task type by name with its rate and tax codes.

#include "ListReport.h"
#include "TimeBillingReportOptions.h"

#include <memory>

namespace store {
class Database;
}

namespace timebilling {

class TrptTaskTypes : public reports::ListReport {
public:
    explicit TrptTaskTypes(const reports::PageSetup& pageSetup);
};

std::unique_ptr<TrptTaskTypes> buildTaskTypesReport(store::Database& db,
                                                    const TimeBillingReportOptions& options);

} // namespace timebilling
