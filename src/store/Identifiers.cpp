/*
 * Hands out identifiers for new rows inside the caller's transaction: counters kept in one-row
 * control tables (read and written back through ControlRow), largest-plus-one numbers, and rowid
 * lookups for text-keyed tables. Statement texts are built from the schema once per control table
 * or numbered field and cached behind one mutex. A counter's stored value is first shaped by its
 * NumberRule and then moved past numbers already used by the table it numbers. insertNumbered
 * inserts under a given number and, on a primary-key clash in that table, takes a fresh counter
 * number and inserts once more.
 */
#include "Identifiers.h"

#include "Database.h"
#include "Query.h"
#include "Schema.h"
#include "StoreError.h"

#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace store {

namespace {

// The bounds of NumberRule::ShownNumber: a stored value below or above them, 0 included, restarts
// at 1001.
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

// table.field gives nothing for a name outside the schema; this turns that into a logic_error
// before the name is put into any statement.
void requireField(const TableDef& table, const QString& field)
{
    if (!table.field(field))
        throw std::logic_error("unknown field " + field.toStdString() + " of " + table.name);
}

// Checks both names a counter carries against the schema; it is reached only for counters that
// name a numbered table.
const TableDef& numberedTable(const ControlCounter& counter)
{
    const TableDef& table = knownTable(QString::fromLatin1(counter.numberedTable));
    requireField(table, QString::fromLatin1(counter.numberedField));
    return table;
}

// Text numbers count only when they are whole numbers ("1002", not "V-7"); the length bound
// keeps the cast inside 64 bits.
QString wholeNumberSql(const TableDef& table, const QString& field)
{
    // Examples for a text field: "1002" gives 1002, while "V-7" and "" give NULL, which max() and
    // "=" pass over. GLOB '*[^0-9]*' matches any text holding a character that is not a digit, and
    // 18 digits (at most 999,999,999,999,999,999) stay below the signed 64-bit limit of about
    // 9.22e18.
    const QString column = u'"' + field + u'"';
    if (table.field(field)->type != FieldType::Text)
        return column;
    return u"CASE WHEN " + column + u" <> '' AND " + column + u" NOT GLOB '*[^0-9]*' AND length(" +
           column + u") <= 18 THEN CAST(" + column + u" AS INTEGER) END";
}

// The statements of a control table and of the records a counter numbers, built once: posting
// runs take numbers for every document, and the statement cache is looked up by these texts.
struct ControlStatements {
    QString table;
    QStringList fields;
    // Only the row with the lowest rowid is read, so a table holding several rows behaves as
    // holding its first.
    QString read;
    QString insert;
    // One placeholder per field in schema order, then the rowid; ControlRow::save binds its values
    // in that same order.
    QString save;
};

struct CounterStatements {
    QString largest;
    QString inUse;
};

// One mutex guards both static maps. References handed out stay valid after the lock is released,
// because inserting into a std::map never moves its existing entries.
std::mutex statementsMutex;

const ControlStatements& controlStatements(const char* table)
{
    // std::less<> lets find() take the string_view without building a std::string on each lookup.
    static std::map<std::string, ControlStatements, std::less<>> built;
    const std::lock_guard lock(statementsMutex);
    if (const auto found = built.find(std::string_view(table)); found != built.end())
        return found->second;
    ControlStatements statements;
    statements.table = QString::fromLatin1(table);
    const TableDef& definition = knownTable(statements.table);
    QStringList columns;
    QStringList assignments;
    for (const FieldDef& field : definition.fields) {
        statements.fields << QString::fromLatin1(field.name);
        columns << u'"' + statements.fields.back() + u'"';
        assignments << u'"' + statements.fields.back() + u"\" = ?";
    }
    statements.read = u"SELECT rowid, " + columns.join(u", ") + u" FROM \"" + statements.table +
                      u"\" ORDER BY rowid LIMIT 1";
    // A new control row takes its columns' defaults in the table; ControlRow still starts its
    // in-memory values at 0, and those are what save() writes back.
    statements.insert = u"INSERT INTO \"" + statements.table + u"\" DEFAULT VALUES";
    statements.save = u"UPDATE \"" + statements.table + u"\" SET " + assignments.join(u", ") +
                      u" WHERE rowid = ?";
    return built.emplace(std::string(table), std::move(statements)).first->second;
}

const CounterStatements& counterStatements(const ControlCounter& counter)
{
    // Keyed by numbered table and field, so counters that number the same field share one pair of
    // statements.
    static std::map<std::pair<std::string, std::string>, CounterStatements> built;
    const std::lock_guard lock(statementsMutex);
    std::pair<std::string, std::string> key(counter.numberedTable, counter.numberedField);
    if (const auto found = built.find(key); found != built.end())
        return found->second;
    const TableDef& table = numberedTable(counter);
    const QString field = QString::fromLatin1(counter.numberedField);
    const QString number = wholeNumberSql(table, field);
    const QString tableName = QString::fromLatin1(table.name);
    CounterStatements statements;
    // NULL when the table is empty or none of its values is a whole number.
    statements.largest = u"SELECT max(" + number + u") FROM \"" + tableName + u'"';
    statements.inUse = u"SELECT 1 FROM \"" + tableName + u"\" WHERE " + number + u" = ? LIMIT 1";
    return built.emplace(std::move(key), std::move(statements)).first->second;
}

std::optional<qint64> largestNumberInUse(Database& db, const ControlCounter& counter)
{
    Query read = db.query(counterStatements(counter).largest);
    // No row or a NULL maximum both mean nothing is in use yet.
    if (!read.next() || read.isNull(0))
        return std::nullopt;
    return read.integer(0);
}

bool numberInUse(Database& db, const ControlCounter& counter, qint64 number)
{
    Query read = db.query(counterStatements(counter).inUse);
    read.bindInteger(1, number);
    return read.next();
}

// Example under ShownNumber: stored 1005 and largest in use 1010 give rule(1011) = 1011. If the
// largest is 10,000,000, rule(10,000,001) wraps to 1001, which is not above the largest, so the
// loop walks up from 1005 past every number in use. A counter without a numbered table, or a
// number above the largest in use, is returned unchanged.
qint64 pastNumbersInUse(Database& db, const ControlCounter& counter, qint64 number)
{
    if (!counter.numberedTable)
        return number;
    const std::optional<qint64> largest = largestNumberInUse(db, counter);
    if (!largest || *largest < number)
        return number;
    const qint64 after = applyNumberRule(*largest + 1, counter.rule);
    if (after > *largest)
        return after;
    // Past the last shown number the count starts again: from the stored number on, the
    // numbers in use are stepped over.
    while (numberInUse(db, counter, number))
        number = applyNumberRule(number + 1, counter.rule);
    return number;
}

// Only a primary-key violation on the counter's own numbered table counts as a clash; any other
// StoreError is rethrown by insertNumbered.
bool isPrimaryKeyClash(const StoreError& error, const ControlCounter& counter)
{
    return error.kind() == StoreError::Kind::KeyViolation &&
           error.clash() == StoreError::Clash::PrimaryKey &&
           error.table() == QLatin1String(counter.numberedTable);
}

} // namespace

