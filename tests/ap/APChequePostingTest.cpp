/*
 * Tests posting of AP cheques. A posted cheque gets a journal voucher that debits AP control and
 * credits the bank, with discount and exchange lines when they apply. Posting also updates each
 * paid invoice's state and the vendor balance. Cheques that cannot be posted are skipped whole and
 * listed in the result message. The helpers post with a scripted busy handler and no progress,
 * find a cheque's voucher by ChequeID, and run three consistency checks, each of which must return
 * an empty list.
 */
#include "APChequePosting.h"
#include "ChequeBooks.h"
#include "DocumentVouchers.h"
#include "JVRecords.h"
#include "QtPrinters.h"
#include "VendorBalanceCheck.h"

#include <gtest/gtest.h>

using aptest::ChequeBooks;
using aptest::money;
using gl::JVLine;
using gl::PostingResult;
using namespace Qt::StringLiterals;

namespace {

// The invoices' discount date in these tests is March10, so March8 is before it, March10 is its
// last day and March11 is one day past it.
const QDate March8(2026, 3, 8);
const QDate March10(2026, 3, 10);
const QDate March11(2026, 3, 11);

// Passes false as the open-window flag, so the run is never refused.
// RefusedWhileAChequeWindowIsOpen passes true.
PostingResult post(ChequeBooks& books)
{
    gltest::ScriptedBusy busy;
    return ap::postAPCheques(books.db(), busy, nullptr, false);
}

// Returns nullopt when no voucher carries the cheque's ID. Tests assert that it is present before
// reading its lines.
std::optional<gl::JournalVoucher> voucherOf(ChequeBooks& books, qint64 chequeID)
{
    store::Query read = books.db().query(u"SELECT JVID FROM JV WHERE ChequeID = ?"_s);
    read.bindInteger(1, chequeID);
    if (!read.next())
        return std::nullopt;
    return gl::readJournalVoucher(books.db(), read.integer(0));
}

JVLine jvLine(int seq, int account, qint64 cents)
{
    return JVLine{seq, account, money(cents)};
}

void expectBooksCheck(ChequeBooks& books)
{
    EXPECT_EQ(ap::checkVendorBalances(books.db()), QStringList());
    EXPECT_EQ(ap::invoicesOwingPastZero(books.db()), QStringList());
    EXPECT_EQ(ap::postedChequesWithoutVoucher(books.db()), QStringList());
}

} // namespace

