/*
 * Tests ar::postARPayments on PaymentBooks fixtures. Each test seeds posted invoices and unposted
 * payments, runs the posting, and then compares four things with exact cent amounts: the
 * PostingResult, each invoice's state, the customer's balance, and the journal voucher read back
 * by its PaymentID. Most tests end with the three consistency checks, which must then find
 * nothing. Other tests cover a payment with two allocations, a payment with no allocations, a
 * payment whose posted mark was cleared, payments refused within one run, and a run refused while
 * the payment form is open. The last test corrupts a stored balance so that the balance check has
 * something to name.
 */
#include "ARPaymentPosting.h"
#include "CustomerBalanceCheck.h"
#include "DocumentVouchers.h"
#include "JVRecords.h"
#include "PaymentBooks.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using artest::PaymentBooks;
using gl::JVLine;
using gl::PostingResult;
using namespace Qt::StringLiterals;

namespace {

const QDate March8(2026, 3, 8);

// Posts with a fresh ScriptedBusy, a null pointer and false. When RefusesWhileAPaymentWindowIsOpen
// passes true in that fourth argument, the run is refused.
PostingResult post(PaymentBooks& books)
{
    gltest::ScriptedBusy busy;
    return ar::postARPayments(books.db(), busy, nullptr, false);
}

// Finds the payment's voucher through the PaymentID column of JV and reads it whole. It returns
// nullopt when no JV row names the payment, which the callers turn into an ASSERT failure.
std::optional<gl::JournalVoucher> voucherOf(PaymentBooks& books, qint64 paymentID)
{
    store::Query read = books.db().query(u"SELECT JVID FROM JV WHERE PaymentID = ?"_s);
    read.bindInteger(1, paymentID);
    if (!read.next())
        return std::nullopt;
    return gl::readJournalVoucher(books.db(), read.integer(0));
}

// In the expected lines, the receivables line of a payment is negative and the bank line positive.
// For a refund both signs flip.
JVLine jvLine(int seq, int account, qint64 cents)
{
    return JVLine{seq, account, artest::money(cents)};
}

// Each check returns one string per problem it finds, so an empty list means the books agree.
void expectBooksCheck(PaymentBooks& books)
{
    EXPECT_EQ(ar::checkCustomerBalances(books.db()), QStringList());
    EXPECT_EQ(ar::arInvoicesOwingPastZero(books.db()), QStringList());
    EXPECT_EQ(ar::postedPaymentsWithoutVoucher(books.db()), QStringList());
}

} // namespace

// Accounts: 1 bank, 11 receivables, 3 discounts, 12 write-offs, 7 exchange gain/loss.
TEST(ARPaymentPosting, AllocationsAndVouchersToTheCent)
{
    // As the cases use them, an allocation lists the invoice, payment, discount, write-off and
    // write-off account, and InvoiceState lists paid, discount, written off and owing.
    struct Case {
        const char* what;
        qint64 customerID;
        int bankID;
        qint64 invoiceCents;
        artest::Allocation allocation;
        PaymentBooks::InvoiceState after;
        qint64 balanceCents; // the customer's balance after the payment
        std::vector<JVLine> lines;
        qint64 jvAmountCents;
    };
    // In every case jvAmount is the total of the positive lines. In the euro discount case that is
    // 9800 + 300 = 10100, and the exchange line of -100 brings -10000 + 9800 + 300 to zero. Bank
    // 2's cases convert both the 200 discount and the 4000 write-off at 1.5.
    const Case cases[] = {
        {"discount taken",
         20000,
         1,
         10000,
         {1, 9800, 200},
         {9800, 200, 0, 0},
         0,
         {jvLine(1, 11, -10000), jvLine(2, 1, 9800), jvLine(3, 3, 200)},
         10000},
        {"write-off of the rest on allocation line 1",
         20000,
         1,
         10000,
         {1, 6000, 0, 4000, 12},
         {6000, 0, 4000, 0},
         0,
         {jvLine(1, 11, -10000), jvLine(2, 1, 6000), jvLine(4, 12, 4000)},
         10000},
        {"foreign currency: discount converted, exchange line after the last allocation",
         20001,
         2,
         10000,
         {1, 9800, 200},
         {9800, 200, 0, 0},
         0,
         {jvLine(1, 11, -10000), jvLine(2, 1, 9800), jvLine(3, 3, 300), jvLine(5, 7, -100)},
         10100},
        {"foreign currency: write-off converted",
         20001,
         2,
         10000,
         {1, 6000, 0, 4000, 12},
         {6000, 0, 4000, 0},
         0,
         {jvLine(1, 11, -10000), jvLine(2, 1, 6000), jvLine(4, 12, 6000), jvLine(5, 7, -2000)},
         12000},
        {"partial payment",
         20000,
         1,
         10000,
         {1, 3000},
         {3000, 0, 0, 7000},
         7000,
         {jvLine(1, 11, -3000), jvLine(2, 1, 3000)},
         3000},
        {"refund allocated to a credit note",
         20000,
         1,
         -5000,
         {1, -5000},
         {-5000, 0, 0, 0},
         0,
         {jvLine(1, 11, 5000), jvLine(2, 1, -5000)},
         5000},
    };
    // Each case builds its own books, so no case sees another's postings.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaymentBooks books;
        books.addPostedInvoice(1, c.customerID, u"1001"_s, c.invoiceCents);
        books.addPayment(7, u"CHQ7"_s, c.customerID, c.bankID, March8, {c.allocation});

        const PostingResult result = post(books);
        EXPECT_EQ(result.outcome, PostingResult::Outcome::Done);
        EXPECT_EQ(result.posted, 1);
        EXPECT_EQ(result.message, QString());
        EXPECT_EQ(books.invoiceState(1), c.after);
        EXPECT_EQ(books.customerBalanceCents(c.customerID), c.balanceCents);
        const std::optional<gl::JournalVoucher> voucher = voucherOf(books, 7);
        ASSERT_TRUE(voucher);
        EXPECT_EQ(voucher->lines, c.lines);
        EXPECT_EQ(voucher->header.jvAmount, artest::money(c.jvAmountCents));
        EXPECT_EQ(voucher->header.transDate, March8);
        // The description is built from the payment's cheque number, CHQ7.
        EXPECT_EQ(voucher->header.transDescription, u"AR Cheque CHQ7"_s);
        EXPECT_EQ(voucher->header.source, u"AR"_s);
        EXPECT_EQ(voucher->header.transType, u"Pmt"_s);
        EXPECT_EQ(voucher->header.customerID, c.customerID);
        // The voucher header is written with Posted false, even though the payment itself is now
        // posted.
        EXPECT_FALSE(voucher->header.posted);
        expectBooksCheck(books);
    }
}

