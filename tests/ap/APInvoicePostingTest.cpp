/*
 * Tests posting of AP invoices into journal vouchers. Each invoice's lines are converted at its
 * currency's rate, the AP control line stays in the vendor's currency, and a gain/loss line
 * balances any difference. Posting also raises the vendor balance and marks the invoice posted.
 * Further tests cover voucher numbering, skipped invoices and their messages, a write failure
 * inside one invoice, a full disk during grouped commits, refusal while an invoice window is open,
 * busy-table prompts, and the vendor balance check.
 */
#include "APInvoicePosting.h"
#include "APBooks.h"
#include "APMessages.h"
#include "GLMessages.h"
#include "JVPosting.h"
#include "Transaction.h"
#include "VendorBalanceCheck.h"

#include <gtest/gtest.h>

using aptest::APBooks;
using aptest::line;
using aptest::money;
using gl::JVLine;
using gl::PostingResult;

namespace {

// The run date becomes each voucher's transaction date. The GL period comes from the invoice
// instead.
const QDate RunDate(2026, 4, 9);

// Records the steps announced and each advance, so a test can check that every invoice advanced
// the progress, including one that failed.
class CountingProgress : public gl::PostingProgress {
public:
    void start(int steps) override { total = steps; }
    void advance() override { ++done; }
    int total = 0;
    int done = 0;
};

// Passes false as the open-window flag, so the run is not refused.
PostingResult post(APBooks& books)
{
    gltest::ScriptedBusy busy;
    return ap::postAPInvoices(books.db(), busy, nullptr, false, RunDate);
}

std::optional<gl::JournalVoucher> voucherOf(APBooks& books, qint64 apInvoiceID)
{
    store::Query read =
        books.db().query(QStringLiteral("SELECT JVID FROM JV WHERE APInvoiceID = ?"));
    read.bindInteger(1, apInvoiceID);
    if (!read.next())
        return std::nullopt;
    return gl::readJournalVoucher(books.db(), read.integer(0));
}

} // namespace

TEST(APInvoicePosting, AHomeCurrencyInvoiceBecomesOneVoucherAndRaisesTheBalance)
{
    APBooks books;
    books.addVendor(10000, QStringLiteral("1001"), 1);
    books.addInvoice(1, 10000, QStringLiteral("A-17"), 10000, {line(1, 5, 6000), line(2, 6, 4000)});

    const PostingResult result = post(books);

    EXPECT_EQ(result.outcome, PostingResult::Outcome::Done);
    EXPECT_EQ(result.posted, 1);
    EXPECT_TRUE(result.message.isEmpty());
    const auto voucher = voucherOf(books, 1);
    ASSERT_TRUE(voucher);
    EXPECT_EQ(voucher->header.source, QStringLiteral("AP"));
    EXPECT_EQ(voucher->header.transType, QStringLiteral("Inv"));
    EXPECT_EQ(voucher->header.transDate, RunDate);
    EXPECT_EQ(voucher->header.transDescription, QStringLiteral("AP Invoice A-17"));
    EXPECT_EQ(voucher->header.vendorID, 10000);
    // The period comes from the invoice's GLYear and GLPeriod, 3 of 2026, even though the run date
    // falls in April.
    EXPECT_EQ(voucher->header.period(), (core::GLPeriod{2026, 3}));
    EXPECT_EQ(voucher->header.jvAmount, money(10000));
    // The voucher is written unposted; only the invoice is marked posted.
    EXPECT_FALSE(voucher->header.posted);
    EXPECT_EQ(
        voucher->lines,
        (std::vector<JVLine>{{1, 5, money(6000)}, {2, 6, money(4000)}, {3, 2, money(-10000)}}));
    EXPECT_EQ(books.balanceCents(10000), 10000);
    EXPECT_EQ(books.count(QStringLiteral("SELECT Posted FROM APInv WHERE APInvoiceID = 1")), 1);
    EXPECT_TRUE(ap::checkVendorBalances(books.db()).isEmpty());
}

