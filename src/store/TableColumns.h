#pragma once

// The columns a table of the books has, as the books themselves say: a list can show every stored
// field of a table without naming them.

#include <QStringList>

namespace store {

class Database;

// The names of `table`'s columns in their stored order; empty when there is no such table.
QStringList tableColumns(Database& db, const QString& table);

} // namespace store
