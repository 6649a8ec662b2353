#pragma once

// The named CHECK constraints of a field, as both engines write them: the name tells the store's
// error which table and field refused a value ("len:Vendor.VendorName:40", "range:...",
// "bool:...", "date:..."). Only the test of a date and of money is each engine's own.

#include "Schema.h"

#include <QString>

#include <functional>

namespace store {

struct EngineChecks {
    // The test that `column` holds a calendar day or NULL.
    std::function<QString(const QString& column)> date;
    // The whole CHECK clause of a money field; empty: the column type is check enough.
    std::function<QString(const TableDef& table, const FieldDef& field, const QString& column)>
        money;
};

// " CONSTRAINT "<name>" CHECK (...)" for `field`, written on `column` as the engine quotes it;
// empty for a field without one.
QString namedFieldCheck(const TableDef& table, const FieldDef& field, const QString& column,
                        const EngineChecks& engine);

} // namespace store
