// The books on PostgreSQL, made from the same table definitions as the SQLite file: the same
// tables, columns, keys, indexes, foreign keys and CHECKs, compared with what the SQLite file
// holds; the same refusals of bad rows; identity columns that follow explicit numbers.

#include "PgSchema.h"
#include "PgConnection.h"
#include "PgTestServer.h"

#include "Database.h"
#include "Query.h"
#include "SchemaVersion.h"
#include "StoreError.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

using store::PgConnection;
using store::PgResult;
using store::StoreError;

namespace {

// One table as both engines can tell it: lines that name its columns, key, indexes, foreign keys
// and CHECKs, in lower case.
using Layout = QMap<QString, QStringList>;

// Runs the query and collects one column of every row as lowered text, so that names from SQLite
// can be compared with the lower-case lines built for PostgreSQL.
QStringList sqliteColumn(store::Database& db, const QString& sql, int column = 0)
{
    QStringList values;
    store::Query query = db.query(sql);
    while (query.next())
        values << query.text(column).toLower();
    return values;
}

// Builds one sorted list of lines per user table: its columns in declaration order, its key
// columns in key order, each index made by CREATE INDEX, each foreign key and the names of its
// CHECKs. pgLayout writes the same lines from the PostgreSQL catalogs, so the two maps compare
// with a plain equality.
Layout sqliteLayout(store::Database& db)
{
    Layout layout;
    const QStringList tables = sqliteColumn(
        db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                           "LIKE 'sqlite_%' ORDER BY name"));
    // Only CHECKs written as CONSTRAINT "name" CHECK are found; the captured name is what gets
    // compared, not the condition.
    static const QRegularExpression checkName(QStringLiteral("CONSTRAINT \"([^\"]+)\" CHECK"));
    for (const QString& table : tables) {
        // The table name is already lowered here, so the map keys and every later lookup use the
        // lower-case name.
        QStringList& lines = layout[table];
        lines << u"columns " +
                     sqliteColumn(db, QStringLiteral("SELECT name FROM pragma_table_info('%1') "
                                                     "ORDER BY cid")
                                          .arg(table))
                         .join(u' ');
        // pk is the column's position in the primary key, 0 for other columns, so this lists the
        // key columns in key order, not declaration order.
        lines << u"key " + sqliteColumn(db, QStringLiteral("SELECT name FROM "
                                                           "pragma_table_info('%1') WHERE pk > 0 "
                                                           "ORDER BY pk")
                                                .arg(table))
                               .join(u' ');
        // origin 'c' keeps indexes made by CREATE INDEX and leaves out those SQLite makes on its
        // own for a PRIMARY KEY or UNIQUE constraint.
        store::Query indexes = db.query(
            QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list('%1') WHERE origin = "
                           "'c' ORDER BY name")
                .arg(table));
        while (indexes.next()) {
            const QString index = indexes.text(0);
            QStringList columns;
            store::Query info = db.query(
                QStringLiteral("SELECT name, \"desc\", coll FROM pragma_index_xinfo('%1') WHERE "
                               "key = 1 ORDER BY seqno")
                    .arg(index));
            while (info.next()) {
                QString column = info.text(0).toLower();
                // A NOCASE collation is written as " nocase", the same mark pgIndexColumn gives a
                // lower(...) expression, so the two spellings of a case-blind index compare equal.
                if (info.text(2) == u"NOCASE")
                    column += u" nocase";
                if (info.integer(1) != 0)
                    column += u" desc";
                columns << column;
            }
            // For example, a unique index ix on a NOCASE column a and a descending column b
            // becomes "unique index ix (a nocase, b desc)".
            lines << QStringLiteral("%1index %2 (%3)")
                         .arg(indexes.integer(1) ? QStringLiteral("unique ") : QString(),
                              index.toLower(), columns.join(u", "));
        }
        // Each row is written as "foreign key (from) references table(to)" and lowered, to match
        // the lowered text of pg_get_constraintdef.
        store::Query foreignKeys = db.query(
            QStringLiteral("SELECT \"from\", \"table\", \"to\" FROM pragma_foreign_key_list('%1')")
                .arg(table));
        while (foreignKeys.next()) {
            lines << QStringLiteral("foreign key (%1) references %2(%3)")
                         .arg(foreignKeys.text(0), foreignKeys.text(1), foreignKeys.text(2))
                         .toLower();
        }
        // lower(name) is needed because the table name was lowered above, while sqlite_master
        // holds it as it was written.
        store::Query create = db.query(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE lower(name) = '%1'").arg(table));
        create.next();
        const QString createSql = create.text(0);
        QStringList checks;
        // Every named CHECK in the table's CREATE statement is visited.
        for (const QRegularExpressionMatch& match : checkName.globalMatch(createSql)) {
            // A money field's CHECK asks SQLite for the stored type; BIGINT needs none.
            if (!match.captured(1).startsWith(u"money:"))
                checks << match.captured(1);
        }
        // Both the CHECK names and the finished lines are sorted, so neither the order of the
        // definitions nor the order of the steps above affects the comparison.
        checks.sort();
        lines << u"checks " + checks.join(u' ');
        lines.sort();
    }
    return layout;
}

