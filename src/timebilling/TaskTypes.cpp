/*
 * Stores task types in the TaskType table. Rows are read by column position and written as
 * name-value field lists, and each save or delete runs inside a transaction. A save cleans up the
 * name and the tax letters, validates, then either updates using the original's field values or
 * inserts under the next identifier. A key violation from the store becomes a "Task Type already
 * exists" problem on TypeName.
 */
#include "TaskTypes.h"

#include "AccountRules.h"
#include "Company.h"
#include "Database.h"
#include "Identifiers.h"
#include "Query.h"
#include "Rows.h"
#include "StoreError.h"
#include "TimeBillingMessages.h"
#include "Transaction.h"

#include <algorithm>

namespace timebilling {

namespace {

const QString TaskTypeTable = QStringLiteral("TaskType");
// The column order here fixes the positions typeFromRow reads, from 0 for TaskTypeID to 4 for
// SalesGLAccountID.
const QString TaskTypeColumns =
    QStringLiteral("TaskTypeID, TypeName, Rate, TaxCodes, SalesGLAccountID");

// The editable columns, without TaskTypeID. updateRow and deleteRow also receive this list built
// from the original row, so both sides carry the same names. A missing rate is written as a null
// QVariant.
store::FieldValues typeFields(const TaskTypeRow& row)
{
    return {
        {QStringLiteral("TypeName"), row.typeName},
        {QStringLiteral("Rate"), row.rate ? QVariant::fromValue(*row.rate) : QVariant()},
        {QStringLiteral("TaxCodes"), row.taxCodes},
        {QStringLiteral("SalesGLAccountID"), store::optionalId(row.salesGLAccountID)},
    };
}

TaskTypeRow typeFromRow(const store::Query& read)
{
    TaskTypeRow row;
    row.taskTypeID = read.toInt(0);
    row.typeName = read.text(1);
    row.rate = read.optionalMoney(2);
    row.taxCodes = read.text(3);
    row.salesGLAccountID = read.optionalInt(4);
    return row;
}

// Checks run in this order and the first failure is returned with the field it names, so a blank
// name is reported before a missing account. The chosen account must also still exist in the GL.
std::optional<core::Problem> validateTaskType(store::Database& db, const TaskTypeRow& row)
{
    if (row.typeName.isEmpty())
        return core::Problem{messages::TypeNameRequired, QStringLiteral("TypeName")};
    if (!row.salesGLAccountID)
        return core::Problem{messages::SalesAccountRequired, QStringLiteral("SalesGLAccountID")};
    if (!gl::accountById(db, *row.salesGLAccountID))
        return core::Problem{messages::AccountNoLongerExists, QStringLiteral("SalesGLAccountID")};
    return std::nullopt;
}

} // namespace

TaskTypeRow newTaskType(const std::optional<company::Company>& company)
{
    TaskTypeRow row;
    if (company)
        row.salesGLAccountID = company->dfltSalesGLAccountID;
    return row;
}

// Upper-cases the text, then keeps only A to Z in typed order and drops repeats, so "p, g p"
// becomes "PG". An empty or letterless text gives an empty string.
QString taskTypeTaxCodes(const QString& typed)
{
    QString codes;
    for (const QChar c : typed.toUpper()) {
        if (c >= u'A' && c <= u'Z' && !codes.contains(c))
            codes += c;
    }
    return codes;
}

std::optional<TaskTypeRow> readTaskType(store::Database& db, int taskTypeID)
{
    store::Query read =
        db.query(u"SELECT " + TaskTypeColumns + u" FROM TaskType WHERE TaskTypeID = ?");
    read.bindInteger(1, taskTypeID);
    if (!read.next())
        return std::nullopt;
    return typeFromRow(read);
}

TaskTypeSave saveTaskType(store::Database& db, const TaskTypeRow& edited,
                          const std::optional<TaskTypeRow>& original)
{
    TaskTypeSave result;
    TaskTypeRow row = edited;
    // Trimming and the tax letter clean-up come before validation, so a name of only spaces is
    // refused as empty.
    row.typeName = row.typeName.trimmed();
    row.taxCodes = taskTypeTaxCodes(row.taxCodes);
    try {
        store::Transaction transaction(db);
        // Validation runs inside the transaction, so the account check and the write see the same
        // data. On a problem the function returns before commit, and taskTypeID stays 0.
        if ((result.problem = validateTaskType(db, row)))
            return result;
        if (original) {
            // An edit keeps the stored identifier whatever edited holds, and updateRow receives
            // the original's fields along with the new ones.
            row.taskTypeID = original->taskTypeID;
            store::updateRow(db, TaskTypeTable, {{QStringLiteral("TaskTypeID"), row.taskTypeID}},
                             typeFields(*original), typeFields(row));
        } else {
            row.taskTypeID = static_cast<int>(
                store::nextIdentifier(db, TaskTypeTable, QStringLiteral("TaskTypeID")));
            store::FieldValues fields = typeFields(row);
            // The new identifier goes first in the insert's field list.
            fields.insert(fields.begin(), {QStringLiteral("TaskTypeID"), row.taskTypeID});
            store::insertRow(db, TaskTypeTable, fields);
        }
        transaction.commit();
        result.taskTypeID = row.taskTypeID;
    } catch (const store::StoreError& error) {
        // Only a key violation, such as a second type with the same name, becomes a problem; any
        // other store error propagates to the caller.
        if (error.kind() != store::StoreError::Kind::KeyViolation)
            throw;
        result.problem = core::Problem{messages::TaskTypeExists, QStringLiteral("TypeName")};
    }
    return result;
}

std::optional<core::Problem> deleteTaskType(store::Database& db, const TaskTypeRow& row)
{
    store::Transaction transaction(db);
    // The usage check and the delete share one transaction, and a single matching Task row is
    // enough to refuse.
    store::Query used = db.query(QStringLiteral("SELECT 1 FROM Task WHERE TaskTypeID = ? LIMIT 1"));
    used.bindInteger(1, row.taskTypeID);
    if (used.next())
        return core::Problem{
            messages::unableToDelete(row.typeName, messages::TasksExistForTaskType), QString()};
    store::deleteRow(db, TaskTypeTable, {{QStringLiteral("TaskTypeID"), row.taskTypeID}},
                     typeFields(row));
    transaction.commit();
    return std::nullopt;
}

std::vector<TaskTypeRow> listTaskTypes(store::Database& db)
{
    // Names sort case-insensitively, and the identifier breaks ties so that equal names keep a
    // fixed order.
    store::Query read = db.query(u"SELECT " + TaskTypeColumns +
                                 u" FROM TaskType ORDER BY TypeName COLLATE UNICODE_NOCASE, "
                                 u"TaskTypeID");
    std::vector<TaskTypeRow> rows;
    while (read.next())
        rows.push_back(typeFromRow(read));
    return rows;
}

} // namespace timebilling
