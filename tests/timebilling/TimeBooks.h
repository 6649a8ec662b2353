#pragma once
// A small firm for the time sheet tests: two customers, three employees (one deleted later by a
// test), a task type, and jobs in each state the job lists tell apart.

#include "TestBooks.h"

#include <QString>

namespace timetest {

class TimeBooks : public testsupport::TestBooks {
public:
    TimeBooks()
    {
        db().execute(QStringLiteral(
            "INSERT INTO Customer (CustomerID, CustomerNo, CustomerName, Phone) VALUES "
            "(1, '100', 'Acme Ltd', '555-0100'), (2, '200', 'Bolt Inc', NULL);"
            "INSERT INTO Employee (EmployeeID, EmployeeName) VALUES "
            "(1, 'Ann Lee'), (2, 'Bob Roy'), (3, 'Cy Dunn');"
            "INSERT INTO TaskType (TaskTypeID, TypeName, Rate) VALUES (1, 'Design', 800000);"
            // Job 10 open and authorised, 11 completed, 12 not authorised: all Acme's.
            "INSERT INTO Job (JobID, JobName, CustomerID, Priority, DueDateEntered, Authorized, "
            "Completed) VALUES (10, 'Website', 1, 1, 'B', 1, 0), (11, 'Old site', 1, 2, 'B', 1, "
            "1), "
            "(12, 'Shop', 1, 3, 'B', 0, 0), (20, 'Audit', 2, 1, 'B', 1, 0);"
            // Task 101 of job 10 has no task type.
            "INSERT INTO Task (JobID, TaskID, LineNo, TaskName, TaskTypeID, EstimatedHours) VALUES "
            "(10, 100, 1, 'Layout', 1, 10), (10, 101, 2, 'Review', NULL, NULL), "
            "(11, 110, 1, 'Pages', 1, NULL), (12, 120, 1, 'Cart', 1, 4), "
            "(20, 200, 1, 'Ledger', 1, 2.5);"));
    }

    qint64 addSheet(qint64 employee, qint64 customer, qint64 job, qint64 task, const char* date,
                    double hours, const char* invoiceNo = nullptr)
    {
        db().execute(
            QStringLiteral("INSERT INTO TimeSht (CustomerID, JobID, TaskID, EmployeeID, "
                           "WorkDate, Hours, InvoiceNo) VALUES (%1, %2, %3, %4, '%5', "
                           "%6, %7)")
                .arg(customer)
                .arg(job)
                .arg(task)
                .arg(employee)
                .arg(QLatin1String(date))
                .arg(hours)
                .arg(invoiceNo ? u"'" + QLatin1String(invoiceNo) + u"'" : QStringLiteral("NULL")));
        return db().lastInsertId();
    }
};

} // namespace timetest
