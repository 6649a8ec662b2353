#pragma once

// Small helpers the row functions of this folder share.

#include "Identifiers.h"

#include <QString>
#include <QVariant>

namespace reference::detail {

// The given identifier, or the table's next one (max + 1) inside the caller's transaction.
inline int identifierFor(store::Database& db, const char* table, const char* field, int given)
{
    if (given > 0)
        return given;
    return static_cast<int>(
        store::nextIdentifier(db, QString::fromLatin1(table), QString::fromLatin1(field)));
}

// A reference to another row that is 0 means "none" and is stored as null.
inline QVariant orNull(int id)
{
    return id == 0 ? QVariant() : QVariant(id);
}

} // namespace reference::detail
