/*
 * Exercises the receivables invoice posting run against in-memory books, checking the journal
 * voucher each invoice produces, the customer balance it moves and the messages it returns. Each
 * test builds fresh Books, adds invoices through addInvoice, runs post and reads the result back
 * through voucherOf. Voucher lines are listed as sequence, GL account and signed amount, with
 * debits positive and credits negative. Most tests end by checking that the balance and voucher
 * consistency checks find nothing.
 */
#include "ARInvoicePosting.h"
#include "ARPostingBooks.h"
#include "CustomerBalanceCheck.h"
#include "JVPosting.h"

#include <gtest/gtest.h>

using artest::ARPostingBooks;
using artest::money;
using gl::JVLine;
using gl::PostingResult;

namespace {

// The fixed run date; every voucher written in these tests is expected to carry it as its
// transaction date.
const QDate RunDate(2026, 7, 9);
using Tax = artest::PostingTax;

// Each tax is the tax ID, the code that invoice lines carry and the percent rate.
const Tax GST{1, QStringLiteral("G"), 5};
const Tax HST{3, QStringLiteral("H"), 7};

// Passes false for the open-window flag; the refusal test shows that passing true makes the run
// refuse without writing anything.
PostingResult post(ARPostingBooks& books)
{
    gltest::ScriptedBusy busy;
    return ar::postARInvoices(books.db(), busy, nullptr, false, RunDate);
}

// Finds the voucher written for one invoice through JV.ARInvoiceID, reading only the first match;
// std::nullopt means none was written.
std::optional<gl::JournalVoucher> voucherOf(ARPostingBooks& books, qint64 arInvoiceID)
{
    store::Query read =
        books.db().query(QStringLiteral("SELECT JVID FROM JV WHERE ARInvoiceID = ?"));
    read.bindInteger(1, arInvoiceID);
    if (!read.next())
        return std::nullopt;
    return gl::readJournalVoucher(books.db(), read.integer(0));
}

// Customers 10000 "1001" in dollars (rate 0) and 10001 "1002" in euros (rate 1.5).
struct Books : ARPostingBooks {
    Books()
    {
        addCustomer(10000, QStringLiteral("1001"), 1);
        addCustomer(10001, QStringLiteral("1002"), 2);
    }
};

} // namespace

// Traced: widgets 3 × 10.00 credit sales account 3 with 30.00. Their cost, 3 × 4.00 = 12.00,
// debits account 11 and credits account 12 straight after. The service's 5.00 credits account 8,
// GST of 5% on 35.00 credits 1.75 to account 9, and the receivable debits 36.75 to account 1.
TEST(ARInvoicePosting, AStockedItemBringsItsCostPairRightAfterItsSalesLine)
{
    Books books;
    // 3 widgets at 10.00 (cost 4.00 weighted) and a service call at 5.00, both under GST 5%:
    // 35.00 + 1.75.
    books.addInvoice(1, 10000, QStringLiteral("10001"), 3675,
                     {{3, 1, 1000, QStringLiteral("G")}, {1, 2, 500, QStringLiteral("G")}}, GST, {},
                     {{QStringLiteral("G"), 3500}});

    const PostingResult result = post(books);

    ASSERT_EQ(result.outcome, PostingResult::Outcome::Done);
    EXPECT_EQ(result.posted, 1);
    EXPECT_TRUE(result.message.isEmpty()) << result.message.toStdString();
    const auto voucher = voucherOf(books, 1);
    ASSERT_TRUE(voucher);
    EXPECT_EQ(voucher->header.source, QStringLiteral("AR"));
    EXPECT_EQ(voucher->header.transType, QStringLiteral("Inv"));
    EXPECT_EQ(voucher->header.transDate, RunDate);
    EXPECT_EQ(voucher->header.transDescription, QStringLiteral("AR Invoice 10001"));
    EXPECT_EQ(voucher->header.customerID, 10000);
    // The period is read from the voucher header rather than from the run date's calendar month,
    // so it follows whatever fiscal periods the books define.
    EXPECT_EQ(voucher->header.period(), (core::GLPeriod{2026, 3}));
    // Only the voucher is written here; it is left unposted while the invoice itself is flagged as
    // posted.
    EXPECT_FALSE(voucher->header.posted);
    EXPECT_EQ(voucher->lines, (std::vector<JVLine>{{1, 3, money(-3000)},
                                                   {2, 11, money(1200)},
                                                   {3, 12, money(-1200)},
                                                   {4, 8, money(-500)},
                                                   {5, 9, money(-175)},
                                                   {6, 1, money(3675)}}));
    // jvAmount is the total of the debit lines: the 12.00 cost line plus the 36.75 receivable.
    EXPECT_EQ(voucher->header.jvAmount, money(1200 + 3675));
    EXPECT_EQ(books.customerBalanceCents(10000), 3675);
    // count returns the first column of the first row, so here it reads the Posted flag rather
    // than a row count.
    EXPECT_EQ(books.count(QStringLiteral("SELECT Posted FROM ARInv WHERE ARInvoiceID = 1")), 1);
    EXPECT_TRUE(ar::checkCustomerBalances(books.db()).isEmpty());
    EXPECT_TRUE(ar::postedARInvoicesWithoutVoucher(books.db()).isEmpty());
}

