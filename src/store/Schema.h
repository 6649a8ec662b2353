#pragma once
// The tables of a company's books as data: fields, keys, indexes and foreign keys. The store
// creates the database from it and `tamsel-cli check` compares a file against it.

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace store {

enum class FieldType {
    AutoInc, // store-assigned (INTEGER PRIMARY KEY AUTOINCREMENT); accepts explicit values too
    Int,     // 32-bit signed
    Small,   // 16-bit signed
    Text,    // at most FieldDef::length characters; empty text is stored as NULL
    Float,   // REAL
    Money,   // INTEGER ten-thousandths
    Bool,    // INTEGER 0/1
    Date,    // TEXT YYYY-MM-DD
    Memo,    // TEXT without a limit
};

struct FieldDef {
    const char* name;
    FieldType type;
    int length = 0; // Text only
};

struct IndexDef {
    const char* name;                // the system's name; stored as <Table>_<name>
    std::vector<const char*> fields; // a field name may end in " DESC"
    bool unique = false;
    // Name orders: text fields use SQLite's built-in NOCASE, so that any SQLite tool can write
    // the table; the program orders its lists by NameCollation in its queries.
    bool caseInsensitive = false;
};

struct ForeignKeyDef {
    const char* field;
    const char* masterTable;
    const char* masterField;
};

struct TableDef {
    const char* name;
    std::vector<FieldDef> fields;
    std::vector<const char*> primaryKey;
    std::vector<IndexDef> indexes;
    std::vector<ForeignKeyDef> foreignKeys = {};

    const FieldDef* field(const QString& fieldName) const;
    // The store-assigned field of the table, nullptr when it has none. Inside a composite key
    // it becomes the table's INTEGER PRIMARY KEY and a UNIQUE index keeps the composite key.
    const FieldDef* autoIncField() const;
    std::vector<const FieldDef*> moneyFields() const;
};

// Every table in pack order (JVDet first, Users last); a table's place is its lock number.
std::span<const TableDef> allTables();
const TableDef* findTable(const QString& tableName);
// The tables of bank statements, kept after the tables above: they have no lock number and are
// not among the tables of the pack order.
std::span<const TableDef> bankTables();
// A table of either list; nullptr when unknown.
const TableDef* findAnyTable(const QString& tableName);
int tableNumber(const QString& tableName); // -1 when unknown

// The SQLite name of an index: <Table>_<Name>.
QString storedIndexName(const TableDef& table, const IndexDef& index);
// The SQLite name of the UNIQUE index that keeps a composite key holding a store-assigned field.
QString compositeKeyIndexName(const TableDef& table);

// CREATE TABLE and CREATE INDEX statements of one table.
QStringList createStatements(const TableDef& table);
// The CREATE TABLE statement alone, creating the table under storedName (an upgrade builds the
// new layout beside the old one), and the table's CREATE INDEX statements.
QString createTableStatement(const TableDef& table, const QString& storedName);
QStringList createIndexStatements(const TableDef& table);
QString createIndexStatement(const TableDef& table, const IndexDef& index);
// One column as CREATE TABLE declares it, with its CHECK: also what an upgrade adds to an older
// table (ALTER TABLE ... ADD COLUMN).
QString columnDefinition(const TableDef& table, const FieldDef& field);
// The name of the CHECK that refuses anything but an integer in a money field.
QString moneyCheckName(const TableDef& table, const FieldDef& field);
// The column's declared SQLite type: INTEGER, REAL or TEXT.
const char* sqlType(FieldType type);

// The Unicode-aware case-insensitive collation registered on every connection: it orders the
// program's queries only. Nothing stored (index, CHECK, view, default) needs it.
inline constexpr const char* NoCaseCollation = "UNICODE_NOCASE";
// SQLite's own case-insensitive collation, known to every SQLite tool: the one indexes use.
inline constexpr const char* IndexNoCaseCollation = "NOCASE";

} // namespace store
