/*
 * Checks that updateRow and deleteRow change vendor 10000 only while it still holds the values it
 * was read with. When another connection has changed or deleted the row, the StoreError codes
 * differ for the two cases. A failing insertRow inside a Transaction that is never committed
 * leaves no row behind. Each test starts from new books, writes the vendor with insertVendor, and
 * compares results through vendorName and codeOf.
 */
#include "Rows.h"
#include "Query.h"
#include "StoreError.h"
#include "TestBooks.h"
#include "Transaction.h"

#include <gtest/gtest.h>

#include <functional>

using namespace store;

namespace {

// VendorKey finds the row. AsRead is the caller's view of it, compared before any write, and holds
// City as read: null.
const FieldValues VendorKey{{QStringLiteral("VendorID"), 10000}};
const FieldValues AsRead{{QStringLiteral("VendorName"), QStringLiteral("Acme")},
                         {QStringLiteral("City"), QVariant()},
                         {QStringLiteral("DiscPC"), 2.5}};

void insertVendor(Database& db)
{
    insertRow(db, QStringLiteral("Vendor"),
              {{QStringLiteral("VendorID"), 10000},
               {QStringLiteral("VendorNo"), QStringLiteral("1001")},
               {QStringLiteral("VendorName"), QStringLiteral("Acme")},
               {QStringLiteral("DiscPC"), 2.5}});
}

QString vendorName(Database& db)
{
    Query read = db.query(QStringLiteral("SELECT VendorName FROM Vendor WHERE VendorID = 10000"));
    return read.next() ? read.text(0) : QStringLiteral("<gone>");
}

// Returns the StoreError's code, or 0 when the write went through. Exceptions of any other type
// propagate.
int codeOf(const std::function<void()>& write)
{
    try {
        write();
    } catch (const StoreError& e) {
        return e.code();
    }
    return 0;
}

} // namespace

TEST(Rows, UpdateOfTheRowAsReadSucceeds)
{
    testsupport::TestBooks books;
    insertVendor(books.db());
    updateRow(books.db(), QStringLiteral("Vendor"), VendorKey, AsRead,
              {{QStringLiteral("VendorName"), QStringLiteral("Acme Ltd")}});
    EXPECT_EQ(vendorName(books.db()), QStringLiteral("Acme Ltd"));
}

TEST(Rows, AYesNoFieldLeftEmptyMatchesNoAsRead)
{
    testsupport::TestBooks books;
    insertVendor(books.db()); // Suspended left empty, as a row written by another program
    FieldValues asRead = AsRead;
    // false read for Suspended must match the column stored as null, or this update would be
    // refused.
    asRead.push_back({QStringLiteral("Suspended"), false});
    updateRow(books.db(), QStringLiteral("Vendor"), VendorKey, asRead,
              {{QStringLiteral("VendorName"), QStringLiteral("Acme Ltd")}});
    EXPECT_EQ(vendorName(books.db()), QStringLiteral("Acme Ltd"));

    // Suspended by another user meanwhile: the row no longer matches.
    asRead[0].second = QStringLiteral("Acme Ltd");
    books.db().execute(QStringLiteral("UPDATE Vendor SET Suspended = 1"));
    EXPECT_EQ(codeOf([&] {
                  updateRow(books.db(), QStringLiteral("Vendor"), VendorKey, asRead,
                            {{QStringLiteral("VendorName"), QStringLiteral("Mine")}});
              }),
              8709);
}

TEST(Rows, ARowChangedOrDeletedByAnotherUserIsNeverOverwritten)
{
    testsupport::TestBooks books;
    insertVendor(books.db());
    auto other = books.openAnother();

    // Only City changes, a field AsRead holds as null, so the stored row no longer matches what
    // was read.
    other->query(QStringLiteral("UPDATE Vendor SET City = 'Leeds' WHERE VendorID = 10000")).exec();
    EXPECT_EQ(codeOf([&] {
                  updateRow(books.db(), QStringLiteral("Vendor"), VendorKey, AsRead,
                            {{QStringLiteral("VendorName"), QStringLiteral("Mine")}});
              }),
              8709);
    EXPECT_EQ(codeOf([&] { deleteRow(books.db(), QStringLiteral("Vendor"), VendorKey, AsRead); }),
              8709);
    // Both refusals left the row exactly as the other connection wrote it.
    EXPECT_EQ(vendorName(books.db()), QStringLiteral("Acme"));

    other->query(QStringLiteral("DELETE FROM Vendor WHERE VendorID = 10000")).exec();
    // Once the row is gone, update and delete both give 8708, a different code from the
    // changed-row case.
    EXPECT_EQ(codeOf([&] {
                  updateRow(books.db(), QStringLiteral("Vendor"), VendorKey, AsRead,
                            {{QStringLiteral("VendorName"), QStringLiteral("Mine")}});
              }),
              8708);
    EXPECT_EQ(codeOf([&] { deleteRow(books.db(), QStringLiteral("Vendor"), VendorKey, AsRead); }),
              8708);
    EXPECT_EQ(vendorName(books.db()), QStringLiteral("<gone>"));
}

TEST(Rows, AFailingRowUndoesTheWholeSave)
{
    testsupport::TestBooks books;
    Database& db = books.db();
    {
        Transaction transaction(db);
        insertRow(db, QStringLiteral("APInv"),
                  {{QStringLiteral("APInvoiceID"), 1},
                   {QStringLiteral("VendorID"), 1},
                   {QStringLiteral("InvoiceNo"), QStringLiteral("A")}});
        insertRow(db, QStringLiteral("APInvDet"),
                  {{QStringLiteral("APInvoiceID"), 1}, {QStringLiteral("Seq"), 1}});
        // The second detail line repeats key (APInvoiceID 1, Seq 1), so the store refuses it with
        // code 9729.
        EXPECT_EQ(codeOf([&] {
                      insertRow(db, QStringLiteral("APInvDet"),
                                {{QStringLiteral("APInvoiceID"), 1}, {QStringLiteral("Seq"), 1}});
                  }),
                  9729);
    } // not committed
    // The Transaction was destroyed without a commit, so the invoice and its first line are gone
    // as well.
    Query count = db.query(
        QStringLiteral("SELECT (SELECT count(*) FROM APInv) + (SELECT count(*) FROM APInvDet)"));
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.integer(0), 0);
}
