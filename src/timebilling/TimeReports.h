#pragma once

// The rows of the five time billing reports: the open jobs with their tasks and the hours
// recorded on them, and the hours of time sheets in a date range summed by employee or by
// customer, in the order of their groups. Read only.

#include "Money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace timebilling {

enum class TimeReportKind {
    JobStatus,
    EmployeeSummary,
    EmployeeDetail,
    CustomerSummary,
    CustomerDetail,
};

// The dialog's choices: both dates included; none means every employee or customer.
struct TimeReportSelection {
    QDate from;
    QDate to;
    std::optional<qint64> employeeID;
    std::optional<qint64> customerID;
};

// One task of an open job (or the job alone when it has no tasks).
struct JobStatusRow {
    int priority = 0;
    QString dueDateEntered;
    QDate dueDate;
    QString jobName;
    qint64 jobID = 0;
    bool authorized = false;
    std::optional<core::Money> estimatedPrice;
    std::optional<core::Money> maximumPrice;
    std::optional<core::Money> fixedPrice;
    QString customerName;
    bool hasTask = false;
    int lineNo = 0;
    QString taskName;
    QDate taskDueDate;
    bool taskCompleted = false;
    std::optional<double> estimatedHours;
    std::optional<double> totalHours; // every sheet of the task, whatever its date
};
std::vector<JobStatusRow> jobStatusRows(store::Database& db,
                                        std::optional<qint64> customerID = std::nullopt);

// One line of the four time reports; the fields a report does not group by stay empty.
struct TimeLine {
    qint64 employeeID = 0;
    QString employeeName;
    bool employeeMissing = false; // its employee row is gone
    QDate workDate;
    qint64 customerID = 0;
    QString customerName;
    qint64 jobID = 0;
    QString jobName;
    qint64 taskID = 0;
    QString taskName;
    double totalHours = 0;
};
// EmployeeSummary to CustomerDetail.
std::vector<TimeLine> timeLines(store::Database& db, TimeReportKind kind,
                                const TimeReportSelection& selection);

} // namespace timebilling
