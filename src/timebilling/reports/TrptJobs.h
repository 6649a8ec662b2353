#pragma once

// "Jobs" (the jobs list's Print List...) and "Job: <name>" (Print Selected Job...): each job with
// its notes and tasks, the selection of a filtered list in the page header.

#include "Jobs.h"
#include "ListReport.h"
#include "TimeBillingReportOptions.h"

#include <memory>

namespace store {
class Database;
}

namespace timebilling {

struct JobsReportOptions : TimeBillingReportOptions {
    JobsReportQuery query;
};

class TrptJobs : public reports::ListReport {
public:
    TrptJobs(const QString& title, const reports::PageSetup& pageSetup);
};

class TrptJob : public reports::ListReport {
public:
    TrptJob(const QString& title, const reports::PageSetup& pageSetup);
};

std::unique_ptr<TrptJobs> buildJobsReport(store::Database& db, const JobsReportOptions& options);
// Nothing when the job is gone.
std::unique_ptr<TrptJob> buildJobReport(store::Database& db, int jobID,
                                        const TimeBillingReportOptions& options);

} // namespace timebilling