// Two allocations: write-offs numbered after their own allocation, the exchange line after the
// last one, and the customer's balance lowered by everything applied.
TEST(ARPaymentPosting, WriteOffsAreNumberedAfterTheirAllocations)
{
    PaymentBooks books;
    books.addPostedInvoice(1, 20001, u"1001"_s, 10000);
    books.addPostedInvoice(2, 20001, u"1002"_s, 5000);
    // Bank 2 converts the 1000 write-off to 1500. The exchange line of -500 balances -15000 +
    // 14000 + 1500.
    books.addPayment(7, u"77"_s, 20001, 2, March8, {{1, 10000}, {2, 4000, 0, 1000, 12}});

    EXPECT_EQ(post(books).posted, 1);
    const std::optional<gl::JournalVoucher> voucher = voucherOf(books, 7);
    ASSERT_TRUE(voucher);
    EXPECT_EQ(voucher->lines, (std::vector<JVLine>{jvLine(1, 11, -15000), jvLine(2, 1, 14000),
                                                   jvLine(5, 12, 1500), jvLine(6, 7, -500)}));
    // Both invoices are settled, 100.00 + 40.00 paid and 10.00 written off, so the balance falls
    // to zero.
    EXPECT_EQ(books.customerBalanceCents(20001), 0);
    expectBooksCheck(books);
}

// A payment of nothing is posted, but writes no voucher header; the books still check.
TEST(ARPaymentPosting, PaymentOfNothingIsPostedWithoutAVoucher)
{
    PaymentBooks books;
    books.addPayment(7, u"0"_s, 20000, 1, March8, {});

    const PostingResult result = post(books);
    EXPECT_EQ(result.outcome, PostingResult::Outcome::Done);
    EXPECT_EQ(result.posted, 1);
    // The payment is marked posted although no JV row names it, and postedPaymentsWithoutVoucher
    // must not count it.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARPmt WHERE Posted = 1"_s), 1);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM JV WHERE PaymentID IS NOT NULL"_s), 0);
    expectBooksCheck(books);
}

// A payment restored to unposted (its mark cleared by a tool or by hand) keeps its voucher: posting
// it again would settle its invoice twice, so it is refused and named, and the check names it.
TEST(ARPaymentPosting, APaymentWhosePostedMarkWasClearedIsNotAppliedAgain)
{
    PaymentBooks books;
    books.addPostedInvoice(1, 20000, u"INV-1"_s, 10000);
    books.addPayment(7, u"552"_s, 20000, 1, March8, {{1, 6000}});
    ASSERT_EQ(post(books).posted, 1);
    const PaymentBooks::InvoiceState partlyPaid{6000, 0, 0, 4000};
    ASSERT_EQ(books.invoiceState(1), partlyPaid);
    // Clears only the mark, leaving the voucher and the settled invoice as they were.
    books.db().execute(u"UPDATE ARPmt SET Posted = 0 WHERE PaymentID = 7"_s);

    // The run counts as Done with nothing posted. The refusal is carried only in the message.
    const PostingResult again = post(books);

    EXPECT_EQ(again.outcome, PostingResult::Outcome::Done);
    EXPECT_EQ(again.posted, 0);
    EXPECT_EQ(again.message, u"Payment(s) not posted:"
                             "\r552 (C1): it already has its journal voucher, JV 1001 (3/2026)"_s);
    EXPECT_EQ(books.invoiceState(1), partlyPaid);
    EXPECT_EQ(books.customerBalanceCents(20000), 4000);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM JV WHERE PaymentID = 7"_s), 1);
    // The general check finds the same payment on its own, naming the voucher by number and
    // period.
    EXPECT_EQ(gl::unpostedDocumentsWithVoucher(books.db()),
              QStringList{u"AR payment 552 (Customer C1) is not posted, but has journal voucher "
                          "JV 1001 (3/2026)."_s});
}

