#pragma once

// The four time reports: hours of time sheets in a date range by employee (summary by day,
// detail by customer, job and task) or by customer (summary by job, detail by task and employee).
// The group's name prints on its first line only, "<Unknown>" for a deleted employee; a group's
// total prints only under more than one line.

#include "ListReport.h"
#include "TimeReports.h"

namespace timebilling {

class TrptTimeReport : public reports::ListReport {
public:
    // `dateLine` and `selectionLine` print under the title.
    TrptTimeReport(TimeReportKind kind, const reports::PageSetup& pageSetup,
                   const QString& dateLine, const QString& selectionLine);

    void setLines(const std::vector<TimeLine>& lines);

private:
    TimeReportKind m_kind;
};

} // namespace timebilling
