#pragma once

// The Job Status Report: each open job with its priority, due date, prices and customer ("Hold"
// while not authorised), a small line per task with its due date or "Done" and its estimated and
// recorded hours, and under the job their sums when more than one task contributes to them.

#include "ListReport.h"
#include "TimeReports.h"

namespace timebilling {

class TrptJobStatus : public reports::ListReport {
public:
    TrptJobStatus(const reports::PageSetup& pageSetup, const QString& selectionLine);

    // The rows of the jobs in report order; the group footers need each job's counts.
    void setRows(const std::vector<JobStatusRow>& rows, const QLocale& dateLocale);
};

} // namespace timebilling
