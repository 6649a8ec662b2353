// The books whole from a SQLite file to PostgreSQL and back, through tamsel-cli as an office
// runs it: every table of the sample company equal row for row after the round trip, the
// identities past the copied rows, and the refusals that keep books from being mixed.

#include "PgConnection.h"
#include "PgTestServer.h"

#include "BooksCopy.h"
#include "BooksTables.h"
#include "CliRun.h"
#include "Database.h"
#include "Query.h"
#include "StoreError.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <QVariant>

namespace {

using testsupport::CliRun;

CliRun cli(const QStringList& arguments)
{
    return testsupport::runProgram(QStringLiteral(TAMSEL_CLI_PATH), arguments, 180000);
}

// Every table of a SQLite file, each row as its values joined, in key order.
QMap<QString, QStringList> dump(const QString& path)
{
    std::unique_ptr<store::Database> db = store::Database::open(path);
    QMap<QString, QStringList> tables;
    for (const store::TableDef* table : store::booksTables()) {
        QStringList columns;
        for (const store::FieldDef& field : table->fields)
            columns << QString::fromLatin1(field.name);
        store::Query read =
            db->query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1")
                          .arg(columns.join(u", "), QString::fromLatin1(table->name)));
        QStringList& rows = tables[QString::fromLatin1(table->name)];
        while (read.next()) {
            QStringList values;
            for (int column = 0; column < read.columnCount(); ++column) {
                const QVariant value = read.value(column);
                values << (value.isNull() ? QStringLiteral("NULL")
                           : value.typeId() == QMetaType::Double
                               ? QString::number(value.toDouble(), 'g', 17)
                               : value.toString());
            }
            rows << values.join(u'|');
        }
    }
    return tables;
}

TEST(BooksCopy, TheSampleGoesToPostgreSqlAndBackRowForRow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString books = dir.filePath(QStringLiteral("books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), books}).exitCode, 0);
    {
        // Values an engine could bend: a name outside ASCII, a rate with all 17 digits.
        std::unique_ptr<store::Database> db =
            store::Database::open(books + QStringLiteral("/Tamsel.sqlite"));
        db->execute(QStringLiteral("UPDATE Customer SET CustomerName = 'Émile Öst 東京' "
                                   "WHERE CustomerID = (SELECT min(CustomerID) FROM Customer)"));
        db->execute(QStringLiteral("UPDATE Currency SET ExchangeRate = 0.1 + 0.2 "
                                   "WHERE CurrencyID = (SELECT max(CurrencyID) FROM Currency)"));
    }
    pgtest::ScratchDatabase server;
    const CliRun there = cli({QStringLiteral("--data"), books, QStringLiteral("copy"),
                              QStringLiteral("--to"), server.connectionString()});
    ASSERT_EQ(there.exitCode, 0) << there.err.toStdString();
    EXPECT_TRUE(there.out.contains(QStringLiteral("every row compared")))
        << there.out.toStdString();

    // A new entry on the server numbers past the copied ones.
    {
        std::unique_ptr<store::PgConnection> db = server.connect();
        const qint64 highest =
            db->query(QStringLiteral("SELECT max(timesheetid) FROM timesht")).integer(0, 0);
        EXPECT_GT(highest, 0);
        const store::PgResult next =
            db->query(QStringLiteral("SELECT nextval(pg_get_serial_"
                                     "sequence('timesht', 'timesheetid'))"));
        EXPECT_EQ(next.integer(0, 0), highest + 1);
    }

    const QString back = dir.filePath(QStringLiteral("back"));
    const CliRun home = cli({QStringLiteral("--data"), server.connectionString(),
                             QStringLiteral("copy"), QStringLiteral("--to"), back});
    ASSERT_EQ(home.exitCode, 0) << home.err.toStdString();
    const QMap<QString, QStringList> original = dump(books + QStringLiteral("/Tamsel.sqlite"));
    const QMap<QString, QStringList> returned = dump(back + QStringLiteral("/Tamsel.sqlite"));
    ASSERT_EQ(original.keys(), returned.keys());
    qint64 rows = 0;
    for (auto table = original.cbegin(); table != original.cend(); ++table) {
        EXPECT_EQ(table.value(), returned.value(table.key())) << table.key().toStdString();
        rows += table.value().size();
    }
    EXPECT_GT(rows, 100); // the sample's books, not empty tables
    EXPECT_EQ(cli({QStringLiteral("--data"), back, QStringLiteral("check")}).exitCode, 0);

    // Books are never copied over books: not into the server again, not into a folder that
    // holds them. Nothing is written either time.
    const CliRun again = cli({QStringLiteral("--data"), books, QStringLiteral("copy"),
                              QStringLiteral("--to"), server.connectionString()});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("already holds tables")))
        << again.err.toStdString();
    const CliRun over = cli({QStringLiteral("--data"), server.connectionString(),
                             QStringLiteral("copy"), QStringLiteral("--to"), books});
    EXPECT_EQ(over.exitCode, 1);
    EXPECT_EQ(dump(books + QStringLiteral("/Tamsel.sqlite")), original);
    // Both ends in folders is wrong usage, and no folder is made for it.
    const QString nowhere = dir.filePath(QStringLiteral("nowhere"));
    EXPECT_EQ(cli({QStringLiteral("--data"), books, QStringLiteral("copy"), QStringLiteral("--to"),
                   nowhere})
                  .exitCode,
              2);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

// Both ends on one engine is no copy this command makes; and a database without books is no
// source.
TEST(BooksCopy, RefusesTwoEndsOnOneEngineAndASourceWithoutBooks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    pgtest::ScratchDatabase empty;
    pgtest::ScratchDatabase other;
    const struct {
        const char* what;
        store::BooksCopy copy;
    } cases[] = {
        {"file to file",
         {dir.filePath(QStringLiteral("a.sqlite")), dir.filePath(QStringLiteral("b.sqlite"))}},
        {"server to server", {empty.connectionString(), other.connectionString()}},
        {"no books on the server",
         {empty.connectionString(), dir.filePath(QStringLiteral("c.sqlite"))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(store::copyBooks(c.copy), store::StoreError);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("c.sqlite"))));
    EXPECT_TRUE(store::isConnectionString(QStringLiteral("postgresql://office/harbour")));
    EXPECT_TRUE(store::isConnectionString(QStringLiteral("host=/run/postgresql dbname=h")));
    EXPECT_FALSE(store::isConnectionString(QStringLiteral("/home/office/books")));
    EXPECT_FALSE(store::isConnectionString(QStringLiteral("C:\\Books")));
}

} // namespace
