#include "SchemaVersion.h"
#include "DataLocation.h"
#include "Database.h"
#include "Query.h"
#include "StoreError.h"
#include "TestBooks.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace store;

namespace {

StoreError::Kind openFailure(const QString& path)
{
    try {
        Database::open(path);
    } catch (const StoreError& e) {
        return e.kind();
    }
    return StoreError::Kind::Other;
}

bool hasColumn(Database& db, const QString& table, const QString& column)
{
    Query query =
        db.query(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = ?"));
    query.bindText(1, table).bindText(2, column);
    return query.next() && query.integer(0) == 1;
}

} // namespace

TEST(SchemaVersion, NewBooksCarryTheCurrentVersion)
{
    testsupport::TestBooks books;
    EXPECT_EQ(books.db().schemaVersion(), CurrentSchemaVersion);
    auto again = books.openAnother();
    EXPECT_EQ(again->schemaVersion(), CurrentSchemaVersion);
}

TEST(SchemaVersion, UpgradeStepsRunInOrderInOneTransaction)
{
    testsupport::TestBooks books;
    Database& db = books.db();
    const Migration steps[] = {
        {1,
         [](Database& d) {
             d.execute(QStringLiteral("ALTER TABLE Tax ADD COLUMN Extra1 INTEGER"));
         }},
        {2,
         [](Database& d) {
             d.execute(QStringLiteral("ALTER TABLE Tax ADD COLUMN Extra2 INTEGER"));
         }},
    };
    upgradeSchema(db, steps, 3);
    EXPECT_EQ(db.schemaVersion(), 3);
    EXPECT_TRUE(hasColumn(db, QStringLiteral("Tax"), QStringLiteral("Extra2")));

    const Migration failing[] = {
        {3,
         [](Database& d) {
             d.execute(QStringLiteral("ALTER TABLE Tax ADD COLUMN Extra3 INTEGER"));
         }},
        {4,
         [](Database& d) {
             d.execute(QStringLiteral("ALTER TABLE NoSuchTable ADD COLUMN X"));
         }},
    };
    EXPECT_THROW(upgradeSchema(db, failing, 5), StoreError);
    EXPECT_EQ(db.schemaVersion(), 3) << "a failed upgrade leaves the file as it was";
    EXPECT_FALSE(hasColumn(db, QStringLiteral("Tax"), QStringLiteral("Extra3")));
}

TEST(SchemaVersion, NewerForeignAndDamagedFilesAreRefusedClearly)
{
    QTemporaryDir dir;
    {
        testsupport::TestBooks books;
        books.db().execute(QStringLiteral("PRAGMA user_version=99"));
        EXPECT_EQ(openFailure(books.databasePath()), StoreError::Kind::SchemaTooNew);
    }
    const QString foreign = dir.filePath(QStringLiteral("foreign.sqlite"));
    {
        auto scratch = Database::createScratch(dir.filePath(QStringLiteral("scratch.sqlite")));
        scratch->execute(
            QStringLiteral("ATTACH DATABASE '") + foreign +
            QStringLiteral("' AS other; CREATE TABLE other.Notes (Text TEXT); DETACH other"));
    }
    EXPECT_EQ(openFailure(foreign), StoreError::Kind::NotADatabase);

    const QString text = dir.filePath(QStringLiteral("text.sqlite"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_EQ(openFailure(text), StoreError::Kind::NotADatabase);
    EXPECT_EQ(openFailure(dir.filePath(QStringLiteral("missing.sqlite"))),
              StoreError::Kind::NotADatabase);
}
