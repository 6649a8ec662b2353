/*
 * Turns the static table definitions into SQLite table and index statements, and finds definitions
 * by name. columnDefinition chooses each column's key clause and appends a named CHECK from
 * namedFieldCheck. createTableStatement adds the table-level PRIMARY KEY and FOREIGN KEY clauses.
 * createIndexStatements adds each declared index, plus a unique index over a composite key when
 * the table has an AutoInc field. The lookup tables are built once on first call: a hash over
 * allTables, and a list of allTables followed by bankTables.
 */
#include "Schema.h"

#include "BooksTables.h"
#include "FieldChecks.h"

#include <QHash>

namespace store {

namespace {

QString quoted(const QString& identifier)
{
    return u'"' + identifier + u'"';
}

// sqlType maps Int, AutoInc and Small to INTEGER, so a lone key of one of these types becomes a
// column-level INTEGER PRIMARY KEY. SQLite treats that column as the rowid.
bool isSingleIntegerKey(const TableDef& table)
{
    if (table.primaryKey.size() != 1)
        return false;
    const FieldDef* key = table.field(QString::fromLatin1(table.primaryKey.front()));
    return key && (key->type == FieldType::Int || key->type == FieldType::AutoInc ||
                   key->type == FieldType::Small);
}

bool isKeyField(const TableDef& table, const char* fieldName)
{
    for (const char* key : table.primaryKey) {
        // Names are compared byte for byte, so the match is case-sensitive.
        if (qstrcmp(key, fieldName) == 0)
            return true;
    }
    return false;
}

// Named CHECK constraints let a refused value be reported with its table and field. A date
// passes only as a real calendar day: the modifier makes SQLite roll 30 February over. INTEGER
// affinity keeps 'abc' or 1.5 in a money column as they are: only the type tells them apart.
QString checkFor(const TableDef& table, const FieldDef& field)
{
    static const EngineChecks sqlite{
        [](const QString& column) {
            // date() with a modifier returns the normalised day, so a 30th of February comes back
            // as a March date. That differs from the stored text and fails the IS test. NULL
            // passes.
            return QStringLiteral("%1 IS NULL OR date(%1, '+0 days') IS %1").arg(column);
        },
        [](const TableDef& moneyTable, const FieldDef& moneyField, const QString& column) {
            return QStringLiteral(" CONSTRAINT \"%1\" CHECK (typeof(%2) IN ('integer', 'null'))")
                .arg(moneyCheckName(moneyTable, moneyField), column);
        }};
    return namedFieldCheck(table, field, quoted(QString::fromLatin1(field.name)), sqlite);
}

QString indexColumns(const TableDef& table, const std::vector<const char*>& fields,
                     bool caseInsensitive)
{
    QStringList columns;
    for (const char* entry : fields) {
        const QString text = QString::fromLatin1(entry);
        // An entry is a field name, optionally followed by " DESC". For example, "amount DESC"
        // gives "\"amount\" DESC".
        const QString name = text.section(u' ', 0, 0);
        const bool descending = text.endsWith(u" DESC");
        QString column = quoted(name);
        const FieldDef* field = table.field(name);
        // The collation goes only on Text and Memo fields of a case-insensitive index. A name the
        // table does not define is still quoted but gets no collation.
        if (caseInsensitive && field &&
            (field->type == FieldType::Text || field->type == FieldType::Memo))
            column += u" COLLATE " + QString::fromLatin1(IndexNoCaseCollation);
        if (descending)
            column += u" DESC";
        columns << column;
    }
    return columns.join(u", ");
}

} // namespace

QString columnDefinition(const TableDef& table, const FieldDef& field)
{
    QString definition =
        quoted(QString::fromLatin1(field.name)) + u' ' + QString::fromLatin1(sqlType(field.type));
    const bool autoInc = field.type == FieldType::AutoInc;
    // Every AutoInc column carries its own PRIMARY KEY. For this reason createTableStatement adds
    // no table-level key when such a table also has a composite key.
    if (autoInc) {
        definition += u" PRIMARY KEY AUTOINCREMENT";
    } else if (isSingleIntegerKey(table) && isKeyField(table, field.name)) {
        definition += u" PRIMARY KEY";
    } else if (isKeyField(table, field.name)) {
        definition += u" NOT NULL";
    }
    return definition + checkFor(table, field);
}

const FieldDef* TableDef::field(const QString& fieldName) const
{
    for (const FieldDef& candidate : fields) {
        if (fieldName == QLatin1String(candidate.name))
            return &candidate;
    }
    return nullptr;
}

const FieldDef* TableDef::autoIncField() const
{
    for (const FieldDef& candidate : fields) {
        if (candidate.type == FieldType::AutoInc)
            return &candidate;
    }
    return nullptr;
}

std::vector<const FieldDef*> TableDef::moneyFields() const
{
    std::vector<const FieldDef*> result;
    for (const FieldDef& candidate : fields) {
        if (candidate.type == FieldType::Money)
            result.push_back(&candidate);
    }
    return result;
}

const TableDef* findTable(const QString& tableName)
{
    const int number = tableNumber(tableName);
    // tableNumber numbers the tables in allTables order, so the number is also the table's
    // position in that list.
    return number < 0 ? nullptr : &allTables()[static_cast<size_t>(number)];
}

const std::vector<const TableDef*>& booksTables()
{
    static const std::vector<const TableDef*> tables = [] {
        std::vector<const TableDef*> result;
        // Tables from allTables come first, then those from bankTables.
        for (const auto& list : {allTables(), bankTables()}) {
            for (const TableDef& table : list)
                result.push_back(&table);
        }
        return result;
    }();
    return tables;
}

const TableDef* findAnyTable(const QString& tableName)
{
    if (const TableDef* table = findTable(tableName))
        return table;
    // A table missing from allTables is searched linearly in bankTables, compared by exact name.
    for (const TableDef& table : bankTables()) {
        if (tableName == QLatin1String(table.name))
            return &table;
    }
    return nullptr;
}

int tableNumber(const QString& tableName)
{
    static const QHash<QString, int> numbers = [] {
        QHash<QString, int> result;
        int number = 0;
        for (const TableDef& table : allTables())
            result.insert(QString::fromLatin1(table.name), number++);
        return result;
    }();
    // An unknown name, bank tables included, gives -1.
    return numbers.value(tableName, -1);
}

QString storedIndexName(const TableDef& table, const IndexDef& index)
{
    // SQLite index names are shared across the whole database, so the table name prefix keeps
    // equal index names in two tables apart.
    return QString::fromLatin1(table.name) + u'_' + QString::fromLatin1(index.name);
}

QString compositeKeyIndexName(const TableDef& table)
{
    QString name = QString::fromLatin1(table.name) + u'_';
    // Key names are joined without a separator: keys "a" and "b" of table "t" give "t_ab".
    for (const char* key : table.primaryKey)
        name += QString::fromLatin1(key);
    return name;
}

const char* sqlType(FieldType type)
{
    switch (type) {
    case FieldType::Float:
        return "REAL";
    case FieldType::Text:
    case FieldType::Date:
    case FieldType::Memo:
        return "TEXT";
    // Every other type, including Int, Small, AutoInc, Bool and Money, is stored as INTEGER.
    default:
        return "INTEGER";
    }
}

QString moneyCheckName(const TableDef& table, const FieldDef& field)
{
    return u"money:" + QString::fromLatin1(table.name) + u'.' + QString::fromLatin1(field.name);
}

QStringList createStatements(const TableDef& table)
{
    // The table statement comes first, because each index statement needs the table to exist.
    return QStringList{createTableStatement(table, QString::fromLatin1(table.name))} +
           createIndexStatements(table);
}

// The stored name is passed separately, so one definition can create its table under another name.
// The index statements still name table.name.
QString createTableStatement(const TableDef& table, const QString& storedName)
{
    QStringList columns;
    for (const FieldDef& field : table.fields)
        columns << columnDefinition(table, field);

    // Such a table already has a PRIMARY KEY on its AutoInc column, so uniqueness of the composite
    // key comes from the unique index createIndexStatements adds.
    const bool compositeWithAutoInc = table.autoIncField() && table.primaryKey.size() > 1;
    if (table.primaryKey.size() > 1 && !compositeWithAutoInc) {
        QStringList keys;
        for (const char* key : table.primaryKey)
            keys << quoted(QString::fromLatin1(key));
        columns << u"PRIMARY KEY (" + keys.join(u", ") + u')';
    } else if (table.primaryKey.size() == 1 && !isSingleIntegerKey(table)) {
        columns << u"PRIMARY KEY (" + quoted(QString::fromLatin1(table.primaryKey.front())) + u')';
    }
    for (const ForeignKeyDef& foreignKey : table.foreignKeys) {
        columns << QStringLiteral("FOREIGN KEY (%1) REFERENCES %2 (%3)")
                       .arg(quoted(QString::fromLatin1(foreignKey.field)),
                            quoted(QString::fromLatin1(foreignKey.masterTable)),
                            quoted(QString::fromLatin1(foreignKey.masterField)));
    }

    return u"CREATE TABLE " + quoted(storedName) + u" (\n  " + columns.join(u",\n  ") + u"\n)";
}

QStringList createIndexStatements(const TableDef& table)
{
    const QString tableName = QString::fromLatin1(table.name);
    QStringList statements;
    // This is the index that stands in for the composite primary key skipped in
    // createTableStatement. It never takes the case-insensitive collation.
    if (table.autoIncField() && table.primaryKey.size() > 1) {
        statements << u"CREATE UNIQUE INDEX " + quoted(compositeKeyIndexName(table)) + u" ON " +
                          quoted(tableName) + u" (" + indexColumns(table, table.primaryKey, false) +
                          u')';
    }
    for (const IndexDef& index : table.indexes)
        statements << createIndexStatement(table, index);
    return statements;
}

QString createIndexStatement(const TableDef& table, const IndexDef& index)
{
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
             quoted(storedIndexName(table, index)), quoted(QString::fromLatin1(table.name)),
             indexColumns(table, index.fields, index.caseInsensitive));
}

