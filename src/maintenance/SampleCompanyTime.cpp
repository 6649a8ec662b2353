/*
 * Adds the sample's time billing: employees, task types, jobs, tasks and the job control row are
 * inserted straight into the tables, then a time sheet for each employee on every weekday of
 * March, all inside one transaction. It then runs time invoicing for March with a cut-off of March
 * 15 and treats any outcome other than a finished run with everything billed as a problem. Jobs
 * find their customers by name, so this must run after the receivables step has saved them; the
 * IDs written here are fixed numbers that the task and time sheet rows refer to.
 */
#include "SampleCompanyTime.h"

#include "Database.h"
#include "GLPeriodRule.h"
#include "Query.h"
#include "TableLocks.h"
#include "TimeInvoicing.h"
#include "Transaction.h"

#include <QDate>

namespace maintenance {

namespace {

class NobodyWaits : public store::BusyHandler {
public:
    store::BusyAnswer onBusy(const QString&) override { return store::BusyAnswer::Cancel; }
};

// Binds the name as a parameter and returns 0 when no customer has it.
qint64 customerNamed(store::Database& db, const char* name)
{
    store::Query read =
        db.query(QStringLiteral("SELECT CustomerID FROM Customer WHERE CustomerName = ?"));
    read.bindText(1, QString::fromLatin1(name));
    return read.next() ? read.integer(0) : 0;
}

// Rows as the time billing windows would write them; the control row continues after them.
void addJobsAndTasks(store::Database& db, const company::Company& company)
{
    // A missing customer gives 0, which is then stored as that job's CustomerID.
    const qint64 riverside = customerNamed(db, "Riverside Dental Clinic");
    const qint64 dubois = customerNamed(db, "Atelier Dubois");
    // Employee IDs 1 to 3 are fixed because the job leaders, tasks and time sheets below refer to
    // them.
    db.execute(QStringLiteral(
        "INSERT INTO Employee (EmployeeID, EmployeeName, JobTitle) VALUES "
        "(1, 'Dana Whitfield', 'Network technician'), (2, 'Marco Silva', 'Installer'), "
        "(3, 'Priya Raman', 'Designer')"));
    // Prepared once and rebound for each row; reset after each exec lets the statement run again.
    store::Query types =
        db.query(QStringLiteral("INSERT INTO TaskType (TaskTypeID, TypeName, Rate, TaxCodes, "
                                "SalesGLAccountID) VALUES (?, ?, ?, 'T', ?)"));
    const std::pair<const char*, qint64> typeRows[] = {
        {"Consulting", 9500}, {"Installation", 6500}, {"Design", 8000}};
    int typeID = 0;
    for (const auto& [name, cents] : typeRows) {
        // Type IDs run 1 to 3 in table order, the numbers the task rows use.
        types.bindInteger(1, ++typeID).bindText(2, QString::fromLatin1(name));
        types.bindMoney(3, core::Money::fromTenThousandths(cents * 100));
        types.bindInteger(4, company.dfltSalesGLAccountID);
        types.exec();
        types.reset();
    }
    // Every job is given the same priority, authorized and completed values and the same requested
    // date of February 20.
    store::Query jobs = db.query(
        QStringLiteral("INSERT INTO Job (JobID, JobName, CustomerID, RequestedOn, DueDateEntered, "
                       "Priority, Authorized, Completed, ProjectLeaderID) VALUES (?, ?, ?, ?, "
                       "'B', 2, 1, 0, ?)"));
    const struct {
        const char* name;
        qint64 customerID;
        int leader;
    } jobRows[] = {{"Office network", riverside, 1},
                   {"Reception refit", riverside, 2},
                   {"Website", dubois, 3}};
    int jobID = 0;
    for (const auto& job : jobRows) {
        jobs.bindInteger(1, ++jobID).bindText(2, QString::fromLatin1(job.name));
        jobs.bindInteger(3, job.customerID).bindDate(4, QDate(company.fiscalYear, 2, 20));
        jobs.bindInteger(5, job.leader);
        jobs.exec();
        jobs.reset();
    }
    store::Query tasks = db.query(QStringLiteral(
        "INSERT INTO Task (JobID, TaskID, LineNo, TaskName, TaskTypeID, Completed, EmployeeID, "
        "EstimatedHours, RateOverride) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?)"));
    const struct {
        int job;
        int line;
        const char* name;
        int type;
        int employee;
        double estimate;
        qint64 overrideCents; // 0: the type's rate
    } taskRows[] = {
        {1, 1, "Site survey", 1, 1, 12, 0}, {1, 2, "Cabling", 2, 2, 40, 7000},
        {2, 1, "Plans", 3, 3, 16, 0},       {2, 2, "Fitting", 2, 2, 24, 0},
        {3, 1, "Mock-ups", 3, 3, 20, 0},    {3, 2, "Hosting set-up", 1, 1, 8, 0},
    };
    // TaskID counts across all jobs (1 to 6) while LineNo restarts for each job; the time sheets
    // pick tasks by TaskID.
    int taskID = 0;
    for (const auto& task : taskRows) {
        tasks.bindInteger(1, task.job).bindInteger(2, ++taskID).bindInteger(3, task.line);
        tasks.bindText(4, QString::fromLatin1(task.name)).bindInteger(5, task.type);
        tasks.bindInteger(6, task.employee).bindReal(7, task.estimate);
        // A zero override writes NULL so the task uses its type's rate; Cabling overrides the
        // installation rate with 70.00.
        if (task.overrideCents == 0)
            tasks.bindNull(8);
        else
            tasks.bindMoney(8, core::Money::fromTenThousandths(task.overrideCents * 100));
        tasks.exec();
        tasks.reset();
    }
    // Holds the next free numbers after the rows just written: 3 jobs and 6 tasks give 4 and 7.
    db.execute(QStringLiteral("INSERT INTO JobCtl (NextJobID, NextTaskID) VALUES (%1, %2)")
                   .arg(jobID + 1)
                   .arg(taskID + 1));
}

// Every weekday of March each employee books hours on one of two tasks, alternating by week.
void addTimeSheets(store::Database& db, int year)
{
    // Customer and job are copied from the task's own job, so a TaskID with no task inserts
    // nothing.
    store::Query sheets = db.query(QStringLiteral(
        "INSERT INTO TimeSht (CustomerID, JobID, TaskID, EmployeeID, WorkDate, Hours, Notes) "
        "SELECT J.CustomerID, J.JobID, K.TaskID, ?, ?, ?, ? FROM Task K INNER JOIN Job J ON "
        "J.JobID = K.JobID WHERE K.TaskID = ?"));
    const struct {
        int employee;
        int tasks[2];
        double hours[3];
        const char* note;
    } work[] = {
        {1, {1, 6}, {3.5, 2.0, 4.25}, "On site"},
        {2, {2, 4}, {7.5, 6.0, 8.0}, "Installation"},
        {3, {3, 5}, {4.0, 5.5, 2.5}, "Drawings"},
    };
    for (QDate day(year, 3, 1); day.month() == 3; day = day.addDays(1)) {
        // Saturday and Sunday are 6 and 7.
        if (day.dayOfWeek() > 5)
            continue;
        // The parity of the ISO week number picks the task: for employee 1 an even week books task
        // 1 and an odd week task 6.
        const int week = day.weekNumber() % 2;
        for (const auto& employee : work) {
            sheets.bindInteger(1, employee.employee).bindDate(2, day);
            // Hours come from the day of the month modulo 3: March 4 gives 1, so employee 1 books
            // 2.0 hours.
            sheets.bindReal(3, employee.hours[day.day() % 3]);
            sheets.bindText(4, QString::fromLatin1(employee.note));
            sheets.bindInteger(5, employee.tasks[week]);
            sheets.exec();
            sheets.reset();
        }
    }
}

} // namespace

std::optional<core::Problem> addSampleTime(store::Database& db, const company::Company& company)
{
    {
        // The block ends the transaction before invoicing runs, so the rows are committed first.
        store::Transaction transaction(db);
        addJobsAndTasks(db, company);
        addTimeSheets(db, company.fiscalYear);
        transaction.commit();
    }
    ar::TimeInvoicingRequest request;
    // Time is selected for billing by this cut-off; the invoices are dated the next day in period
    // 3.
    request.cutOffDate = QDate(company.fiscalYear, 3, 15);
    request.invoiceDate = QDate(company.fiscalYear, 3, 16);
    request.period = core::GLPeriod{company.fiscalYear, 3};
    NobodyWaits busy;
    const ar::TimeInvoicingResult result = ar::invoiceUnbilledTime(
        db, busy, company, request, nullptr, false, {company::OutsideExpectedRangeWarning});
    if (result.problem)
        return result.problem;
    if (result.warning)
        return core::Problem{result.warning->message, result.warning->field};
    // A run that is not Done, or that leaves time unbilled, reports its error's message when there
    // is one and its own message otherwise.
    if (result.outcome != ar::TimeInvoicingResult::Outcome::Done || !result.everythingBilled())
        return core::Problem{result.error ? result.error->message() : result.message, QString()};
    return std::nullopt;
}

} // namespace maintenance
