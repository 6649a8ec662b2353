/*
 * Builds INSERT, UPDATE and DELETE statements by field name and binds every value as a parameter.
 * checkedTable refuses an unknown table or field before any SQL is prepared. An update or delete
 * matches its row on the key plus the values read earlier, built by matching. When no row is
 * affected, refuseStaleRow checks the key alone to choose between rowChanged and rowDeleted.
 */
#include "Rows.h"

#include "Database.h"
#include "Query.h"
#include "Schema.h"
#include "StoreError.h"

#include <QStringList>

#include <stdexcept>

namespace store {

namespace {

// Field names come from the program, never from outside input; an unknown one is a bug.
const TableDef& checkedTable(const QString& table, std::initializer_list<const FieldValues*> lists)
{
    // findTable searches only allTables, so a table known only to findAnyTable is refused here as
    // unknown.
    const TableDef* definition = findTable(table);
    if (!definition)
        throw std::logic_error("unknown table " + table.toStdString());
    // Every list is checked, key and original included, so a bad name in any of them throws before
    // a statement exists.
    for (const FieldValues* values : lists) {
        for (const auto& [field, value] : *values) {
            if (!definition->field(field))
                throw std::logic_error("unknown field " + field.toStdString() + " of " +
                                       table.toStdString());
        }
    }
    return *definition;
}

QString quoted(const QString& name)
{
    return u'"' + name + u'"';
}

// "a IS ? AND b IS ?": IS compares NULL with NULL as equal. A yes/no field left empty by
// whatever wrote the row reads as No, so No as read matches it too.
QString matching(const TableDef& table, const FieldValues& values)
{
    QStringList terms;
    for (const auto& [field, value] : values) {
        const FieldDef* definition = table.field(field);
        // A non-null Bool value is compared through coalesce, so a stored NULL matches a bound
        // false. A null value falls to IS, so NULL matches NULL.
        if (definition && definition->type == FieldType::Bool && !value.isNull())
            terms << u"coalesce(" + quoted(field) + u", 0) = ?";
        else
            terms << quoted(field) + u" IS ?";
    }
    return terms.join(u" AND ");
}

int bindAll(Query& query, int first, const FieldValues& values)
{
    // Positions follow the vector's order, the same order matching and the SET list use. For
    // example, first = 1 with three values binds 1 to 3 and returns 4.
    for (const auto& [field, value] : values)
        query.bind(first++, value);
    return first;
}

// After an update or delete found no row: tell a deleted row from a changed one.
[[noreturn]] void refuseStaleRow(Database& db, const TableDef& definition, const QString& table,
                                 const FieldValues& key)
{
    // Only the key is matched here, so a row that still exists but lost one of its original values
    // counts as changed rather than deleted.
    Query exists =
        db.query(u"SELECT 1 FROM " + quoted(table) + u" WHERE " + matching(definition, key));
    bindAll(exists, 1, key);
    if (exists.next())
        throw StoreError::rowChanged();
    throw StoreError::rowDeleted();
}

} // namespace

void insertRow(Database& db, const QString& table, const FieldValues& values)
{
    checkedTable(table, {&values});
    QStringList fields;
    QStringList parameters;
    for (const auto& [field, value] : values) {
        fields << quoted(field);
        parameters << QStringLiteral("?");
    }
    Query insert = db.query(u"INSERT INTO " + quoted(table) + u" (" + fields.join(u", ") +
                            u") VALUES (" + parameters.join(u", ") + u')');
    bindAll(insert, 1, values);
    insert.exec();
}

void updateRow(Database& db, const QString& table, const FieldValues& key,
               const FieldValues& original, const FieldValues& changed)
{
    const TableDef& definition = checkedTable(table, {&key, &original, &changed});
    // An empty change list writes nothing and skips the stale check, so a row deleted meanwhile
    // goes unreported.
    if (changed.empty())
        return;
    QStringList assignments;
    for (const auto& [field, value] : changed)
        assignments << quoted(field) + u" = ?";
    QString where = matching(definition, key);
    if (!original.empty())
        where += u" AND " + matching(definition, original);
    Query update = db.query(u"UPDATE " + quoted(table) + u" SET " + assignments.join(u", ") +
                            u" WHERE " + where);
    // Binding must follow the placeholders' order in the SQL text: SET, then key, then original.
    // With two changed values, one key and two originals, they take 1–2, 3 and 4–5.
    int next = bindAll(update, 1, changed);
    next = bindAll(update, next, key);
    bindAll(update, next, original);
    if (update.exec() == 0)
        refuseStaleRow(db, definition, table, key);
}

void deleteRow(Database& db, const QString& table, const FieldValues& key,
               const FieldValues& original)
{
    const TableDef& definition = checkedTable(table, {&key, &original});
    QString where = matching(definition, key);
    // With no original values, the delete matches on the key alone.
    if (!original.empty())
        where += u" AND " + matching(definition, original);
    Query remove = db.query(u"DELETE FROM " + quoted(table) + u" WHERE " + where);
    int next = bindAll(remove, 1, key);
    bindAll(remove, next, original);
    if (remove.exec() == 0)
        refuseStaleRow(db, definition, table, key);
}

} // namespace store