TEST(APInvoicePosting, ACreditNoteInAConvertedCurrencyLowersTheBalanceWithEverySignTurned)
{
    APBooks books;
    books.addVendor(10000, QStringLiteral("1001"), 2); // Euro, rate 1.5
    books.addInvoice(1, 10000, QStringLiteral("CN-3"), -3333, {line(1, 5, -3333)});

    const PostingResult result = post(books);

    ASSERT_EQ(result.posted, 1) << result.message.toStdString();
    const auto voucher = voucherOf(books, 1);
    ASSERT_TRUE(voucher);
    // -33.33 x 1.5 = -49.995, to whole cents away from zero: -50.00; the control line stays in
    // euros and the gain/loss line balances the voucher.
    EXPECT_EQ(voucher->lines, (std::vector<JVLine>{
                                  {1, 5, money(-5000)}, {2, 2, money(3333)}, {3, 7, money(1667)}}));
    // The balance stays in euros.
    EXPECT_EQ(books.balanceCents(10000), -3333);
    EXPECT_TRUE(ap::checkVendorBalances(books.db()).isEmpty());
}

TEST(APInvoicePosting, ConvertedLinesKeepTheirSeqAndTheControlLineStaysInTheVendorsCurrency)
{
    struct Case {
        const char* what;
        int currencyID;
        std::vector<ap::APInvoiceLine> lines;
        qint64 amount;
        std::vector<JVLine> voucher;
        qint64 jvAmount;
    };
    const Case cases[] = {
        {"rate 1.5, lines with Seq gaps",
         2,
         {line(1, 5, 6000), line(2, 6, 3000), line(5, 6, 1000)},
         10000,
         {{1, 5, money(9000)},
          {2, 6, money(4500)},
          {5, 6, money(1500)},
          {6, 2, money(-10000)},
          {7, 7, money(-5000)}},
         15000},
        {"rate 0.5, each line rounded on its own",
         3,
         {line(1, 5, 5), line(2, 6, 5), line(3, 6, 5)},
         15,
         {{1, 5, money(3)},
          {2, 6, money(3)},
          {3, 6, money(3)},
          {4, 2, money(-15)},
          {5, 7, money(6)}},
         15},
        {"rate 0: unconverted, no gain/loss line",
         1,
         {line(1, 5, 6000), line(2, 6, 4000)},
         10000,
         {{1, 5, money(6000)}, {2, 6, money(4000)}, {3, 2, money(-10000)}},
         10000},
        {"a credit note",
         1,
         {line(1, 5, -5000)},
         -5000,
         {{1, 5, money(-5000)}, {2, 2, money(5000)}},
         5000},
        {"a credit note at rate 1.5",
         2,
         {line(1, 5, -5000)},
         -5000,
         {{1, 5, money(-7500)}, {2, 2, money(5000)}, {3, 7, money(2500)}},
         7500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        APBooks books;
        books.addVendor(10000, QStringLiteral("1001"), c.currencyID);
        books.addInvoice(1, 10000, QStringLiteral("X1"), c.amount, c.lines);

        const PostingResult result = post(books);

        EXPECT_EQ(result.posted, 1);
        const auto voucher = voucherOf(books, 1);
        ASSERT_TRUE(voucher);
        EXPECT_EQ(voucher->lines, c.voucher);
        EXPECT_EQ(voucher->header.jvAmount, money(c.jvAmount));
        EXPECT_EQ(books.balanceCents(10000), c.amount); // in the vendor's currency
        // Debits and credits cancel, so the voucher balances.
        EXPECT_EQ(gl::totalsOf(voucher->lines).debits + gl::totalsOf(voucher->lines).credits,
                  core::Money());
    }
}

TEST(APInvoicePosting, VouchersAreNumberedWithinTheirOwnPeriodAndBalancesAddUp)
{
    APBooks books;
    books.addVendor(10000, QStringLiteral("1001"), 1);
    books.addVendor(10001, QStringLiteral("1002"), 1);
    books.addInvoice(1, 10000, QStringLiteral("A"), 100, {line(1, 5, 100)}, 2026, 3);
    books.addInvoice(2, 10000, QStringLiteral("B"), 250, {line(1, 5, 250)}, 2026, 3);
    books.addInvoice(3, 10001, QStringLiteral("C"), 300, {line(1, 5, 300)}, 2026, 4);
    // Period 4 already holds a voucher numbered 1001 before the run.
    books.addVoucher(50, 2026, 4, 1001, {}); // 1001 of period 4 is taken already

    ASSERT_EQ(post(books).posted, 3);

    EXPECT_EQ(voucherOf(books, 1)->header.jvNumber, 1001);
    EXPECT_EQ(voucherOf(books, 2)->header.jvNumber, 1002);
    EXPECT_EQ(voucherOf(books, 3)->header.jvNumber, 1003);
    EXPECT_EQ(voucherOf(books, 3)->header.period(), (core::GLPeriod{2026, 4}));
    EXPECT_EQ(books.balanceCents(10000), 350);
    EXPECT_EQ(books.balanceCents(10001), 300);
    // Posted invoices are not picked up again.
    EXPECT_EQ(post(books).outcome, PostingResult::Outcome::NothingToPost);
}

TEST(APInvoicePosting, TheRateAndAccountsAreReadAtTheStartOfEachRun)
{
    APBooks books;
    books.addVendor(10000, QStringLiteral("1001"), 2);
    books.addInvoice(1, 10000, QStringLiteral("A"), 100, {line(1, 5, 100)});
    ASSERT_EQ(post(books).posted, 1);
    // The rate and gain/loss account change only after the first run, so voucher 1 keeps 1.00 x
    // 1.5 = 150.
    books.db().execute(QStringLiteral("UPDATE Currency SET ExchangeRate = 2, "
                                      "GainLossExchangeGLAccntID = 3 WHERE CurrencyID = 2"));
    books.addInvoice(2, 10000, QStringLiteral("B"), 100, {line(1, 5, 100)});

    ASSERT_EQ(post(books).posted, 1);

    EXPECT_EQ(voucherOf(books, 1)->lines.front().glAmount, money(150));
    EXPECT_EQ(voucherOf(books, 2)->lines.front().glAmount, money(200));
    // The second run uses rate 2 and account 3: 200 debit against 100 control leaves a -100
    // gain/loss line with Seq 3.
    EXPECT_EQ(voucherOf(books, 2)->lines.back(), (JVLine{3, 3, money(-100)}));
}

TEST(APInvoicePosting, InvoicesThatCannotBePostedAreSkippedNamedAndLeftUntouched)
{
    APBooks books;
    books.addVendor(10000, QStringLiteral("1001"), 2);
    books.addInvoice(1, 10000, QStringLiteral("OK-1"), 100, {line(1, 5, 100)});
    // 60 does not total the invoice's 100.
    books.addInvoice(2, 10000, QStringLiteral("SHORT"), 100, {line(1, 5, 60)});
    // Account 99 is not in the chart.
    books.addInvoice(3, 10000, QStringLiteral("GONE"), 100, {line(1, 99, 100)});
    books.addInvoice(4, 10000, QStringLiteral("EMPTY"), 100, {});
    books.addInvoice(5, 10000, QStringLiteral("OK-2"), 100, {line(1, 6, 100)});

    const PostingResult result = post(books);

    EXPECT_EQ(result.outcome, PostingResult::Outcome::Done);
    EXPECT_EQ(result.posted, 2);
    // Skipped invoices are listed in invoice order, each followed by its vendor number. Only OK-1
    // and OK-2 add to the balance, giving 200.
    EXPECT_EQ(result.message, ap::messages::InvoicesNotPosted + u"\rSHORT (1001): " +
                                  ap::messages::SkipLinesDoNotTotal + u"\rGONE (1001): " +
                                  ap::messages::SkipAccountMissing + u"\rEMPTY (1001): " +
                                  ap::messages::SkipNoLines);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM APInv WHERE Posted = 1")), 2);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV")), 2);
    EXPECT_EQ(books.balanceCents(10000), 200);
}

