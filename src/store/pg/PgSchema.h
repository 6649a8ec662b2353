#pragma once
// The books' tables on PostgreSQL, made from the same table definitions as the SQLite file
// (Schema.h): the same columns, keys, unique indexes and CHECKs. Names are stored in lower case,
// which is where PostgreSQL folds the program's unquoted spellings (FROM ARInv reaches arinv);
// whole numbers and money are BIGINT, floating point DOUBLE PRECISION, text TEXT, the
// store-assigned fields identity columns.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace store {

class PgConnection;
struct TableDef;

// The table holding the books' marker and their schema version: one row.
inline constexpr const char* PgBooksTable = "tamsel_books";

// The stored name of a table, column or index.
QString pgName(const QString& name);
QString pgPrimaryKeyName(const TableDef& table);
// A column's type as CREATE TABLE declares it.
QString pgColumnType(const TableDef& table, const char* fieldName);

// CREATE TABLE and CREATE INDEX statements of one table, and the statements that add its foreign
// keys once every table exists.
QStringList pgCreateStatements(const TableDef& table);
QStringList pgForeignKeyStatements(const TableDef& table);

// Creates every table and records the schema version, in one transaction. Refuses a database
// that holds any table already (StoreError), whatever it is: the books are never mixed with
// other data, and books are never created twice. `fill`, when given, writes rows in the same
// transaction before the foreign keys are added, so that tables fill in any order (a copy).
void createPgBooks(PgConnection& db, const std::function<void()>& fill = {});

// The version of the books' layout; nullopt when the database holds no books.
std::optional<int> pgSchemaVersion(PgConnection& db);

// Moves the sequence of every identity column past the highest value its table holds: after rows
// were inserted with their numbers given (an import, a copy), the next store-assigned number must
// not clash with them.
void pgSetIdentitiesPastRows(PgConnection& db);

} // namespace store
