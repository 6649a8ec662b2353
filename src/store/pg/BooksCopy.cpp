/*
 * Copies the books between a SQLite file and a PostgreSQL database, in either direction, and then
 * proves the copy by reading both sides back. Books gives every table's rows in one order and one
 * value form. SqliteBooks and PgBooks read through it and also insert. copyBooks checks the
 * direction and the source's layout, then holds the source in a transaction for the whole copy.
 * copyIntoSqlite or copyIntoPg fills each table and runs compareBooks, which throws at the first
 * row that differs and otherwise returns each table's row count. A failed copy into SQLite removes
 * the new file.
 */
#include "BooksCopy.h"

#include "BooksTables.h"
#include "Database.h"
#include "PgConnection.h"
#include "PgSchema.h"
#include "Query.h"
#include "SchemaVersion.h"
#include "StoreError.h"
#include "Transaction.h"

#include <QFile>
#include <QRegularExpression>
#include <QVariant>

#include <functional>
#include <memory>

namespace store {

namespace {

// One row as both engines give it: NULL, a whole number, a floating-point number or a text,
// by the field's type whatever the engine's own type of the value.
using Row = std::vector<QVariant>;
using RowVisitor = std::function<void(const Row&)>;

// The three non-null forms a Row value takes; both readers pick their accessor by it, so equal
// data yields equal QVariant types on both engines.
enum class ValueKind { Whole, Real, Text };

// Float fields are read as reals and text, date and memo fields as text; any other field type
// falls to Whole and is read as an integer.
ValueKind kindOf(const FieldDef& field)
{
    switch (field.type) {
    case FieldType::Float:
        return ValueKind::Real;
    case FieldType::Text:
    case FieldType::Date:
    case FieldType::Memo:
        return ValueKind::Text;
    default:
        return ValueKind::Whole;
    }
}

// Field order here is each value's position in a Row, on both engines and in both inserts.
QStringList columnNames(const TableDef& table)
{
    QStringList names;
    for (const FieldDef& field : table.fields)
        names << QString::fromLatin1(field.name);
    return names;
}

// The fields that order the table's rows the same way on both engines: its key, or every field
// where it has none (the control tables' one row).
QStringList orderFields(const TableDef& table)
{
    QStringList fields;
    for (const char* field : table.primaryKey)
        fields << QString::fromLatin1(field);
    // A table with an empty primaryKey is ordered by all of its columns, so even its rows come out
    // in one fixed order.
    return fields.isEmpty() ? columnNames(table) : fields;
}

class Books {
public:
    virtual ~Books() = default;
    // Every row of `table` in the order of orderFields(), NULLs first and texts by their bytes.
    virtual void eachRow(const TableDef& table, const RowVisitor& visit) = 0;
};

class SqliteBooks : public Books {
public:
    explicit SqliteBooks(Database& db)
        : m_db(db)
    {}

    void eachRow(const TableDef& table, const RowVisitor& visit) override
    {
        Query read =
            m_db.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                           .arg(columnNames(table).join(u", "), QString::fromLatin1(table.name),
                                orderFields(table).join(u", ")));
        // One Row is reused for every result row, so a visitor that keeps rows must copy them, as
        // compareBooks does with push_back.
        Row row(table.fields.size());
        while (read.next()) {
            for (std::size_t column = 0; column < table.fields.size(); ++column) {
                const int at = static_cast<int>(column);
                // NULL is tested first, so an empty QVariant, not 0 or an empty text, stands for
                // it, as it does in PgBooks.
                if (read.isNull(at)) {
                    row[column] = QVariant();
                    continue;
                }
                switch (kindOf(table.fields[column])) {
                case ValueKind::Whole:
                    row[column] = read.integer(at);
                    break;
                case ValueKind::Real:
                    row[column] = read.real(at);
                    break;
                case ValueKind::Text:
                    row[column] = read.text(at);
                    break;
                }
            }
            visit(row);
        }
    }

    // Binds each value by its QVariant type: qint64 as an integer, double as a real, and anything
    // else as its text.
    void insert(const TableDef& table, const Row& row)
    {
        QStringList places;
        for (std::size_t i = 0; i < table.fields.size(); ++i)
            places << QStringLiteral("?");
        Query write = m_db.query(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(QString::fromLatin1(table.name),
                                          columnNames(table).join(u", "), places.join(u", ")));
        for (std::size_t column = 0; column < row.size(); ++column) {
            // Query parameters count from 1 while Row columns count from 0.
            const int at = static_cast<int>(column) + 1;
            const QVariant& value = row[column];
            if (value.isNull())
                write.bindNull(at);
            else if (value.typeId() == QMetaType::LongLong)
                write.bindInteger(at, value.toLongLong());
            else if (value.typeId() == QMetaType::Double)
                write.bindReal(at, value.toDouble());
            else
                write.bindText(at, value.toString());
        }
        write.exec();
    }

private:
    Database& m_db;
};

class PgBooks : public Books {
public:
    explicit PgBooks(PgConnection& db)
        : m_db(db)
    {}

