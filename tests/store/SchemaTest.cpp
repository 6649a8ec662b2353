/*
 * Checks Schema.h's table definitions against new books made by TestBooks: the 48 tables and their
 * lock numbers, and that every table and stored index exists. Named indexes must keep their
 * direction, uniqueness, collation and key layout. checkSchema must name each difference from the
 * program's layout, and ordering or matching with UNICODE_NOCASE must ignore case beyond ASCII.
 * column reads the first result column of every row as text, for comparing against expected lists.
 */
#include "Schema.h"
#include "Query.h"
#include "SchemaCheck.h"
#include "TestBooks.h"

#include <gtest/gtest.h>

using namespace store;

namespace {

QStringList column(Database& db, const QString& sql)
{
    QStringList result;
    Query query = db.query(sql);
    while (query.next())
        result << query.text(0);
    return result;
}

} // namespace

TEST(Schema, EveryTableInPackOrderWithItsLockNumber)
{
    // tableNumber runs from 0 for JVDet to 47 for Users, the last of the 48, and gives -1 for an
    // unknown name.
    ASSERT_EQ(allTables().size(), 48u);
    EXPECT_EQ(tableNumber(QStringLiteral("JVDet")), 0);
    EXPECT_EQ(tableNumber(QStringLiteral("Company")), 26);
    EXPECT_EQ(tableNumber(QStringLiteral("Users")), 47);
    EXPECT_EQ(tableNumber(QStringLiteral("NoSuchTable")), -1);
}

TEST(Schema, NewBooksHoldEveryTableIndexAndKeyAndPassTheCheck)
{
    testsupport::TestBooks books;
    const QStringList tables =
        column(books.db(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                          "name NOT LIKE 'sqlite_%'"));
    // The bank tables are created in addition to the 48. Names beginning sqlite_ are SQLite's own
    // tables and are left out.
    EXPECT_EQ(tables.size(), 48 + static_cast<qsizetype>(bankTables().size()));
    std::vector<const TableDef*> expected;
    for (const TableDef& table : allTables())
        expected.push_back(&table);
    for (const TableDef& table : bankTables())
        expected.push_back(&table);
    for (const TableDef* each : expected) {
        const TableDef& table = *each;
        EXPECT_TRUE(tables.contains(QString::fromLatin1(table.name))) << table.name;
        for (const IndexDef& index : table.indexes) {
            const QStringList found = column(
                books.db(), u"SELECT name FROM sqlite_master WHERE type = 'index' AND name = '" +
                                storedIndexName(table, index) + u"'");
            EXPECT_EQ(found.size(), 1) << qPrintable(storedIndexName(table, index));
        }
    }
    EXPECT_EQ(checkSchema(books.db()), QStringList());
    EXPECT_EQ(checkIntegrity(books.db()), QStringList());
}

TEST(Schema, NamedIndexesCarryTheirOrderAndUniqueness)
{
    testsupport::TestBooks books;
    const QString descending =
        column(books.db(), QStringLiteral("SELECT sql FROM sqlite_master WHERE name = "
                                          "'TimeSht_WorkDateIDDESC'"))
            .value(0);
    EXPECT_TRUE(descending.contains(u"\"WorkDate\" DESC")) << qPrintable(descending);
    const QString unique = column(books.db(), QStringLiteral("SELECT sql FROM sqlite_master "
                                                             "WHERE name = 'JV_PeriodJVNumber'"))
                               .value(0);
    EXPECT_TRUE(unique.startsWith(u"CREATE UNIQUE INDEX")) << qPrintable(unique);
    const QString byName = column(books.db(), QStringLiteral("SELECT sql FROM sqlite_master WHERE "
                                                             "name = 'Customer_CustomerName1'"))
                               .value(0);
    // SQLite's own NOCASE: a tool without the program's collation can still write the table.
    EXPECT_TRUE(byName.contains(u"COLLATE NOCASE")) << qPrintable(byName);
    // A store-assigned number inside a composite key: the number is the row's own key and a
    // unique index keeps the composite key.
    EXPECT_EQ(column(books.db(), QStringLiteral("SELECT name FROM pragma_table_info('CContact') "
                                                "WHERE pk = 1")),
              QStringList{QStringLiteral("ContactID")});
    EXPECT_EQ(column(books.db(), QStringLiteral("SELECT name FROM pragma_index_info("
                                                "'CContact_CustomerIDContactID')")),
              (QStringList{QStringLiteral("CustomerID"), QStringLiteral("ContactID")}));
}

