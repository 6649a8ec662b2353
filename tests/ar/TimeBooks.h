#pragma once

// Books for the tests of invoices from unbilled time: the receivables books plus two more taxes,
// two customers, task types of one to two letters, three jobs with their tasks and a writer of
// time sheets as plain rows.

#include "ARBooks.h"

#include <QDate>

namespace artest {

// Taxes added: 3 "HST" 7% code H, 4 "QST" 9% code Q. Customers 10000 "1001" Acme and 10001
// "1002" Birch, both taxed G and P; Birch has a tax 2 exemption number. Employee 1 Ann.
// Task types: 1 Consulting 75.00 "G", 2 Design 60.00 "GP", 3 Travel 0.00 "G", 4 Audit 50.00 "HQ",
// all selling on account 8. Jobs: 1 "Roof" and 2 "Deck" of Acme, 3 "Shed" of Birch. Tasks
// (job, line): 11 Roof 1 Consulting with override 90.00, 12 Roof 2 Design, 21 Deck 1 Consulting,
// 22 Deck 2 Audit, 31 Shed 1 Consulting, 32 Shed 2 Travel.
class TimeBooks : public ARBooks {
public:
    TimeBooks()
    {
        db().execute(QStringLiteral(
            "INSERT INTO Tax (TaxID, TaxName, Rate, TaxCode, TaxDescription, TaxGLAccountID) "
            "VALUES (3, 'HST', 7, 'H', 'HST', 9), (4, 'QST', 9, 'Q', 'QST', 10);"
            "INSERT INTO Customer (CustomerID, CustomerNo, CustomerName, CurrencyID, COD, "
            "Suspended, PrintStatement, AllowBackorders, Tax1ID, Tax2ID, Tax2ExemptionNo, "
            "DiscPC, DiscDays, NetDays) VALUES "
            "(10000, '1001', 'Acme', 1, 0, 0, 1, 0, 1, 2, NULL, 2, 10, 30), "
            "(10001, '1002', 'Birch', 1, 0, 0, 1, 0, 1, 2, 'X-77', NULL, NULL, 15);"
            "INSERT INTO Employee (EmployeeID, EmployeeName) VALUES (1, 'Ann');"
            "INSERT INTO TaskType (TaskTypeID, TypeName, Rate, TaxCodes, SalesGLAccountID) "
            "VALUES (1, 'Consulting', 750000, 'G', 8), (2, 'Design', 600000, 'GP', 8), "
            "(3, 'Travel', 0, 'G', 8), (4, 'Audit', 500000, 'HQ', 8);"
            "INSERT INTO Job (JobID, JobName, CustomerID) VALUES (1, 'Roof', 10000), "
            "(2, 'Deck', 10000), (3, 'Shed', 10001);"
            "INSERT INTO Task (JobID, TaskID, LineNo, TaskName, TaskTypeID, RateOverride) VALUES "
            "(1, 11, 1, 'Plan', 1, 900000), (1, 12, 2, 'Draw', 2, NULL), "
            "(2, 21, 1, 'Plan', 1, NULL), (2, 22, 2, 'Check', 4, NULL), "
            "(3, 31, 1, 'Plan', 1, NULL), (3, 32, 2, 'Drive', 3, NULL);"));
    }

    // The job and customer of the task come with it, as the time sheet window sets them.
    qint64 addSheet(qint64 taskID, const QDate& workDate, double hours)
    {
        store::Query insert = db().query(QStringLiteral(
            "INSERT INTO TimeSht (CustomerID, JobID, TaskID, EmployeeID, WorkDate, Hours) "
            "SELECT J.CustomerID, J.JobID, K.TaskID, 1, ?, ? FROM Task K INNER JOIN Job J ON "
            "J.JobID = K.JobID WHERE K.TaskID = ?"));
        insert.bindDate(1, workDate).bindReal(2, hours).bindInteger(3, taskID);
        insert.exec();
        return db().lastInsertId();
    }

    QString invoiceNoOf(qint64 timeSheetID)
    {
        store::Query read =
            db().query(QStringLiteral("SELECT InvoiceNo FROM TimeSht WHERE TimeSheetID = ?"));
        read.bindInteger(1, timeSheetID);
        return read.next() ? read.text(0) : QStringLiteral("(gone)");
    }
};

} // namespace artest
