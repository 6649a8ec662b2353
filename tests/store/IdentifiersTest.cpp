/*
 * Tests the numbering helpers of the store. applyNumberRule adjusts a stored counter value by a
 * NumberRule, and takeControlNumber hands out the next number from a one-row control table and
 * moves it on. nextIdentifier and nextLineNumber count on from the largest value in a table or in
 * a document's lines, and insertNumbered retries an insert under the next free number. Calls that
 * take a number run inside a Transaction: outside one they throw std::logic_error, and a
 * rolled-back transaction gives its numbers back.
 */
#include "Identifiers.h"
#include "Query.h"
#include "StoreError.h"
#include "TestBooks.h"
#include "Transaction.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace store;

TEST(Identifiers, NumberRulesAtTheirLimits)
{
    struct Case {
        qint64 stored;
        NumberRule rule;
        qint64 expected;
    };
    // ShownNumber keeps 1001 through 10'000'000 and maps anything below or above that range to
    // 1001; StartAt10000 and StartAt1 replace only 0; AsStored returns the value unchanged.
    const Case cases[] = {
        {0, NumberRule::ShownNumber, 1001},
        {1000, NumberRule::ShownNumber, 1001},
        {1001, NumberRule::ShownNumber, 1001},
        {10'000'000, NumberRule::ShownNumber, 10'000'000},
        {10'000'001, NumberRule::ShownNumber, 1001},
        {-5, NumberRule::ShownNumber, 1001},
        {0, NumberRule::StartAt10000, 10000},
        {10005, NumberRule::StartAt10000, 10005},
        {0, NumberRule::StartAt1, 1},
        {7, NumberRule::StartAt1, 7},
        {0, NumberRule::AsStored, 0},
        {42, NumberRule::AsStored, 42},
    };
    for (const Case& c : cases)
        EXPECT_EQ(applyNumberRule(c.stored, c.rule), c.expected) << c.stored;
}

TEST(Identifiers, ControlTableHandsOutNumbersAndKeepsTheNext)
{
    testsupport::TestBooks books;
    Database& db = books.db();
    {
        // An empty control table gets its row on first use; a missing value counts as 0.
        Transaction transaction(db);
        // Each counter has its own rule: VendorNo starts at 1001, VendorID at 10000, JobID and
        // TaskID at 1, and APInvoiceID as stored, so 0.
        EXPECT_EQ(takeControlNumber(db, counters::VendorNo), 1001);
        EXPECT_EQ(takeControlNumber(db, counters::VendorID), 10000);
        EXPECT_EQ(takeControlNumber(db, counters::VendorNo), 1002);
        EXPECT_EQ(takeControlNumber(db, counters::JobID), 1);
        EXPECT_EQ(takeControlNumber(db, counters::TaskID), 1);
        EXPECT_EQ(takeControlNumber(db, counters::APInvoiceID), 0);
        transaction.commit();
    }
    // Run outside any transaction; it puts the vendor number at the top of the ShownNumber range.
    db.query(QStringLiteral("UPDATE VendCtl SET NextVendorNo = 10000000")).exec();
    {
        Transaction transaction(db);
        EXPECT_EQ(takeControlNumber(db, counters::VendorNo), 10'000'000);
        // After 10'000'000 is handed out, the next value falls past the range and the rule turns
        // it back to 1001.
        EXPECT_EQ(takeControlNumber(db, counters::VendorNo), 1001);
        transaction.commit();
    }
    Query read =
        db.query(QStringLiteral("SELECT count(*), NextVendorNo, NextVendorID FROM VendCtl"));
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.integer(0), 1) << "a control table keeps one row";
    // The row keeps the next number to hand out: 1002 after 1001 was taken, and 10001 after the
    // single VendorID, 10000.
    EXPECT_EQ(read.integer(1), 1002);
    EXPECT_EQ(read.integer(2), 10001);
}

TEST(Identifiers, NumbersTakenInARolledBackTransactionAreTakenAgain)
{
    testsupport::TestBooks books;
    Database& db = books.db();
    {
        Transaction transaction(db);
        EXPECT_EQ(takeControlNumber(db, counters::CustomerNo), 1001);
    }
    Transaction transaction(db);
    // The first transaction was destroyed without a commit, so its 1001 was given back and is
    // handed out again.
    EXPECT_EQ(takeControlNumber(db, counters::CustomerNo), 1001);
}

TEST(Identifiers, MaxPlusOneWithinATableAndWithinADocument)
{
    testsupport::TestBooks books;
    Database& db = books.db();
    Transaction transaction(db);
    // An empty table gives 1; after a row with 41 the next is 42, the largest plus one.
    EXPECT_EQ(nextIdentifier(db, QStringLiteral("Bank"), QStringLiteral("BankID")), 1);
    db.query(QStringLiteral("INSERT INTO Bank (BankID) VALUES (41)")).exec();
    EXPECT_EQ(nextIdentifier(db, QStringLiteral("Bank"), QStringLiteral("BankID")), 42);

    db.query(
          QStringLiteral("INSERT INTO APInvDet (APInvoiceID, Seq) VALUES (1, 1), (1, 2), (2, 9)"))
        .exec();
    // The lines of invoice 1 run to Seq 2, so the next is 3; invoice 3 has no lines and starts at
    // 1, whatever invoice 2's Seq 9 is.
    EXPECT_EQ(nextLineNumber(db, QStringLiteral("APInvDet"), QStringLiteral("Seq"),
                             QStringLiteral("APInvoiceID"), 1),
              3);
    EXPECT_EQ(nextLineNumber(db, QStringLiteral("APInvDet"), QStringLiteral("Seq"),
                             QStringLiteral("APInvoiceID"), 3),
              1);
    transaction.commit();
    // Read outside the inserting transaction, a number could be taken twice.
    EXPECT_THROW(nextIdentifier(db, QStringLiteral("Bank"), QStringLiteral("BankID")),
                 std::logic_error);
    EXPECT_THROW(takeControlNumber(db, counters::JVID), std::logic_error);
}

