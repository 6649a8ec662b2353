/*
 * Handles item types: read by identifier, a save that trims and checks the name and then updates
 * or inserts in one transaction, a delete refused while an Item row has the type, and the list by
 * name. Both reads go through typeFromRow, so their SELECTs list the four columns in the same
 * order.
 */
#include "ItemTypes.h"

#include "Database.h"
#include "Identifiers.h"
#include "Query.h"
#include "ReferenceMessages.h"
#include "Rows.h"
#include "StoreError.h"
#include "Transaction.h"

namespace reference {

namespace {

const QString ItemTypeTable = QStringLiteral("ItemType");

// These are the compared values for update and delete, with ItemTypeID passed separately as the
// key. The costing method is stored as its integer value.
store::FieldValues typeFields(const ItemTypeRow& row)
{
    return {
        {QStringLiteral("TypeName"), row.typeName},
        {QStringLiteral("Inventory"), row.inventory},
        {QStringLiteral("CostingMethod"), static_cast<int>(row.costingMethod)},
    };
}

ItemTypeRow typeFromRow(const store::Query& read)
{
    // Only a stored CostingMethod of 2 reads as Standard; every other value reads as
    // WeightedAverage.
    return ItemTypeRow{read.toInt(0), read.text(1), read.boolean(2),
                       read.toInt(3) == 2 ? CostingMethod::Standard
                                          : CostingMethod::WeightedAverage};
}

} // namespace

std::optional<ItemTypeRow> readItemType(store::Database& db, int itemTypeID)
{
    store::Query read =
        db.query(QStringLiteral("SELECT ItemTypeID, TypeName, Inventory, CostingMethod FROM "
                                "ItemType WHERE ItemTypeID = ?"));
    read.bindInteger(1, itemTypeID);
    if (!read.next())
        return std::nullopt;
    return typeFromRow(read);
}

ItemTypeSave saveItemType(store::Database& db, const ItemTypeRow& edited,
                          const std::optional<ItemTypeRow>& original)
{
    ItemTypeSave result;
    ItemTypeRow row = edited;
    // The name is checked and stored trimmed, so a name made only of spaces is refused before any
    // transaction opens.
    row.typeName = row.typeName.trimmed();
    if (row.typeName.isEmpty()) {
        result.problem = core::Problem{messages::TypeNameRequired, QStringLiteral("TypeName")};
        return result;
    }
    try {
        store::Transaction transaction(db);
        if (original) {
            // An edit keeps the original's identifier, whatever edited.itemTypeID holds.
            row.itemTypeID = original->itemTypeID;
            store::updateRow(db, ItemTypeTable, {{QStringLiteral("ItemTypeID"), row.itemTypeID}},
                             typeFields(*original), typeFields(row));
        } else {
            row.itemTypeID = static_cast<int>(
                store::nextIdentifier(db, ItemTypeTable, QStringLiteral("ItemTypeID")));
            // The insert goes through store::insertRow, with ItemTypeID put at the front of the
            // same field list the update uses.
            store::FieldValues fields = typeFields(row);
            fields.insert(fields.begin(), {QStringLiteral("ItemTypeID"), row.itemTypeID});
            store::insertRow(db, ItemTypeTable, fields);
        }
        transaction.commit();
        result.itemTypeID = row.itemTypeID;
    } catch (const store::StoreError& error) {
        // Only a key violation becomes ItemTypeExists on TypeName, with itemTypeID left at 0; any
        // other StoreError is rethrown.
        if (error.kind() != store::StoreError::Kind::KeyViolation)
            throw;
        result.problem = core::Problem{messages::ItemTypeExists, QStringLiteral("TypeName")};
    }
    return result;
}

std::optional<core::Problem> deleteItemType(store::Database& db, const ItemTypeRow& row)
{
    store::Transaction transaction(db);
    store::Query used = db.query(QStringLiteral("SELECT 1 FROM Item WHERE ItemTypeID = ? LIMIT 1"));
    used.bindInteger(1, row.itemTypeID);
    // The check shares the delete's transaction; a type in use returns the refusal, with no field,
    // before commit.
    if (used.next())
        return core::Problem{
            messages::unableToDelete(row.typeName, messages::ItemsExistForItemType), QString()};
    store::deleteRow(db, ItemTypeTable, {{QStringLiteral("ItemTypeID"), row.itemTypeID}},
                     typeFields(row));
    transaction.commit();
    return std::nullopt;
}

std::vector<ItemTypeRow> listItemTypes(store::Database& db)
{
    // Names are ordered through the UNICODE_NOCASE collation, and ItemTypeID orders types whose
    // names compare equal.
    store::Query read = db.query(
        QStringLiteral("SELECT ItemTypeID, TypeName, Inventory, CostingMethod FROM ItemType "
                       "ORDER BY TypeName COLLATE UNICODE_NOCASE, ItemTypeID"));
    std::vector<ItemTypeRow> rows;
    while (read.next())
        rows.push_back(typeFromRow(read));
    return rows;
}

} // namespace reference
