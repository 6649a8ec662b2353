/*
 * Opening books brings their user_version up to CurrentSchemaVersion by running upgrade steps, and
 * files that are too new, foreign, damaged or missing are refused with a StoreError kind. The
 * helpers build books in an older layout from a layout SQL file, with master-row checks off and a
 * chosen version. Each test then opens them with Database::open, which upgrades them, and inspects
 * columns, collations, stored values and the checkSchema and checkIntegrity reports. Opening with
 * OpenOptions::companyBooks set to false reads a file at its stored version without upgrading it,
 * so a test can look at it before an upgrade or after a failed one.
 */
#include "SchemaVersion.h"
#include "DataLocation.h"
#include "Database.h"
#include "Query.h"
#include "Schema.h"
#include "SchemaCheck.h"
#include "StoreError.h"
#include "TestBooks.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace store;

namespace {

// Gives the kind of the StoreError that Database::open throws; if the open succeeds it gives
// Kind::Other, so a test that expects a particular refusal fails.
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
    // Steps of its own from version 1, whatever the program's current version is.
    db.execute(QStringLiteral("PRAGMA user_version=1"));
    // Each Migration pairs the version it starts from with the step that moves the file one
    // version on, so the steps from 1 and 2 take the file from 1 to 3.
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
    // The target 3 stops after the step from 2; both steps run in order and the version ends at
    // the target.
    upgradeSchema(db, steps, 3);
    EXPECT_EQ(db.schemaVersion(), 3);
    EXPECT_TRUE(hasColumn(db, QStringLiteral("Tax"), QStringLiteral("Extra1")));
    EXPECT_TRUE(hasColumn(db, QStringLiteral("Tax"), QStringLiteral("Extra2")));

    // The step from 3 succeeds and the step from 4 fails, which shows whether work done by an
    // earlier step survives a later failure.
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
    // The thrown StoreError comes from the step that alters a table that does not exist.
    EXPECT_THROW(upgradeSchema(db, failing, 5), StoreError);
    EXPECT_EQ(db.schemaVersion(), 3) << "a failed upgrade leaves the file as it was";
    // Extra3 is gone even though its step succeeded, so all the steps of one run share a single
    // transaction that is rolled back whole.
    EXPECT_FALSE(hasColumn(db, QStringLiteral("Tax"), QStringLiteral("Extra3")));
}

