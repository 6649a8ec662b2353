#pragma once

// "Employees" and "Task Types": the two small lists of time billing, as printed from their list
// windows.

#include "ListReport.h"
#include "TimeBillingReportOptions.h"

#include <memory>

namespace store {
class Database;
}

namespace timebilling {

class TrptEmployees : public reports::ListReport {
public:
    explicit TrptEmployees(const reports::PageSetup& pageSetup);
};

std::unique_ptr<TrptEmployees> buildEmployeesReport(store::Database& db,
                                                    const TimeBillingReportOptions& options);

} // namespace timebilling
