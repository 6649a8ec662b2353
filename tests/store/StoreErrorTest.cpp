/*
 * These tests check how a StoreError describes a failed write: its kind, its numeric code, its
 * message, and for duplicates which clash happened and on which table and index. They cover
 * duplicate keys, missing master rows, refused values, a write that runs past a file-size limit,
 * and the storage form that Query's bind calls give each value. errorOf runs a write and returns
 * the StoreError it throws, and it records a test failure when the write is accepted. Each test
 * starts from new TestBooks.
 */
#include "StoreError.h"
#include "Query.h"
#include "TestBooks.h"
#include "Transaction.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <csignal>
#include <functional>

#include <sys/resource.h>

using namespace store;

namespace {

// After recording the failure it returns an error of kind Other with an empty message, so the
// caller's checks still run and fail instead of crashing.
StoreError errorOf(const std::function<void()>& write)
{
    try {
        write();
    } catch (const StoreError& e) {
        return e;
    }
    ADD_FAILURE() << "the write was accepted";
    return StoreError(StoreError::Kind::Other, QString());
}

// Prepares and runs one statement, so any refusal reaches the caller as the StoreError it throws.
void run(Database& db, const QString& sql)
{
    db.query(sql).exec();
}

} // namespace

// Every writer that finds its row gone or changed says so in the same words and with the same
// codes as a save through the row store.
TEST(StoreError, ARowGoneOrChangedGives8708Or8709InOneWording)
{
    const StoreError deleted = StoreError::rowDeleted();
    EXPECT_EQ(deleted.kind(), StoreError::Kind::RowDeleted);
    EXPECT_EQ(deleted.code(), CodeRowDeleted);
    EXPECT_EQ(deleted.message(), QStringLiteral("Record deleted by another user."));
    const StoreError changed = StoreError::rowChanged();
    EXPECT_EQ(changed.kind(), StoreError::Kind::RowChanged);
    EXPECT_EQ(changed.code(), CodeRowChanged);
    EXPECT_EQ(changed.message(), QStringLiteral("Record changed by another user."));
}

TEST(StoreError, DuplicatesGive9729AndTellAKeyClashFromANameClash)
{
    testsupport::TestBooks books;
    Database& db = books.db();
    // JV 2 repeats number 1001 in period 4, so the same number is allowed in a different period.
    run(db, QStringLiteral(
                "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber) VALUES (1, 2026, 3, 1001)"));
    run(db, QStringLiteral(
                "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber) VALUES (2, 2026, 4, 1001)"));
    run(db, QStringLiteral(
                "INSERT INTO APInv (APInvoiceID, VendorID, InvoiceNo) VALUES (1, 7, 'A-1')"));
    // Vendor 8 repeats invoice 'A-1', so the same invoice number is allowed for a different
    // vendor.
    run(db, QStringLiteral(
                "INSERT INTO APInv (APInvoiceID, VendorID, InvoiceNo) VALUES (2, 8, 'A-1')"));
    run(db, QStringLiteral("INSERT INTO CContact (CustomerID, ContactID) VALUES (5, 1)"));
    run(db, QStringLiteral("INSERT INTO Users (UserName) VALUES ('anna')"));
    // 'Anna' is accepted next to 'anna', so user names are compared exactly, case included.
    run(db, QStringLiteral("INSERT INTO Users (UserName) VALUES ('Anna')")); // exact names

    struct Case {
        const char* sql;
        StoreError::Clash clash;
        const char* table;
        const char* index;
    };
    // Each case collides with a row inserted above; for a primary-key clash the expected index
    // name is empty.
    const Case cases[] = {
        {"INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber) VALUES (1, 2027, 1, 1)",
         StoreError::Clash::PrimaryKey, "JV", ""},
        {"INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber) VALUES (3, 2026, 3, 1001)",
         StoreError::Clash::UniqueIndex, "JV", "PeriodJVNumber"},
        {"INSERT INTO APInv (APInvoiceID, VendorID, InvoiceNo) VALUES (3, 7, 'A-1')",
         StoreError::Clash::UniqueIndex, "APInv", "VendorIDInvoiceNo"},
        {"INSERT INTO CContact (CustomerID, ContactID) VALUES (5, 1)",
         StoreError::Clash::PrimaryKey, "CContact", ""},
        {"INSERT INTO Users (UserName) VALUES ('anna')", StoreError::Clash::PrimaryKey, "Users",
         ""},
        {"INSERT INTO JVDet (JVID, Seq) VALUES (1, 1), (1, 1)", StoreError::Clash::PrimaryKey,
         "JVDet", ""},
    };
    for (const Case& c : cases) {
        const StoreError e = errorOf([&] { run(db, QString::fromLatin1(c.sql)); });
        EXPECT_EQ(e.code(), 9729) << c.sql;
        EXPECT_EQ(e.clash(), c.clash) << c.sql;
        EXPECT_EQ(e.table(), QString::fromLatin1(c.table)) << c.sql;
        EXPECT_EQ(e.indexName(), QString::fromLatin1(c.index)) << c.sql;
    }
    Query count = db.query(QStringLiteral("SELECT count(*) FROM JVDet"));
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.integer(0), 0) << "a refused statement writes none of its rows";
}

