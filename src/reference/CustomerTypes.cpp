/*
 * Handles customer types: plain insert and read of CusType rows, a save that trims and checks the
 * name before writing in one transaction, a delete refused while a Customer row has the type, and
 * the list by name. Update and delete hand TypeName as read to the store helpers, with
 * CustomerTypeID as the separate key.
 */
#include "CustomerTypes.h"

#include "Database.h"
#include "Query.h"
#include "ReferenceMessages.h"
#include "RowValues.h"
#include "Rows.h"
#include "StoreError.h"
#include "Transaction.h"

namespace reference {

namespace {

const QString CusTypeTable = QStringLiteral("CusType");

// TypeName is the only compared value; callers pass CustomerTypeID separately as the key.
store::FieldValues typeFields(const CustomerTypeRow& row)
{
    return {{QStringLiteral("TypeName"), row.typeName}};
}

} // namespace

int insertCustomerType(store::Database& db, const CustomerTypeRow& row)
{
    store::Query insert =
        db.query(QStringLiteral("INSERT INTO CusType (CustomerTypeID, TypeName) VALUES (?, ?)"));
    insert.bindInteger(1, row.customerTypeID).bindText(2, row.typeName);
    insert.exec();
    // The identifier is the caller's; none is generated here.
    return row.customerTypeID;
}

std::optional<CustomerTypeRow> readCustomerType(store::Database& db, int customerTypeID)
{
    store::Query read = db.query(
        QStringLiteral("SELECT CustomerTypeID, TypeName FROM CusType WHERE CustomerTypeID = ?"));
    read.bindInteger(1, customerTypeID);
    if (!read.next())
        return std::nullopt;
    return CustomerTypeRow{read.toInt(0), read.text(1)};
}

CustomerTypeSave saveCustomerType(store::Database& db, const CustomerTypeRow& edited,
                                  const std::optional<CustomerTypeRow>& original)
{
    CustomerTypeSave result;
    CustomerTypeRow row = edited;
    // The trimmed name is both what is checked and what is stored. So "  Retail " is saved as
    // "Retail", and a name made only of spaces is refused before any transaction opens.
    row.typeName = row.typeName.trimmed();
    if (row.typeName.isEmpty()) {
        result.problem = core::Problem{messages::TypeNameRequired, QStringLiteral("TypeName")};
        return result;
    }
    try {
        store::Transaction transaction(db);
        if (original) {
            // An edit keeps the original's identifier, and typeFields(*original) passes the name
            // as it was read.
            row.customerTypeID = original->customerTypeID;
            store::updateRow(db, CusTypeTable,
                             {{QStringLiteral("CustomerTypeID"), row.customerTypeID}},
                             typeFields(*original), typeFields(row));
        } else {
            // A new type takes its identifier from detail::nextIdentifierOf inside the same
            // transaction as the insert.
            row.customerTypeID = detail::nextIdentifierOf(db, "CusType", "CustomerTypeID");
            insertCustomerType(db, row);
        }
        transaction.commit();
        result.customerTypeID = row.customerTypeID;
    } catch (const store::StoreError& error) {
        // Only a key violation becomes a problem on TypeName, with customerTypeID left at 0; any
        // other StoreError is rethrown.
        if (error.kind() != store::StoreError::Kind::KeyViolation)
            throw;
        result.problem = core::Problem{messages::CustomerTypeExists, QStringLiteral("TypeName")};
    }
    return result;
}

std::optional<core::Problem> deleteCustomerType(store::Database& db, const CustomerTypeRow& row)
{
    store::Transaction transaction(db);
    // The usage check shares the delete's transaction; a hit returns the refusal, with no field,
    // before commit.
    store::Query used =
        db.query(QStringLiteral("SELECT 1 FROM Customer WHERE CustomerTypeID = ? LIMIT 1"));
    used.bindInteger(1, row.customerTypeID);
    if (used.next())
        return core::Problem{
            messages::unableToDelete(row.typeName, messages::CustomersExistForCustomerType),
            QString()};
    store::deleteRow(db, CusTypeTable, {{QStringLiteral("CustomerTypeID"), row.customerTypeID}},
                     typeFields(row));
    transaction.commit();
    return std::nullopt;
}

std::vector<CustomerTypeRow> listCustomerTypes(store::Database& db)
{
    // Names are ordered through the UNICODE_NOCASE collation, and CustomerTypeID orders types
    // whose names compare equal.
    store::Query read = db.query(QStringLiteral("SELECT CustomerTypeID, TypeName FROM CusType "
                                                "ORDER BY TypeName COLLATE UNICODE_NOCASE, "
                                                "CustomerTypeID"));
    std::vector<CustomerTypeRow> rows;
    while (read.next())
        rows.push_back(CustomerTypeRow{read.toInt(0), read.text(1)});
    return rows;
}

} // namespace reference