TEST(Schema, CheckNamesWhatDiffersFromTheProgramsLayout)
{
    testsupport::TestBooks books;
    // Recreating JV_PeriodJVNumber as a plain index on other columns gives two faults. The dropped
    // index, column and table give one each.
    books.db().execute(QStringLiteral("DROP INDEX JV_PeriodJVNumber; "
                                      "CREATE INDEX JV_PeriodJVNumber ON JV (GLYear, JVNumber); "
                                      "DROP INDEX Vendor_VendorName1; "
                                      "ALTER TABLE Tax DROP COLUMN TaxDescription; "
                                      "DROP TABLE FStmtCtl"));
    const QStringList faults = checkSchema(books.db());
    const QString all = faults.join(u'\n');
    EXPECT_TRUE(all.contains(u"Index JV_PeriodJVNumber should be unique.")) << qPrintable(all);
    EXPECT_TRUE(all.contains(u"Index JV_PeriodJVNumber is on (GLYear, JVNumber)"))
        << qPrintable(all);
    EXPECT_TRUE(all.contains(u"Index Vendor_VendorName1 is missing.")) << qPrintable(all);
    EXPECT_TRUE(all.contains(u"Field Tax.TaxDescription is missing.")) << qPrintable(all);
    EXPECT_TRUE(all.contains(u"Table FStmtCtl is missing.")) << qPrintable(all);
    // Exactly five: checkSchema reports nothing beyond the changes made above.
    EXPECT_EQ(faults.size(), 5) << qPrintable(all);
}

TEST(Schema, NameOrdersIgnoreCaseAcrossUnicode)
{
    testsupport::TestBooks books;
    const QStringList names{QStringLiteral("beta"),  QStringLiteral("Älpha"),
                            QStringLiteral("ALPHA"), QStringLiteral("Beta2"),
                            QStringLiteral("älpha"), QStringLiteral("Zeta"),
                            QStringLiteral("alpha")};
    int id = 1;
    // Names go in mixed order with ids 1 to 7, so the CustomerID tiebreak shows which equal names
    // came first.
    for (const QString& name : names) {
        Query insert = books.db().query(QStringLiteral(
            "INSERT INTO Customer (CustomerID, CustomerNo, CustomerName) VALUES (?, ?, ?)"));
        insert.bindInteger(1, id).bindText(2, QString::number(id)).bindText(3, name);
        insert.exec();
        ++id;
    }
    const QStringList ordered =
        column(books.db(), QStringLiteral("SELECT CustomerName FROM Customer ORDER BY CustomerName "
                                          "COLLATE UNICODE_NOCASE, CustomerID"));
    // Case-equal names tie and fall back to CustomerID: ALPHA (id 3) before alpha (id 7), and
    // Älpha (2) before älpha (5). The accented names sort after Zeta rather than with alpha.
    EXPECT_EQ(ordered,
              (QStringList{QStringLiteral("ALPHA"), QStringLiteral("alpha"), QStringLiteral("beta"),
                           QStringLiteral("Beta2"), QStringLiteral("Zeta"), QStringLiteral("Älpha"),
                           QStringLiteral("älpha")}));
    // Look-ups by name ignore case too, through the program's collation.
    const QStringList found =
        column(books.db(), QStringLiteral("SELECT CustomerName FROM Customer WHERE CustomerName = "
                                          "'ÄLPHA' COLLATE UNICODE_NOCASE ORDER BY CustomerID"));
    // 'ÄLPHA' matches both accented spellings whatever their case, but not the unaccented alpha.
    EXPECT_EQ(found, (QStringList{QStringLiteral("Älpha"), QStringLiteral("älpha")}));
}
