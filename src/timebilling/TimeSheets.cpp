/*
 * Reads, lists, checks, saves and deletes time sheets in the TimeSht table. Listing reads every
 * sheet joined with employee, customer and job columns and filters in memory with passesFilter.
 * Saving runs checkTimeSheet, whose job and task rules reuse jobChoices and taskChoices, then
 * inserts or updates inside a transaction. An update matches only while every column still holds
 * what was read and the sheet is unbilled; otherwise it throws a deleted or changed error.
 * Deleting rereads the sheet in a transaction and refuses when it is billed, gone or different
 * from the copy read.
 */
#include "TimeSheets.h"

#include "Database.h"
#include "DisplayFormats.h"
#include "Query.h"
#include "StoreError.h"
#include "TimeSheetMessages.h"
#include "Transaction.h"

#include <algorithm>

namespace timebilling {

namespace {

// The order here is the index order sheetFromRow reads, 0 to 8; listTimeSheets appends its joined
// columns from 9.
const QString SheetColumns =
    QStringLiteral("T.TimeSheetID, T.CustomerID, T.JobID, T.TaskID, T.EmployeeID, T.WorkDate, "
                   "T.Hours, T.Notes, T.InvoiceNo");

TimeSheet sheetFromRow(const store::Query& read)
{
    TimeSheet sheet;
    sheet.timeSheetID = read.integer(0);
    sheet.customerID = read.optionalInteger(1);
    sheet.jobID = read.optionalInteger(2);
    sheet.taskID = read.optionalInteger(3);
    sheet.employeeID = read.optionalInteger(4);
    sheet.workDate = read.date(5);
    // A NULL Hours leaves hours empty, which checkTimeSheet reports as required.
    if (!read.isNull(6))
        sheet.hours = read.real(6);
    sheet.notes = read.text(7);
    sheet.invoiceNo = read.text(8);
    return sheet;
}

// The sheet's columns in the order of the INSERT and of the SET list: 1 to 8.
void bindSheet(store::Query& query, const TimeSheet& sheet)
{
    query.bindInteger(1, sheet.customerID);
    query.bindInteger(2, sheet.jobID);
    query.bindInteger(3, sheet.taskID);
    query.bindInteger(4, sheet.employeeID);
    query.bindDate(5, sheet.workDate);
    // Empty hours are bound as NULL so the column keeps no value.
    if (sheet.hours)
        query.bindReal(6, *sheet.hours);
    else
        query.bindNull(6);
    query.bindText(7, sheet.notes);
    query.bindText(8, sheet.invoiceNo);
}

// The row still holds what was read: every column compared, NULL equal to NULL.
const QString UnchangedCondition = QStringLiteral(
    "TimeSheetID = ? AND CustomerID IS NOT DISTINCT FROM ? AND JobID IS NOT DISTINCT FROM ? AND "
    "TaskID IS NOT DISTINCT FROM ? AND EmployeeID IS NOT DISTINCT FROM ? AND WorkDate IS NOT "
    "DISTINCT FROM ? AND Hours IS NOT DISTINCT FROM ? AND Notes IS NOT DISTINCT FROM ? AND "
    "InvoiceNo IS NULL");

// Binds eight placeholders from first on; InvoiceNo takes none because the condition requires
// NULL, so an update of a sheet billed meanwhile matches no row. saveTimeSheet passes 9, after the
// eight SET values.
void bindUnchanged(store::Query& query, int first, const TimeSheet& original)
{
    query.bindInteger(first, original.timeSheetID);
    query.bindInteger(first + 1, original.customerID);
    query.bindInteger(first + 2, original.jobID);
    query.bindInteger(first + 3, original.taskID);
    query.bindInteger(first + 4, original.employeeID);
    query.bindDate(first + 5, original.workDate);
    if (original.hours)
        query.bindReal(first + 6, *original.hours);
    else
        query.bindNull(first + 6);
    query.bindText(first + 7, original.notes);
}

bool exists(store::Database& db, qint64 timeSheetID)
{
    store::Query read = db.query(QStringLiteral("SELECT 1 FROM TimeSht WHERE TimeSheetID = ?"));
    read.bindInteger(1, timeSheetID);
    return read.next();
}

// Called when an update matched no row: a row that no longer exists reads as deleted, one that
// still exists as changed.
[[noreturn]] void throwGoneOrChanged(store::Database& db, qint64 timeSheetID)
{
    if (!exists(db, timeSheetID))
        throw store::StoreError::rowDeleted();
    throw store::StoreError::rowChanged();
}

// Yields an empty name when the employee row is gone.
QString employeeName(store::Database& db, qint64 employeeID)
{
    store::Query read =
        db.query(QStringLiteral("SELECT EmployeeName FROM Employee WHERE EmployeeID = ?"));
    read.bindInteger(1, employeeID);
    return read.next() ? read.text(0) : QString();
}

// Matches jobID for JobChoice and taskID for any other choice type.
template <typename Choice> bool holds(const std::vector<Choice>& choices, qint64 id)
{
    return std::any_of(choices.begin(), choices.end(), [id](const Choice& choice) {
        if constexpr (std::is_same_v<Choice, JobChoice>)
            return choice.jobID == id;
        else
            return choice.taskID == id;
    });
}

} // namespace

// Nullopt when no row has this ID.
std::optional<TimeSheet> readTimeSheet(store::Database& db, qint64 timeSheetID)
{
    store::Query read =
        db.query(u"SELECT " + SheetColumns + u" FROM TimeSht T WHERE T.TimeSheetID = ?");
    read.bindInteger(1, timeSheetID);
    if (!read.next())
        return std::nullopt;
    return sheetFromRow(read);
}

std::optional<QString> employeeNameOf(store::Database& db, qint64 employeeID)
{
    store::Query read =
        db.query(QStringLiteral("SELECT EmployeeName FROM Employee WHERE EmployeeID = ?"));
    read.bindInteger(1, employeeID);
    if (!read.next())
        return std::nullopt;
    return read.text(0);
}

// The formatted work date, a space and the employee name; without an employee, or with its row
// gone, the text ends in the space.
QString timeSheetName(store::Database& db, const TimeSheet& sheet, const QLocale& locale)
{
    return core::formatDate(sheet.workDate, locale) + u' ' +
           (sheet.employeeID ? employeeName(db, *sheet.employeeID) : QString());
}

bool TimeSheetFilter::anySet() const
{
    return employeeID || customerID || jobID || !invoiceNo.isEmpty();
}

// Every criterion that is set must match; a sheet with no employee, job or customer fails a filter
// set on that field. A given invoice number must match exactly.
bool passesFilter(const TimeSheetFilter& filter, const TimeSheet& sheet)
{
    if (filter.outstanding && sheet.billed())
        return false;
    if (filter.employeeID && filter.employeeID != sheet.employeeID)
        return false;
    if (filter.jobID && filter.jobID != sheet.jobID)
        return false;
    if (filter.customerID && filter.customerID != sheet.customerID)
        return false;
    return filter.invoiceNo.isEmpty() || filter.invoiceNo == sheet.invoiceNo;
}

QString timeSheetsCaption(bool outstanding, bool filtered)
{
    if (outstanding)
        return filtered ? messages::TimeSheetsOutstandingFiltered : messages::TimeSheetsOutstanding;
    return filtered ? messages::TimeSheetsFiltered : messages::TimeSheets;
}

// The order's enum value indexes Orders, so the two must stay in step. LEFT JOINs keep sheets
// whose employee, customer or job row is gone, with empty names.
std::vector<TimeSheetListRow> listTimeSheets(store::Database& db, TimeSheetOrder order,
                                             const TimeSheetFilter& filter)
{
    static const char* const Orders[] = {
        "T.WorkDate, T.TimeSheetID",
        "T.WorkDate DESC, T.TimeSheetID DESC",
        "T.InvoiceNo, T.WorkDate, T.TimeSheetID",
    };
    const QString sql =
        u"SELECT " + SheetColumns +
        u", E.EmployeeName, C.CustomerName, C.Phone, C.EMail, J.JobName, J.ProjectLeaderID "
        u"FROM TimeSht T LEFT JOIN Employee E ON E.EmployeeID = T.EmployeeID "
        u"LEFT JOIN Customer C ON C.CustomerID = T.CustomerID "
        u"LEFT JOIN Job J ON J.JobID = T.JobID ORDER BY " +
        QString::fromLatin1(Orders[static_cast<int>(order)]);
    store::Query read = db.query(sql);
    std::vector<TimeSheetListRow> rows;
    while (read.next()) {
        TimeSheetListRow row;
        row.sheet = sheetFromRow(read);
        // Filtering happens after the query reads every row, before the joined columns are copied.
        if (!passesFilter(filter, row.sheet))
            continue;
        row.employeeName = read.text(9);
        row.customerName = read.text(10);
        row.phone = read.text(11);
        row.eMail = read.text(12);
        row.jobName = read.text(13);
        row.projectLeaderID = read.optionalInteger(14);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The work date is today unless the defaults carry a valid date.
TimeSheet newTimeSheet(const TimeSheetDefaults& defaults, const QDate& today)
{
    TimeSheet sheet;
    sheet.workDate = today;
    sheet.employeeID = defaults.employeeID;
    sheet.customerID = defaults.customerID;
    sheet.jobID = defaults.jobID;
    sheet.taskID = defaults.taskID;
    if (defaults.workDate.isValid())
        sheet.workDate = defaults.workDate;
    return sheet;
}

// Carries the saved sheet's IDs and date into the defaults for the next new sheet.
TimeSheetDefaults defaultsFrom(const TimeSheet& saved)
{
    return TimeSheetDefaults{saved.employeeID, saved.customerID, saved.jobID, saved.taskID,
                             saved.workDate};
}

// Without a customer the list is empty. A new sheet offers only open, authorized jobs; an existing
// one any job of the customer, so its current job stays valid.
std::vector<JobChoice> jobChoices(store::Database& db, std::optional<qint64> customerID,
                                  bool newSheet)
{
    std::vector<JobChoice> jobs;
    if (!customerID)
        return jobs;
    QString sql = QStringLiteral("SELECT JobID, JobName FROM Job WHERE CustomerID = ?");
    if (newSheet)
        sql += u" AND COALESCE(Completed, 0) = 0 AND COALESCE(Authorized, 0) = 1";
    // Ties of name, case ignored, are broken by ID so the order is stable.
    sql += u" ORDER BY JobName COLLATE UNICODE_NOCASE, JobID";
    store::Query read = db.query(sql);
    read.bindInteger(1, *customerID);
    while (read.next())
        jobs.push_back(JobChoice{read.integer(0), read.text(1)});
    return jobs;
}

// Without a job the list is empty.
std::vector<TaskChoice> taskChoices(store::Database& db, std::optional<qint64> jobID)
{
    std::vector<TaskChoice> tasks;
    if (!jobID)
        return tasks;
    store::Query read =
        db.query(QStringLiteral("SELECT TaskID, TaskName, TaskTypeID FROM Task WHERE JobID = ? "
                                "ORDER BY TaskName COLLATE UNICODE_NOCASE, TaskID"));
    read.bindInteger(1, *jobID);
    while (read.next())
        tasks.push_back(TaskChoice{read.integer(0), read.text(1), read.optionalInteger(2)});
    return tasks;
}

// Checks run in a fixed order and the first failure is returned with the field to focus.
std::optional<core::Problem> checkTimeSheet(store::Database& db, const TimeSheet& sheet,
                                            bool newSheet)
{
    if (!sheet.employeeID)
        return core::Problem{messages::EmployeeRequired, fields::Employee};
    if (!sheet.workDate.isValid())
        return core::Problem{messages::WorkDateRequired, fields::WorkDate};
    if (!sheet.hours)
        return core::Problem{messages::HoursRequired, fields::Hours};
    if (!sheet.customerID)
        return core::Problem{messages::CustomerRequired, fields::Customer};
    if (!sheet.jobID)
        return core::Problem{messages::JobRequired, fields::Job};
    // The job must be one jobChoices offers, so a new sheet fails on a completed or unauthorized
    // job, or one of another customer.
    if (!holds(jobChoices(db, sheet.customerID, newSheet), *sheet.jobID))
        return core::Problem{messages::JobNotForCustomer, fields::Job};
    if (!sheet.taskID)
        return core::Problem{messages::TaskRequired, fields::Task};
    // The task must belong to the sheet's job and carry a task type.
    const std::vector<TaskChoice> tasks = taskChoices(db, sheet.jobID);
    const auto task = std::find_if(tasks.begin(), tasks.end(), [&](const TaskChoice& choice) {
        return choice.taskID == sheet.taskID;
    });
    if (task == tasks.end())
        return core::Problem{messages::TaskNotForJob, fields::Task};
    if (!task->taskTypeID)
        return core::Problem{messages::TaskTypeRequired, fields::Task};
    return std::nullopt;
}

// A nullopt original means a new sheet. Returns either refusedBilled, a problem, or the saved
// sheet with its ID.
TimeSheetSave saveTimeSheet(store::Database& db, const TimeSheet& edited,
                            const std::optional<TimeSheet>& original)
{
    TimeSheetSave result;
    // A billed original is refused before any check or query runs.
    if (original && original->billed()) {
        result.refusedBilled = true;
        return result;
    }
    result.problem = checkTimeSheet(db, edited, !original);
    if (result.problem)
        return result;

    TimeSheet saved = edited;
    saved.invoiceNo.clear(); // only invoicing bills a sheet
    // commit is reached only when no statement threw and the update matched a row.
    store::Transaction transaction(db);
    if (!original) {
        store::Query insert = db.query(
            QStringLiteral("INSERT INTO TimeSht (CustomerID, JobID, TaskID, EmployeeID, WorkDate, "
                           "Hours, Notes, InvoiceNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        bindSheet(insert, saved);
        insert.exec();
        // A new sheet takes the ID the insert assigned.
        saved.timeSheetID = db.lastInsertId();
    } else {
        saved.timeSheetID = original->timeSheetID;
        store::Query update =
            db.query(u"UPDATE TimeSht SET CustomerID = ?, JobID = ?, TaskID = ?, EmployeeID = ?, "
                     u"WorkDate = ?, Hours = ?, Notes = ?, InvoiceNo = ? WHERE " +
                     UnchangedCondition);
        bindSheet(update, saved);
        bindUnchanged(update, 9, *original);
        // Zero rows updated means the row was deleted or changed since it was read; either way
        // this throws and the commit is skipped.
        if (update.exec() == 0)
            throwGoneOrChanged(db, original->timeSheetID);
    }
    transaction.commit();
    result.saved = saved;
    return result;
}

// Returns a problem with an empty field on refusal, nullopt once the row is deleted.
std::optional<core::Problem> deleteTimeSheet(store::Database& db, const TimeSheet& original,
                                             const QLocale& locale)
{
    // The name is built before any check so each refusal can show it.
    const QString name = timeSheetName(db, original, locale);
    // Billing is judged on the copy read, before any transaction.
    if (original.billed())
        return core::Problem{messages::unableToDeleteTimeSheet(name, messages::AlreadyBilled),
                             QString()};
    store::Transaction transaction(db);
    const std::optional<TimeSheet> stored = readTimeSheet(db, original.timeSheetID);
    if (!stored)
        return core::Problem{messages::unableToDeleteTimeSheet(name, messages::AlreadyDeleted),
                             QString()};
    // Any difference from the copy read refuses the delete; the message names billing by another
    // user.
    if (*stored != original)
        return core::Problem{messages::unableToDeleteTimeSheet(name, messages::MayHaveBeenBilled),
                             QString()};
    store::Query remove = db.query(QStringLiteral("DELETE FROM TimeSht WHERE TimeSheetID = ?"));
    remove.bindInteger(1, original.timeSheetID);
    remove.exec();
    transaction.commit();
    return std::nullopt;
}

} // namespace timebilling
