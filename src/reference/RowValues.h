#pragma once

// Small helpers the row functions of this folder share.

#include "Identifiers.h"

#include <QString>

namespace reference::detail {

// The table's next identifier (max + 1) for a new row, inside the caller's transaction.
inline int nextIdentifierOf(store::Database& db, const char* table, const char* field)
{
    return static_cast<int>(
        store::nextIdentifier(db, QString::fromLatin1(table), QString::fromLatin1(field)));
}

} // namespace reference::detail