TEST(Identifiers, AControlRowBehindItsRecordsContinuesAfterTheLargestNumberInUse)
{
    struct Case {
        const char* name;
        ControlCounter counter;
        const char* records; // what the books hold while the control row is empty
        qint64 expected;
    };
    // With an empty control row the counter starts after the largest value in use, adjusted by its
    // rule. VendorID 10007 gives 10008. Vendor numbers 1005 and 2001 give 2002, while 'V-9999' and
    // the empty one are skipped. A largest vendor number of 10'000'000 wraps to the rule's start,
    // where 1001 and 1002 are taken, giving 1003.
    const Case cases[] = {
        {"vendor identifiers", counters::VendorID,
         "INSERT INTO Vendor (VendorID, VendorNo) VALUES (10003, 'A'), (10007, 'B')", 10008},
        {"vendor numbers: whole numbers count, others do not", counters::VendorNo,
         "INSERT INTO Vendor (VendorID, VendorNo) VALUES (1, '1005'), (2, '2001'), (3, 'V-9999'), "
         "(4, '')",
         2002},
        {"shown numbers past the last start again at the first free one", counters::VendorNo,
         "INSERT INTO Vendor (VendorID, VendorNo) VALUES (1, '10000000'), (2, '1001'), "
         "(3, '1002')",
         1003},
        {"AP invoices", counters::APInvoiceID, "INSERT INTO APInv (APInvoiceID) VALUES (15)", 16},
        {"vouchers", counters::JVID, "INSERT INTO JV (JVID) VALUES (40)", 41},
        {"customers", counters::CustomerNo,
         "INSERT INTO Customer (CustomerID, CustomerNo) VALUES (1, '4321')", 4322},
        {"tasks", counters::TaskID, "INSERT INTO Task (JobID, TaskID, LineNo) VALUES (1, 3, 1)", 4},
        {"no records: the rule alone", counters::ItemID, "SELECT 1", 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestBooks books;
        Database& db = books.db();
        // SELECT 1 in the last case writes nothing, leaving the counter to its rule alone.
        db.execute(QString::fromLatin1(c.records));
        Transaction transaction(db);
        EXPECT_EQ(takeControlNumber(db, c.counter), c.expected);
        EXPECT_EQ(takeControlNumber(db, c.counter), c.expected + 1) << "the control row moved on";
    }
}

TEST(Identifiers, AControlRowAheadOfItsRecordsKeepsItsNumber)
{
    testsupport::TestBooks books;
    Database& db = books.db();
    db.execute(QStringLiteral("INSERT INTO Vendor (VendorID, VendorNo) VALUES (10003, '1005'); "
                              "INSERT INTO VendCtl (NextVendorNo, NextVendorID) VALUES (5000, "
                              "20000)"));
    Transaction transaction(db);
    // The control row's 5000 is ahead of the largest vendor number, 1005, and is used as it
    // stands; likewise 20000 against VendorID 10003.
    EXPECT_EQ(takeControlNumber(db, counters::VendorNo), 5000);
    EXPECT_EQ(takeControlNumber(db, counters::VendorID), 20000);
}

TEST(Identifiers, ANumberTakenMeanwhileIsReplacedByTheNextFreeOneAndANameClashIsNot)
{
    testsupport::TestBooks books;
    Database& db = books.db();
    qint64 held = 0;
    {
        Transaction transaction(db);
        // Committed, so the counter has moved past held before the clashing row arrives.
        held = takeControlNumber(db, counters::VendorID);
        transaction.commit();
    }
    // While the record is being entered, another program writes a vendor under that number.
    db.query(u"INSERT INTO Vendor (VendorID, VendorNo) VALUES (" + QString::number(held) +
             u", 'X1')")
        .exec();
    // Builds, for a given vendor number, the insert that insertNumbered calls with each identifier
    // it tries.
    const auto insertVendor = [&db](const QString& vendorNo) {
        return [&db, vendorNo](qint64 id) {
            Query insert =
                db.query(QStringLiteral("INSERT INTO Vendor (VendorID, VendorNo) VALUES (?, ?)"));
            insert.bindInteger(1, id).bindText(2, vendorNo);
            insert.exec();
        };
    };
    Transaction transaction(db);
    // held is already used, so the clash on VendorID is met by retrying under held + 1.
    const qint64 saved = insertNumbered(db, counters::VendorID, held, insertVendor("X2"));
    EXPECT_EQ(saved, held + 1);
    Query read = db.query(QStringLiteral("SELECT VendorNo FROM Vendor WHERE VendorID = ?"));
    read.bindInteger(1, saved);
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.text(0), QStringLiteral("X2"));

    // The number people see is theirs to change: its clash is told, not mended.
    try {
        // held + 5 is free, so the only clash is on the vendor number 'X1', and insertNumbered
        // passes the StoreError on instead of renumbering.
        insertNumbered(db, counters::VendorID, held + 5, insertVendor("X1"));
        FAIL() << "a clash on the vendor number must be reported";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.clash(), StoreError::Clash::UniqueIndex);
    }
}
