#include "SchemaVersion.h"

#include "Database.h"
#include "Query.h"
#include "Schema.h"
#include "SchemaCheck.h"
#include "StoreError.h"
#include "Transaction.h"

namespace store {

namespace {

QString quoted(const QString& identifier)
{
    return u'"' + identifier + u'"';
}

// A table is rebuilt by dropping it and creating it again with its rows. Rows that another tool
// wrote without their master row must not stop that (the check names them), and SQLite changes
// this setting only outside a transaction: so it is off for the whole upgrade.
class ForeignKeysOff {
public:
    explicit ForeignKeysOff(Database& db)
        : m_db(db)
    {
        m_db.execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
    }
    ~ForeignKeysOff()
    {
        try {
            m_db.execute(QStringLiteral("PRAGMA foreign_keys=ON"));
        } catch (const StoreError&) {
            // The connection is unusable then; its next statement reports why.
        }
    }
    ForeignKeysOff(const ForeignKeysOff&) = delete;
    ForeignKeysOff& operator=(const ForeignKeysOff&) = delete;

private:
    Database& m_db;
};

std::optional<qint64> storedSequence(Database& db, const QString& table)
{
    Query read = db.query(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"));
    read.bindText(1, table);
    if (!read.next())
        return std::nullopt;
    return read.integer(0);
}

// The program's layout of the table, with every row and column it knows, built beside the old
// table and renamed into its place. AUTOINCREMENT keeps its high-water mark, so a number once
// given is never given again.
void rebuildTable(Database& db, const TableDef& table)
{
    const QString name = QString::fromLatin1(table.name);
    const QString aside = name + u"_upgrade";
    QStringList columns;
    for (const FieldDef& field : table.fields)
        columns << quoted(QString::fromLatin1(field.name));
    const std::optional<qint64> sequence =
        table.autoIncField() ? storedSequence(db, name) : std::nullopt;
    db.execute(createTableStatement(table, aside));
    db.execute(u"INSERT INTO " + quoted(aside) + u" (" + columns.join(u", ") + u") SELECT " +
               columns.join(u", ") + u" FROM " + quoted(name));
    db.execute(u"DROP TABLE " + quoted(name));
    db.execute(u"ALTER TABLE " + quoted(aside) + u" RENAME TO " + quoted(name));
    for (const QString& statement : createIndexStatements(table))
        db.execute(statement);
    if (sequence) {
        Query keep =
            db.query(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"));
        keep.bindInteger(1, *sequence).bindText(2, name);
        keep.exec();
    }
}

void recreateNameIndexes(Database& db, const TableDef& table)
{
    for (const IndexDef& index : table.indexes) {
        if (!index.caseInsensitive)
            continue;
        db.execute(u"DROP INDEX IF EXISTS " + quoted(storedIndexName(table, index)));
        db.execute(createIndexStatement(table, index));
    }
}

// Version 2: any SQLite tool can write the books (name indexes in SQLite's own NOCASE instead of
// the program's collation), and money fields refuse anything but an integer. A table that holds
// a value that is not an amount keeps its old layout, so that no value is lost or changed: the
// check names each such value, and the table gets its money check on the first open after they
// are put right (finishMoneyChecks).
bool tableExists(Database& db, const TableDef& table)
{
    Query read =
        db.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    read.bindText(1, QString::fromLatin1(table.name));
    return read.next();
}

void upgradeToVersion2(Database& db)
{
    for (const TableDef& table : allTables()) {
        // A missing table is the check's to report; the books still open.
        if (!tableExists(db, table))
            continue;
        if (!table.moneyFields().empty() && holdsOnlyAmounts(db, table))
            rebuildTable(db, table);
        else
            recreateNameIndexes(db, table);
    }
}

bool hasColumn(Database& db, const QString& table, const QString& column)
{
    Query read = db.query(QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ?"));
    read.bindText(1, table).bindText(2, column);
    return read.next();
}

// Version 3: a statement line may print its amounts with the opposite sign. The lines of older
// books print as they always did: the new column is set off on every one of them.
void upgradeToVersion3(Database& db)
{
    const TableDef* lines = findTable(QStringLiteral("FStmtLin"));
    const FieldDef* reverseSign = lines->field(QStringLiteral("ReverseSign"));
    if (!tableExists(db, *lines) ||
        hasColumn(db, QString::fromLatin1(lines->name), QString::fromLatin1(reverseSign->name)))
        return;
    db.execute(QStringLiteral("ALTER TABLE \"FStmtLin\" ADD COLUMN ") +
               columnDefinition(*lines, *reverseSign));
    db.execute(QStringLiteral("UPDATE \"FStmtLin\" SET \"ReverseSign\" = 0"));
}

// Version 4: bank statements, their lines and matches, the banks' column layouts and the rules
// that turn a statement line into a voucher. The tables start empty; a table of that name that a
// tool made meanwhile is left for the check to judge.
void upgradeToVersion4(Database& db)
{
    for (const TableDef& table : bankTables()) {
        if (tableExists(db, table))
            continue;
        for (const QString& statement : createStatements(table))
            db.execute(statement);
    }
}

} // namespace

std::span<const Migration> schemaMigrations()
{
    static const std::vector<Migration> steps = {
        {1, upgradeToVersion2},
        {2, upgradeToVersion3},
        {3, upgradeToVersion4},
    };
    return steps;
}

void upgradeSchema(Database& db, std::span<const Migration> steps, int targetVersion)
{
    ForeignKeysOff foreignKeysOff(db);
    Transaction transaction(db);
    int version = db.schemaVersion();
    while (version < targetVersion) {
        const Migration* step = nullptr;
        for (const Migration& candidate : steps) {
            if (candidate.fromVersion == version)
                step = &candidate;
        }
        if (!step)
            throw StoreError(
                StoreError::Kind::Other,
                QStringLiteral("No upgrade is known from data version %1.").arg(version));
        step->apply(db);
        ++version;
        db.execute(QStringLiteral("PRAGMA user_version=%1").arg(version));
    }
    transaction.commit();
}

int finishMoneyChecks(Database& db)
{
    std::vector<const TableDef*> ready;
    for (const TableDef& table : allTables()) {
        if (!table.moneyFields().empty() && tableExists(db, table) && !hasMoneyChecks(db, table) &&
            holdsOnlyAmounts(db, table))
            ready.push_back(&table);
    }
    if (ready.empty())
        return 0;
    ForeignKeysOff foreignKeysOff(db);
    Transaction transaction(db);
    for (const TableDef* table : ready)
        rebuildTable(db, *table);
    transaction.commit();
    return static_cast<int>(ready.size());
}

} // namespace store