TEST(APInvoicePosting, AGainLossAccountThatIsGoneSkipsOnlyConvertedInvoices)
{
    APBooks books;
    // Every currency now names a gain/loss account that does not exist.
    books.db().execute(QStringLiteral("UPDATE Currency SET GainLossExchangeGLAccntID = 98"));
    books.addVendor(10000, QStringLiteral("1001"), 2);
    books.addVendor(10001, QStringLiteral("1002"), 1);
    books.addInvoice(1, 10000, QStringLiteral("EUR"), 100, {line(1, 5, 100)});
    // Dollar's rate of 0 leaves the invoice unconverted, with no gain/loss line, so the missing
    // account does not stop it.
    books.addInvoice(2, 10001, QStringLiteral("USD"), 100, {line(1, 5, 100)});

    const PostingResult result = post(books);

    EXPECT_EQ(result.posted, 1);
    ASSERT_EQ(result.skipped.size(), 1u);
    EXPECT_EQ(result.skipped.front().documentNo, QStringLiteral("EUR"));
}

TEST(APInvoicePosting, AnInvoiceWhoseWritesFailIsSkippedAndNamedAndLeftWhollyUnposted)
{
    APBooks books;
    books.addVendor(10000, QStringLiteral("1001"), 1);
    books.addInvoice(1, 10000, QStringLiteral("A"), 100, {line(1, 5, 100)});
    books.addInvoice(2, 10000, QStringLiteral("B"), 200, {line(1, 6, 200)});
    books.addInvoice(3, 10000, QStringLiteral("C"), 300, {line(1, 5, 300)});
    // The voucher line of invoice B fails after its flag, balance and header were written.
    books.db().execute(
        QStringLiteral("CREATE TRIGGER FailTravel BEFORE INSERT ON JVDet WHEN NEW.GLAccountID = 6 "
                       "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    gltest::ScriptedBusy busy;
    CountingProgress progress;

    // Passes a progress object so the test can see that B also advanced it.
    const PostingResult result = ap::postAPInvoices(books.db(), busy, &progress, false, RunDate);

    EXPECT_EQ(result.outcome, PostingResult::Outcome::Done);
    EXPECT_TRUE(result.locksObtained());
    EXPECT_EQ(result.message, QStringLiteral("Invoice(s) not posted:\rB (1001): the disk is full"));
    EXPECT_EQ(result.posted, 2);
    EXPECT_EQ(progress.total, 3);
    EXPECT_EQ(progress.done, 3);
    // COALESCE counts a NULL Posted mark as unposted.
    EXPECT_EQ(books.count(QStringLiteral("SELECT COALESCE(Posted, 0) FROM APInv WHERE "
                                         "APInvoiceID = 2")),
              0);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV")), 2);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV WHERE APInvoiceID = 2")), 0);
    EXPECT_EQ(books.balanceCents(10000), 400);
    // A and C used two voucher numbers; B's number was returned, so the counter stands at 1003.
    EXPECT_EQ(books.count(QStringLiteral("SELECT NextJVNumber FROM JVCtl")), 1003)
        << "the failed invoice's number was given back";

    books.db().execute(QStringLiteral("DROP TRIGGER FailTravel"));
    // Once the trigger is dropped, B posts in a later run and the checks still agree.
    EXPECT_EQ(post(books).posted, 1);
    EXPECT_TRUE(ap::checkVendorBalances(books.db()).isEmpty());
    EXPECT_TRUE(ap::postedInvoicesWithoutVoucher(books.db()).isEmpty());
}