TEST(SchemaVersion, NewerForeignAndDamagedFilesAreRefusedClearly)
{
    QTemporaryDir dir;
    {
        testsupport::TestBooks books;
        // A version above CurrentSchemaVersion marks books written by a newer program, and open
        // reports it as SchemaTooNew.
        books.db().execute(QStringLiteral("PRAGMA user_version=99"));
        EXPECT_EQ(openFailure(books.databasePath()), StoreError::Kind::SchemaTooNew);
    }
    const QString foreign = dir.filePath(QStringLiteral("foreign.sqlite"));
    {
        // ATTACH creates foreign.sqlite as a real SQLite file holding only a Notes table; the
        // scratch database just runs the statements and is closed at the end of the block.
        auto scratch = Database::createScratch(dir.filePath(QStringLiteral("scratch.sqlite")));
        scratch->execute(
            QStringLiteral("ATTACH DATABASE '") + foreign +
            QStringLiteral("' AS other; CREATE TABLE other.Notes (Text TEXT); DETACH other"));
    }
    // A valid SQLite file that was not written as books is reported as NotADatabase, the same kind
    // as plain text.
    EXPECT_EQ(openFailure(foreign), StoreError::Kind::NotADatabase);

    const QString text = dir.filePath(QStringLiteral("text.sqlite"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' give a file of database size that has no SQLite header.
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_EQ(openFailure(text), StoreError::Kind::NotADatabase);
    // A path with no file behind it gets the same NotADatabase kind as a damaged file, not a kind
    // of its own.
    EXPECT_EQ(openFailure(dir.filePath(QStringLiteral("missing.sqlite"))),
              StoreError::Kind::NotADatabase);
}

namespace {

// Books as an older version of the program left them, filled by a tool that checks no master
// rows.
QString makeOlderBooks(const QTemporaryDir& dir, const char* layoutFile, int version,
                       const QString& rows)
{
    // The fixed file name means each temporary directory holds one set of books.
    const QString path = dir.filePath(QStringLiteral("Tamsel.sqlite"));
    QFile layout(QString::fromLocal8Bit(layoutFile));
    // An unreadable layout file gives an empty path, which the callers assert against, printing
    // the layout path.
    if (!layout.open(QIODevice::ReadOnly))
        return QString();
    auto db = Database::createScratch(path);
    db->execute(QString::fromUtf8(layout.readAll()));
    // Master-row checks go off before the rows are added, so rows such as a JVDet line pointing at
    // account 999 are accepted as another tool would leave them.
    db->execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
    db->execute(rows);
    // The application id and version are set last, so the file claims the older version only once
    // its layout and rows are in place.
    db->execute(QStringLiteral("PRAGMA application_id=%1; PRAGMA user_version=%2")
                    .arg(ApplicationId)
                    .arg(version));
    return path;
}

QString makeVersion1Books(const QTemporaryDir& dir, const QString& rows)
{
    // The version 1 layout comes from the file named by BOOKS_VERSION1_SQL.
    return makeOlderBooks(dir, BOOKS_VERSION1_SQL, 1, rows);
}

QStringList column(Database& db, const QString& sql)
{
    // Collects column 0 of every row as text, in the order the query returns them, so a test can
    // compare a whole result against one QStringList.
    QStringList result;
    Query query = db.query(sql);
    while (query.next())
        result << query.text(0);
    return result;
}

// The rows hold the cases the upgrade must carry over: a non-ASCII vendor name for the collation
// change, a text amount 'abc', a text amount '1.5', a NULL amount, a line whose account 999 has no
// master row, and a GLHist sequence set to 7 while the highest id is 3.
const QString Version1Rows = QStringLiteral(
    "INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType) VALUES "
    "  (1, '1000', 'Bank', 1), (2, '4000', 'Sales', 3);"
    "INSERT INTO Vendor (VendorID, VendorNo, VendorName) VALUES (10000, '1001', 'Äpfel GmbH');"
    "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, JVAmount) VALUES "
    "  (1, 2026, 1, 1001, 12500), (2, 2026, 1, 1002, 'abc');"
    "INSERT INTO JVDet (JVID, Seq, GLAccountID, GLAmount) VALUES "
    "  (1, 1, 1, 12500), (1, 2, 2, -12500), (2, 1, 999, '1.5'), (2, 2, 1, NULL);"
    "INSERT INTO GLHist (GLHistID, GLAccountID, Amount) VALUES (3, 1, 12500);"
    "UPDATE sqlite_sequence SET seq = 7 WHERE name = 'GLHist';");

} // namespace

TEST(SchemaVersion, Version1BooksAreUpgradedKeepingEveryValue)
{
    QTemporaryDir dir;
    const QString path = makeVersion1Books(dir, Version1Rows);
    ASSERT_FALSE(path.isEmpty()) << BOOKS_VERSION1_SQL;
    // Open runs every step from version 1 to the current version.
    auto db = Database::open(path);
    EXPECT_EQ(db->schemaVersion(), CurrentSchemaVersion) << "each step in turn";
    EXPECT_EQ(column(*db, QStringLiteral("PRAGMA foreign_keys")), QStringList{QStringLiteral("1")})
        << "the upgrade turns master-row checks back on";

    // Name indexes need no code of the program's any more.
    EXPECT_EQ(
        column(*db, QStringLiteral("SELECT coll FROM pragma_index_xinfo('Vendor_VendorName1') "
                                   "WHERE key = 1")),
        QStringList{QStringLiteral("NOCASE")});
    // No table, index or trigger definition in the upgraded file still names the UNICODE_NOCASE
    // collation.
    EXPECT_EQ(column(*db, QStringLiteral("SELECT name FROM sqlite_master WHERE sql LIKE "
                                         "'%UNICODE_NOCASE%'")),
              QStringList());

    // Rows another tool wrote without their master, and values that are not amounts, stay as
    // they were: the upgrade loses and changes nothing, and the check names each of them.
    EXPECT_EQ(column(*db, QStringLiteral("SELECT quote(GLAmount) FROM JVDet ORDER BY JVID, Seq")),
              (QStringList{QStringLiteral("12500"), QStringLiteral("-12500"), QStringLiteral("1.5"),
                           QStringLiteral("NULL")}));
    // JV 2 keeps its text amount 'abc' rather than having it turned into a number or dropped.
    EXPECT_EQ(column(*db, QStringLiteral("SELECT quote(JVAmount) FROM JV ORDER BY JVID")),
              (QStringList{QStringLiteral("12500"), QStringLiteral("'abc'")}));
    // For each table that still holds bad values, the check reports both that the field lacks its
    // rule and each offending value together with its row key.
    EXPECT_EQ(
        checkSchema(*db),
        (QStringList{
            QStringLiteral("Field JVDet.GLAmount does not refuse values that are not amounts."),
            QStringLiteral(
                "JVDet.GLAmount holds 1.5, which is not an amount, in the row JVID 2, Seq 1."),
            QStringLiteral("Field JV.JVAmount does not refuse values that are not amounts."),
            QStringLiteral("JV.JVAmount holds 'abc', which is not an amount, in the row JVID 2."),
        }));
    // The reported row is the third JVDet row inserted, the line for account 999.
    EXPECT_EQ(checkIntegrity(*db),
              QStringList{QStringLiteral("Row 3 of JVDet refers to a missing GLAccnt row.")});

    // A rebuilt table keeps its AUTOINCREMENT mark: number 7, once given, is not given again.
    db->execute(QStringLiteral("INSERT INTO GLHist (GLAccountID, Amount) VALUES (1, 100)"));
    // Next id 8 comes from the sequence value 7, not from the highest id 3, so the rebuilt GLHist
    // still uses AUTOINCREMENT.
    EXPECT_EQ(db->lastInsertId(), 8);
    try {
        // GLHist held no bad values, so the upgrade gave its Amount the money rule at once, and
        // text is refused with a message naming the field.
        db->execute(QStringLiteral("UPDATE GLHist SET Amount = 'x'"));
        FAIL() << "GLHist was upgraded and must refuse text";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("The value for GLHist.Amount must be an amount."));
    }

    // Once the values are put right, the next open gives those tables their money check.
    db->execute(QStringLiteral("UPDATE JV SET JVAmount = 0 WHERE JVID = 2; "
                               "UPDATE JVDet SET GLAmount = 15000 WHERE JVID = 2 AND Seq = 1"));
    // The connection is closed before the reopen so the next open works on the file as it was
    // left.
    db.reset();
    // With the bad values put right, this open adds the money rule to JV and JVDet, so checkSchema
    // is empty and 'abc' is now refused.
    db = Database::open(path);
    EXPECT_EQ(checkSchema(*db), QStringList());
    EXPECT_THROW(db->execute(QStringLiteral("UPDATE JV SET JVAmount = 'abc'")), StoreError);
}

TEST(SchemaVersion, AnUpgradeThatFailsLeavesVersion1AsItWas)
{
    QTemporaryDir dir;
    // A table of another program's in the way stops the rebuild of the money tables part-way.
    const QString path = makeVersion1Books(
        dir, Version1Rows + QStringLiteral("CREATE TABLE GLHist_upgrade (Mine TEXT);"));
    ASSERT_FALSE(path.isEmpty());
    // A default open tries the upgrade, and the upgrade fails.
    EXPECT_THROW(Database::open(path), StoreError);
    Database::OpenOptions options;
    // With companyBooks off the file is opened at its stored version without an upgrade, so the
    // state the failure left behind can be read.
    options.companyBooks = false;
    auto db = Database::open(path, options);
    EXPECT_EQ(db->schemaVersion(), 1);
    // The name index still uses UNICODE_NOCASE, so the collation change made in an earlier part of
    // the upgrade was rolled back as well.
    EXPECT_EQ(
        column(*db, QStringLiteral("SELECT coll FROM pragma_index_xinfo('Vendor_VendorName1') "
                                   "WHERE key = 1")),
        QStringList{QStringLiteral("UNICODE_NOCASE")});
    // All four JVDet rows are still there after the failed rebuild.
    EXPECT_EQ(column(*db, QStringLiteral("SELECT count(*) FROM JVDet")),
              QStringList{QStringLiteral("4")});
}

// Version 2 knew no ReverseSign: every line of its statements gets the mark off, so each prints
// as it did, and the file then passes the check whole.
TEST(SchemaVersion, Version2StatementLinesGainReverseSignOff)
{
    QTemporaryDir dir;
    const QString path = makeOlderBooks(
        dir, BOOKS_VERSION2_SQL, 2,
        QStringLiteral(
            "INSERT INTO FStmt (StmtID, StmtTitle, ColumnFormat) VALUES "
            "  (1, 'Income Statement', 'Net Change: Simple');"
            "INSERT INTO FStmtLin (StmtID, Seq, LineNo, LineHeading, LineType) VALUES "
            "  (1, 1, 1, 'Revenue', 'Heading'), (1, 2, 2, 'Sales', 'Detail'),"
            "  (1, 3, 3, 'Net Income', 'Total');"
            "INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType) VALUES "
            "  (1, '4000', 'Sales', 3);"));
    ASSERT_FALSE(path.isEmpty()) << BOOKS_VERSION2_SQL;
    {
        Database::OpenOptions asItIs;
        asItIs.companyBooks = false;
        // Opened without the upgrade, the version 2 file lacks only the ReverseSign column.
        auto before = Database::open(path, asItIs);
        EXPECT_EQ(checkSchema(*before),
                  QStringList{QStringLiteral("Field FStmtLin.ReverseSign is missing.")});
    }
    auto db = Database::open(path);
    EXPECT_EQ(db->schemaVersion(), CurrentSchemaVersion);
    // Heading, detail and total lines all get 0 rather than NULL.
    EXPECT_EQ(column(*db, QStringLiteral("SELECT quote(ReverseSign) FROM FStmtLin ORDER BY Seq")),
              (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(checkSchema(*db), QStringList());
    EXPECT_EQ(checkIntegrity(*db), QStringList());
    EXPECT_EQ(column(*db, QStringLiteral("SELECT count(*) FROM GLAccnt")),
              QStringList{QStringLiteral("1")});
    // The added column refuses what is not a boolean, as a new file's does.
    EXPECT_THROW(db->execute(QStringLiteral("UPDATE FStmtLin SET ReverseSign = 2")), StoreError);
    // The value 1 on one line is written here so the reopen below can show it was not reset.
    db->execute(QStringLiteral("UPDATE FStmtLin SET ReverseSign = 1 WHERE Seq = 2"));

    // Opened again, nothing more is done to it.
    db.reset();
    // The file is already at the current version, so no step runs again, and the 1 written above
    // survives.
    db = Database::open(path);
    EXPECT_EQ(column(*db, QStringLiteral("SELECT quote(ReverseSign) FROM FStmtLin ORDER BY Seq")),
              (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")}));
}

// Version 3 had no bank statements: the upgrade adds their tables, empty, keeps every row the
// books hold, and the file then passes the check; a failing step leaves version 3 as it was.
TEST(SchemaVersion, Version3BooksGainTheBankStatementTables)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tamsel.sqlite"));
    {
        // New books are made at the current version; dropping the bank tables and setting the
        // version to 3 then makes them look like version 3 books.
        auto made = Database::create(path);
        for (const TableDef& table : bankTables())
            made->execute(u"DROP TABLE \"" + QString::fromLatin1(table.name) + u'"');
        made->execute(QStringLiteral(
            "INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType) VALUES "
            "  (1, '1000', 'Bank', 1);"
            "INSERT INTO Bank (BankID, BankName, CurrencyID, BankGLAccountID) VALUES "
            "  (1, 'First', NULL, 1);"
            "PRAGMA user_version=3"));
    }
    {
        // An index of another tool's in the way of the last table's stops the step part-way.
        Database::OpenOptions asItIs;
        asItIs.companyBooks = false;
        auto db = Database::open(path, asItIs);
        // The index takes a name the step needs for one of the new tables, so the step fails after
        // creating the earlier tables.
        db->execute(QStringLiteral("CREATE INDEX BankRule_BankID ON Bank (BankName)"));
    }
    // A default open tries the upgrade from 3, and the step fails.
    EXPECT_THROW(Database::open(path), StoreError);
    {
        Database::OpenOptions asItIs;
        asItIs.companyBooks = false;
        auto db = Database::open(path, asItIs);
        EXPECT_EQ(db->schemaVersion(), 3);
        // BankStmt is absent although it was created before the failure, so the step's tables were
        // rolled back with it.
        EXPECT_EQ(column(*db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = "
                                             "'BankStmt'")),
                  QStringList{QStringLiteral("0")});
        // Dropping the index clears the way for the next open to finish the upgrade.
        db->execute(QStringLiteral("DROP INDEX BankRule_BankID"));
    }
    auto db = Database::open(path);
    EXPECT_EQ(db->schemaVersion(), CurrentSchemaVersion);
    EXPECT_EQ(checkSchema(*db), QStringList());
    EXPECT_EQ(checkIntegrity(*db), QStringList());
    EXPECT_EQ(column(*db, QStringLiteral("SELECT BankName FROM Bank")),
              QStringList{QStringLiteral("First")});
    EXPECT_EQ(column(*db, QStringLiteral("SELECT count(*) FROM BankStmt")),
              QStringList{QStringLiteral("0")});
    // The new tables keep their keys: a line key is kept once per bank.
    db->execute(QStringLiteral("INSERT INTO BankStmtLine (BankStmtID, Seq, BankID, LineKey) "
                               "VALUES (0, 1, 1, 'id:A')"));
    // The second row differs only in its statement (1 rather than 0), with the same bank 1 and key
    // 'id:A', and it is still refused.
    EXPECT_THROW(db->execute(QStringLiteral("INSERT INTO BankStmtLine (BankStmtID, Seq, BankID, "
                                            "LineKey) VALUES (1, 1, 1, 'id:A')")),
                 StoreError);
}