// Unlike sqliteColumn, this returns the text of the first column unchanged, with the parameters
// bound to $1, $2 and so on.
QStringList pgColumn(PgConnection& db, const QString& sql,
                     std::initializer_list<store::PgParam> params = {})
{
    PgResult result = db.query(sql, params);
    QStringList values;
    for (int row = 0; row < result.rowCount(); ++row)
        values << result.text(row, 0);
    return values;
}

// An index column as pg_get_indexdef gives it: "bankname", "lower((bankname COLLATE \"C\"))".
QString pgIndexColumn(const QString& definition, bool descending)
{
    // Matches only lower-case identifiers, so COLLATE and "C" are never taken. In "lower((bankname
    // COLLATE \"C\"))" the first match, lower, is skipped and bankname is kept; with descending
    // set, the result is "bankname nocase desc".
    static const QRegularExpression identifier(QStringLiteral("[a-z_][a-z0-9_]*"));
    QString column;
    for (const QRegularExpressionMatch& match : identifier.globalMatch(definition)) {
        if (match.captured() != u"lower") {
            column = match.captured();
            break;
        }
    }
    if (definition.startsWith(u"lower("))
        column += u" nocase";
    if (descending)
        column += u" desc";
    return column;
}

// Builds the same lines as sqliteLayout from the information_schema and pg_catalog views of the
// public schema.
Layout pgLayout(PgConnection& db)
{
    Layout layout;
    // Leaves the table named by store::PgBooksTable out of the list of compared tables.
    const QStringList tables =
        pgColumn(db,
                 QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                "table_schema = 'public' AND table_name <> $1 ORDER BY 1"),
                 {QString::fromLatin1(store::PgBooksTable)});
    for (const QString& table : tables) {
        QStringList& lines = layout[table];
        lines << u"columns " +
                     pgColumn(db,
                              QStringLiteral("SELECT column_name FROM "
                                             "information_schema.columns WHERE table_name = "
                                             "$1 ORDER BY ordinal_position"),
                              {table})
                         .join(u' ');
        // WITH ORDINALITY numbers the entries of indkey, so the key columns come out in their key
        // position, the same order as SQLite's pk.
        lines << u"key " + pgColumn(db,
                                    QStringLiteral("SELECT a.attname FROM pg_index i, "
                                                   "unnest(i.indkey) WITH ORDINALITY k(attnum, n), "
                                                   "pg_attribute a WHERE i.indrelid = $1::regclass "
                                                   "AND i.indisprimary AND a.attrelid = i.indrelid "
                                                   "AND a.attnum = k.attnum ORDER BY k.n"),
                                    {table})
                               .join(u' ');
        // The primary key's index is left out because its columns are already on the key line;
        // indnatts gives the column count, indexrelid the index for pg_get_indexdef and indoption
        // one flag per column.
        PgResult indexes = db.query(
            QStringLiteral("SELECT c.relname, i.indisunique, i.indnatts, i.indexrelid, "
                           "i.indoption::text FROM pg_index i JOIN pg_class c ON c.oid = "
                           "i.indexrelid WHERE i.indrelid = $1::regclass AND NOT i.indisprimary "
                           "ORDER BY 1"),
            {table});
        for (int row = 0; row < indexes.rowCount(); ++row) {
            // indoption arrives as space-separated numbers, one per index column, for example "0
            // 1".
            const QStringList options = indexes.text(row, 4).split(u' ');
            QStringList columns;
            // Asked with a column number k, pg_get_indexdef returns only that column's text, such
            // as bankname or a lower(...) expression.
            for (int k = 1; k <= indexes.integer(row, 2); ++k) {
                const QString definition =
                    db.query(QStringLiteral("SELECT pg_get_indexdef($1::oid, $2, true)"),
                             {indexes.integer(row, 3), k})
                        .text(0, 0);
                // Bit 1 of a column's option marks it descending. With options "0 1" the second
                // column gets " desc"; a missing entry reads as 0, ascending.
                const bool descending = (options.value(k - 1).toInt() & 1) != 0;
                columns << pgIndexColumn(definition, descending);
            }
            // Written in the same "unique index name (columns)" form as the SQLite line.
            lines << QStringLiteral("%1index %2 (%3)")
                         .arg(indexes.integer(row, 1) ? QStringLiteral("unique ") : QString(),
                              indexes.text(row, 0), columns.join(u", "));
        }
        // Each foreign key constraint gives one line of its definition, lowered.
        for (const QString& foreignKey :
             pgColumn(db,
                      QStringLiteral("SELECT pg_get_constraintdef(oid) FROM pg_constraint "
                                     "WHERE contype = 'f' AND conrelid = $1::regclass"),
                      {table}))
            lines << foreignKey.toLower();
        // The names of the table's CHECK constraints, compared with the names SQLite gives, which
        // leave out money: ones.
        QStringList checks =
            pgColumn(db,
                     QStringLiteral("SELECT conname FROM pg_constraint WHERE contype = 'c' "
                                    "AND conrelid = $1::regclass"),
                     {table});
        checks.sort();
        lines << u"checks " + checks.join(u' ');
        lines.sort();
    }
    return layout;
}

