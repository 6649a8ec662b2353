#pragma once
// Compares a database with what the program expects: SQLite's own integrity check, foreign
// keys, and every table, column, key and index of the schema. Reads only.

#include <QStringList>

namespace store {

class Database;

// One line per fault found; empty when the file is sound.
QStringList checkIntegrity(Database& db);
QStringList checkSchema(Database& db);

} // namespace store