qint64 applyNumberRule(qint64 stored, NumberRule rule)
{
    switch (rule) {
    case NumberRule::AsStored:
        return stored;
    case NumberRule::ShownNumber:
        // Examples: 0 and 10,000,001 both become 1001, while 5000 stays 5000.
        return (stored < FirstShownNumber || stored > LastShownNumber) ? FirstShownNumber : stored;
    case NumberRule::StartAt10000:
        return stored == 0 ? 10000 : stored;
    case NumberRule::StartAt1:
        return stored == 0 ? 1 : stored;
    }
    // Reached only for a value outside the listed rules, which passes through unchanged.
    return stored;
}

// Copies the cached statement text and field list, so this row depends on nothing in the cache
// once it is built.
ControlRow::ControlRow(Database& db, const char* table)
    : m_db(db)
{
    requireTransaction(db, "ControlRow");
    const ControlStatements& statements = controlStatements(table);
    m_save = statements.save;
    m_fields = statements.fields;
    Query read = db.query(statements.read);
    // Column 0 holds the rowid; field i is read from column i + 1.
    if (read.next()) {
        m_rowId = read.integer(0);
        for (int i = 0; i < m_fields.size(); ++i)
            m_values << read.integer(i + 1);
    } else {
        // An empty control table gets its one row here, inside the same transaction, so a rollback
        // removes it again.
        db.query(statements.insert).exec();
        m_rowId = db.lastInsertId();
        for (int i = 0; i < m_fields.size(); ++i)
            m_values << 0;
    }
}