QString namedFieldCheck(const TableDef& table, const FieldDef& field, const QString& column,
                        const EngineChecks& engine)
{
    const QString qualified =
        QString::fromLatin1(table.name) + u'.' + QString::fromLatin1(field.name);
    switch (field.type) {
    case FieldType::Text:
        // Each arg fills the lowest remaining placeholder: %1 is table.field, %2 the length (used
        // twice), %3 the column. A field of length 20 gets "len:t.f:20" and CHECK (length(col) <=
        // 20). A NULL passes, because the CHECK is then not false.
        return QStringLiteral(" CONSTRAINT \"len:%1:%2\" CHECK (length(%3) <= %2)")
            .arg(qualified)
            .arg(field.length)
            .arg(column);
    case FieldType::Date:
        return QStringLiteral(" CONSTRAINT \"date:%1\" CHECK (%2)")
            .arg(qualified, engine.date(column));
    case FieldType::Bool:
        return QStringLiteral(" CONSTRAINT \"bool:%1\" CHECK (%2 IN (0, 1))")
            .arg(qualified, column);
    case FieldType::Small:
        // These are the limits of a 16-bit signed value here and a 32-bit one for Int.
        return QStringLiteral(" CONSTRAINT \"range:%1\" CHECK (%2 BETWEEN -32768 AND 32767)")
            .arg(qualified, column);
    case FieldType::Int:
        return QStringLiteral(
                   " CONSTRAINT \"range:%1\" CHECK (%2 BETWEEN -2147483648 AND 2147483647)")
            .arg(qualified, column);
    case FieldType::Money:
        // An engine with no money callback adds no check for money fields.
        return engine.money ? engine.money(table, field, column) : QString();
    default:
        return QString();
    }
}

} // namespace store
