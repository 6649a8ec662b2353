#include "SchemaCheck.h"

#include "Database.h"
#include "Query.h"
#include "Schema.h"
#include "SchemaVersion.h"

#include <QHash>

namespace store {

namespace {

// One index as the file holds it. Columns are written in the same form that expectedIndexColumn
// builds, so the two lists can be compared with a plain list comparison.
struct ActualIndex {
    bool unique = false;
    QStringList columns; // "Field", "Field COLLATE X", "Field DESC"
};

// Turns one IndexDef entry into the form actualIndexes reads back. For example, "LastName" in a
// case-insensitive index becomes "LastName COLLATE NOCASE", and "WorkDate DESC" becomes "WorkDate
// DESC". Only the part before the first space is looked up as a field. A name with no matching
// field gets no collation.
QString expectedIndexColumn(const TableDef& table, const char* entry, bool caseInsensitive)
{
    const QString text = QString::fromLatin1(entry);
    const QString name = text.section(u' ', 0, 0);
    QString column = name;
    const FieldDef* field = table.field(name);
    if (caseInsensitive && field &&
        (field->type == FieldType::Text || field->type == FieldType::Memo))
        column += u" COLLATE " + QString::fromLatin1(IndexNoCaseCollation);
    if (text.endsWith(u" DESC"))
        column += u" DESC";
    return column;
}

// Reads every index of the table, including SQLite's automatic ones. Only the names checkIndex
// asks for are ever looked at, so extra indexes raise no fault. The names are read in full before
// the per-index queries run, so only one statement steps at a time.
QHash<QString, ActualIndex> actualIndexes(Database& db, const QString& table)
{
    QHash<QString, ActualIndex> result;
    // Table names are bound as parameters, so a name that is not a table yields no rows rather
    // than an error in the SQL text.
    Query list = db.query(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?)"));
    list.bindText(1, table);
    QList<std::pair<QString, bool>> names;
    while (list.next())
        names.append({list.text(0), list.boolean(1)});
    for (const auto& [name, unique] : names) {
        ActualIndex index;
        index.unique = unique;
        Query columns = db.query(QStringLiteral(
            "SELECT name, \"desc\", coll FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno"));
        columns.bindText(1, name);
        // key = 1 keeps only the indexed columns and drops the rowid that SQLite appends to every
        // index. BINARY is SQLite's default collation, so it is left unwritten, which lets plain
        // expected columns match.
        while (columns.next()) {
            QString column = columns.text(0);
            if (columns.text(2) != u"BINARY")
                column += u" COLLATE " + columns.text(2);
            if (columns.boolean(1))
                column += u" DESC";
            index.columns << column;
        }
        result.insert(name, index);
    }
    return result;
}

// Reports a missing index, a wrong uniqueness, or a column list that differs in names, order,
// collation or direction. Only the first fault is reported for a missing index, because the other
// tests need the index to exist.
void checkIndex(const QHash<QString, ActualIndex>& actual, const QString& name, bool unique,
                const QStringList& columns, QStringList& faults)
{
    const auto found = actual.constFind(name);
    if (found == actual.constEnd()) {
        faults << QStringLiteral("Index %1 is missing.").arg(name);
        return;
    }
    if (found->unique != unique)
        faults << QStringLiteral("Index %1 should %2be unique.")
                      .arg(name, unique ? QString() : QStringLiteral("not "));
    if (found->columns != columns)
        faults << QStringLiteral("Index %1 is on (%2) instead of (%3).")
                      .arg(name, found->columns.join(u", "), columns.join(u", "));
}

// Checks only the fields the definition names, looked up by name. Extra columns and the order of
// the columns in the file are not compared.
void checkColumns(Database& db, const TableDef& table, QStringList& faults)
{
    const QString name = QString::fromLatin1(table.name);
    Query info = db.query(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"));
    info.bindText(1, name);
    QHash<QString, std::pair<QString, int>> columns;
    while (info.next())
        columns.insert(info.text(0), {info.text(1), info.toInt(2)});
    if (columns.isEmpty()) {
        faults << QStringLiteral("Table %1 is missing.").arg(name);
        return;
    }
    for (const FieldDef& field : table.fields) {
        const QString fieldName = QString::fromLatin1(field.name);
        const auto found = columns.constFind(fieldName);
        if (found == columns.constEnd()) {
            faults << QStringLiteral("Field %1.%2 is missing.").arg(name, fieldName);
            continue;
        }
        // compare returns nonzero when the declared type differs from sqlType, ignoring case.
        if (found->first.compare(QString::fromLatin1(sqlType(field.type)), Qt::CaseInsensitive))
            faults << QStringLiteral("Field %1.%2 is %3 instead of %4.")
                          .arg(name, fieldName, found->first,
                               QString::fromLatin1(sqlType(field.type)));
    }
    // The key: either the table's primary key, or a store-assigned INTEGER PRIMARY KEY with a
    // UNIQUE index on the composite key.
    const bool compositeWithAutoInc = table.autoIncField() && table.primaryKey.size() > 1;
    QStringList expectedKey;
    if (compositeWithAutoInc)
        expectedKey << QString::fromLatin1(table.autoIncField()->name);
    else
        for (const char* key : table.primaryKey)
            expectedKey << QString::fromLatin1(key);
    // pk holds each key column's 1-based place in the key, and 0 for other columns. For example,
    // VContact expects only (ContactID). A file keyed by VendorID at 1 and ContactID at 2 counts
    // two key columns against one expected, so it is faulted. A place beyond the expected size is
    // counted but never stored, so it still fails the count.
    QStringList actualKey(expectedKey.size());
    int keyColumns = 0;
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
        const int position = it->second;
        if (position == 0)
            continue;
        ++keyColumns;
        if (position <= actualKey.size())
            actualKey[position - 1] = it.key();
    }
    if (keyColumns != expectedKey.size() || actualKey != expectedKey)
        faults << QStringLiteral("The key of %1 is not (%2).").arg(name, expectedKey.join(u", "));
}

// Each reference becomes "field>table.field". Both sides are sorted before comparison, so order
// does not matter, but any extra or missing reference is a fault.
void checkForeignKeys(Database& db, const TableDef& table, QStringList& faults)
{
    const QString name = QString::fromLatin1(table.name);
    Query list = db.query(
        QStringLiteral("SELECT \"from\", \"table\", \"to\" FROM pragma_foreign_key_list(?)"));
    list.bindText(1, name);
    QStringList actual;
    while (list.next())
        actual << list.text(0) + u'>' + list.text(1) + u'.' + list.text(2);
    QStringList expected;
    for (const ForeignKeyDef& foreignKey : table.foreignKeys)
        expected << QString::fromLatin1(foreignKey.field) + u'>' +
                        QString::fromLatin1(foreignKey.masterTable) + u'.' +
                        QString::fromLatin1(foreignKey.masterField);
    actual.sort();
    expected.sort();
    if (actual != expected)
        faults << QStringLiteral("The master-record references of %1 are (%2) instead of (%3).")
                      .arg(name, actual.join(u", "), expected.join(u", "));
}

QString quoted(const QString& identifier)
{
    return u'"' + identifier + u'"';
}

// Empty when the table is absent, so every money CHECK then reports as missing.
QString storedTableSql(Database& db, const QString& table)
{
    Query read =
        db.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"));
    read.bindText(1, table);
    return read.next() ? read.text(0) : QString();
}

QString notAnAmount(const FieldDef& field)
{
    return u"typeof(" + quoted(QString::fromLatin1(field.name)) + u") NOT IN ('integer', 'null')";
}

// Looks for the text CONSTRAINT "name" in the stored CREATE TABLE SQL, rather than testing the
// constraint by inserting a value.
void checkMoneyChecks(Database& db, const TableDef& table, QStringList& faults)
{
    const QString sql = storedTableSql(db, QString::fromLatin1(table.name));
    for (const FieldDef* field : table.moneyFields()) {
        if (!sql.contains(u"CONSTRAINT " + quoted(moneyCheckName(table, *field))))
            faults << QStringLiteral("Field %1.%2 does not refuse values that are not amounts.")
                          .arg(QString::fromLatin1(table.name), QString::fromLatin1(field->name));
    }
}

// Enough to find and put right by hand; a table full of them is told by its count.
constexpr int MaxValuesNamedPerField = 20;

// Tables without a key are skipped, because a bad value could not be pointed to by row. quote()
// shows the value as an SQL literal, so a text value appears in quotes. For example, 25 bad values
// in one field give 20 row lines and then "holds 5 more values".
void checkMoneyValues(Database& db, const TableDef& table, QStringList& faults)
{
    if (table.primaryKey.empty())
        return;
    QStringList keys;
    for (const char* key : table.primaryKey)
        keys << quoted(QString::fromLatin1(key));
    for (const FieldDef* field : table.moneyFields()) {
        const QString qualified =
            QString::fromLatin1(table.name) + u'.' + QString::fromLatin1(field->name);
        Query read = db.query(u"SELECT " + keys.join(u", ") + u", quote(" +
                              quoted(QString::fromLatin1(field->name)) + u") FROM " +
                              quoted(QString::fromLatin1(table.name)) + u" WHERE " +
                              notAnAmount(*field) + u" ORDER BY " + keys.join(u", "));
        const int valueColumn = static_cast<int>(keys.size());
        int found = 0;
        while (read.next()) {
            if (++found > MaxValuesNamedPerField)
                continue;
            QStringList rowKey;
            for (int i = 0; i < valueColumn; ++i)
                rowKey << QString::fromLatin1(table.primaryKey[static_cast<size_t>(i)]) + u' ' +
                              read.text(i);
            faults << QStringLiteral("%1 holds %2, which is not an amount, in the row %3.")
                          .arg(qualified, read.text(valueColumn), rowKey.join(u", "));
        }
        if (found > MaxValuesNamedPerField)
            faults << QStringLiteral("%1 holds %2 more values that are not amounts.")
                          .arg(qualified)
                          .arg(found - MaxValuesNamedPerField);
    }
}

} // namespace

// Reuses checkMoneyChecks with a throwaway fault list.
bool hasMoneyChecks(Database& db, const TableDef& table)
{
    QStringList faults;
    checkMoneyChecks(db, table, faults);
    return faults.isEmpty();
}

// A single query ORs the tests of all money fields and stops at the first offending row. A table
// without money fields returns true without querying.
bool holdsOnlyAmounts(Database& db, const TableDef& table)
{
    QStringList conditions;
    for (const FieldDef* field : table.moneyFields())
        conditions << notAnAmount(*field);
    if (conditions.isEmpty())
        return true;
    Query read = db.query(u"SELECT 1 FROM " + quoted(QString::fromLatin1(table.name)) + u" WHERE " +
                          conditions.join(u" OR ") + u" LIMIT 1");
    return !read.next();
}

// integrity_check answers a single "ok" row when the file is sound, and that row is skipped.
// foreign_key_check returns the child table, the rowid and the parent table, in that order.
QStringList checkIntegrity(Database& db)
{
    QStringList faults;
    Query integrity = db.query(QStringLiteral("PRAGMA integrity_check"));
    while (integrity.next()) {
        const QString line = integrity.text(0);
        if (line != u"ok")
            faults << line;
    }
    Query foreignKeys = db.query(QStringLiteral("PRAGMA foreign_key_check"));
    while (foreignKeys.next())
        faults << QStringLiteral("Row %1 of %2 refers to a missing %3 row.")
                      .arg(foreignKeys.text(1), foreignKeys.text(0), foreignKeys.text(2));
    return faults;
}

QStringList checkApplicationId(Database& db)
{
    Query read = db.query(QStringLiteral("PRAGMA application_id"));
    // A missing row counts as 0, which only matches if ApplicationId is itself 0.
    const qint64 id = read.next() ? read.integer(0) : 0;
    if (id == ApplicationId)
        return {};
    return {QStringLiteral("The file is not marked as the books of a Tamsel Professional company: "
                           "its application_id is %1, not %2.")
                .arg(id)
                .arg(ApplicationId)};
}

QStringList checkSchema(Database& db)
{
    QStringList faults;
    std::vector<const TableDef*> tables;
    for (const TableDef& table : allTables())
        tables.push_back(&table);
    // A file read as an older version left it (not upgraded) is not faulted for what came later.
    if (db.schemaVersion() >= BankTablesVersion) {
        for (const TableDef& table : bankTables())
            tables.push_back(&table);
    }
    for (const TableDef* each : tables) {
        const TableDef& table = *each;
        const int before = faults.size();
        checkColumns(db, table, faults);
        // Skips the table's remaining checks only when the last fault added is the table-missing
        // message. This test depends on that message's wording in checkColumns.
        if (faults.size() > before && faults.last().endsWith(u"is missing.") &&
            faults.last().startsWith(u"Table"))
            continue;
        const QHash<QString, ActualIndex> indexes =
            actualIndexes(db, QString::fromLatin1(table.name));
        // Mirrors the key rule in checkColumns. The composite key lives in a UNIQUE index over all
        // primaryKey fields, in their declared order.
        if (table.autoIncField() && table.primaryKey.size() > 1) {
            QStringList columns;
            for (const char* key : table.primaryKey)
                columns << QString::fromLatin1(key);
            checkIndex(indexes, compositeKeyIndexName(table), true, columns, faults);
        }
        for (const IndexDef& index : table.indexes) {
            QStringList columns;
            for (const char* entry : index.fields)
                columns << expectedIndexColumn(table, entry, index.caseInsensitive);
            checkIndex(indexes, storedIndexName(table, index), index.unique, columns, faults);
        }
        checkForeignKeys(db, table, faults);
        checkMoneyChecks(db, table, faults);
        checkMoneyValues(db, table, faults);
    }
    return faults;
}

} // namespace store