// Refused payments are rolled back whole and named; the others are posted.
TEST(ARPaymentPosting, RefusedPaymentsAreLeftUnpostedAndNamed)
{
    PaymentBooks books;
    books.addPostedInvoice(1, 20000, u"1001"_s, 10000);
    books.addPostedInvoice(2, 20000, u"1002"_s, 10000);
    books.addPostedInvoice(3, 20000, u"1003"_s, 10000);
    // Payments are applied in ID order within one run, so A2 is refused only because A1 has
    // already taken 6000 of the 10000 on invoice 1.
    books.addPayment(1, u"A1"_s, 20000, 1, March8, {{1, 6000}});
    books.addPayment(2, u"A2"_s, 20000, 1, March8, {{1, 6000}}); // past zero after A1
    // Invoice 99 does not exist. A3's 1000 on invoice 2 is rolled back with the rest of A3, which
    // is why invoice 2 still owes 10000.
    books.addPayment(3, u"A3"_s, 20000, 1, March8, {{2, 1000}, {99, 1000}});
    // A cheque of 1500 against allocations of 1000 is refused.
    books.addPayment(4, u"A4"_s, 20000, 1, March8, {{3, 1000}}, 1500);
    books.addPayment(5, u"A5"_s, 20000, 1, March8, {{3, 2500}});

    const PostingResult result = post(books);
    EXPECT_EQ(result.outcome, PostingResult::Outcome::Done);
    EXPECT_EQ(result.posted, 2);
    // Refusals are joined with \r after a heading, one per payment, in the order the payments were
    // taken.
    EXPECT_EQ(result.message, u"Payment(s) not posted:"
                              u"\rA2 (C1): it would pay an invoice beyond what it owes"
                              u"\rA3 (C1): an invoice it pays no longer exists"
                              u"\rA4 (C1): its allocations do not total the cheque amount"_s);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARPmt WHERE Posted = 1"_s), 2);
    EXPECT_EQ(books.invoiceState(1), (PaymentBooks::InvoiceState{6000, 0, 0, 4000}));
    EXPECT_EQ(books.invoiceState(2), (PaymentBooks::InvoiceState{0, 0, 0, 10000}));
    EXPECT_EQ(books.invoiceState(3), (PaymentBooks::InvoiceState{2500, 0, 0, 7500}));
    EXPECT_EQ(books.count(u"SELECT count(*) FROM JV WHERE PaymentID IS NOT NULL"_s), 2);
    expectBooksCheck(books);
}

TEST(ARPaymentPosting, RefusesWhileAPaymentWindowIsOpen)
{
    PaymentBooks books;
    books.addPostedInvoice(1, 20000, u"1001"_s, 10000);
    books.addPayment(1, u"A1"_s, 20000, 1, March8, {{1, 6000}});
    gltest::ScriptedBusy busy;
    // With the fourth argument true, the run refuses before posting anything.
    const PostingResult result = ar::postARPayments(books.db(), busy, nullptr, true);
    EXPECT_EQ(result.outcome, PostingResult::Outcome::Refused);
    EXPECT_EQ(result.message,
              u"A conflicting program is running...\rPlease close 'AR Payment' form"_s);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARPmt WHERE Posted = 1"_s), 0);
}

// The check finds a balance that its documents do not explain.
TEST(CustomerBalanceCheck, NamesABalanceThatDiffersFromItsDocuments)
{
    PaymentBooks books;
    books.addPostedInvoice(1, 20000, u"1001"_s, 10000);
    books.addPayment(1, u"A1"_s, 20000, 1, March8, {{1, 6000}});
    post(books);
    // The balance is written raw, so 50000 reads as 5.00. The documents explain 40.00: the 100.00
    // invoice less the 60.00 payment.
    books.db().execute(u"UPDATE CBalance SET Balance = 50000 WHERE CustomerID = 20000"_s);
    EXPECT_EQ(ar::checkCustomerBalances(books.db()),
              QStringList{u"Customer C1: balance 5.00, posted documents 40.00"_s});
}