// In the 1.5 case, sales of 100.00 and HST of 7.00 are converted to 150.00 and 10.50. The
// receivable stays at 107.00, and account 7 takes the 53.50 difference (150.00 + 10.50 − 107.00)
// as a debit. That makes jvAmount 107.00 + 53.50 = 160.50.
TEST(ARInvoicePosting, SalesAndTaxesAreConvertedAndTheReceivableIsNot)
{
    struct Case {
        const char* what;
        qint64 customerID;
        std::vector<JVLine> lines;
        qint64 jvAmount;
        std::optional<double> exchangeRate;
    };
    // The expected rate is the one stored on ARInv: 0 for the home-currency customer and 1.5 for
    // the euro customer. coalesce maps a NULL to -1, so a missing rate fails the comparison.
    const Case cases[] = {
        {"home currency",
         10000,
         {{1, 8, money(-10000)}, {2, 13, money(-700)}, {3, 1, money(10700)}},
         10700,
         0.0},
        {"rate 1.5: the exchange line balances the voucher",
         10001,
         {{1, 8, money(-15000)}, {2, 13, money(-1050)}, {3, 1, money(10700)}, {4, 7, money(5350)}},
         16050,
         1.5},
    };
    for (const Case& c : cases) {
        // Labels any failure inside the loop with the case it came from.
        SCOPED_TRACE(c.what);
        // Fresh books for each case, so the second case does not find the first case's invoice and
        // voucher already in place.
        Books books;
        // Only a second tax, HST at 7%, on a line of 100.00 coded H; the service item has no cost
        // accounts, so no cost pair.
        books.addInvoice(1, c.customerID, QStringLiteral("10001"), 10700,
                         {{1, 2, 10000, QStringLiteral("H")}}, {}, HST,
                         {{QStringLiteral("H"), 10000}});

        const PostingResult result = post(books);

        ASSERT_EQ(result.posted, 1) << result.message.toStdString();
        const auto voucher = voucherOf(books, 1);
        ASSERT_TRUE(voucher);
        EXPECT_EQ(voucher->lines, c.lines);
        EXPECT_EQ(voucher->header.jvAmount, money(c.jvAmount));
        // The customer balance is the unconverted invoice amount in both cases.
        EXPECT_EQ(books.customerBalanceCents(c.customerID), 10700);
        store::Query rate = books.db().query(
            QStringLiteral("SELECT coalesce(ExchangeRate, -1) FROM ARInv WHERE ARInvoiceID = 1"));
        ASSERT_TRUE(rate.next());
        EXPECT_DOUBLE_EQ(rate.real(0), *c.exchangeRate);
        EXPECT_TRUE(ar::checkCustomerBalances(books.db()).isEmpty());
    }
}

