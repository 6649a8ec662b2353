/*
 * Reads, lists, saves and deletes rows of the Employee table through the store layer.
 * employeeFields and employeeFromRow follow the column order of EmployeeColumns and leave the key
 * out of the written fields, so each write supplies EmployeeID itself. Saves and deletes run in a
 * store::Transaction that is committed only at their end.
 */
#include "Employees.h"

#include "Database.h"
#include "Identifiers.h"
#include "Query.h"
#include "Rows.h"
#include "TimeBillingMessages.h"
#include "Transaction.h"

namespace timebilling {

namespace {

const QString EmployeeTable = QStringLiteral("Employee");
const QString EmployeeColumns = QStringLiteral(
    "EmployeeID, EmployeeName, JobTitle, BusinessPhone, BusinessPhoneExt, BusinessPhone2, "
    "BusinessPhone2Ext, HomePhone, Fax, Cellular, Pager, EMail, Notes");

// Every column but EmployeeID, which each caller gives as the key or puts first in the list.
store::FieldValues employeeFields(const EmployeeRow& row)
{
    return {
        {QStringLiteral("EmployeeName"), row.employeeName},
        {QStringLiteral("JobTitle"), row.jobTitle},
        {QStringLiteral("BusinessPhone"), row.businessPhone},
        {QStringLiteral("BusinessPhoneExt"), row.businessPhoneExt},
        {QStringLiteral("BusinessPhone2"), row.businessPhone2},
        {QStringLiteral("BusinessPhone2Ext"), row.businessPhone2Ext},
        {QStringLiteral("HomePhone"), row.homePhone},
        {QStringLiteral("Fax"), row.fax},
        {QStringLiteral("Cellular"), row.cellular},
        {QStringLiteral("Pager"), row.pager},
        {QStringLiteral("EMail"), row.eMail},
        {QStringLiteral("Notes"), row.notes},
    };
}

// Indexes 0 to 12 follow the column order of EmployeeColumns, so a change to one must be matched
// in the other.
EmployeeRow employeeFromRow(const store::Query& read)
{
    EmployeeRow row;
    row.employeeID = read.toInt(0);
    row.employeeName = read.text(1);
    row.jobTitle = read.text(2);
    row.businessPhone = read.text(3);
    row.businessPhoneExt = read.text(4);
    row.businessPhone2 = read.text(5);
    row.businessPhone2Ext = read.text(6);
    row.homePhone = read.text(7);
    row.fax = read.text(8);
    row.cellular = read.text(9);
    row.pager = read.text(10);
    row.eMail = read.text(11);
    row.notes = read.text(12);
    return row;
}

// True when the query yields at least one row for the employee.
bool anyRow(store::Database& db, const char* sql, int employeeID)
{
    store::Query read = db.query(QString::fromLatin1(sql));
    read.bindInteger(1, employeeID);
    return read.next();
}

} // namespace

std::optional<EmployeeRow> readEmployee(store::Database& db, int employeeID)
{
    store::Query read =
        db.query(u"SELECT " + EmployeeColumns + u" FROM Employee WHERE EmployeeID = ?");
    read.bindInteger(1, employeeID);
    if (!read.next())
        return std::nullopt;
    return employeeFromRow(read);
}

EmployeeSave saveEmployee(store::Database& db, const EmployeeRow& edited,
                          const std::optional<EmployeeRow>& original)
{
    EmployeeSave result;
    EmployeeRow row = edited;
    // The trimmed name is both checked and stored, and a name of only spaces is refused before any
    // transaction opens.
    row.employeeName = row.employeeName.trimmed();
    if (row.employeeName.isEmpty()) {
        result.problem =
            core::Problem{messages::EmployeeNameRequired, QStringLiteral("EmployeeName")};
        return result;
    }
    store::Transaction transaction(db);
    if (original) {
        // An edit keeps the original's identifier, whatever the edited row holds, and hands
        // updateRow the original fields together with the new ones.
        row.employeeID = original->employeeID;
        store::updateRow(db, EmployeeTable, {{QStringLiteral("EmployeeID"), row.employeeID}},
                         employeeFields(*original), employeeFields(row));
    } else {
        // A new identifier is taken in the same transaction as the insert and put first in the
        // field list.
        row.employeeID = static_cast<int>(
            store::nextIdentifier(db, EmployeeTable, QStringLiteral("EmployeeID")));
        store::FieldValues fields = employeeFields(row);
        fields.insert(fields.begin(), {QStringLiteral("EmployeeID"), row.employeeID});
        store::insertRow(db, EmployeeTable, fields);
    }
    transaction.commit();
    result.employeeID = row.employeeID;
    return result;
}

std::optional<core::Problem> deleteEmployee(store::Database& db, const EmployeeRow& row)
{
    const struct {
        const char* sql;
        const QString& reason;
    } uses[] = {
        {"SELECT 1 FROM TimeSht WHERE EmployeeID = ? LIMIT 1", messages::TimeSheetsExist},
        {"SELECT 1 FROM Task WHERE EmployeeID = ? LIMIT 1", messages::TasksExist},
        {"SELECT 1 FROM Job WHERE ProjectLeaderID = ? LIMIT 1", messages::JobsExist},
    };
    store::Transaction transaction(db);
    for (const auto& use : uses) {
        // Checked in list order; the first table that still names the employee gives the refusal
        // and its reason.
        if (anyRow(db, use.sql, row.employeeID))
            return core::Problem{messages::unableToDelete(row.employeeName, use.reason), QString()};
    }
    store::deleteRow(db, EmployeeTable, {{QStringLiteral("EmployeeID"), row.employeeID}},
                     employeeFields(row));
    transaction.commit();
    return std::nullopt;
}

std::vector<EmployeeRow> listEmployees(store::Database& db)
{
    // Sorted case-insensitively by name, with the identifier breaking ties between equal names.
    store::Query read = db.query(u"SELECT " + EmployeeColumns +
                                 u" FROM Employee ORDER BY EmployeeName COLLATE UNICODE_NOCASE, "
                                 u"EmployeeID");
    std::vector<EmployeeRow> rows;
    while (read.next())
        rows.push_back(employeeFromRow(read));
    return rows;
}

} // namespace timebilling