// Each test gets a fresh PostgreSQL database, a connection to it and a temporary folder for a
// SQLite file. scratch must stay declared before pg, since pg's initializer calls
// scratch.connect() and members are built in declaration order.
class PgSchemaTest : public testing::Test {
protected:
    pgtest::ScratchDatabase scratch;
    std::unique_ptr<PgConnection> pg = scratch.connect();
    QTemporaryDir folder;

    // Makes new SQLite books at the usual file name inside the temporary folder.
    std::unique_ptr<store::Database> sqliteBooks()
    {
        return store::Database::create(
            folder.filePath(QString::fromLatin1(store::DatabaseFileName)));
    }
};

// Each table's lines are joined into one string, so a mismatch shows the whole table at once; the
// non-empty check keeps an empty SQLite layout from passing against an empty PostgreSQL one.
TEST_F(PgSchemaTest, TheBooksHoldWhatTheSqliteFileHolds)
{
    store::createPgBooks(*pg);
    std::unique_ptr<store::Database> sqlite = sqliteBooks();

    const Layout expected = sqliteLayout(*sqlite);
    const Layout actual = pgLayout(*pg);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(actual.keys(), expected.keys());
    for (auto table = expected.begin(); table != expected.end(); ++table)
        EXPECT_EQ(actual.value(table.key()).join(u'\n').toStdString(),
                  table.value().join(u'\n').toStdString());
    EXPECT_EQ(store::pgSchemaVersion(*pg), store::CurrentSchemaVersion);
}

