/*
 * Keeps the Item table. A new item takes its number and identifier from the ItemCtl row while that
 * table is held exclusively; failed attempts are retried and then put to a busy handler. A save
 * trims and normalizes the record, then runs validateItem and the unit-cost warning inside one
 * transaction, and writes only when both pass. A delete is refused while an ARInvDet line names
 * the item. Every read shares one column list and itemFromRow, so the list, the lookups by
 * identifier or number, and the prefix search all see one layout.
 */
#include "Items.h"

#include "AccountRules.h"
#include "Company.h"
#include "Database.h"
#include "Identifiers.h"
#include "ItemTypes.h"
#include "Query.h"
#include "ReferenceMessages.h"
#include "Rows.h"
#include "StoreError.h"
#include "TableLocks.h"
#include "Transaction.h"

#include <QElapsedTimer>

#include <algorithm>

#include <thread>

namespace reference {

namespace {

const QString ItemTable = QStringLiteral("Item");
// With the default retryFor of three seconds, this pause allows at most about sixty attempts
// before the busy handler is asked.
constexpr auto RetryPause = std::chrono::milliseconds(50);

// This order fixes the positions itemFromRow reads (0 to 12). listItems prefixes each name with I.
// and reads TypeName as column 13, so a new column belongs at the end.
const QString ItemColumns = QStringLiteral(
    "ItemID, ItemNo, ItemDescription, TaxCodes, UnitPrice, Suspended, Notes, ItemTypeID, "
    "SalesGLAccountID, COGSGLAccountID, InventoryGLAccountID, WgtAvgCost, StandardCost");

// An absent amount is written as null rather than 0, so a cost never entered stays distinct from a
// cost of zero.
QVariant moneyOrNull(const std::optional<core::Money>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// Leaves out ItemID: an insert prepends the identifier, while update and delete pass these values
// beside the ItemID key.
store::FieldValues itemFields(const Item& item)
{
    return {
        {QStringLiteral("ItemNo"), item.itemNo},
        {QStringLiteral("ItemDescription"), item.itemDescription},
        {QStringLiteral("TaxCodes"), item.taxCodes},
        {QStringLiteral("UnitPrice"), moneyOrNull(item.unitPrice)},
        {QStringLiteral("Suspended"), item.suspended},
        {QStringLiteral("Notes"), item.notes},
        {QStringLiteral("ItemTypeID"), store::optionalId(item.itemTypeID)},
        {QStringLiteral("SalesGLAccountID"), store::optionalId(item.salesGLAccountID)},
        {QStringLiteral("COGSGLAccountID"), store::optionalId(item.cogsGLAccountID)},
        {QStringLiteral("InventoryGLAccountID"), store::optionalId(item.inventoryGLAccountID)},
        {QStringLiteral("WgtAvgCost"), moneyOrNull(item.wgtAvgCost)},
        {QStringLiteral("StandardCost"), moneyOrNull(item.standardCost)},
    };
}

Item itemFromRow(const store::Query& read)
{
    Item item;
    item.itemID = read.integer(0);
    item.itemNo = read.text(1);
    item.itemDescription = read.text(2);
    item.taxCodes = read.text(3);
    item.unitPrice = read.optionalMoney(4);
    item.suspended = read.boolean(5);
    item.notes = read.text(6);
    item.itemTypeID = read.optionalInt(7);
    item.salesGLAccountID = read.optionalInt(8);
    item.cogsGLAccountID = read.optionalInt(9);
    item.inventoryGLAccountID = read.optionalInt(10);
    item.wgtAvgCost = read.optionalMoney(11);
    item.standardCost = read.optionalMoney(12);
    return item;
}

// `where` names the column to match and the value is bound as the only parameter; only the first
// row read is returned.
std::optional<Item> readOneItem(store::Database& db, const QString& where, const QVariant& value)
{
    store::Query read = db.query(u"SELECT " + ItemColumns + u" FROM Item WHERE " + where + u" = ?");
    read.bind(1, value);
    if (!read.next())
        return std::nullopt;
    return itemFromRow(read);
}

// One attempt. If the exclusive open fails, it returns empty at once, and a busy store error
// inside the transaction also gives empty, so the caller tries again; any other store error
// propagates. Both counters are taken, saved and committed in one transaction.
std::optional<ItemNumbers> tryTakeItemNumbers(store::Database& db)
{
    store::TableLocks locks(db);
    if (!locks.tryOpenExclusive(QStringLiteral("ItemCtl")))
        return std::nullopt;
    try {
        store::Transaction transaction(db);
        store::ControlRow control(db, "ItemCtl");
        const qint64 number = control.take(store::counters::ItemNo);
        const qint64 id = control.take(store::counters::ItemID);
        control.save();
        transaction.commit();
        return ItemNumbers{QString::number(number), id};
    } catch (const store::StoreError& error) {
        if (!error.isBusy())
            throw;
        return std::nullopt;
    }
}

} // namespace

// Each round keeps trying until retryFor has elapsed, pausing between attempts. Only when a round
// runs out is the busy handler asked, and any answer but Cancel starts a new round with a fresh
// timer. With retryFor of 0, each round makes exactly one attempt before asking.
std::optional<ItemNumbers> takeItemNumbers(store::Database& db, store::BusyHandler& busy,
                                           std::chrono::milliseconds retryFor)
{
    for (;;) {
        QElapsedTimer timer;
        timer.start();
        do {
            if (auto numbers = tryTakeItemNumbers(db))
                return numbers;
            std::this_thread::sleep_for(RetryPause);
        } while (timer.elapsed() < retryFor.count());
        if (busy.onBusy(messages::ItemControlBusy) == store::BusyAnswer::Cancel)
            return std::nullopt;
    }
}

// Only the number, the identifier and the three default accounts are filled; type, tax codes and
// costs start empty.
std::optional<Item> newItem(store::Database& db, const company::Company& company,
                            store::BusyHandler& busy, std::chrono::milliseconds retryFor)
{
    const std::optional<ItemNumbers> numbers = takeItemNumbers(db, busy, retryFor);
    if (!numbers)
        return std::nullopt;
    Item item;
    item.itemNo = numbers->itemNo;
    item.itemID = numbers->itemID;
    item.salesGLAccountID = company.dfltSalesGLAccountID;
    item.cogsGLAccountID = company.dfltCOGSGLAccountID;
    item.inventoryGLAccountID = company.dfltInventoryGLAccountID;
    return item;
}

// Non-letters are dropped and repeats skipped: "g, p g1" becomes "GP".
QString normalizedTaxCodes(const QString& typed)
{
    QString codes;
    for (const QChar c : typed.toUpper()) {
        if (c.isLetter() && !codes.contains(c))
            codes += c;
    }
    return codes;
}

// Returns only the first failing check. The COGS and inventory accounts must be set together or
// left empty together, and each account that is set must still be found by gl::accountById.
std::optional<core::Problem> validateItem(store::Database& db, const Item& item)
{
    if (item.itemNo.trimmed().isEmpty())
        return core::Problem{messages::ItemNoRequired, QStringLiteral("ItemNo")};
    if (item.itemDescription.trimmed().isEmpty())
        return core::Problem{messages::ItemDescriptionRequired, QStringLiteral("ItemDescription")};
    if (!item.salesGLAccountID)
        return core::Problem{messages::SalesAccountRequired, QStringLiteral("SalesGLAccountID")};
    if (item.inventoryGLAccountID && !item.cogsGLAccountID)
        return core::Problem{messages::COGSAccountRequired, QStringLiteral("COGSGLAccountID")};
    if (item.cogsGLAccountID && !item.inventoryGLAccountID)
        return core::Problem{messages::InventoryAccountRequired,
                             QStringLiteral("InventoryGLAccountID")};
    const struct {
        std::optional<int> id;
        const char* field;
    } accounts[] = {{item.salesGLAccountID, "SalesGLAccountID"},
                    {item.cogsGLAccountID, "COGSGLAccountID"},
                    {item.inventoryGLAccountID, "InventoryGLAccountID"}};
    for (const auto& account : accounts) {
        if (account.id && !gl::accountById(db, *account.id))
            return core::Problem{messages::AccountNoLongerExists,
                                 QString::fromLatin1(account.field)};
    }
    return std::nullopt;
}

// There is no warning when it is already accepted, when either cost account is empty, when the
// type row is not found, or when the type is not stocked; a null Inventory counts as not stocked.
std::optional<core::Warning> unitCostWarning(store::Database& db, const Item& item,
                                             const core::AcceptedWarnings& accepted)
{
    if (accepted.contains(NoUnitCostWarning) || !item.cogsGLAccountID || !item.inventoryGLAccountID)
        return std::nullopt;
    store::Query type = db.query(QStringLiteral(
        "SELECT coalesce(Inventory, 0), CostingMethod FROM ItemType WHERE ItemTypeID = ?"));
    type.bindInteger(1, item.itemTypeID);
    if (!type.next() || !type.boolean(0))
        return std::nullopt;
    // As invoice posting takes it: the weighted average for method 1, the standard cost otherwise.
    const bool weightedAverage = type.toInt(1) == static_cast<int>(CostingMethod::WeightedAverage);
    // Any method value other than 1 reads the standard cost. A cost that is set but zero warns the
    // same as one never entered.
    const std::optional<core::Money>& cost = weightedAverage ? item.wgtAvgCost : item.standardCost;
    if (cost && !cost->isZero())
        return std::nullopt;
    return core::Warning{
        NoUnitCostWarning, messages::ItemWarningCaption,
        weightedAverage ? messages::ItemWithoutWgtAvgCost : messages::ItemWithoutStandardCost,
        weightedAverage ? QStringLiteral("WgtAvgCost") : QStringLiteral("StandardCost")};
}

ItemSave saveItem(store::Database& db, const Item& edited, const std::optional<Item>& original,
                  const core::AcceptedWarnings& accepted)
{
    // The cleaned record goes back in result.saved whatever the outcome; an edit keeps the
    // original's ItemID.
    ItemSave result;
    result.saved = edited;
    result.saved.itemNo = edited.itemNo.trimmed();
    result.saved.itemDescription = edited.itemDescription.trimmed();
    result.saved.taxCodes = normalizedTaxCodes(edited.taxCodes);
    if (original)
        result.saved.itemID = original->itemID;
    try {
        // A check that fails returns before commit, so nothing is written.
        store::Transaction transaction(db);
        if ((result.problem = validateItem(db, result.saved)))
            return result;
        if ((result.warning = unitCostWarning(db, result.saved, accepted)))
            return result;
        if (original) {
            store::updateRow(db, ItemTable, {{QStringLiteral("ItemID"), result.saved.itemID}},
                             itemFields(*original), itemFields(result.saved));
        } else {
            // insertNumbered is given the ItemID counter and the identifier taken from ItemCtl.
            // The callback writes the row with whatever identifier it is handed, and that
            // identifier becomes the saved one.
            result.saved.itemID = store::insertNumbered(
                db, store::counters::ItemID, result.saved.itemID, [&](qint64 itemID) {
                    store::FieldValues fields = itemFields(result.saved);
                    fields.insert(fields.begin(), {QStringLiteral("ItemID"), itemID});
                    store::insertRow(db, ItemTable, fields);
                });
        }
        transaction.commit();
    } catch (const store::StoreError& error) {
        if (error.kind() != store::StoreError::Kind::KeyViolation ||
            error.clash() != store::StoreError::Clash::UniqueIndex)
            throw;
        result.problem = core::Problem{messages::ItemNoExists, QStringLiteral("ItemNo")};
    }
    return result;
}

// One ARInvDet line is enough to refuse. The problem names no field, and the transaction is left
// uncommitted.
std::optional<core::Problem> deleteItem(store::Database& db, const Item& item)
{
    store::Transaction transaction(db);
    store::Query used = db.query(QStringLiteral("SELECT 1 FROM ARInvDet WHERE ItemID = ? LIMIT 1"));
    used.bindInteger(1, item.itemID);
    if (used.next())
        return core::Problem{messages::unableToDelete(item.itemNo + u": " + item.itemDescription,
                                                      messages::InvoicesExistForItem),
                             QString()};
    store::deleteRow(db, ItemTable, {{QStringLiteral("ItemID"), item.itemID}}, itemFields(item));
    transaction.commit();
    return std::nullopt;
}

// The No filter treats a null Suspended as not suspended, but Yes matches only 1. ItemID breaks
// ties, so rows with an equal number or description keep a fixed order. The type filter is the
// only bound parameter.
std::vector<ItemListRow> listItems(store::Database& db, const ItemListQuery& query)
{
    // The replace qualifies each shared column, so "ItemID, ItemNo" becomes "I.ItemID, I.ItemNo";
    // the first column gets its I. from the literal before it. The LEFT JOIN keeps items whose
    // type is empty or missing, and 1 = 1 lets each filter append with AND.
    QString sql = u"SELECT I." +
                  QString(ItemColumns).replace(QStringLiteral(", "), QStringLiteral(", I.")) +
                  u", T.TypeName FROM Item I LEFT JOIN ItemType T ON T.ItemTypeID = I.ItemTypeID "
                  u"WHERE 1 = 1";
    if (query.suspended == ItemSuspended::Yes)
        sql += u" AND I.Suspended = 1";
    else if (query.suspended == ItemSuspended::No)
        sql += u" AND COALESCE(I.Suspended, 0) = 0";
    if (query.itemTypeID)
        sql += u" AND I.ItemTypeID = ?";
    sql += query.order == ItemOrder::ByNumber
               ? QStringLiteral(" ORDER BY I.ItemNo, I.ItemID")
               : QStringLiteral(" ORDER BY I.ItemDescription COLLATE UNICODE_NOCASE, I.ItemID");
    store::Query read = db.query(sql);
    if (query.itemTypeID)
        read.bindInteger(1, *query.itemTypeID);
    std::vector<ItemListRow> rows;
    while (read.next())
        rows.push_back(ItemListRow{itemFromRow(read), read.text(13)});
    return rows;
}

std::optional<Item> itemById(store::Database& db, qint64 itemID)
{
    return readOneItem(db, QStringLiteral("ItemID"), itemID);
}

// An empty number returns nothing without a query.
std::optional<Item> itemByNumber(store::Database& db, const QString& itemNo)
{
    if (itemNo.isEmpty())
        return std::nullopt;
    return readOneItem(db, QStringLiteral("ItemNo"), itemNo);
}

std::optional<size_t> itemStartingWith(const std::vector<ItemListRow>& rows, const QString& prefix,
                                       ItemOrder order)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool found =
            order == ItemOrder::ByNumber
                ? rows[i].item.itemNo.startsWith(prefix, Qt::CaseSensitive)
                : rows[i].item.itemDescription.startsWith(prefix, Qt::CaseInsensitive);
        if (found)
            return i;
    }
    return std::nullopt;
}

} // namespace reference