TEST(StoreError, AVoucherLineForAMissingAccountGives9733)
{
    testsupport::TestBooks books;
    Database& db = books.db();
    run(db, QStringLiteral("INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType) "
                           "VALUES (1, '1000', 'Bank', 1)"));
    run(db, QStringLiteral(
                "INSERT INTO JVDet (JVID, Seq, GLAccountID, GLAmount) VALUES (1, 1, 1, 10000)"));
    // Account 99 has no GLAccnt row, and the test expects code 9733.
    const StoreError missing = errorOf([&] {
        run(db, QStringLiteral("INSERT INTO JVDet (JVID, Seq, GLAccountID) VALUES (1, 2, 99)"));
    });
    EXPECT_EQ(missing.code(), 9733);
    // The account a line names cannot be taken away from under it either.
    errorOf([&] { run(db, QStringLiteral("DELETE FROM GLAccnt WHERE GLAccountID = 1")); });
    Query count = db.query(QStringLiteral("SELECT count(*) FROM GLAccnt"));
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.integer(0), 1);
}

TEST(StoreError, RefusedValuesNameTheirField)
{
    testsupport::TestBooks books;
    Database& db = books.db();
    struct Case {
        const char* sql;
        StoreError::Kind kind;
        const char* table;
        const char* field;
    };
    // TaxCode is refused at two characters, so its limit is one; the date 2026-02-30 does not
    // exist; Suspended takes only true or false; the year 40000 is out of range.
    const Case cases[] = {
        {"INSERT INTO Tax (TaxID, TaxCode) VALUES (1, 'AB')", StoreError::Kind::TextTooLong, "Tax",
         "TaxCode"},
        {"INSERT INTO APInv (APInvoiceID, VendorID, InvoiceNo, InvoiceDate) VALUES (1, 1, 'X', "
         "'2026-02-30')",
         StoreError::Kind::InvalidValue, "APInv", "InvoiceDate"},
        {"INSERT INTO GLAccnt (GLAccountID, GLAccount, Suspended) VALUES (1, '1', 2)",
         StoreError::Kind::InvalidValue, "GLAccnt", "Suspended"},
        {"INSERT INTO JV (JVID, GLYear) VALUES (1, 40000)", StoreError::Kind::InvalidValue, "JV",
         "GLYear"},
    };
    for (const Case& c : cases) {
        const StoreError e = errorOf([&] { run(db, QString::fromLatin1(c.sql)); });
        EXPECT_EQ(e.kind(), c.kind) << c.sql;
        EXPECT_EQ(e.table(), QString::fromLatin1(c.table)) << c.sql;
        EXPECT_EQ(e.field(), QString::fromLatin1(c.field)) << c.sql;
        EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.field))) << qPrintable(e.message());
    }
    // A text at its full length (counted in characters, not bytes) is taken whole.
    Query insert =
        db.query(QStringLiteral("INSERT INTO Tax (TaxID, TaxName, TaxCode) VALUES (1, ?, 'Ä')"));
    // Twenty copies of é take 40 bytes in UTF-8, and they are accepted because the length limit
    // counts 20 characters; in the same row the one-character TaxCode 'Ä' is accepted at two
    // bytes.
    insert.bindText(1, QString(20, QChar(0x00E9)));
    EXPECT_NO_THROW(insert.exec());
}