TEST_F(PgSchemaTest, BooksAreCreatedOnlyInAnEmptyDatabase)
{
    // An empty database has no schema version.
    EXPECT_EQ(store::pgSchemaVersion(*pg), std::nullopt);
    pg->execute(QStringLiteral("CREATE TABLE someone_elses (id integer)"));
    try {
        store::createPgBooks(*pg);
        FAIL() << "created";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().contains(u"public.someone_elses")) << e.message().toStdString();
    }
    EXPECT_EQ(pgColumn(*pg, QStringLiteral("SELECT count(*) FROM information_schema.tables "
                                           "WHERE table_schema = 'public'")),
              QStringList{QStringLiteral("1")});
    EXPECT_FALSE(pg->inTransaction());

    // Books already there are not made twice either.
    pgtest::ScratchDatabase other;
    // A second scratch database shows that creating the books a second time is refused and keeps
    // the version the first call set.
    std::unique_ptr<PgConnection> books = other.connect();
    store::createPgBooks(*books);
    EXPECT_THROW(store::createPgBooks(*books), StoreError);
    EXPECT_EQ(store::pgSchemaVersion(*books), store::CurrentSchemaVersion);
}

// The same writes, refused or taken alike by both engines, with the same code, key, index and
// field, so that the program's messages do not depend on the engine.
TEST_F(PgSchemaTest, RowsAreRefusedAsTheSqliteBooksRefuseThem)
{
    // Rows that the cases below clash with or refer to: bank 1 named First, journal 1 numbered
    // 1001 in 2024 period 1, and account 1.
    const QString setup = QStringLiteral(
        "INSERT INTO Bank (BankID, BankName) VALUES (1, 'First');"
        "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber) VALUES (1, 2024, 1, 1001);"
        "INSERT INTO GLAccnt (GLAccountID) VALUES (1)");
    std::unique_ptr<store::Database> sqlite = sqliteBooks();
    sqlite->execute(setup);
    store::createPgBooks(*pg);
    pg->execute(setup);

    using Kind = StoreError::Kind;
    // 41 characters is one past the 40 that the case for longestName shows are accepted. As 40 é's
    // are 80 bytes, the limit counts characters.
    const QString longName(41, u'x');
    const QString longestName(40, u'é'); // 40 characters, 80 bytes
    // %1 fills both JVID and JVNumber, so each case has its own key and number; then the year, the
    // date literal and Posted. The dates check leap years (2000 and 2024 yes, 2023 and 2100 no),
    // the days in a month and zero-padded months.
    const QString jv = QStringLiteral("INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, "
                                      "TransDate, Posted) VALUES (%1, %2, 1, %1, %3, %4)");
    // An empty refusal means both engines must take the row.
    const struct {
        QString sql;
        std::optional<Kind> refusal;
    } cases[] = {
        {QStringLiteral("INSERT INTO Bank (BankID, BankName) VALUES (1, 'Other')"),
         Kind::KeyViolation},
        {QStringLiteral("INSERT INTO Bank (BankID, BankName) VALUES (2, 'First')"),
         Kind::KeyViolation},
        {QStringLiteral("INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber) VALUES (2, 2024, 1, "
                        "1001)"),
         Kind::KeyViolation},
        {QStringLiteral("INSERT INTO Bank (BankID, BankName) VALUES (3, '%1')").arg(longName),
         Kind::TextTooLong},
        {QStringLiteral("INSERT INTO Bank (BankID, BankName) VALUES (4, '%1')").arg(longestName),
         std::nullopt},
        {jv.arg(10).arg(2024).arg(QStringLiteral("'2024-02-29'")).arg(1), std::nullopt},
        {jv.arg(11).arg(2000).arg(QStringLiteral("'2000-02-29'")).arg(0), std::nullopt},
        {jv.arg(12).arg(2023).arg(QStringLiteral("'2023-02-29'")).arg(0), Kind::InvalidValue},
        {jv.arg(13).arg(2100).arg(QStringLiteral("'2100-02-29'")).arg(0), Kind::InvalidValue},
        {jv.arg(14).arg(2024).arg(QStringLiteral("'2024-04-31'")).arg(0), Kind::InvalidValue},
        {jv.arg(15).arg(2024).arg(QStringLiteral("'2024-4-01'")).arg(0), Kind::InvalidValue},
        {jv.arg(16).arg(2024).arg(QStringLiteral("'2024-12-31'")).arg(0), std::nullopt},
        {jv.arg(17).arg(2024).arg(QStringLiteral("NULL")).arg(2), Kind::InvalidValue},
        {jv.arg(18).arg(40000).arg(QStringLiteral("NULL")).arg(0), Kind::InvalidValue},
        {QStringLiteral("INSERT INTO JVDet (JVID, Seq, GLAccountID) VALUES (1, 1, 999)"),
         Kind::MasterMissing},
        {QStringLiteral("INSERT INTO JVDet (JVID, Seq, GLAccountID) VALUES (1, 2, 1)"),
         std::nullopt},
    };
    // Each case runs on both engines, and what each refuses is compared field by field, the
    // message included.
    for (const auto& c : cases) {
        const std::string sql = c.sql.toStdString();
        std::optional<StoreError> onSqlite;
        std::optional<StoreError> onPg;
        try {
            sqlite->execute(c.sql);
        } catch (const StoreError& e) {
            onSqlite = e;
        }
        try {
            pg->execute(c.sql);
        } catch (const StoreError& e) {
            onPg = e;
        }
        // Both presences are asserted before the dereferences below, which need a caught error on
        // each side whenever a refusal is expected.
        ASSERT_EQ(onSqlite.has_value(), c.refusal.has_value()) << sql;
        ASSERT_EQ(onPg.has_value(), c.refusal.has_value())
            << sql << ": " << (onPg ? onPg->message().toStdString() : std::string());
        if (!c.refusal)
            continue;
        EXPECT_EQ(onSqlite->kind(), *c.refusal) << sql;
        EXPECT_EQ(onPg->kind(), onSqlite->kind()) << sql << ": " << onPg->message().toStdString();
        EXPECT_EQ(onPg->code(), onSqlite->code()) << sql;
        EXPECT_EQ(onPg->clash(), onSqlite->clash()) << sql;
        EXPECT_EQ(onPg->table(), onSqlite->table()) << sql;
        EXPECT_EQ(onPg->indexName(), onSqlite->indexName()) << sql;
        EXPECT_EQ(onPg->field(), onSqlite->field()) << sql;
        EXPECT_EQ(onPg->message(), onSqlite->message()) << sql;
    }
}

