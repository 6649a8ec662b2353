#include "Identifiers.h"

#include "Database.h"
#include "Query.h"
#include "Schema.h"
#include "StoreError.h"

#include <stdexcept>

namespace store {

namespace {

constexpr qint64 FirstShownNumber = 1001;
constexpr qint64 LastShownNumber = 10'000'000;

void requireTransaction(Database& db, const char* what)
{
    // A number read outside a transaction could be taken twice: a programming error.
    if (!db.inTransaction())
        throw std::logic_error(std::string(what) + " must run inside a transaction");
}

// Names in statements built here come from the program's schema, never from outside input.
const TableDef& knownTable(const QString& table)
{
    const TableDef* definition = findTable(table);
    if (!definition)
        throw std::logic_error("unknown table " + table.toStdString());
    return *definition;
}

void requireField(const TableDef& table, const QString& field)
{
    if (!table.field(field))
        throw std::logic_error("unknown field " + field.toStdString() + " of " + table.name);
}

} // namespace

qint64 applyNumberRule(qint64 stored, NumberRule rule)
{
    switch (rule) {
    case NumberRule::AsStored:
        return stored;
    case NumberRule::ShownNumber:
        return (stored < FirstShownNumber || stored > LastShownNumber) ? FirstShownNumber : stored;
    case NumberRule::StartAt10000:
        return stored == 0 ? 10000 : stored;
    case NumberRule::StartAt1:
        return stored == 0 ? 1 : stored;
    }
    return stored;
}

ControlRow::ControlRow(Database& db, const char* table)
    : m_db(db)
    , m_table(QString::fromLatin1(table))
{
    requireTransaction(db, "ControlRow");
    const TableDef& definition = knownTable(m_table);
    QStringList columns;
    for (const FieldDef& field : definition.fields) {
        m_fields << QString::fromLatin1(field.name);
        columns << u'"' + m_fields.back() + u'"';
    }
    Query read = db.query(u"SELECT rowid, " + columns.join(u", ") + u" FROM \"" + m_table +
                          u"\" ORDER BY rowid LIMIT 1");
    if (read.next()) {
        m_rowId = read.integer(0);
        for (int i = 0; i < m_fields.size(); ++i)
            m_values << read.integer(i + 1);
    } else {
        db.query(u"INSERT INTO \"" + m_table + u"\" DEFAULT VALUES").exec();
        m_rowId = db.lastInsertId();
        for (int i = 0; i < m_fields.size(); ++i)
            m_values << 0;
    }
}

qint64 ControlRow::value(const char* field) const
{
    const qsizetype index = m_fields.indexOf(QString::fromLatin1(field));
    if (index < 0)
        throw std::logic_error(std::string("unknown control field ") + field);
    return m_values[index];
}

void ControlRow::setValue(const char* field, qint64 value)
{
    const qsizetype index = m_fields.indexOf(QString::fromLatin1(field));
    if (index < 0)
        throw std::logic_error(std::string("unknown control field ") + field);
    m_values[index] = value;
}

qint64 ControlRow::take(const ControlCounter& counter)
{
    const qint64 number = applyNumberRule(value(counter.field), counter.rule);
    setValue(counter.field, number + 1);
    return number;
}

void ControlRow::save()
{
    QStringList assignments;
    for (const QString& field : m_fields)
        assignments << u'"' + field + u"\" = ?";
    Query write = m_db.query(u"UPDATE \"" + m_table + u"\" SET " + assignments.join(u", ") +
                             u" WHERE rowid = ?");
    int parameter = 1;
    for (const qint64 value : m_values)
        write.bindInteger(parameter++, value);
    write.bindInteger(parameter, m_rowId);
    write.exec();
}

qint64 takeControlNumber(Database& db, const ControlCounter& counter)
{
    ControlRow row(db, counter.table);
    const qint64 number = row.take(counter);
    row.save();
    return number;
}

qint64 nextIdentifier(Database& db, const QString& table, const QString& field)
{
    requireTransaction(db, "nextIdentifier");
    requireField(knownTable(table), field);
    Query read = db.query(u"SELECT max(\"" + field + u"\") FROM \"" + table + u'"');
    return read.next() && !read.isNull(0) ? read.integer(0) + 1 : 1;
}

qint64 nextLineNumber(Database& db, const QString& table, const QString& field,
                      const QString& parentField, qint64 parentValue)
{
    requireTransaction(db, "nextLineNumber");
    const TableDef& definition = knownTable(table);
    requireField(definition, field);
    requireField(definition, parentField);
    Query read = db.query(u"SELECT max(\"" + field + u"\") FROM \"" + table + u"\" WHERE \"" +
                          parentField + u"\" = ?");
    read.bindInteger(1, parentValue);
    return read.next() && !read.isNull(0) ? read.integer(0) + 1 : 1;
}

} // namespace store
