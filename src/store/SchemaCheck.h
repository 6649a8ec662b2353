#pragma once
// Compares a database with what the program expects: SQLite's own integrity check, foreign
// keys, and every table, column, key and index of the schema. Reads only.

#include <QStringList>

namespace store {

class Database;
struct TableDef;

// One line per fault found; empty when the file is sound.
QStringList checkIntegrity(Database& db);
// Includes every value of a money field that is not an integer, by table, field and row key.
QStringList checkSchema(Database& db);

// A file whose application_id is not the program's mark of a company's books; empty when it is.
QStringList checkApplicationId(Database& db);

// Whether the table's stored layout carries the CHECK of each of its money fields.
bool hasMoneyChecks(Database& db, const TableDef& table);
// Whether every money field of the table holds an integer or NULL in every row.
bool holdsOnlyAmounts(Database& db, const TableDef& table);

} // namespace store