// After rows came in with their numbers given, the next store-assigned number follows them.
TEST_F(PgSchemaTest, IdentityColumnsFollowNumbersGiven)
{
    store::createPgBooks(*pg);
    const QString insert = QStringLiteral(
        "INSERT INTO GLHist (GLAccountID, Amount) VALUES (1, $1) RETURNING GLHistID");
    // RETURNING hands back the number the store gave, 1 in the empty table.
    EXPECT_EQ(pg->query(insert, {core::Money::fromTenThousandths(100)}).integer(0, 0), 1);
    // A number given explicitly does not move the identity on, so without the call below the next
    // assigned number would be 2, not 42.
    pg->exec(QStringLiteral("INSERT INTO GLHist (GLHistID, GLAccountID) VALUES (41, 1)"));
    store::pgSetIdentitiesPastRows(*pg);
    // After pgSetIdentitiesPastRows the next assigned number is one past the highest row, 41 + 1.
    EXPECT_EQ(pg->query(insert, {core::Money::fromTenThousandths(100)}).integer(0, 0), 42);
    // Empty tables start at 1.
    EXPECT_EQ(pg->query(QStringLiteral("INSERT INTO TimeSht (EmployeeID) VALUES (1) RETURNING "
                                       "TimeSheetID"))
                  .integer(0, 0),
              1);
}

} // namespace