// A line with item 0 and task 7 sells time: 2 × 75.00 credits account 8 and 5% GST adds 7.50. The
// credit note has quantity −1, so each sign flips. Sales account 3 is debited 50.00, the 4.00 cost
// pair runs in reverse and the receivable is credited 50.00.
TEST(ARInvoicePosting, ATimeLineSellsOnItsTaskTypesAccountAndACreditNoteTurnsEverySign)
{
    Books books;
    // 2 hours at 75.00 on task 7 (task type sales account 8), GST: 150.00 + 7.50.
    books.addInvoice(1, 10000, QStringLiteral("10001"), 15750,
                     {{2, 0, 7500, QStringLiteral("G"), 7}}, GST, {},
                     {{QStringLiteral("G"), 15000}});
    // A credit note of one widget returned at 50.00, no tax, stocked at 4.00.
    books.addInvoice(2, 10000, QStringLiteral("10002"), -5000, {{-1, 1, 5000, QString()}});

    const PostingResult result = post(books);

    ASSERT_EQ(result.posted, 2) << result.message.toStdString();
    const auto time = voucherOf(books, 1);
    ASSERT_TRUE(time);
    EXPECT_EQ(time->lines, (std::vector<JVLine>{
                               {1, 8, money(-15000)}, {2, 9, money(-750)}, {3, 1, money(15750)}}));
    const auto credit = voucherOf(books, 2);
    ASSERT_TRUE(credit);
    EXPECT_EQ(
        credit->lines,
        (std::vector<JVLine>{
            {1, 3, money(5000)}, {2, 11, money(-400)}, {3, 12, money(400)}, {4, 1, money(-5000)}}));
    // The total of its debits: the sales line and the inventory coming back.
    EXPECT_EQ(credit->header.jvAmount, money(5400));
    // The credit note lowers the balance: 157.50 − 50.00 = 107.50.
    EXPECT_EQ(books.customerBalanceCents(10000), 15750 - 5000);
    EXPECT_TRUE(ar::checkCustomerBalances(books.db()).isEmpty());
}

// Item type 1 is switched to costing method 2, so widgets are costed at their standard cost; two
// of them give a 10.00 pair, or 5.00 each. The FREE item's standard cost is 0. Its sales line of
// 0.00 is still written, but no cost pair follows it.
TEST(ARInvoicePosting, StandardCostingAndAZeroCostWriteNoPairOrTheStandardOne)
{
    Books books;
    books.db().execute(QStringLiteral("UPDATE ItemType SET CostingMethod = 2 WHERE ItemTypeID = 1;"
                                      "INSERT INTO Item (ItemID, ItemNo, ItemDescription, "
                                      "ItemTypeID, SalesGLAccountID, COGSGLAccountID, "
                                      "InventoryGLAccountID, StandardCost, Suspended) VALUES "
                                      "(3, 'FREE', 'Free sample', 1, 3, 11, 12, 0, 0)"));
    books.addInvoice(1, 10000, QStringLiteral("10001"), 2000,
                     {{2, 1, 1000, QString()}, {5, 3, 0, QString()}});

    ASSERT_EQ(post(books).posted, 1);

    const auto voucher = voucherOf(books, 1);
    ASSERT_TRUE(voucher);
    EXPECT_EQ(voucher->lines, (std::vector<JVLine>{{1, 3, money(-2000)},
                                                   {2, 11, money(1000)},
                                                   {3, 12, money(-1000)},
                                                   {4, 3, money(0)},
                                                   {5, 1, money(2000)}}));
}