TEST(APInvoicePosting, AFullDiskStopsTheRunKeepingTheCommittedGroupsAndCountingOnlyThem)
{
    APBooks books;
    books.addVendor(10000, QStringLiteral("1001"), 1);
    {
        // Inserting all 300 invoices in one transaction keeps setup fast.
        store::Transaction transaction(books.db());
        for (int i = 1; i <= 300; ++i)
            books.addInvoice(i, 10000, QStringLiteral("INV-%1").arg(i), 2 * i,
                             {line(1, 5, i), line(2, 6, i)});
        transaction.commit();
    }
    const qint64 pages = books.count(QStringLiteral("PRAGMA page_count"));
    // Lets the file grow by only 8 pages, so the run fills it partway through.
    books.db().execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 8));
    gltest::ScriptedBusy busy;

    const PostingResult result = ap::postAPInvoices(books.db(), busy, nullptr, false, RunDate,
                                                    store::GroupLimits{4, 1000000, [] {
                                                                           return 0;
                                                                       }});

    EXPECT_EQ(result.outcome, PostingResult::Outcome::Failed);
    EXPECT_EQ(result.message, QStringLiteral("database or disk is full"));
    EXPECT_GT(result.posted, 0);
    EXPECT_EQ(result.posted % 4, 0) << "whole groups only";
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM APInv WHERE Posted = 1")),
              result.posted);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV")), result.posted);
    EXPECT_TRUE(ap::checkVendorBalances(books.db()).isEmpty());
    EXPECT_TRUE(ap::postedInvoicesWithoutVoucher(books.db()).isEmpty());
    // No transaction is left open after the failure.
    EXPECT_FALSE(books.db().inTransaction());
}

