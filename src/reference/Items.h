#pragma once

// The item record's rules: numbering from ItemCtl with the company's default accounts, the tax
// codes an item keeps, the checks before a save, the delete rule, the list and the search.

#include "Money.h"
#include "Problem.h"
#include "Warning.h"

#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace company {
struct Company;
}
namespace store {
class BusyHandler;
class Database;
} // namespace store

namespace reference {

struct Item {
    qint64 itemID = 0;
    QString itemNo;
    QString itemDescription;
    QString taxCodes; // distinct upper-case letters
    std::optional<core::Money> unitPrice;
    bool suspended = false;
    QString notes;
    std::optional<int> itemTypeID;
    std::optional<int> salesGLAccountID;
    std::optional<int> cogsGLAccountID;
    std::optional<int> inventoryGLAccountID;
    std::optional<core::Money> wgtAvgCost;
    std::optional<core::Money> standardCost;

    bool operator==(const Item&) const = default;
};

struct ItemNumbers {
    QString itemNo;
    qint64 itemID = 0;
};

// Takes the next ItemNo and ItemID from ItemCtl, held exclusively for that moment; while another
// workstation holds it, tries again for `retryFor`, then asks `busy` ("Unable to open Item
// Control table exclusively."). Empty on Cancel.
std::optional<ItemNumbers>
takeItemNumbers(store::Database& db, store::BusyHandler& busy,
                std::chrono::milliseconds retryFor = std::chrono::seconds(3));

// A new item with its numbers and the company's default sales, COGS and inventory accounts.
std::optional<Item> newItem(store::Database& db, const company::Company& company,
                            store::BusyHandler& busy,
                            std::chrono::milliseconds retryFor = std::chrono::seconds(3));

// The letters of typed tax codes, upper case, each once, in the order first given.
QString normalizedTaxCodes(const QString& typed);

// The checks of a save in their order (number, description, sales account, the COGS and
// inventory pair, each account exists).
std::optional<core::Problem> validateItem(store::Database& db, const Item& item);

// An inventory item (its type stocked, both cost accounts set) without the unit cost its type's
// costing method takes posts its sales with no cost of goods sold: the save asks first.
inline const QString NoUnitCostWarning = QStringLiteral("ItemWithoutUnitCost");
std::optional<core::Warning> unitCostWarning(store::Database& db, const Item& item,
                                             const core::AcceptedWarnings& accepted = {});

struct ItemSave {
    std::optional<core::Problem> problem;
    std::optional<core::Warning> warning; // ask; on OK save again with it accepted
    Item saved;
};

// After the checks, the unit cost question; nothing is written while it is not accepted.
ItemSave saveItem(store::Database& db, const Item& edited, const std::optional<Item>& original,
                  const core::AcceptedWarnings& accepted = {});
// Refused while any invoice line, posted or not, names the item.
std::optional<core::Problem> deleteItem(store::Database& db, const Item& item);

enum class ItemOrder { ByNumber, ByDescription };
enum class ItemSuspended { All, Yes, No };

struct ItemListQuery {
    ItemOrder order = ItemOrder::ByNumber;
    std::optional<int> itemTypeID;
    ItemSuspended suspended = ItemSuspended::All;
};

struct ItemListRow {
    Item item;
    QString typeName;
};

std::vector<ItemListRow> listItems(store::Database& db, const ItemListQuery& query = {});
std::optional<Item> itemById(store::Database& db, qint64 itemID);
std::optional<Item> itemByNumber(store::Database& db, const QString& itemNo);

// The search dialog: the first row whose number begins with `prefix` (case kept), or whose
// description begins with it (case ignored), in rows already in that order.
std::optional<size_t> itemStartingWith(const std::vector<ItemListRow>& rows, const QString& prefix,
                                       ItemOrder order);

} // namespace reference