    void eachRow(const TableDef& table, const RowVisitor& visit) override
    {
        // SQLite sorts NULLs first and compares texts bytewise, so each text key gets COLLATE "C"
        // and every key gets NULLS FIRST. Both sides then arrive in the same order for
        // compareBooks. A key name missing from the fields gets no collation.
        QStringList order;
        for (const QString& field : orderFields(table)) {
            const FieldDef* def = table.field(field);
            // A text key Name, for example, becomes pgName("Name") COLLATE "C" NULLS FIRST.
            order << pgName(field) +
                         (def && kindOf(*def) == ValueKind::Text ? u" COLLATE \"C\"" : u"") +
                         u" NULLS FIRST";
        }
        QStringList columns;
        for (const QString& name : columnNames(table))
            columns << pgName(name);
        const PgResult read =
            m_db.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                           .arg(columns.join(u", "), pgName(QString::fromLatin1(table.name)),
                                order.join(u", ")));
        Row row(table.fields.size());
        // The PgResult holds every row, so they are walked by index rather than stepped.
        for (int line = 0; line < read.rowCount(); ++line) {
            for (std::size_t column = 0; column < table.fields.size(); ++column) {
                const int at = static_cast<int>(column);
                if (read.isNull(line, at)) {
                    row[column] = QVariant();
                    continue;
                }
                switch (kindOf(table.fields[column])) {
                case ValueKind::Whole:
                    row[column] = read.integer(line, at);
                    break;
                case ValueKind::Real:
                    row[column] = read.real(line, at);
                    break;
                case ValueKind::Text:
                    row[column] = read.text(line, at);
                    break;
                }
            }
            visit(row);
        }
    }

    // Builds placeholders $1..$n and one PgParam per value chosen by its QVariant type. The
    // connection then encodes each one for the type the server inferred for its column.
    void insert(const TableDef& table, const Row& row)
    {
        QStringList columns;
        QStringList places;
        for (std::size_t i = 0; i < table.fields.size(); ++i) {
            columns << pgName(QString::fromLatin1(table.fields[i].name));
            // i = 0 gives "$1", matching the 1-based numbering of PostgreSQL parameters.
            places << u'$' + QString::number(i + 1);
        }
        std::vector<PgParam> params;
        params.reserve(row.size());
        for (const QVariant& value : row) {
            if (value.isNull())
                params.emplace_back();
            else if (value.typeId() == QMetaType::LongLong)
                params.emplace_back(value.toLongLong());
            else if (value.typeId() == QMetaType::Double)
                params.emplace_back(value.toDouble());
            else
                params.emplace_back(value.toString());
        }
        // The statement text is the same for every row of a table, so the connection prepares it
        // once and reuses it.
        m_db.query(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(pgName(QString::fromLatin1(table.name)), columns.join(u", "),
                            places.join(u", ")),
                   params);
    }

private:
    PgConnection& m_db;
};

// The row's key as a message names it: "JVID 7, Seq 2".
QString keyText(const TableDef& table, const Row& row)
{
    // Each key field is matched to its column by name. A NULL value shows as the word NULL, so a
    // key (JVID, Seq) with values 7 and NULL reads "JVID 7, Seq NULL".
    QStringList parts;
    for (const QString& field : orderFields(table)) {
        for (std::size_t column = 0; column < table.fields.size(); ++column) {
            if (QString::fromLatin1(table.fields[column].name) == field)
                parts << field + u' ' +
                             (row[column].isNull() ? QStringLiteral("NULL")
                                                   : row[column].toString());
        }
    }
    return parts.join(u", ");
}

StoreError copyFault(const QString& text)
{
    // Every failure of a copy or of its comparison is reported as Kind::Other.
    return StoreError(StoreError::Kind::Other, text);
}

// Every table read on both sides in the same order and compared row for row; counts the rows.
std::vector<CopiedTable> compareBooks(Books& source, Books& target)
{
    std::vector<CopiedTable> copied;
    // The source side of each table is held in memory while the target is streamed against it. For
    // example, 3 source rows and 2 matching target rows end with at = 2, which throws "lacks" and
    // names source row 2.
    for (const TableDef* table : booksTables()) {
        std::vector<Row> sourceRows;
        source.eachRow(*table, [&](const Row& row) { sourceRows.push_back(row); });
        std::size_t at = 0;
        target.eachRow(*table, [&](const Row& row) {
            if (at >= sourceRows.size())
                throw copyFault(QStringLiteral("The copy of %1 holds a row the books do not "
                                               "have (%2).")
                                    .arg(QString::fromLatin1(table->name), keyText(*table, row)));
            // Rows compare as vectors of QVariant; kindOf gives both sides the same value types,
            // so the comparison is of the values themselves.
            if (row != sourceRows[at])
                throw copyFault(
                    QStringLiteral("The copy of %1 differs from the books at %2.")
                        .arg(QString::fromLatin1(table->name), keyText(*table, sourceRows[at])));
            ++at;
        });
        if (at < sourceRows.size())
            throw copyFault(
                QStringLiteral("The copy of %1 lacks a row of the books (%2).")
                    .arg(QString::fromLatin1(table->name), keyText(*table, sourceRows[at])));
        // The count is the number of rows matched, which equals both sides' counts once no fault
        // was thrown.
        copied.push_back({QString::fromLatin1(table->name), static_cast<qint64>(at)});
    }
    return copied;
}

