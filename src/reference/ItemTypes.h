#pragma once

// Item types: whether their items are stocked and how a stocked item is costed; the save with its
// check, the delete rule (no item of the type) and the list by name.

#include "Problem.h"

#include <QString>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace reference {

enum class CostingMethod { WeightedAverage = 1, Standard = 2 };

struct ItemTypeRow {
    int itemTypeID = 0; // a new type takes the next free identifier (max + 1) when saved
    QString typeName;
    bool inventory = true;
    CostingMethod costingMethod = CostingMethod::WeightedAverage;

    bool operator==(const ItemTypeRow&) const = default;
};

std::optional<ItemTypeRow> readItemType(store::Database& db, int itemTypeID);

struct ItemTypeSave {
    std::optional<core::Problem> problem;
    int itemTypeID = 0;
};

// A new type (original empty: the identifier is the largest + 1) or an edited one that still
// holds `original`; a name in use is "Item Type already exists".
ItemTypeSave saveItemType(store::Database& db, const ItemTypeRow& edited,
                          const std::optional<ItemTypeRow>& original);
std::optional<core::Problem> deleteItemType(store::Database& db, const ItemTypeRow& row);
std::vector<ItemTypeRow> listItemTypes(store::Database& db);

} // namespace reference