// Invoice 1 posts the widget's 4.00 pair as usual. NOAVG, NOSTD, NOAVG again and NOACC add sales
// lines only. The notice names NOAVG once even though it appears on two lines, and it leaves out
// NOACC because that item has no cost accounts. Invoice 2 sells only a widget and NOACC, so it is
// absent from the notice. Invoice 4 is stored at 99.99 against 10.00 of lines, so it is skipped
// and appears only in message.
TEST(ARInvoicePosting, InvoicesSellingStockWithNoCostArePostedAndNamedInTheNotice)
{
    Books books;
    // 3 "NOAVG" is costed at the average but has only a standard cost; 4 "NOSTD" is costed at
    // standard but has only an average; 5 "NOACC" has no cost accounts, so no cost is looked for.
    books.db().execute(QStringLiteral(
        "INSERT INTO ItemType (ItemTypeID, TypeName, Inventory, CostingMethod) "
        "VALUES (3, 'Standard stock', 1, 2);"
        "INSERT INTO Item (ItemID, ItemNo, ItemDescription, ItemTypeID, SalesGLAccountID, "
        "COGSGLAccountID, InventoryGLAccountID, WgtAvgCost, StandardCost, Suspended) VALUES "
        "(3, 'NOAVG', 'No average', 1, 3, 11, 12, NULL, 50000, 0), "
        "(4, 'NOSTD', 'No standard', 3, 3, 11, 12, 40000, NULL, 0), "
        "(5, 'NOACC', 'No accounts', 1, 3, NULL, NULL, NULL, NULL, 0)"));
    books.addInvoice(1, 10000, QStringLiteral("10001"), 5000,
                     {{1, 1, 1000, QString()},
                      {1, 3, 1000, QString()},
                      {1, 4, 1000, QString()},
                      {2, 3, 500, QString()},
                      {1, 5, 1000, QString()}});
    books.addInvoice(2, 10000, QStringLiteral("10002"), 2000,
                     {{1, 1, 1000, QString()}, {1, 5, 1000, QString()}});
    books.addInvoice(3, 10001, QStringLiteral("10003"), 1500,
                     {{1, 3, 1000, QString()}, {1, 2, 500, QString()}});
    // Skipped, so not posted without its cost either.
    books.addInvoice(4, 10000, QStringLiteral("10004"), 9999, {{1, 3, 1000, QString()}});

    const PostingResult result = post(books);

    EXPECT_EQ(result.outcome, PostingResult::Outcome::Done);
    EXPECT_EQ(result.posted, 3);
    // Each skipped invoice is listed as its number and customer number with the reason, separated
    // by "\r".
    EXPECT_EQ(
        result.message,
        QStringLiteral("Invoice(s) not posted:"
                       "\r10004 (1001): the lines and taxes do not total the invoice amount"));
    EXPECT_EQ(result.notice,
              QStringLiteral("Invoice(s) posted with no cost of goods sold for these inventory "
                             "items: they have no unit cost for their item type's costing method."
                             "\r10001 (1001): NOAVG, NOSTD"
                             "\r10003 (1002): NOAVG"));
    // The widget's cost is posted all the same.
    const auto voucher = voucherOf(books, 1);
    ASSERT_TRUE(voucher);
    EXPECT_EQ(voucher->lines, (std::vector<JVLine>{{1, 3, money(-1000)},
                                                   {2, 11, money(400)},
                                                   {3, 12, money(-400)},
                                                   {4, 3, money(-1000)},
                                                   {5, 3, money(-1000)},
                                                   {6, 3, money(-1000)},
                                                   {7, 3, money(-1000)},
                                                   {8, 1, money(5000)}}));
}

// An unprinted invoice is neither counted nor posted, and nothing is written for it. Once it is
// printed it posts one time, and a second run finds nothing to post. The single JV row confirms
// that the voucher was not written twice.
TEST(ARInvoicePosting, OnlyPrintedInvoicesArePostedAndAgainNever)
{
    Books books;
    books.addInvoice(1, 10000, QStringLiteral("10001"), 1000, {{1, 2, 1000, QString()}}, {}, {}, {},
                     /*printed=*/false);
    EXPECT_EQ(ar::countARInvoicesToPost(books.db()), 0);

    PostingResult result = post(books);
    EXPECT_EQ(result.outcome, PostingResult::Outcome::NothingToPost);
    EXPECT_FALSE(voucherOf(books, 1));
    // No balance at all is recorded for the customer, not merely a zero one.
    EXPECT_FALSE(books.customerBalanceCents(10000));

    books.db().execute(QStringLiteral("UPDATE ARInv SET Printed = 1"));
    EXPECT_EQ(ar::countARInvoicesToPost(books.db()), 1);
    result = post(books);
    EXPECT_EQ(result.posted, 1);
    EXPECT_EQ(post(books).outcome, PostingResult::Outcome::NothingToPost);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV")), 1);
    EXPECT_EQ(books.customerBalanceCents(10000), 1000);
}