// A template because insert is not part of Books: Target is SqliteBooks or PgBooks. Each source
// row goes straight into an insert, with the tables taken in booksTables() order.
template <typename Target> void fillFrom(Books& source, Target& target)
{
    for (const TableDef* table : booksTables())
        source.eachRow(*table, [&](const Row& row) { target.insert(*table, row); });
}

void refuseOtherLayout(std::optional<int> version, const QString& where)
{
    // An empty optional never equals the current version, so "holds no books" is reported through
    // the second branch.
    if (version == CurrentSchemaVersion)
        return;
    throw copyFault(version ? QStringLiteral("The books in %1 are of layout %2; this program "
                                             "copies books of layout %3: open them with it "
                                             "first.")
                                  .arg(where)
                                  .arg(*version)
                                  .arg(CurrentSchemaVersion)
                            : QStringLiteral("%1 holds no books.").arg(where));
}

// Copies into a new SQLite file: the file is removed again when anything fails.
std::vector<CopiedTable> copyIntoSqlite(Books& source, const QString& path)
{
    // The file is made first, so the catch below can remove it whatever fails after this line.
    std::unique_ptr<Database> created = Database::create(path);
    try {
        SqliteBooks target(*created);
        Transaction transaction(*created);
        // The tables fill in any order; the foreign keys are proved at the commit.
        created->execute(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
        fillFrom(source, target);
        // The comparison runs inside the same transaction, so it reads the uncommitted inserts,
        // and the commit happens only when it passes.
        std::vector<CopiedTable> copied = compareBooks(source, target);
        transaction.commit();
        return copied;
    } catch (...) {
        // The path is taken before reset, because the database must be closed before its file can
        // be removed. Removing the -wal, -shm and -journal side files as well leaves no trace of
        // the copy.
        const QString file = created->path();
        created.reset();
        QFile::remove(file);
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            QFile::remove(file + QString::fromLatin1(suffix));
        // The original exception is rethrown after the cleanup.
        throw;
    }
}

std::vector<CopiedTable> copyIntoPg(Books& source, const QString& connectionString)
{
    std::unique_ptr<PgConnection> db = PgConnection::open(connectionString);
    PgBooks target(*db);
    std::vector<CopiedTable> copied;
    // Filling, pgSetIdentitiesPastRows and the comparison all run inside createPgBooks's callback.
    // copied is assigned only if compareBooks returns.
    createPgBooks(*db, [&] {
        fillFrom(source, target);
        pgSetIdentitiesPastRows(*db);
        copied = compareBooks(source, target);
    });
    return copied;
}

} // namespace

bool isConnectionString(const QString& text)
{
    // "host=x dbname=y" matches key=value, whereas a path such as "books.db" or "C:\books.db" does
    // not, because a '.' or ':' comes before any '='.
    static const QRegularExpression keyValue(QStringLiteral("^\\s*[A-Za-z_]+\\s*="));
    return text.startsWith(u"postgresql://") || text.startsWith(u"postgres://") ||
           keyValue.match(text).hasMatch();
}

std::vector<CopiedTable> copyBooks(const BooksCopy& copy)
{
    // Exactly one side must be a connection string; two files or two servers are refused.
    if (isConnectionString(copy.from) == isConnectionString(copy.to))
        throw copyFault(QStringLiteral("The books are copied from a file into a PostgreSQL "
                                       "database or from one into a file."));
    if (isConnectionString(copy.from)) {
        std::unique_ptr<PgConnection> db = PgConnection::open(copy.from);
        // The layout is checked before the snapshot transaction begins.
        refuseOtherLayout(pgSchemaVersion(*db), copy.from);
        // One snapshot of the books for the copy and its comparison alike.
        PgTransaction snapshot(*db);
        // PostgreSQL accepts SET TRANSACTION only before the transaction's first query, so it must
        // follow BEGIN directly.
        db->execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
        PgBooks source(*db);
        // snapshot stays open until the copy returns, and is rolled back on leaving, since it was
        // read-only and never committed.
        return copyIntoSqlite(source, copy.to);
    }
    std::unique_ptr<Database> db = Database::open(copy.from);
    refuseOtherLayout(db->schemaVersion(), copy.from);
    // Writers elsewhere wait until the books are copied and compared.
    Transaction snapshot(*db);
    SqliteBooks source(*db);
    return copyIntoPg(source, copy.to);
}

} // namespace store
