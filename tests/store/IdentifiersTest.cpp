#include "Identifiers.h"
#include "Query.h"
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
        EXPECT_EQ(takeControlNumber(db, counters::VendorNo), 1001);
        EXPECT_EQ(takeControlNumber(db, counters::VendorID), 10000);
        EXPECT_EQ(takeControlNumber(db, counters::VendorNo), 1002);
        EXPECT_EQ(takeControlNumber(db, counters::JobID), 1);
        EXPECT_EQ(takeControlNumber(db, counters::TaskID), 1);
        EXPECT_EQ(takeControlNumber(db, counters::APInvoiceID), 0);
        transaction.commit();
    }
    db.query(QStringLiteral("UPDATE VendCtl SET NextVendorNo = 10000000")).exec();
    {
        Transaction transaction(db);
        EXPECT_EQ(takeControlNumber(db, counters::VendorNo), 10'000'000);
        EXPECT_EQ(takeControlNumber(db, counters::VendorNo), 1001);
        transaction.commit();
    }
    Query read =
        db.query(QStringLiteral("SELECT count(*), NextVendorNo, NextVendorID FROM VendCtl"));
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.integer(0), 1) << "a control table keeps one row";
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
    EXPECT_EQ(takeControlNumber(db, counters::CustomerNo), 1001);
}

TEST(Identifiers, MaxPlusOneWithinATableAndWithinADocument)
{
    testsupport::TestBooks books;
    Database& db = books.db();
    Transaction transaction(db);
    EXPECT_EQ(nextIdentifier(db, QStringLiteral("Bank"), QStringLiteral("BankID")), 1);
    db.query(QStringLiteral("INSERT INTO Bank (BankID) VALUES (41)")).exec();
    EXPECT_EQ(nextIdentifier(db, QStringLiteral("Bank"), QStringLiteral("BankID")), 42);

    db.query(
          QStringLiteral("INSERT INTO APInvDet (APInvoiceID, Seq) VALUES (1, 1), (1, 2), (2, 9)"))
        .exec();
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