// Invoice 1 alone posts. Invoice 2's lines and tax give 10.50 against 10.60 stored. Invoice 3
// sells GONE, whose COGS account 99 does not exist. Invoice 4 bills task 55, which does not exist.
// Invoice 5 has no lines. The reasons are listed in invoice order.
TEST(ARInvoicePosting, AnInvoiceThatCannotBePostedIsSkippedWholeAndNamed)
{
    Books books;
    books.db().execute(QStringLiteral("INSERT INTO Item (ItemID, ItemNo, ItemDescription, "
                                      "ItemTypeID, SalesGLAccountID, COGSGLAccountID, "
                                      "InventoryGLAccountID, WgtAvgCost, Suspended) VALUES "
                                      "(3, 'GONE', 'Lost cost account', 1, 3, 99, 12, 10000, 0)"));
    books.addInvoice(1, 10000, QStringLiteral("10001"), 1000, {{1, 2, 1000, QString()}});
    // Lines 10.00 and 5% GST 0.50, but 10.60 stored.
    books.addInvoice(2, 10000, QStringLiteral("10002"), 1060, {{1, 2, 1000, QStringLiteral("G")}},
                     GST, {}, {{QStringLiteral("G"), 1000}});
    books.addInvoice(3, 10001, QStringLiteral("10003"), 1000, {{1, 3, 1000, QString()}});
    books.addInvoice(4, 10000, QStringLiteral("10004"), 1000, {{1, 0, 1000, QString(), 55}});
    books.addInvoice(5, 10000, QStringLiteral("10005"), 0, {});

    const PostingResult result = post(books);

    EXPECT_EQ(result.outcome, PostingResult::Outcome::Done);
    EXPECT_EQ(result.posted, 1);
    EXPECT_EQ(result.message,
              QStringLiteral("Invoice(s) not posted:"
                             "\r10002 (1001): the lines and taxes do not total the invoice amount"
                             "\r10003 (1002): a GL account no longer exists"
                             "\r10004 (1001): a task on the invoice no longer exists"
                             "\r10005 (1001): Items have not been entered"));
    // A skipped invoice leaves no partial voucher behind, and the posted flags stay unchanged.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV")), 1);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM ARInv WHERE Posted = 1")), 1);
    EXPECT_EQ(books.customerBalanceCents(10000), 1000);
    // Invoice 3 was customer 10001's only invoice, so skipping it leaves that customer with no
    // balance.
    EXPECT_FALSE(books.customerBalanceCents(10001));
    EXPECT_TRUE(ar::checkCustomerBalances(books.db()).isEmpty());
}

TEST(ARInvoicePosting, RefusedWhileAnInvoiceWindowIsOpen)
{
    Books books;
    books.addInvoice(1, 10000, QStringLiteral("10001"), 1000, {{1, 2, 1000, QString()}});
    gltest::ScriptedBusy busy;

    // true for the open-window flag: the run is refused before any invoice is read.
    const PostingResult result = ar::postARInvoices(books.db(), busy, nullptr, true, RunDate);

    EXPECT_EQ(result.outcome, PostingResult::Outcome::Refused);
    EXPECT_EQ(
        result.message,
        QStringLiteral("A conflicting program is running...\rPlease close 'AR Invoice' form"));
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV")), 0);
}

TEST(CustomerBalanceCheck, ABalanceThatDiffersFromThePostedDocumentsIsNamed)
{
    Books books;
    books.addInvoice(1, 10000, QStringLiteral("10001"), 1000, {{1, 2, 1000, QString()}});
    ASSERT_EQ(post(books).posted, 1);
    // A posted payment of 4.00 with 1.00 discount applied to it.
    books.db().execute(QStringLiteral(
        "INSERT INTO ARPmt (PaymentID, ChequeNo, CustomerID, ChequeAmount, Posted) "
        "VALUES (1, '77', 10000, 40000, 1);"
        "INSERT INTO ARInvPmt (PaymentID, Seq, ARInvoiceID, PaymentAmount, DiscTakenAmount, "
        "WriteOffAmount) VALUES (1, 1, 1, 40000, 10000, 0);"
        "UPDATE CBalance SET Balance = 50000;"));
    EXPECT_TRUE(ar::checkCustomerBalances(books.db()).isEmpty());

    // Invoice 2 is inserted as already posted but gets no voucher, so the second check names it.
    books.db().execute(QStringLiteral("UPDATE CBalance SET Balance = 60000;"
                                      "UPDATE ARInv SET Posted = 1, Printed = 1;"
                                      "INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo, "
                                      "InvoiceAmount, Posted) VALUES (2, 10001, '10002', 0, 1)"));
    EXPECT_EQ(ar::checkCustomerBalances(books.db()),
              (QStringList{QStringLiteral("Customer 1001: balance 6.00, posted documents 5.00")}));
    EXPECT_EQ(ar::postedARInvoicesWithoutVoucher(books.db()),
              (QStringList{QStringLiteral(
                  "AR invoice 10002 (Customer 1002) is posted, but has no journal voucher.")}));
}