// Accounts: 1 bank, 2 AP control, 3 AP discounts, 7 exchange gain/loss.
TEST(APChequePosting, PaymentsDiscountsAndVouchersToTheCent)
{
    // Each row posts one cheque against one invoice in fresh books. Every other expectation must
    // hold too, so a case differs only in the fields listed.
    struct Case {
        const char* what;
        qint64 vendorID;
        int bankID;
        qint64 invoiceCents;
        qint64 discountCents;
        QDate chequeDate;
        qint64 paymentCents;
        // Compared against invoiceState, which the cases show as amount paid, whether the discount
        // was taken, and what is still owing; for example, {50000, false, 50000} is half paid.
        ChequeBooks::InvoiceState after;
        qint64 balanceCents; // the vendor's balance after the cheque
        std::vector<JVLine> lines;
        // The sum of the voucher's debit lines, e.g. 100000 + 1000 = 101000 in the
        // foreign-currency case.
        qint64 jvAmountCents;
    };
    const Case cases[] = {
        {"discount taken within its date",
         10000,
         1,
         100000,
         2000,
         March8,
         98000,
         {98000, true, 0},
         0,
         {jvLine(1, 2, 100000), jvLine(2, 1, -98000), jvLine(3, 3, -2000)},
         100000},
        {"discount on its last day",
         10000,
         1,
         100000,
         2000,
         March10,
         98000,
         {98000, true, 0},
         0,
         {jvLine(1, 2, 100000), jvLine(2, 1, -98000), jvLine(3, 3, -2000)},
         100000},
        {"foreign currency: discount converted, exchange line",
         10001,
         2,
         100000,
         2000,
         March8,
         98000,
         {98000, true, 0},
         0,
         {jvLine(1, 2, 100000), jvLine(2, 1, -98000), jvLine(3, 3, -3000), jvLine(4, 7, 1000)},
         101000},
        {"partial payment",
         10000,
         1,
         100000,
         2000,
         March8,
         50000,
         {50000, false, 50000},
         50000,
         {jvLine(1, 2, 50000), jvLine(2, 1, -50000)},
         50000},
        {"late payment in full",
         10000,
         1,
         100000,
         2000,
         March11,
         100000,
         {100000, false, 0},
         0,
         {jvLine(1, 2, 100000), jvLine(2, 1, -100000)},
         100000},
        {"late payment of the discounted amount leaves the discount owing",
         10000,
         1,
         100000,
         2000,
         March11,
         98000,
         {98000, false, 2000},
         2000,
         {jvLine(1, 2, 98000), jvLine(2, 1, -98000)},
         98000},
        {"no discount offered",
         10000,
         1,
         100000,
         0,
         March8,
         100000,
         {100000, false, 0},
         0,
         {jvLine(1, 2, 100000), jvLine(2, 1, -100000)},
         100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChequeBooks books;
        // A discount date is given only when a discount is offered; otherwise it is a null QDate.
        books.addPostedInvoice(1, c.vendorID, u"A-1"_s, c.invoiceCents, c.discountCents,
                               c.discountCents ? March10 : QDate());
        // Cheque 1 is numbered 1001 and applies the whole payment to invoice 1.
        books.addCheque(1, 1001, c.vendorID, c.bankID, c.chequeDate, {{1, c.paymentCents}});

        const PostingResult result = post(books);

        EXPECT_EQ(result.outcome, PostingResult::Outcome::Done);
        EXPECT_EQ(result.posted, 1);
        EXPECT_EQ(result.message, QString());
        EXPECT_EQ(books.invoiceState(1), c.after);
        EXPECT_EQ(books.balanceCents(c.vendorID), c.balanceCents);
        const auto voucher = voucherOf(books, 1);
        ASSERT_TRUE(voucher);
        EXPECT_EQ(voucher->lines, c.lines);
        EXPECT_EQ(voucher->header.jvAmount, money(c.jvAmountCents));
        EXPECT_EQ(voucher->header.transDescription, u"AP Cheque 1001"_s);
        EXPECT_EQ(voucher->header.source, u"AP"_s);
        EXPECT_EQ(voucher->header.transType, u"Chq"_s);
        EXPECT_EQ(voucher->header.transDate, c.chequeDate);
        EXPECT_EQ(voucher->header.vendorID, c.vendorID);
        EXPECT_EQ(books.count(u"SELECT count(*) FROM APCheq WHERE Posted = 1"_s), 1);
        expectBooksCheck(books);
    }
}

// A credit note's discount runs the other way. The cheque applies 30000 and -9800, so the bank
// pays 20200. Control is debited the net 20000 and the discount line is a 200 debit: 20000 + 200 =
// 20200.
TEST(APChequePosting, ACreditNoteTakesItsOwnDiscountOnTheCheque)
{
    ChequeBooks books;
    books.addPostedInvoice(1, 10000, u"A-1"_s, 30000);
    books.addPostedInvoice(2, 10000, u"CR-1"_s, -10000, -200, March10);
    books.addCheque(1, 1001, 10000, 1, March8, {{1, 30000}, {2, -9800}});

    ASSERT_EQ(post(books).posted, 1);

    EXPECT_EQ(books.invoiceState(1), (ChequeBooks::InvoiceState{30000, false, 0}));
    EXPECT_EQ(books.invoiceState(2), (ChequeBooks::InvoiceState{-9800, true, 0}));
    const auto voucher = voucherOf(books, 1);
    ASSERT_TRUE(voucher);
    EXPECT_EQ(voucher->lines,
              (std::vector<JVLine>{jvLine(1, 2, 20000), jvLine(2, 1, -20200), jvLine(3, 3, 200)}));
    EXPECT_EQ(voucher->header.jvAmount, money(20200));
    EXPECT_EQ(books.balanceCents(10000), 0);
    expectBooksCheck(books);
}

// The first cheque pays 50000 before the discount date and takes no discount. The second pays
// 48000 on the last discount day, and 50000 + 48000 + 2000 = 100000 completes the invoice, so only
// its voucher carries the discount line.
TEST(APChequePosting, TheChequeThatCompletesTheInvoiceTakesTheDiscount)
{
    ChequeBooks books;
    books.addPostedInvoice(1, 10000, u"A-1"_s, 100000, 2000, March10);
    books.addCheque(1, 1001, 10000, 1, March8, {{1, 50000}});
    books.addCheque(2, 1002, 10000, 1, March10, {{1, 48000}});

    ASSERT_EQ(post(books).posted, 2);

    EXPECT_EQ(books.invoiceState(1), (ChequeBooks::InvoiceState{98000, true, 0}));
    EXPECT_EQ(voucherOf(books, 1)->lines,
              (std::vector<JVLine>{jvLine(1, 2, 50000), jvLine(2, 1, -50000)}));
    EXPECT_EQ(
        voucherOf(books, 2)->lines,
        (std::vector<JVLine>{jvLine(1, 2, 50000), jvLine(2, 1, -48000), jvLine(3, 3, -2000)}));
    EXPECT_EQ(books.balanceCents(10000), 0);
    expectBooksCheck(books);
}

// The void cheque has no vendor, date or applications. It is marked posted but writes no voucher
// and changes no balance. The unnumbered cheque stays unposted with its invoice untouched, and the
// second run finds nothing to post.
TEST(APChequePosting, VoidChequesArePostedAloneAndUnnumberedOnesWait)
{
    ChequeBooks books;
    books.addPostedInvoice(1, 10000, u"A-1"_s, 100000);
    books.addCheque(1, 1001, 0, 1, QDate(), {}, /*isVoid=*/true);
    books.addCheque(2, std::nullopt, 10000, 1, March8, {{1, 100000}});

    const PostingResult result = post(books);

    EXPECT_EQ(result.outcome, PostingResult::Outcome::Done);
    EXPECT_EQ(result.posted, 1);
    EXPECT_EQ(books.count(u"SELECT Posted FROM APCheq WHERE ChequeID = 1"_s), 1);
    EXPECT_EQ(books.count(u"SELECT Posted FROM APCheq WHERE ChequeID = 2"_s), 0);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM JV"_s), 0);
    EXPECT_EQ(books.balanceCents(10000), 100000);
    EXPECT_EQ(books.invoiceState(1), (ChequeBooks::InvoiceState{0, false, 100000}));
    expectBooksCheck(books);

    const PostingResult again = post(books);
    EXPECT_EQ(again.outcome, PostingResult::Outcome::NothingToPost);
}

// Cheques are judged in order within one run: 1002 is refused because 1001 has already applied
// 60000 to A-1 in the same run. All cheques belong to the same vendor, so each skip entry shows
// the same parenthesised number.
TEST(APChequePosting, ChequesThatCannotBePostedAreSkippedWholeAndNamed)
{
    ChequeBooks books;
    books.addPostedInvoice(1, 10000, u"A-1"_s, 100000);
    books.addPostedInvoice(2, 10000, u"A-2"_s, 40000);
    books.addPostedInvoice(3, 10000, u"CR-3"_s, -5000);
    // 1001 pays 60,000 of A-1; 1002's further 60,000 would carry A-1 past zero. 1003 names an
    // invoice that is gone, 1004's applications do not total its amount, 1005 pays a credit note
    // past zero, 1006 is drawn on a bank that is gone. 1007 pays A-2 and is posted.
    books.addCheque(1, 1001, 10000, 1, March8, {{1, 60000}});
    books.addCheque(2, 1002, 10000, 1, March8, {{1, 60000}});
    books.addCheque(3, 1003, 10000, 1, March8, {{99, 100}});
    books.addCheque(4, 1004, 10000, 1, March8, {{2, 100}});
    // Raising the amount after the applications were written leaves 1004's single 100 application
    // short of its 20000 total.
    books.db().execute(u"UPDATE APCheq SET ChequeAmount = 20000 WHERE ChequeID = 4"_s);
    // CR-3 owes -5000, and applying -6000 would carry it past zero in the credit direction.
    books.addCheque(5, 1005, 10000, 1, March8, {{3, -6000}, {2, 7000}});
    books.addCheque(6, 1006, 10000, 9, March8, {{2, 100}});
    books.addCheque(7, 1007, 10000, 1, March8, {{2, 40000}});

    const PostingResult result = post(books);

    EXPECT_EQ(result.outcome, PostingResult::Outcome::Done);
    EXPECT_EQ(result.posted, 2);
    EXPECT_EQ(result.message, u"Cheque(s) not posted:"
                              "\r1002 (1001): it would pay an invoice beyond what it owes"
                              "\r1003 (1001): an invoice it pays no longer exists"
                              "\r1004 (1001): its payments do not total the cheque amount"
                              "\r1005 (1001): it would pay an invoice beyond what it owes"
                              "\r1006 (1001): its bank no longer exists"_s);
    // Only 1001's 60000 reached A-1, A-2 was paid by 1007 alone, and the credit note is untouched
    // because 1005 was skipped whole.
    EXPECT_EQ(books.invoiceState(1), (ChequeBooks::InvoiceState{60000, false, 40000}));
    EXPECT_EQ(books.invoiceState(2), (ChequeBooks::InvoiceState{40000, false, 0}));
    EXPECT_EQ(books.invoiceState(3), (ChequeBooks::InvoiceState{0, false, -5000}));
    EXPECT_EQ(books.count(u"SELECT count(*) FROM APCheq WHERE Posted = 1"_s), 2);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM JV"_s), 2);
    expectBooksCheck(books);
}

// A cheque restored to unposted (its mark cleared by a tool or by hand) keeps its voucher: posting
// it again would pay its invoice twice, so it is refused and named, and the check names it.
TEST(APChequePosting, AChequeWhosePostedMarkWasClearedIsNotPaidAgain)
{
    ChequeBooks books;
    books.addPostedInvoice(1, 10000, u"A-1"_s, 100000);
    books.addCheque(1, 1001, 10000, 1, March8, {{1, 60000}});
    ASSERT_EQ(post(books).posted, 1);
    const ChequeBooks::InvoiceState partlyPaid{60000, false, 40000};
    ASSERT_EQ(books.invoiceState(1), partlyPaid);
    // Clears the posted mark directly in SQL, leaving the voucher from the first run in place.
    books.db().execute(u"UPDATE APCheq SET Posted = 0 WHERE ChequeID = 1"_s);

    const PostingResult again = post(books);

    EXPECT_EQ(again.outcome, PostingResult::Outcome::Done);
    EXPECT_EQ(again.posted, 0);
    EXPECT_EQ(again.message,
              u"Cheque(s) not posted:"
              "\r1001 (1001): it already has its journal voucher, JV 1001 (3/2026)"_s);
    EXPECT_EQ(books.invoiceState(1), partlyPaid);
    EXPECT_EQ(books.balanceCents(10000), 40000);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM JV"_s), 1);
    EXPECT_EQ(gl::unpostedDocumentsWithVoucher(books.db()),
              QStringList{u"AP cheque 1001 (Vendor 1001) is not posted, but has journal voucher "
                          "JV 1001 (3/2026)."_s});
}

TEST(APChequePosting, RefusedWhileAChequeWindowIsOpen)
{
    ChequeBooks books;
    gltest::ScriptedBusy busy;
    // True as the open-window flag makes the run refuse before it posts anything.
    const PostingResult result = ap::postAPCheques(books.db(), busy, nullptr, true);
    EXPECT_EQ(result.outcome, PostingResult::Outcome::Refused);
    EXPECT_EQ(result.message,
              u"A conflicting program is running...\rPlease close 'AP Cheque' form"_s);
}

// Raw amounts are ten-thousandths, so Owing = -100 is shown as -0.01. An invoice gone below zero
// and a credit note gone above zero are both reported as paid past zero.
TEST(APChequePosting, TheCheckFindsAnInvoicePaidPastZero)
{
    ChequeBooks books;
    books.addPostedInvoice(1, 10000, u"A-1"_s, 10000);
    books.addPostedInvoice(2, 10000, u"CR-2"_s, -10000);
    books.db().execute(u"UPDATE APInv SET Owing = -100 WHERE APInvoiceID = 1;"
                       "UPDATE APInv SET Owing = 100 WHERE APInvoiceID = 2"_s);
    EXPECT_EQ(ap::invoicesOwingPastZero(books.db()),
              (QStringList{u"AP invoice A-1 (Vendor 1001) owes -0.01 on an amount of 100.00: paid "
                           "beyond what it owed."_s,
                           u"AP invoice CR-2 (Vendor 1001) owes 0.01 on an amount of -100.00: paid "
                           "beyond what it owed."_s}));
}
