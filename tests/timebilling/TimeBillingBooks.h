/*
 * Extends the receivables test books with the rows the time-billing tests need. The constructor
 * adds two customers, two employees and two task types. Three helpers each insert one job, task or
 * time sheet through a bound query. The helpers do no lookups, so a test passes ids of rows it has
 * already made, adding a job before its tasks and a task before its sheets where it wants them to
 * join.
 */
#pragma once

// Books for the time-billing tests: the receivables books (customers can be added) plus two
// employees, two task types and helpers that write jobs, tasks and time sheets as plain rows.

#include "ARBooks.h"

namespace tbtest {

// Employees 1 "Ann Baker", 2 "Bob Cole"; task types 1 "Design" (rate 80, codes G, account 8),
// 2 "Support" (rate 50, codes GP, account 8); customers 10001 "1001" and 10002 "1002".
class TimeBillingBooks : public artest::ARBooks {
public:
    TimeBillingBooks()
    {
        addCustomer(10001, QStringLiteral("1001"), 1, QStringLiteral("Acme"));
        addCustomer(10002, QStringLiteral("1002"), 1, QStringLiteral("Brill"));
        // Rates are stored scaled by 10000: 800000 is the rate 80 and 500000 the rate 50 named
        // above. Both task types post to sales account 8.
        db().execute(QStringLiteral(
            "INSERT INTO Employee (EmployeeID, EmployeeName) VALUES (1, 'Ann Baker'), "
            "(2, 'Bob Cole');"
            "INSERT INTO TaskType (TaskTypeID, TypeName, Rate, TaxCodes, SalesGLAccountID) "
            "VALUES (1, 'Design', 800000, 'G', 8), (2, 'Support', 500000, 'GP', 8);"));
    }

    // Passing std::nullopt as the priority stores NULL. A projectLeaderID of 0 also stores NULL,
    // so no leader with id 0 can be written. DueDateEntered is always 'B'.
    void addJob(int jobID, qint64 customerID, const QString& name, std::optional<int> priority = 10,
                bool completed = false, bool authorized = true, int projectLeaderID = 0)
    {
        store::Query insert = db().query(QStringLiteral(
            "INSERT INTO Job (JobID, JobName, CustomerID, Priority, Authorized, Completed, "
            "ProjectLeaderID, DueDateEntered) VALUES (?, ?, ?, ?, ?, ?, ?, 'B')"));
        insert.bindInteger(1, jobID).bindText(2, name).bindInteger(3, customerID);
        if (priority)
            insert.bindInteger(4, *priority);
        else
            insert.bindNull(4);
        insert.bindBool(5, authorized).bindBool(6, completed);
        if (projectLeaderID != 0)
            insert.bindInteger(7, projectLeaderID);
        else
            insert.bindNull(7);
        insert.exec();
    }

    // Every task goes in not completed. An employeeID of 0 leaves the task without an employee,
    // stored as NULL.
    void addTask(int jobID, int taskID, int lineNo, const QString& name, int taskTypeID = 1,
                 int employeeID = 0)
    {
        store::Query insert = db().query(
            QStringLiteral("INSERT INTO Task (JobID, TaskID, LineNo, TaskName, TaskTypeID, "
                           "EmployeeID, Completed) VALUES (?, ?, ?, ?, ?, ?, 0)"));
        insert.bindInteger(1, jobID).bindInteger(2, taskID).bindInteger(3, lineNo).bindText(4,
                                                                                            name);
        insert.bindInteger(5, taskTypeID);
        if (employeeID != 0)
            insert.bindInteger(6, employeeID);
        else
            insert.bindNull(6);
        insert.exec();
    }

    // Each sheet is dated 2026-03-02 and is written without an invoice number.
    void addTimeSheet(qint64 customerID, int jobID, int taskID, int employeeID, double hours = 1.5)
    {
        store::Query insert = db().query(
            QStringLiteral("INSERT INTO TimeSht (CustomerID, JobID, TaskID, EmployeeID, WorkDate, "
                           "Hours) VALUES (?, ?, ?, ?, '2026-03-02', ?)"));
        insert.bindInteger(1, customerID).bindInteger(2, jobID).bindInteger(3, taskID);
        insert.bindInteger(4, employeeID).bindReal(5, hours);
        insert.exec();
    }
};

} // namespace tbtest