TEST(StoreError, ValuesKeepTheirStorageForm)
{
    testsupport::TestBooks books;
    Database& db = books.db();
    Query insert = db.query(QStringLiteral(
        "INSERT INTO APInv (APInvoiceID, VendorID, InvoiceNo, Description, InvoiceDate, "
        "InvoiceAmount, PaidAmount, Posted) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    insert.bindInteger(1, 1).bindInteger(2, 1).bindText(3, QStringLiteral("X-1"));
    // bindText with an empty QString stores NULL, and bindDate stores the date as text in the form
    // 2026-12-31.
    insert.bindText(4, QString()).bindDate(5, QDate(2026, 12, 31));
    // The money value is stored as the integer number of ten-thousandths, so -12345 reads back
    // unchanged as an integer.
    insert.bindMoney(6, core::Money::fromTenThousandths(-12345));
    // An empty optional binds NULL rather than zero.
    insert.bindMoney(7, std::optional<core::Money>());
    insert.bindBool(8, true);
    insert.exec();
    Query read = db.query(QStringLiteral(
        "SELECT Description IS NULL, InvoiceDate, typeof(InvoiceAmount), InvoiceAmount, "
        "PaidAmount IS NULL, Posted FROM APInv"));
    ASSERT_TRUE(read.next());
    EXPECT_TRUE(read.boolean(0)) << "an empty text is stored as NULL";
    EXPECT_EQ(read.text(1), QStringLiteral("2026-12-31"));
    EXPECT_EQ(read.text(2), QStringLiteral("integer"));
    EXPECT_EQ(read.integer(3), -12345);
    EXPECT_TRUE(read.boolean(4)) << "money never written stays NULL";
    EXPECT_TRUE(read.boolean(5));
}

// Books that may grow no more (a file-size limit, ulimit -f) fail a write as a full disk does: a
// store failure, told in the same words rather than as "disk I/O error".
TEST(StoreError, BooksThatMayGrowNoMoreFailAsOnAFullDisk)
{
    testsupport::TestBooks books;
    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails instead of the signal ending the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN); // as the programs do
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    // The soft limit is set to the file's current size, so any growth of the books fails.
    limit.rlim_cur = static_cast<rlim_t>(QFileInfo(books.databasePath()).size());
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::optional<StoreError> failure;
    try {
        Transaction transaction(books.db());
        Query insert = books.db().query(
            QStringLiteral("INSERT INTO Bank (BankID, BankName, CurrencyID) VALUES (?, ?, 1)"));
        // The inserts all run in one transaction, and their number is meant to make the file grow
        // before commit.
        for (int id = 1; id < 3000; ++id) {
            insert.bindInteger(1, id).bindText(2, QStringLiteral("Bank number %1").arg(id));
            insert.exec();
        }
        transaction.commit();
    } catch (const StoreError& error) {
        failure = error;
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(failure) << "books grown past the limit";
    EXPECT_EQ(failure->message().toStdString(), "database or disk is full");
    EXPECT_TRUE(failure->isStoreFailure());
    Query banks = books.db().query(QStringLiteral("SELECT count(*) FROM Bank"));
    ASSERT_TRUE(banks.next());
    // Zero banks means none of the inserted rows outlived the failed transaction.
    EXPECT_EQ(banks.integer(0), 0);
}
