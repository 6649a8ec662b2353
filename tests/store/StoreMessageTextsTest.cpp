// The store's words, each with the write that provokes it: what a user reads when the books
// refuse a value, a duplicate, a missing master row or a row another user changed.

#include "Database.h"
#include "Query.h"
#include "Rows.h"
#include "StoreError.h"
#include "TestBooks.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace store;

namespace {

// Returns the text of the thrown StoreError, or "<accepted>" when the write goes through, so an
// accepted write shows up as a mismatch in the EXPECT.
QString messageOf(const std::function<void()>& write)
{
    try {
        write();
    } catch (const StoreError& e) {
        return e.message();
    }
    return QStringLiteral("<accepted>");
}

void run(Database& db, const char* sql)
{
    db.query(QString::fromUtf8(sql)).exec();
}

TEST(StoreMessageTexts, RefusedWritesSayWhy)
{
    testsupport::TestBooks books;
    Database& db = books.db();
    // Account 1, voucher 1001 in period 3 and its line are set up so that each case below collides
    // with them or refers to them.
    run(db, "INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType) "
            "VALUES (1, '1000', 'Bank', 1)");
    run(db, "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber) VALUES (1, 2026, 3, 1001)");
    run(db, "INSERT INTO JVDet (JVID, Seq, GLAccountID, GLAmount) VALUES (1, 1, 1, 10000)");
    const struct {
        const char* sql;
        const char* text;
    } cases[] = {
        {"INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber) VALUES (1, 2027, 1, 1)",
         "Key violation."},
        {"INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber) VALUES (2, 2026, 3, 1001)",
         "Key violation."},
        {"INSERT INTO JVDet (JVID, Seq, GLAccountID) VALUES (1, 2, 99)",
         "Master record missing, or still referred to."},
        {"DELETE FROM GLAccnt WHERE GLAccountID = 1",
         "Master record missing, or still referred to."},
        {"INSERT INTO Tax (TaxID, TaxCode) VALUES (1, 'AB')",
         "The text for Tax.TaxCode is longer than 1 characters."},
        {"INSERT INTO APInv (APInvoiceID, VendorID, InvoiceNo, InvoiceDate) "
         "VALUES (1, 1, 'X', '2026-02-30')",
         "The value for APInv.InvoiceDate must be a date."},
        {"INSERT INTO GLAccnt (GLAccountID, GLAccount, Suspended) VALUES (2, '2', 2)",
         "The value for GLAccnt.Suspended must be true or false."},
        {"INSERT INTO JV (JVID, GLYear) VALUES (3, 40000)",
         "The value for JV.GLYear must be a number in its range."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(messageOf([&] { run(db, c.sql); }), QString::fromUtf8(c.text));
    }
}

TEST(StoreMessageTexts, ARowAnotherUserChangedOrDeletedIsNamedSo)
{
    testsupport::TestBooks books;
    // key picks the row, and asRead holds the name the save believes is stored.
    const FieldValues key{{QStringLiteral("VendorID"), 10000}};
    const FieldValues asRead{{QStringLiteral("VendorName"), QStringLiteral("Acme")}};
    insertRow(books.db(), QStringLiteral("Vendor"),
              {{QStringLiteral("VendorID"), 10000},
               {QStringLiteral("VendorNo"), QStringLiteral("1001")},
               {QStringLiteral("VendorName"), QStringLiteral("Acme")}});
    const auto save = [&] {
        updateRow(books.db(), QStringLiteral("Vendor"), key, asRead,
                  {{QStringLiteral("VendorName"), QStringLiteral("Mine")}});
    };
    auto other = books.openAnother();
    // The second connection changes the name to Theirs, so it no longer matches asRead and the
    // save is refused.
    run(*other, "UPDATE Vendor SET VendorName = 'Theirs' WHERE VendorID = 10000");
    EXPECT_EQ(messageOf(save), QStringLiteral("Record changed by another user."));
    // Once the row is gone, the same save reports the deletion instead.
    run(*other, "DELETE FROM Vendor WHERE VendorID = 10000");
    EXPECT_EQ(messageOf(save), QStringLiteral("Record deleted by another user."));
}

TEST(StoreMessageTexts, MissingBooksAreNamedWithTheirPath)
{
    QTemporaryDir dir;
    // The file is never created, so open fails and its message names the full path.
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Tamsel.sqlite"));
    EXPECT_EQ(messageOf([&] { Database::open(path); }),
              u"The database '" + path + u"' does not exist.");
}

} // namespace