qint64 ControlRow::value(const char* field) const
{
    // A linear search by name over the schema's fields; a name that is not a field of the table
    // throws.
    const qsizetype index = m_fields.indexOf(QLatin1StringView(field));
    if (index < 0)
        throw std::logic_error(std::string("unknown control field ") + field);
    return m_values[index];
}

void ControlRow::setValue(const char* field, qint64 value)
{
    const qsizetype index = m_fields.indexOf(QLatin1StringView(field));
    if (index < 0)
        throw std::logic_error(std::string("unknown control field ") + field);
    m_values[index] = value;
}

// Example: CustomerID stored as 0 becomes 10000 under StartAt10000; if Customer already uses up to
// 10004, the number taken is 10005 and 10006 is stored. The row changes only in memory until
// save() runs.
qint64 ControlRow::take(const ControlCounter& counter)
{
    const qint64 number =
        pastNumbersInUse(m_db, counter, applyNumberRule(value(counter.field), counter.rule));
    setValue(counter.field, number + 1);
    return number;
}

void ControlRow::save()
{
    // Parameters 1 to n take the field values in m_fields order, and parameter n + 1 takes the
    // rowid.
    Query write = m_db.query(m_save);
    int parameter = 1;
    for (const qint64 value : m_values)
        write.bindInteger(parameter++, value);
    write.bindInteger(parameter, m_rowId);
    write.exec();
}

// Reads the row, takes one number and writes the row back at once, all within the caller's
// transaction.
qint64 takeControlNumber(Database& db, const ControlCounter& counter)
{
    ControlRow row(db, counter.table);
    const qint64 number = row.take(counter);
    row.save();
    return number;
}

qint64 insertNumbered(Database& db, const ControlCounter& counter, qint64 number,
                      const std::function<void(qint64)>& insert)
{
    requireTransaction(db, "insertNumbered");
    try {
        // The first attempt uses the number the record was started with.
        insert(number);
        return number;
    } catch (const StoreError& error) {
        if (!isPrimaryKeyClash(error, counter))
            throw;
    }
    // The failed statement left nothing behind, and inside this transaction no other
    // workstation can take the number now taken.
    const qint64 fresh = takeControlNumber(db, counter);
    // This second attempt is not wrapped in a try, so any error from it, a clash included, reaches
    // the caller.
    insert(fresh);
    return fresh;
}

// Example: values 3 and 7 give 8; an empty table or only NULLs give 1. Both names are checked
// against the schema before they are put into the statement.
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

// Unlike the functions that pick numbers, these two lookups do not require a transaction.
std::optional<qint64> rowNumberOf(Database& db, const QString& table, const QString& keyField,
                                  const QString& key)
{
    requireField(knownTable(table), keyField);
    Query read = db.query(u"SELECT rowid FROM \"" + table + u"\" WHERE \"" + keyField + u"\" = ?");
    read.bindText(1, key);
    if (!read.next())
        return std::nullopt;
    return read.integer(0);
}

std::optional<QString> keyAtRowNumber(Database& db, const QString& table, const QString& keyField,
                                      qint64 rowNumber)
{
    requireField(knownTable(table), keyField);
    Query read = db.query(u"SELECT \"" + keyField + u"\" FROM \"" + table + u"\" WHERE rowid = ?");
    read.bindInteger(1, rowNumber);
    if (!read.next())
        return std::nullopt;
    return read.text(0);
}

} // namespace store
