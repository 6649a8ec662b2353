/*
 * Reads and writes jobs and their tasks for time billing, and lists jobs for the job window and
 * the jobs report. A job carries a control-numbered JobID and an optional customer and project
 * leader. Tasks are keyed by JobID and LineNo, and their line number sets their order within the
 * job. Saves check their rules, then open a store::Transaction and commit at the end, and refusals
 * come back as core::Problem values naming the field at fault. Time sheets block deleting a job or
 * task and changing a job's customer.
 */
#include "Jobs.h"

#include "ARMessages.h"
#include "Customers.h"
#include "Database.h"
#include "Identifiers.h"
#include "Query.h"
#include "Rows.h"
#include "StoreError.h"
#include "TimeBillingMessages.h"
#include "Transaction.h"

#include <QStringList>

namespace timebilling {

namespace {

const QString JobTable = QStringLiteral("Job");
const QString TaskTable = QStringLiteral("Task");
const QString JobColumns = QStringLiteral(
    "J.JobID, J.JobName, J.Notes, J.CustomerID, J.RequestedBy, J.RequestedOn, J.DueDate, "
    "J.DueDateEntered, J.Priority, J.Authorized, J.Completed, J.ProjectLeaderID, "
    "J.EstimatedPrice, J.MaximumPrice, J.FixedPrice");
// The number of columns in JobColumns; readJobs reads its customer columns starting at this index.
constexpr int JobColumnCount = 15;
const QString TaskColumns = QStringLiteral(
    "T.JobID, T.TaskID, T.LineNo, T.TaskName, T.TaskTypeID, T.Notes, T.DueDate, T.Completed, "
    "T.EmployeeID, T.EstimatedHours, T.RateOverride");

// An empty optional is written as a null QVariant.
template <typename T> QVariant optionalValue(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// Every job column but JobID, which callers give as the key or put first in the list.
store::FieldValues jobFields(const JobRow& job)
{
    return {
        {QStringLiteral("JobName"), job.jobName},
        {QStringLiteral("Notes"), job.notes},
        {QStringLiteral("CustomerID"), store::optionalId(job.customerID)},
        {QStringLiteral("RequestedBy"), job.requestedBy},
        {QStringLiteral("RequestedOn"), job.requestedOn},
        {QStringLiteral("DueDate"), job.dueDate},
        {QStringLiteral("DueDateEntered"), job.dueDateEntered},
        {QStringLiteral("Priority"), optionalValue(job.priority)},
        {QStringLiteral("Authorized"), job.authorized},
        {QStringLiteral("Completed"), job.completed},
        {QStringLiteral("ProjectLeaderID"), store::optionalId(job.projectLeaderID)},
        {QStringLiteral("EstimatedPrice"), optionalValue(job.estimatedPrice)},
        {QStringLiteral("MaximumPrice"), optionalValue(job.maximumPrice)},
        {QStringLiteral("FixedPrice"), optionalValue(job.fixedPrice)},
    };
}

JobRow jobFromRow(const store::Query& read)
{
    JobRow job;
    job.jobID = read.toInt(0);
    job.jobName = read.text(1);
    job.notes = read.text(2);
    job.customerID = read.optionalInteger(3);
    job.requestedBy = read.text(4);
    job.requestedOn = read.date(5);
    job.dueDate = read.date(6);
    job.dueDateEntered = read.text(7);
    // A null priority leaves the optional empty.
    if (!read.isNull(8))
        job.priority = read.toInt(8);
    job.authorized = read.boolean(9);
    job.completed = read.boolean(10);
    job.projectLeaderID = read.optionalInt(11);
    job.estimatedPrice = read.optionalMoney(12);
    job.maximumPrice = read.optionalMoney(13);
    job.fixedPrice = read.optionalMoney(14);
    return job;
}

// LineNo is part of the key, so it is written apart from the other fields.
store::FieldValues taskFields(const TaskRow& task)
{
    return {
        {QStringLiteral("TaskID"), store::optionalId(task.taskID)},
        {QStringLiteral("TaskName"), task.taskName},
        {QStringLiteral("TaskTypeID"), store::optionalId(task.taskTypeID)},
        {QStringLiteral("Notes"), task.notes},
        {QStringLiteral("DueDate"), task.dueDate},
        {QStringLiteral("Completed"), task.completed},
        {QStringLiteral("EmployeeID"), store::optionalId(task.employeeID)},
        {QStringLiteral("EstimatedHours"), optionalValue(task.estimatedHours)},
        {QStringLiteral("RateOverride"), optionalValue(task.rateOverride)},
    };
}

TaskRow taskFromRow(const store::Query& read)
{
    TaskRow task;
    task.jobID = read.toInt(0);
    task.taskID = read.optionalInt(1);
    task.lineNo = read.toInt(2);
    task.taskName = read.text(3);
    task.taskTypeID = read.optionalInt(4);
    task.notes = read.text(5);
    task.dueDate = read.date(6);
    task.completed = read.boolean(7);
    task.employeeID = read.optionalInt(8);
    if (!read.isNull(9))
        task.estimatedHours = read.real(9);
    task.rateOverride = read.optionalMoney(10);
    return task;
}

bool anyRow(store::Database& db, const char* sql, qint64 id)
{
    store::Query read = db.query(QString::fromLatin1(sql));
    read.bindInteger(1, id);
    return read.next();
}

// Checks run in order: the customer must exist, must not be suspended, and the job must have no
// time sheets. The first failure sets a problem on CustomerID, and the suspended message depends
// on whether the customer was chosen by number.
JobCustomer customerChoice(store::Database& db, int jobID, const std::optional<ar::Customer>& c,
                           const QString& notFound, bool byNumber)
{
    JobCustomer result;
    if (!c) {
        result.problem = core::Problem{notFound, QStringLiteral("CustomerID")};
        return result;
    }
    if (c->suspended) {
        result.problem =
            core::Problem{byNumber ? ar::messages::customerNoSuspended(c->customerNo)
                                   : messages::customerSuspended(c->customerNo, c->customerName),
                          QStringLiteral("CustomerID")};
        return result;
    }
    // Assigns and tests at once: a refusal is kept in the result and returned.
    if ((result.problem = customerChangeRefusal(db, jobID)))
        return result;
    result.customerID = c->customerID;
    result.customerNo = c->customerNo;
    result.contact = c->contact;
    return result;
}

// Where the next task of the job goes when the window does not know yet.
int nextLineOfJob(store::Database& db, int jobID)
{
    store::Query read =
        db.query(QStringLiteral("SELECT max(TaskID), max(LineNo) FROM Task WHERE JobID = :JobID"));
    read.bind(":JobID", jobID);
    // One past the job's highest line.
    return read.next() ? read.toInt(1) + 1 : 1;
}

// Checks the name, then that a given task type still exists, then that a task with time sheets
// keeps a type. Only a task that already has an ID is looked up for time sheets.
std::optional<core::Problem> validateTask(store::Database& db, const TaskRow& task)
{
    if (task.taskName.trimmed().isEmpty())
        return core::Problem{messages::TaskNameRequired, QStringLiteral("TaskName")};
    if (task.taskTypeID &&
        !anyRow(db, "SELECT 1 FROM TaskType WHERE TaskTypeID = ?", *task.taskTypeID))
        return core::Problem{messages::TaskTypeNoLongerExists, QStringLiteral("TaskTypeID")};
    if (!task.taskTypeID && task.taskID && taskHasTimeSheets(db, *task.taskID))
        return core::Problem{messages::TaskTypeRequiredWithTime, QStringLiteral("TaskTypeID")};
    return std::nullopt;
}

// Moves whichever task of the job sits on line from to line to.
void setLineNo(store::Database& db, int jobID, int from, int to)
{
    store::Query update =
        db.query(QStringLiteral("UPDATE Task SET LineNo = ? WHERE JobID = ? AND LineNo = ?"));
    update.bindInteger(1, to).bindInteger(2, jobID).bindInteger(3, from);
    update.exec();
}

} // namespace

JobRow startJob(store::Database& db, const QDate& today)
{
    JobRow job;
    store::Transaction transaction(db);
    // The number is taken in its own transaction and committed at once, before the job is ever
    // saved.
    job.jobID = static_cast<int>(store::takeControlNumber(db, store::counters::JobID));
    transaction.commit();
    job.requestedOn = today;
    job.priority = 10;
    job.authorized = true;
    job.completed = false;
    return job;
}

std::optional<JobRow> readJob(store::Database& db, int jobID)
{
    store::Query read = db.query(u"SELECT " + JobColumns + u" FROM Job J WHERE J.JobID = ?");
    read.bindInteger(1, jobID);
    if (!read.next())
        return std::nullopt;
    return jobFromRow(read);
}

std::vector<TaskLine> listTasks(store::Database& db, int jobID)
{
    store::Query read = db.query(
        u"SELECT " + TaskColumns +
        u", TT.TypeName, E.EmployeeName FROM Task T LEFT JOIN TaskType TT ON TT.TaskTypeID = "
        u"T.TaskTypeID LEFT JOIN Employee E ON E.EmployeeID = T.EmployeeID WHERE T.JobID = ? "
        u"ORDER BY T.JobID, T.LineNo");
    read.bindInteger(1, jobID);
    std::vector<TaskLine> lines;
    while (read.next())
        lines.push_back(TaskLine{taskFromRow(read), read.text(11), read.text(12)});
    return lines;
}

bool jobHasTimeSheets(store::Database& db, int jobID)
{
    return anyRow(db, "SELECT 1 FROM TimeSht WHERE JobID = ? LIMIT 1", jobID);
}

bool taskHasTimeSheets(store::Database& db, int taskID)
{
    return anyRow(db, "SELECT 1 FROM TimeSht WHERE TaskID = ? LIMIT 1", taskID);
}

std::optional<core::Problem> customerChangeRefusal(store::Database& db, int jobID)
{
    if (jobHasTimeSheets(db, jobID))
        return core::Problem{messages::CustomerCannotBeChanged, QStringLiteral("CustomerID")};
    return std::nullopt;
}

JobCustomer jobCustomerById(store::Database& db, int jobID, std::optional<qint64> customerID)
{
    // Clearing the customer gives no customer, with only the time-sheet refusal as a possible
    // problem.
    if (!customerID) {
        JobCustomer cleared;
        cleared.problem = customerChangeRefusal(db, jobID);
        return cleared;
    }
    return customerChoice(db, jobID, ar::customerById(db, *customerID), messages::CustomerNotFound,
                          false);
}

JobCustomer jobCustomerByNumber(store::Database& db, int jobID, const QString& customerNo)
{
    const QString number = customerNo.trimmed();
    // A blank number is treated as clearing the customer.
    if (number.isEmpty())
        return jobCustomerById(db, jobID, std::nullopt);
    return customerChoice(db, jobID, ar::customerByNumber(db, number),
                          ar::messages::customerNotFound(number), true);
}

JobSave saveJob(store::Database& db, const JobRow& edited, const std::optional<JobRow>& original)
{
    JobSave result;
    result.saved = edited;
    JobRow& job = result.saved;
    // The trimmed name is what gets checked and saved. The customer and name checks run before any
    // transaction opens.
    job.jobName = job.jobName.trimmed();
    if (!job.customerID) {
        result.problem = core::Problem{messages::CustomerRequired, QStringLiteral("CustomerID")};
        return result;
    }
    if (job.jobName.isEmpty()) {
        result.problem = core::Problem{messages::JobNameRequired, QStringLiteral("JobName")};
        return result;
    }
    // "A" marks a dated job and "B" an undated one, so ordering by DueDateEntered puts every dated
    // job before the undated ones.
    job.dueDateEntered = job.dueDate.isValid() ? QStringLiteral("A") : QStringLiteral("B");
    store::Transaction transaction(db);
    // The customer is checked again inside the transaction.
    if (!ar::customerById(db, *job.customerID)) {
        result.problem =
            core::Problem{messages::CustomerNoLongerExists, QStringLiteral("CustomerID")};
        return result;
    }
    // A customer change on an existing job is refused once the job has time sheets; a new job is
    // not checked here.
    if (original && original->customerID != job.customerID &&
        (result.problem = customerChangeRefusal(db, job.jobID)))
        return result;
    if (original) {
        // An edit keeps the original's JobID and passes the original fields to updateRow.
        job.jobID = original->jobID;
        store::updateRow(db, JobTable, {{QStringLiteral("JobID"), job.jobID}}, jobFields(*original),
                         jobFields(job));
    } else {
        // insertNumbered gets the number taken by startJob and a callback that inserts the row
        // under the number passed to it; the job keeps the number insertNumbered returns.
        job.jobID = static_cast<int>(
            store::insertNumbered(db, store::counters::JobID, job.jobID, [&](qint64 jobID) {
                store::FieldValues fields = jobFields(job);
                fields.insert(fields.begin(), {QStringLiteral("JobID"), jobID});
                store::insertRow(db, JobTable, fields);
            }));
    }
    transaction.commit();
    return result;
}

std::optional<core::Problem> deleteJob(store::Database& db, const JobRow& job)
{
    store::Transaction transaction(db);
    if (jobHasTimeSheets(db, job.jobID))
        return core::Problem{messages::unableToDeleteJob(job.jobName), QString()};
    // The job's tasks are deleted before the job row, in the same transaction.
    store::Query tasks = db.query(QStringLiteral("DELETE FROM Task WHERE JobID = ?"));
    tasks.bindInteger(1, job.jobID);
    tasks.exec();
    store::deleteRow(db, JobTable, {{QStringLiteral("JobID"), job.jobID}}, jobFields(job));
    transaction.commit();
    return std::nullopt;
}

TaskSave saveTask(store::Database& db, const TaskRow& edited,
                  const std::optional<TaskRow>& original, int nextLineNo)
{
    TaskSave result;
    result.saved = edited;
    // On any failure the caller's nextLineNo comes back unchanged.
    result.nextLineNo = nextLineNo;
    TaskRow& task = result.saved;
    task.taskName = task.taskName.trimmed();
    try {
        store::Transaction transaction(db);
        if ((result.problem = validateTask(db, task)))
            return result;
        // A task without an ID takes a new control number.
        if (!task.taskID)
            task.taskID = static_cast<int>(store::takeControlNumber(db, store::counters::TaskID));
        int next = nextLineNo;
        if (task.lineNo == 0) {
            if (next == 0)
                next = nextLineOfJob(db, task.jobID);
            task.lineNo = next++;
        }
        if (original) {
            // The update is keyed on the original's JobID and LineNo.
            store::updateRow(db, TaskTable,
                             {{QStringLiteral("JobID"), original->jobID},
                              {QStringLiteral("LineNo"), original->lineNo}},
                             taskFields(*original), taskFields(task));
        } else {
            store::FieldValues fields = taskFields(task);
            fields.insert(fields.begin(), {{QStringLiteral("JobID"), task.jobID},
                                           {QStringLiteral("LineNo"), task.lineNo}});
            store::insertRow(db, TaskTable, fields);
        }
        transaction.commit();
        result.nextLineNo = next;
    } catch (const store::StoreError& error) {
        // Only a key violation becomes a problem on TaskName, and then the saved row goes back to
        // the caller's edits, dropping the trim and any ID or line set above. Other store errors
        // are rethrown.
        if (error.kind() != store::StoreError::Kind::KeyViolation)
            throw;
        result.saved = edited;
        result.problem =
            core::Problem{messages::errorPostingTask(edited.taskName), QStringLiteral("TaskName")};
    }
    return result;
}

std::optional<core::Problem> deleteTask(store::Database& db, const TaskRow& task)
{
    store::Transaction transaction(db);
    // A task with no ID is not looked up for time sheets.
    if (task.taskID && taskHasTimeSheets(db, *task.taskID))
        return core::Problem{messages::unableToDeleteTask(task.taskName), QString()};
    // Deleted by its key, JobID and LineNo, with its TaskID passed as a further field.
    store::deleteRow(
        db, TaskTable,
        {{QStringLiteral("JobID"), task.jobID}, {QStringLiteral("LineNo"), task.lineNo}},
        {{QStringLiteral("TaskID"), store::optionalId(task.taskID)}});
    transaction.commit();
    return std::nullopt;
}

std::optional<int> moveTask(store::Database& db, int jobID, int lineNo, MoveDirection direction)
{
    store::Transaction transaction(db);
    // Up finds the nearest lower line of the job, and Down the nearest higher.
    store::Query neighbour =
        db.query(direction == MoveDirection::Up
                     ? QStringLiteral("SELECT LineNo FROM Task WHERE JobID = ? AND LineNo < ? "
                                      "ORDER BY LineNo DESC LIMIT 1")
                     : QStringLiteral("SELECT LineNo FROM Task WHERE JobID = ? AND LineNo > ? "
                                      "ORDER BY LineNo LIMIT 1"));
    neighbour.bindInteger(1, jobID).bindInteger(2, lineNo);
    // With no neighbour, as for the top line moving up or the bottom line moving down, nothing
    // changes and no line is returned.
    if (!neighbour.next())
        return std::nullopt;
    const int other = neighbour.toInt(0);
    // The select is reset before the updates run on the same table.
    neighbour.reset();
    // The key (JobID, LineNo) allows one task per line, so the neighbour waits on line 0.
    setLineNo(db, jobID, other, 0);
    setLineNo(db, jobID, lineNo, other);
    setLineNo(db, jobID, 0, lineNo);
    transaction.commit();
    // The line the moved task now occupies.
    return other;
}

bool JobFilter::isSet() const
{
    // True when any condition narrows the list; okToProceed counts only when it is not All.
    return projectLeaderID.has_value() || customerID.has_value() || minPriority.has_value() ||
           okToProceed != YesNoAll::All;
}

// Applies the filter's conditions to one job in memory; a job with no priority counts as 0 against
// minPriority.
bool jobShown(const JobRow& job, bool outstanding, const JobFilter& filter)
{
    if (outstanding && job.completed)
        return false;
    if (filter.customerID && job.customerID != filter.customerID)
        return false;
    if (filter.projectLeaderID && job.projectLeaderID != filter.projectLeaderID)
        return false;
    if (filter.minPriority && job.priority.value_or(0) > *filter.minPriority)
        return false;
    if (filter.okToProceed == YesNoAll::Yes && !job.authorized)
        return false;
    if (filter.okToProceed == YesNoAll::No && job.authorized)
        return false;
    return true;
}

namespace {

// The list reads every job, so a job whose customer is gone still shows; the report joins.
std::vector<JobListRow> readJobs(store::Database& db, const JobsReportQuery& query, bool everyJob)
{
    // Conditions and their values are appended in step, so the i-th placeholder, counted from 1,
    // binds values[i - 1].
    QStringList conditions;
    QVariantList values;
    if (query.outstanding)
        conditions << QStringLiteral("(J.Completed IS NULL OR J.Completed = 0)");
    if (query.filter) {
        const JobFilter& filter = *query.filter;
        if (filter.projectLeaderID) {
            conditions << QStringLiteral("(J.ProjectLeaderID = ?)");
            values << *filter.projectLeaderID;
        }
        if (filter.customerID) {
            conditions << QStringLiteral("(J.CustomerID = ?)");
            values << *filter.customerID;
        }
        if (filter.minPriority) {
            // Keeps jobs with a positive priority no greater than minPriority: two conditions but
            // only one bound value.
            conditions << QStringLiteral("(J.Priority > 0) AND (J.Priority <= ?)");
            values << *filter.minPriority;
        }
        if (filter.okToProceed != YesNoAll::All) {
            conditions << QStringLiteral("(J.Authorized = ?)");
            // Yes binds 1 and No binds 0 against Authorized.
            values << (filter.okToProceed == YesNoAll::Yes ? 1 : 0);
        }
    }
    // With everyJob, jobs whose customer row is gone are kept with empty customer columns;
    // otherwise only jobs with a matching customer are returned.
    const QString join = everyJob ? QStringLiteral("LEFT JOIN") : QStringLiteral("INNER JOIN");
    QString sql = u"SELECT " + JobColumns +
                  u", C.CustomerNo, C.CustomerName, C.Phone, C.EMail FROM Job J " + join +
                  u" Customer C ON J.CustomerID = C.CustomerID";
    if (!conditions.isEmpty())
        sql += u" WHERE " + conditions.join(u" AND ");
    // JobID ends both orders, so ties always come out in the same order.
    sql += query.sort == JobSort::PriorityDueDate
               ? QStringLiteral(" ORDER BY J.Priority, J.DueDateEntered, J.DueDate, J.JobID")
               : QStringLiteral(" ORDER BY J.DueDateEntered, J.DueDate, J.Priority, J.JobID");
    store::Query read = db.query(sql);
    for (int i = 0; i < values.size(); ++i)
        read.bind(i + 1, values.at(i));
    std::vector<JobListRow> rows;
    while (read.next()) {
        JobListRow row;
        row.job = jobFromRow(read);
        row.customerNo = read.text(JobColumnCount);
        row.customerName = read.text(JobColumnCount + 1);
        row.phone = read.text(JobColumnCount + 2);
        row.eMail = read.text(JobColumnCount + 3);
        rows.push_back(row);
    }
    return rows;
}

} // namespace

std::vector<JobListRow> jobsReportRows(store::Database& db, const JobsReportQuery& query)
{
    return readJobs(db, query, false);
}

std::vector<JobListRow> listJobs(store::Database& db, JobSort sort)
{
    // The job window's list: every job, completed or not, with no filter and customers
    // left-joined.
    return readJobs(db, JobsReportQuery{sort, false, std::nullopt}, true);
}

QString employeeName(store::Database& db, int employeeID)
{
    store::Query read =
        db.query(QStringLiteral("SELECT EmployeeName FROM Employee WHERE EmployeeID = ?"));
    read.bindInteger(1, employeeID);
    // Empty text when no employee has the ID.
    return read.next() ? read.text(0) : QString();
}

} // namespace timebilling
