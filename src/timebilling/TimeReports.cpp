/*
 * Builds the rows of the job status report and of the four time reports with read-only SQL.
 * jobStatusRows joins each open job to its customer, its tasks and the summed hours of each task's
 * sheets, optionally for one customer. timeLines takes a TimeQuery by report kind and splices its
 * columns, joins, grouping and ordering into one statement over an inclusive date range,
 * optionally for one employee or customer. It then fills task names and, for the customer detail,
 * employee names from lookup tables read before the rows are walked.
 */
#include "TimeReports.h"

#include "Database.h"
#include "Query.h"

#include <QHash>

namespace timebilling {

namespace {

// Runs a two-column query whose first column is an ID and second a name; a repeated ID keeps the
// last name read, since insert replaces.
QHash<qint64, QString> namesByID(store::Database& db, const QString& sql)
{
    QHash<qint64, QString> names;
    store::Query read = db.query(sql);
    while (read.next())
        names.insert(read.integer(0), read.text(1));
    return names;
}

// The grouped columns of each time report, as selected and as ordered; the order is the
// grouping, so the group breaks follow from it.
struct TimeQuery {
    // Always eight columns in fixed positions that timeLines reads by index: employee ID, employee
    // name, work date, customer ID, customer name, job ID, job name, task ID; a report that does
    // not group by one selects 0 or NULL in its place.
    const char* columns;
    const char* joins;
    const char* groupBy;
    const char* orderBy;
};

// JobStatus, and any kind not listed, falls to the employee summary query.
const TimeQuery& timeQueryOf(TimeReportKind kind)
{
    // The LEFT JOIN keeps sheets whose employee row is gone; their NULL name later sets
    // employeeMissing. Grouping by ID as well as name keeps two employees of one name apart.
    static const TimeQuery EmployeeSummary{
        "T.EmployeeID, E.EmployeeName, T.WorkDate, 0, NULL, 0, NULL, 0",
        "LEFT JOIN Employee E ON E.EmployeeID = T.EmployeeID",
        "E.EmployeeName, T.EmployeeID, T.WorkDate",
        "E.EmployeeName COLLATE UNICODE_NOCASE, T.EmployeeID, T.WorkDate"};
    // Unlike the employee, customer and job are INNER JOINs, so sheets whose customer or job row
    // is gone drop out of this report.
    static const TimeQuery EmployeeDetail{
        "T.EmployeeID, E.EmployeeName, T.WorkDate, C.CustomerID, C.CustomerName, J.JobID, "
        "J.JobName, T.TaskID",
        "LEFT JOIN Employee E ON E.EmployeeID = T.EmployeeID "
        "INNER JOIN Customer C ON C.CustomerID = T.CustomerID "
        "INNER JOIN Job J ON J.JobID = T.JobID",
        "E.EmployeeName, T.EmployeeID, T.WorkDate, C.CustomerName, C.CustomerID, J.JobName, "
        "J.JobID, T.TaskID",
        "E.EmployeeName COLLATE UNICODE_NOCASE, T.EmployeeID, T.WorkDate, C.CustomerName COLLATE "
        "UNICODE_NOCASE, J.JobName COLLATE UNICODE_NOCASE, T.TaskID"};
    static const TimeQuery CustomerSummary{
        "0, NULL, NULL, C.CustomerID, C.CustomerName, J.JobID, J.JobName, 0",
        "INNER JOIN Customer C ON C.CustomerID = T.CustomerID "
        "INNER JOIN Job J ON J.JobID = T.JobID",
        "C.CustomerName, C.CustomerID, J.JobName, J.JobID",
        "C.CustomerName COLLATE UNICODE_NOCASE, C.CustomerID, J.JobName COLLATE UNICODE_NOCASE, "
        "J.JobID"};
    // The employee name is selected as NULL and filled from the employee lookup after reading.
    static const TimeQuery CustomerDetail{
        "T.EmployeeID, NULL, NULL, C.CustomerID, C.CustomerName, J.JobID, J.JobName, T.TaskID",
        "INNER JOIN Customer C ON C.CustomerID = T.CustomerID "
        "INNER JOIN Job J ON J.JobID = T.JobID",
        "C.CustomerName, C.CustomerID, J.JobName, J.JobID, T.TaskID, T.EmployeeID",
        "C.CustomerName COLLATE UNICODE_NOCASE, C.CustomerID, J.JobName COLLATE UNICODE_NOCASE, "
        "J.JobID, T.TaskID, T.EmployeeID"};
    switch (kind) {
    case TimeReportKind::EmployeeDetail:
        return EmployeeDetail;
    case TimeReportKind::CustomerSummary:
        return CustomerSummary;
    case TimeReportKind::CustomerDetail:
        return CustomerDetail;
    default:
        return EmployeeSummary;
    }
}

// Decides which of the selection's two IDs filters the query and whether a NULL name marks a
// missing employee.
bool byEmployee(TimeReportKind kind)
{
    return kind == TimeReportKind::EmployeeSummary || kind == TimeReportKind::EmployeeDetail;
}

} // namespace

// A NULL Completed counts as open. The LEFT JOIN to Task yields one row with NULL task columns for
// a job without tasks.
std::vector<JobStatusRow> jobStatusRows(store::Database& db, std::optional<qint64> customerID)
{
    QString sql = QStringLiteral(
        "SELECT J.Priority, J.DueDateEntered, J.DueDate, J.JobName, J.JobID, J.Authorized, "
        "J.EstimatedPrice, J.MaximumPrice, J.FixedPrice, C.CustomerName, K.TaskID, K.LineNo, "
        "K.TaskName, K.DueDate, K.Completed, K.EstimatedHours, SUM(T.Hours) "
        "FROM Job J LEFT JOIN Customer C ON C.CustomerID = J.CustomerID "
        "LEFT JOIN Task K ON K.JobID = J.JobID "
        "LEFT JOIN TimeSht T ON T.TaskID = K.TaskID "
        "WHERE COALESCE(J.Completed, 0) = 0");
    // The placeholder is added, and later bound, only when a customer is given; otherwise every
    // open job is listed.
    if (customerID)
        sql += u" AND (J.CustomerID = :CustomerID)";
    // Grouping by every non-summed column gives one row per task; rows come by priority, due date,
    // job name, job ID, then task line.
    sql += u" GROUP BY J.Priority, J.DueDateEntered, J.DueDate, J.JobName, J.JobID, J.Authorized, "
           u"J.EstimatedPrice, J.MaximumPrice, J.FixedPrice, C.CustomerName, K.TaskID, K.LineNo, "
           u"K.TaskName, K.DueDate, K.Completed, K.EstimatedHours "
           u"ORDER BY J.Priority, J.DueDateEntered, J.DueDate, J.JobName COLLATE UNICODE_NOCASE, "
           u"J.JobID, K.LineNo";
    store::Query read = db.query(sql);
    if (customerID)
        read.bind(":CustomerID", *customerID);
    std::vector<JobStatusRow> rows;
    while (read.next()) {
        JobStatusRow row;
        row.priority = read.toInt(0);
        row.dueDateEntered = read.text(1);
        row.dueDate = read.date(2);
        row.jobName = read.text(3);
        row.jobID = read.integer(4);
        row.authorized = read.boolean(5);
        row.estimatedPrice = read.optionalMoney(6);
        row.maximumPrice = read.optionalMoney(7);
        row.fixedPrice = read.optionalMoney(8);
        row.customerName = read.text(9);
        // A NULL task ID means the row is the job alone.
        row.hasTask = !read.isNull(10);
        row.lineNo = read.toInt(11);
        row.taskName = read.text(12);
        row.taskDueDate = read.date(13);
        row.taskCompleted = read.boolean(14);
        if (!read.isNull(15))
            row.estimatedHours = read.real(15);
        // Stays empty when the task has no sheets, since SUM over no rows is NULL, or when the job
        // has no task.
        if (!read.isNull(16))
            row.totalHours = read.real(16);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<TimeLine> timeLines(store::Database& db, TimeReportKind kind,
                                const TimeReportSelection& selection)
{
    const TimeQuery& query = timeQueryOf(kind);
    // SUM(T.Hours) is appended as a ninth column, read at index 8.
    QString sql = u"SELECT " + QLatin1String(query.columns) + u", SUM(T.Hours) FROM TimeSht T " +
                  QLatin1String(query.joins) +
                  u" WHERE T.WorkDate >= :DateFrom AND T.WorkDate <= :DateTo";
    // Employee reports filter only by employee and customer reports only by customer; the other ID
    // in the selection is ignored.
    const bool oneEmployee = byEmployee(kind) && selection.employeeID;
    const bool oneCustomer = !byEmployee(kind) && selection.customerID;
    if (oneEmployee)
        sql += u" AND (T.EmployeeID = :EmployeeID)";
    if (oneCustomer)
        sql += u" AND (T.CustomerID = :CustomerID)";
    sql +=
        u" GROUP BY " + QLatin1String(query.groupBy) + u" ORDER BY " + QLatin1String(query.orderBy);
    store::Query read = db.query(sql);
    // Both bounds are bound as ISO date strings and both are inclusive.
    read.bind(":DateFrom", selection.from.toString(Qt::ISODate));
    read.bind(":DateTo", selection.to.toString(Qt::ISODate));
    if (oneEmployee)
        read.bind(":EmployeeID", *selection.employeeID);
    if (oneCustomer)
        read.bind(":CustomerID", *selection.customerID);

    const bool detail =
        kind == TimeReportKind::EmployeeDetail || kind == TimeReportKind::CustomerDetail;
    // Task names and, for the customer detail, employee names by ID: a missing row prints
    // empty.
    const QHash<qint64, QString> tasks =
        detail ? namesByID(db, QStringLiteral("SELECT TaskID, TaskName FROM Task"))
               : QHash<qint64, QString>();
    // Only the customer detail needs employee names, since its query selects NULL for them.
    const QHash<qint64, QString> employees =
        kind == TimeReportKind::CustomerDetail
            ? namesByID(db, QStringLiteral("SELECT EmployeeID, EmployeeName FROM Employee"))
            : QHash<qint64, QString>();

    std::vector<TimeLine> lines;
    while (read.next()) {
        TimeLine line;
        line.employeeID = read.integer(0);
        line.employeeName = read.text(1);
        line.workDate = read.date(2);
        line.customerID = read.integer(3);
        line.customerName = read.text(4);
        line.jobID = read.integer(5);
        line.jobName = read.text(6);
        line.taskID = read.integer(7);
        line.totalHours = read.real(8);
        // Only employee reports can tell a missing employee: customer reports select a NULL name
        // for every row.
        if (byEmployee(kind))
            line.employeeMissing = read.isNull(1);
        if (detail)
            line.taskName = tasks.value(line.taskID);
        // An employee ID absent from the lookup gives an empty name.
        if (kind == TimeReportKind::CustomerDetail)
            line.employeeName = employees.value(line.employeeID);
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace timebilling
