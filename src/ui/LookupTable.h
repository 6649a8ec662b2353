#pragma once
// The tables that dmLookUps caches for lookup widgets.

#include <QString>

namespace ui {

enum class LookupTable {
    Tax,
    Salesman,
    CusType,
    Currency,
    Item,
    Customer,
    GLAccnt,
    Vendor,
    Bank,
    Employee,
    TaskType,
    ItemType,
    Job,
    Task,
    Count
};

QString lookupTableName(LookupTable table);

} // namespace ui
