#pragma once

// Jobs and their tasks: numbering from JobCtl, the job's and the task's save checks, the line
// number rule, moving a task up or down, the deletes refused while time sheets exist, the row
// filter of the jobs list and the rows of the jobs report.

#include "Money.h"
#include "Problem.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace timebilling {

struct JobRow {
    int jobID = 0;
    QString jobName;
    QString notes; // the editor's rich-text form
    std::optional<qint64> customerID;
    QString requestedBy;
    QDate requestedOn;
    QDate dueDate;
    QString dueDateEntered; // "A" with a due date, "B" without
    std::optional<int> priority;
    bool authorized = true;
    bool completed = false;
    std::optional<int> projectLeaderID;
    std::optional<core::Money> estimatedPrice;
    std::optional<core::Money> maximumPrice;
    std::optional<core::Money> fixedPrice;

    bool operator==(const JobRow&) const = default;
};

struct TaskRow {
    int jobID = 0;
    std::optional<int> taskID; // none: taken from JobCtl when first saved
    int lineNo = 0;            // 0: given by the line number rule when first saved
    QString taskName;
    std::optional<int> taskTypeID;
    QString notes;
    QDate dueDate;
    bool completed = false;
    std::optional<int> employeeID;
    std::optional<double> estimatedHours;
    std::optional<core::Money> rateOverride;

    bool operator==(const TaskRow&) const = default;
};

// A task as the job window's grid shows it.
struct TaskLine {
    TaskRow task;
    QString taskTypeName;
    QString employeeName;
};

// A new job: its JobID taken from JobCtl at once (in a transaction of its own), requested today,
// priority 10, OK to proceed, not completed.
JobRow startJob(store::Database& db, const QDate& today);

std::optional<JobRow> readJob(store::Database& db, int jobID);
std::vector<TaskLine> listTasks(store::Database& db, int jobID);
bool jobHasTimeSheets(store::Database& db, int jobID);
bool taskHasTimeSheets(store::Database& db, int taskID);

// The customer a job may take, or why not.
struct JobCustomer {
    std::optional<core::Problem> problem;
    std::optional<qint64> customerID; // none: the customer is cleared
    QString customerNo;
    QString contact; // the job's new RequestedBy
};
// Refused once the job has time sheets: they were recorded for the old customer.
std::optional<core::Problem> customerChangeRefusal(store::Database& db, int jobID);
// By identifier (a lookup's choice): "Customer not found" or suspended.
JobCustomer jobCustomerById(store::Database& db, int jobID, std::optional<qint64> customerID);
// By the typed number; an empty text clears the customer.
JobCustomer jobCustomerByNumber(store::Database& db, int jobID, const QString& customerNo);

struct JobSave {
    std::optional<core::Problem> problem;
    JobRow saved;
};
// Inserts the started job (original empty) or updates it if it still holds `original`.
JobSave saveJob(store::Database& db, const JobRow& edited, const std::optional<JobRow>& original);
std::optional<core::Problem> deleteJob(store::Database& db, const JobRow& job);

// The job window's next line number: 1 for a new job, 0 ("unknown") for one opened again, when
// the first new task reads the job's largest LineNo.
struct TaskSave {
    std::optional<core::Problem> problem;
    TaskRow saved;
    int nextLineNo = 0;
};
TaskSave saveTask(store::Database& db, const TaskRow& edited,
                  const std::optional<TaskRow>& original, int nextLineNo);
std::optional<core::Problem> deleteTask(store::Database& db, const TaskRow& task);

enum class MoveDirection { Up, Down };
// Swaps the task at `lineNo` with its neighbour in one transaction; the moved task's new line
// number, or nothing when there is no neighbour that way.
std::optional<int> moveTask(store::Database& db, int jobID, int lineNo, MoveDirection direction);

// The jobs list
enum class JobSort { PriorityDueDate, DueDatePriority };
enum class YesNoAll { All, Yes, No };

struct JobListRow {
    JobRow job;
    QString customerNo;
    QString customerName;
    QString phone;
    QString eMail;
};

struct JobFilter {
    std::optional<int> projectLeaderID; // none: any
    std::optional<qint64> customerID;   // none: any
    std::optional<int> minPriority;     // nothing: all priorities
    YesNoAll okToProceed = YesNoAll::All;

    // Whether anything is set: the Filter item is ticked after OK when it is.
    bool isSet() const;
};

std::vector<JobListRow> listJobs(store::Database& db, JobSort sort);
// The list's row filter: a job without a priority counts as 0 and is shown.
bool jobShown(const JobRow& job, bool outstanding, const JobFilter& filter);

// The printed list: jobs with their customers, completed ones left out while outstanding; with
// the filter on, its parts become conditions, and a minimum priority there also leaves out jobs
// with no priority.
struct JobsReportQuery {
    JobSort sort = JobSort::PriorityDueDate;
    bool outstanding = true;
    std::optional<JobFilter> filter;
};
std::vector<JobListRow> jobsReportRows(store::Database& db, const JobsReportQuery& query);

QString employeeName(store::Database& db, int employeeID);

} // namespace timebilling