TEST(APInvoicePosting, AnInvoiceOfAVendorThatIsGoneOrWithAmountsThatAreNotNumbersIsNamed)
{
    struct Case {
        const char* name;
        QString damage; // done to invoice 2 ("B" of vendor 1002, ID 10001)
        QString message;
    };
    const Case cases[] = {
        {"vendor gone", QStringLiteral("DELETE FROM Vendor WHERE VendorID = 10001"),
         QStringLiteral("Invoice(s) not posted:\rB (Vendor ID 10001): the vendor no longer "
                        "exists")},
        {"text in a line",
         QStringLiteral("PRAGMA ignore_check_constraints = ON; UPDATE APInvDet SET GLAmount = "
                        "'abc' WHERE APInvoiceID = 2; PRAGMA ignore_check_constraints = OFF"),
         QStringLiteral("Invoice(s) not posted:\rB (1002): its amounts are not numbers")},
        {"text in the invoice amount",
         QStringLiteral("PRAGMA ignore_check_constraints = ON; UPDATE APInv SET InvoiceAmount = "
                        "'abc' WHERE APInvoiceID = 2; PRAGMA ignore_check_constraints = OFF"),
         QStringLiteral("Invoice(s) not posted:\rB (1002): its amounts are not numbers")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        APBooks books;
        books.addVendor(10000, QStringLiteral("1001"), 1);
        books.addVendor(10001, QStringLiteral("1002"), 1);
        books.addInvoice(1, 10000, QStringLiteral("A"), 100, {line(1, 5, 100)});
        // B has zero amounts, so the damage alone decides its fate while A and C still post.
        books.addInvoice(2, 10001, QStringLiteral("B"), 0, {line(1, 5, 0)});
        books.addInvoice(3, 10000, QStringLiteral("C"), 300, {line(1, 5, 300)});
        books.db().execute(c.damage);

        const PostingResult result = post(books);

        EXPECT_EQ(result.outcome, PostingResult::Outcome::Done);
        EXPECT_EQ(result.posted, 2);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(books.count(QStringLiteral("SELECT COALESCE(Posted, 0) FROM APInv WHERE "
                                             "APInvoiceID = 2")),
                  0);
        EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV WHERE APInvoiceID = 2")), 0);
    }
}

TEST(APInvoicePosting, AnOpenInvoiceWindowRefusesTheRun)
{
    APBooks books;
    books.addVendor(10000, QStringLiteral("1001"), 1);
    books.addInvoice(1, 10000, QStringLiteral("A"), 100, {line(1, 5, 100)});
    gltest::ScriptedBusy busy;

    const PostingResult result = ap::postAPInvoices(books.db(), busy, nullptr, true, RunDate);

    EXPECT_EQ(result.outcome, PostingResult::Outcome::Refused);
    // A refused run takes no locks and writes no voucher.
    EXPECT_FALSE(result.locksObtained());
    EXPECT_EQ(
        result.message,
        QStringLiteral("A conflicting program is running...\rPlease close 'AP Invoice' form"));
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV")), 0);
}

TEST(APInvoicePosting, ABusyTableAsksRetryOrCancelAndCancelWritesNothing)
{
    struct Case {
        const char* kind;
        const char* table;
        QString question;
    };
    const Case cases[] = {
        {"exclusive", "JVCtl", gl::messages::JVControlBusy},
        {"write", "APInv", ap::messages::InvoicesBusy},
        {"write", "VBalance", ap::messages::VendorBalanceBusy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        APBooks books;
        books.addVendor(10000, QStringLiteral("1001"), 1);
        books.addInvoice(1, 10000, QStringLiteral("A"), 100, {line(1, 5, 100)});
        {
            // Holds a lock of the given kind on the table through another connection opened on the
            // same database file.
            gltest::LockHolder holder(books.databasePath(), QString::fromLatin1(c.kind),
                                      QString::fromLatin1(c.table));
            ASSERT_TRUE(holder.ready());
            gltest::ScriptedBusy busy(1);

            const PostingResult result =
                ap::postAPInvoices(books.db(), busy, nullptr, false, RunDate);

            EXPECT_EQ(result.outcome, PostingResult::Outcome::Cancelled);
            // The same question is asked twice before the run ends Cancelled, and neither JV nor
            // VBalance gets a row.
            EXPECT_EQ(busy.messages, QStringList({c.question, c.question}));
            EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV")), 0);
            EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM VBalance")), 0);
        }
        // Every lock of the cancelled run was let go.
        EXPECT_EQ(post(books).posted, 1);
    }
}

TEST(APInvoicePosting, TheBalanceCheckNamesVendorsWhoseBalanceDisagrees)
{
    APBooks books;
    books.addVendor(10000, QStringLiteral("1001"), 1);
    books.addVendor(10001, QStringLiteral("1002"), 1);
    books.addInvoice(1, 10000, QStringLiteral("A"), 100, {line(1, 5, 100)});
    ASSERT_EQ(post(books).posted, 1);
    // Raw amounts are ten-thousandths. Vendor 1001's balance becomes 200.00 against the 1.00
    // posted. Vendor 1002 gets a zero balance against a posted 50.00 cheque and a void 90.00 one.
    books.db().execute(QStringLiteral(
        "UPDATE VBalance SET Balance = 2000000 WHERE VendorID = 10000;"
        "INSERT INTO VBalance (VendorID, Balance) VALUES (10001, 0);"
        "INSERT INTO APCheq (ChequeID, ChequeNo, VendorID, ChequeAmount, Posted, Void) "
        "VALUES (1, 1, 10001, 500000, 1, 0), (2, 2, 10001, 900000, 1, 1)"));

    EXPECT_EQ(ap::checkVendorBalances(books.db()),
              QStringList({QStringLiteral("Vendor 1001: balance 200.00, posted documents 1.00"),
                           QStringLiteral("Vendor 1002: balance 0.00, posted documents -50.00")}));
}
