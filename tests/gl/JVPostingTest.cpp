/*
 * Tests posting journal vouchers into GL totals (GLActual, one Amount column per period per
 * account and year) and history (GLHist, one row per voucher line), and unposting a single
 * voucher. Each test builds GLBooks with the company in fiscal year 2026, adds vouchers with
 * addVoucher, runs postJournalVouchers with a BusyHandler, an optional progress sink and a flag
 * for an open voucher window, then checks the PostingResult and the rows. Vouchers that cannot
 * post are skipped and listed under their reason in the message while the rest post; a full disk
 * or a Cancel stops the run keeping what was committed. Busy tables come from a second connection
 * or a LockHolder process, and SQL triggers make writes fail part way.
 */
#include "JVPosting.h"
#include "GLBooks.h"
#include "GLMessages.h"
#include "LedgerCheck.h"
#include "Transaction.h"

#include <gtest/gtest.h>

#include <functional>

using namespace gltest;
using gl::JVLine;
using gl::PostingResult;

namespace {

// Records the step count passed to start and counts advance calls, so a test can compare both with
// the vouchers posted.
class CountingProgress : public gl::PostingProgress {
public:
    void start(int steps) override { total = steps; }
    void advance() override { ++done; }
    int total = 0;
    int done = 0;
};

// Runs a post with no progress and no open voucher window; ScriptedBusy with no retries answers
// Cancel to the first busy question.
PostingResult post(GLBooks& books)
{
    ScriptedBusy busy;
    return gl::postJournalVouchers(books.db(), busy, nullptr, false);
}

} // namespace

// A line is written as {seq, account ID, amount in cents}; money turns cents into ten-thousandths,
// and actual turns them back.
TEST(JVPosting, PostsLinesIntoTheirPeriodColumnAndHistory)
{
    GLBooks books;
    books.addVoucher(1, 2026, 3, 1001, {{1, 1, money(12345)}, {2, 3, money(-12345)}});
    books.addVoucher(2, 2026, 3, 1002, {{1, 1, money(55)}, {2, 2, money(-55)}});
    books.addVoucher(3, 2026, 4, 1001, {}); // no lines: marked posted, nothing else
    ScriptedBusy busy;
    CountingProgress progress;

    const PostingResult result = gl::postJournalVouchers(books.db(), busy, &progress, false);

    EXPECT_EQ(result.outcome, PostingResult::Outcome::Done);
    EXPECT_EQ(result.posted, 3);
    EXPECT_TRUE(result.message.isEmpty());
    // One progress step per voucher, including the voucher with no lines.
    EXPECT_EQ(progress.total, 3);
    EXPECT_EQ(progress.done, 3);
    EXPECT_TRUE(busy.messages.isEmpty());
    // Account 1 in period 3 gets 12345 from voucher 1001 and 55 from 1002, totalling 12400.
    EXPECT_EQ(books.actual(1, 2026, 3), 12400) << "two vouchers accumulate in one column";
    EXPECT_EQ(books.actual(3, 2026, 3), -12345);
    EXPECT_EQ(books.actual(2, 2026, 3), -55);
    // Only period 3's column is written; the others stay NULL rather than 0.
    for (int period : {1, 2, 4, 12})
        EXPECT_EQ(books.actual(1, 2026, period), std::nullopt)
            << "never written, period " << period;
    // Totals rows are created with OpeningBal NULL and ActualBudget 'A'.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM GLActual WHERE OpeningBal IS NOT "
                                         "NULL OR ActualBudget IS NOT 'A'")),
              0);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV WHERE Posted = 1")), 3);

    store::Query history = books.db().query(QStringLiteral(
        "SELECT GLAccountID, GLYear, GLPeriod, Source, TransType, JVNumber, TransDate, Amount, "
        "TransDescription, VendorID, PaymentID FROM GLHist ORDER BY GLHistID"));
    // The first history row is voucher 1001's first line, and its fields come from the header that
    // addVoucher fills.
    ASSERT_TRUE(history.next());
    EXPECT_EQ(history.integer(0), 1);
    EXPECT_EQ(history.integer(1), 2026);
    EXPECT_EQ(history.integer(2), 3);
    EXPECT_EQ(history.text(3), u"GL");
    EXPECT_EQ(history.text(4), u"JV");
    EXPECT_EQ(history.integer(5), 1001);
    EXPECT_EQ(history.date(6), QDate(2026, 1, 15));
    EXPECT_EQ(history.money(7), money(12345));
    EXPECT_EQ(history.text(8), u"Voucher 1001");
    EXPECT_TRUE(history.isNull(9)) << "a reference the voucher lacks is stored empty, not as 0";
    EXPECT_TRUE(history.isNull(10));
    // Two lines for each of the two vouchers with lines give 4 rows; the empty voucher adds none.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM GLHist")), 4);
}

// A reversing voucher of period 12 also writes the negated amounts into period 1 of the following
// year.
TEST(JVPosting, AutoReversalOfPeriod12GoesIntoPeriod1OfTheNextYear)
{
    GLBooks books;
    books.addVoucher(1, 2026, 12, 1001, {{1, 1, money(50000)}, {2, 2, money(-50000)}}, true);

    EXPECT_EQ(post(books).posted, 1);

    EXPECT_EQ(books.actual(1, 2026, 12), 50000);
    // Voucher 1001 put 50000 on account 1 in period 12; the reversal puts -50000 in period 1 of
    // 2027, and +50000 on account 2.
    EXPECT_EQ(books.actual(1, 2027, 1), -50000);
    EXPECT_EQ(books.actual(2, 2027, 1), 50000);
    EXPECT_EQ(books.actual(1, 2027, 12), std::nullopt);
    store::Query history = books.db().query(
        QStringLiteral("SELECT GLYear, GLPeriod, TransType, Amount, TransDate, JVNumber FROM "
                       "GLHist WHERE GLAccountID = 1 ORDER BY GLHistID"));
    // Account 1 has exactly two history rows: the posting as JV, then the reversal as JVR with the
    // voucher's own date and number.
    ASSERT_TRUE(history.next());
    EXPECT_EQ(history.integer(0), 2026);
    EXPECT_EQ(history.text(2), u"JV");
    ASSERT_TRUE(history.next());
    EXPECT_EQ(history.integer(0), 2027);
    EXPECT_EQ(history.integer(1), 1);
    EXPECT_EQ(history.text(2), u"JVR");
    EXPECT_EQ(history.money(3), money(-50000));
    EXPECT_EQ(history.date(4), QDate(2026, 1, 15)) << "the voucher's own date";
    EXPECT_EQ(history.integer(5), 1001);
    EXPECT_FALSE(history.next());
}

// Periods 13 and 0 are outside 1 to 12, so only voucher 1003 in period 5 posts.
TEST(JVPosting, VouchersOutsidePeriods1To12AreSkippedAndNamed)
{
    GLBooks books;
    books.addVoucher(1, 2026, 13, 1001, {{1, 1, money(100)}, {2, 2, money(-100)}});
    books.addVoucher(2, 2026, 0, 1002, {{1, 1, money(100)}, {2, 2, money(-100)}});
    books.addVoucher(3, 2026, 5, 1003, {{1, 1, money(100)}, {2, 2, money(-100)}});

    const PostingResult result = post(books);

    EXPECT_EQ(result.outcome, PostingResult::Outcome::Done);
    EXPECT_EQ(result.posted, 1);
    ASSERT_EQ(result.skipped.size(), 2u);
    // The reason appears once, followed by each skipped voucher as "JV number (period/year)", all
    // joined by \r.
    EXPECT_EQ(result.message,
              gl::messages::PeriodsNotPostable + u"\rJV 1001 (13/2026)\rJV 1002 (0/2026)");
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV WHERE Posted = 1")), 1);
    // No history row and no Amount1 or Amount12 value exists, so the skipped vouchers wrote
    // nothing.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM GLHist WHERE GLPeriod <> 5")), 0);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM GLActual WHERE Amount1 IS NOT NULL "
                                         "OR Amount12 IS NOT NULL")),
              0);
}

// A voucher of a year before the company's fiscal year is skipped, whatever its source.
TEST(JVPosting, VouchersOfAClosedYearAreSkippedAndNamed)
{
    GLBooks books; // fiscal year 2026: 2025 and before are closed
    books.addVoucher(1, 2025, 12, 1001, {{1, 1, money(100)}, {2, 2, money(-100)}});
    books.addVoucher(2, 2026, 1, 1002, {{1, 1, money(200)}, {2, 2, money(-200)}});
    books.addVoucher(3, 2024, 3, 1003, {{1, 1, money(300)}, {2, 2, money(-300)}}, false,
                     QStringLiteral("AP"));
    books.addVoucher(4, 2026, 13, 1004, {{1, 1, money(400)}, {2, 2, money(-400)}});

    const PostingResult result = post(books);

    EXPECT_EQ(result.outcome, PostingResult::Outcome::Done);
    EXPECT_EQ(result.posted, 1);
    // The closed-year group comes before the period group, each reason once with its vouchers
    // beneath; voucher 1004 is in the open year but in period 13.
    EXPECT_EQ(result.message,
              QStringLiteral("JV(s) not posted: their year has been closed.\rJV 1001 "
                             "(12/2025)\rJV 1003 (3/2024)\rJV(s) not posted: their period is "
                             "not between 1 and 12.\rJV 1004 (13/2026)"));
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM GLActual WHERE GLYear < 2026")), 0);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM GLHist WHERE GLYear < 2026")), 0);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV WHERE Posted = 1")), 1);
    // Only voucher 1002 posted, so account 1 in period 1 holds its 200.
    EXPECT_EQ(books.actual(1, 2026, 1), 200);
}

// A voucher whose writes fail midway is skipped whole while the others post, and it posts on a
// later run once the fault is gone.
TEST(JVPosting, AVoucherWhoseWritesFailIsSkippedAndNamedAndTheOthersPost)
{
    GLBooks books;
    books.addVoucher(1, 2026, 2, 1001, {{1, 1, money(100)}, {2, 2, money(-100)}});
    books.addVoucher(2, 2026, 2, 1002, {{1, 1, money(700)}, {2, 2, money(-700)}});
    books.addVoucher(3, 2026, 2, 1003, {{1, 1, money(900)}, {2, 2, money(-900)}});
    // The second line's history row of voucher 1002 fails, after its first line was written.
    books.db().execute(QStringLiteral(
        "CREATE TRIGGER fail_1002 BEFORE INSERT ON GLHist WHEN NEW.JVNumber = 1002 AND "
        "NEW.GLAccountID = 2 BEGIN SELECT RAISE(ABORT, 'disk on fire'); END"));

    // The trigger lets 1002's first history row through and aborts its second, so the posted count
    // alone does not show the rollback.
    const PostingResult result = post(books);

    EXPECT_EQ(result.outcome, PostingResult::Outcome::Done);
    EXPECT_EQ(result.posted, 2);
    // The database's own error text follows "JV(s) not posted: ", then the voucher.
    EXPECT_EQ(result.message, QStringLiteral("JV(s) not posted: disk on fire\rJV 1002 (2/2026)"));
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV WHERE Posted = 1 AND JVID <> 2")),
              2);
    // 1002's first history row was taken back too, so a voucher is written all or nothing.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM GLHist WHERE JVNumber = 1002")), 0);
    // Account 1 holds 100 from 1001 plus 900 from 1003, totalling 1000, without 1002's 700.
    EXPECT_EQ(books.actual(1, 2026, 2), 1000);
    EXPECT_FALSE(books.db().inTransaction());

    // With the trigger gone, a second run posts only the voucher left unposted: 1000 + 700 = 1700.
    books.db().execute(QStringLiteral("DROP TRIGGER fail_1002"));
    const PostingResult second = post(books);
    EXPECT_EQ(second.posted, 1);
    EXPECT_EQ(books.actual(1, 2026, 2), 1700);
}

// 1002 writes its Payables total before its Sales total fails, and the Payables write must not be
// left behind.
TEST(JVPosting, AVoucherWhoseTotalsFailLeavesNothingForTheNextVoucher)
{
    GLBooks books;
    books.addVoucher(1, 2026, 2, 1001, {{1, 1, money(100)}, {2, 2, money(-100)}});
    books.addVoucher(2, 2026, 2, 1002, {{1, 2, money(-700)}, {2, 3, money(700)}});
    books.addVoucher(3, 2026, 2, 1003, {{1, 1, money(900)}, {2, 2, money(-900)}});
    // The Sales total fails, after the Payables total of the same voucher was written.
    for (const char* event : {"INSERT", "UPDATE"})
        books.db().execute(QStringLiteral("CREATE TRIGGER fail_sales_%1 BEFORE %1 ON GLActual "
                                          "WHEN NEW.GLAccountID = 3 BEGIN SELECT RAISE(ABORT, "
                                          "'disk on fire'); END")
                               .arg(QLatin1String(event)));

    // The triggers cover both INSERT and UPDATE on account 3, so the failure does not depend on
    // whether a totals row for Sales already exists.
    const PostingResult result = post(books);

    EXPECT_EQ(result.posted, 2);
    EXPECT_EQ(result.message, QStringLiteral("JV(s) not posted: disk on fire\rJV 1002 (2/2026)"));
    EXPECT_EQ(books.actual(1, 2026, 2), 1000);
    // Payables holds -100 from 1001 and -900 from 1003, -1000 in all; 1002's -700 is gone.
    EXPECT_EQ(books.actual(2, 2026, 2), -1000);
    EXPECT_EQ(books.actual(3, 2026, 2), std::nullopt);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM GLHist WHERE JVNumber = 1002")), 0);
}

// A full disk stops the run with the last group undone and earlier groups kept, and only vouchers
// in kept groups are counted.
TEST(JVPosting, AFullDiskStopsTheRunKeepingTheCommittedGroupsAndCountingOnlyThem)
{
    GLBooks books;
    {
        // Voucher i puts i on Bank, 7 on Sales and -(i + 7) on Payables, so each balances, across
        // periods 1 + i % 12, which run from 1 to 12.
        store::Transaction transaction(books.db());
        for (int i = 1; i <= 400; ++i)
            books.addVoucher(i, 2026, 1 + i % 12, 1000 + i,
                             {{1, 1, money(i)}, {2, 3, money(7)}, {3, 2, money(-i - 7)}});
        transaction.commit();
    }
    // The file may grow by only 8 pages, so posting the 400 vouchers runs out of room partway.
    const qint64 pages = books.count(QStringLiteral("PRAGMA page_count"));
    books.db().execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 8));
    ScriptedBusy busy;

    // The first limit, 5, matches the group size the check below expects posted to be a multiple
    // of.
    const PostingResult result = gl::postJournalVouchers(books.db(), busy, nullptr, false,
                                                         store::GroupLimits{5, 1000000, [] {
                                                                                return 0;
                                                                            }});

    EXPECT_EQ(result.outcome, PostingResult::Outcome::Failed);
    ASSERT_TRUE(result.error);
    // The message is the database's own error text.
    EXPECT_EQ(result.message, QStringLiteral("database or disk is full"));
    EXPECT_GT(result.posted, 0);
    EXPECT_LT(result.posted, 400);
    EXPECT_EQ(result.posted % 5, 0) << "whole groups only";
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV WHERE Posted = 1")),
              result.posted);
    // Three history rows per voucher counted as posted, so no row remains from the group that
    // failed.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM GLHist")), 3 * result.posted);
    // The ledger checks find totals that agree with history and history that agrees with the
    // vouchers.
    EXPECT_TRUE(gl::totalsDifferingFromHistory(books.db()).isEmpty());
    EXPECT_TRUE(gl::historyDifferingFromVouchers(books.db()).isEmpty());
    EXPECT_FALSE(books.db().inTransaction());
}

// Voucher 1002 is damaged before the run; it must be skipped with its reason and nothing of it
// written, while 1001 and 1003 post.
TEST(JVPosting, VouchersThatWouldUnbalanceOrRepeatTheLedgerAreSkippedAndNamed)
{
    struct Case {
        const char* name;
        // SQL run against the books after the vouchers are added.
        QString damage; // done to voucher 2 (JV 1002) before the run
        QString message;
    };
    const Case cases[] = {
        {"lines that do not balance",
         QStringLiteral("UPDATE JVDet SET GLAmount = 1230000 WHERE "
                        "JVID = 2 AND Seq = 1"),
         QStringLiteral("JV(s) not posted: their lines do not balance.\rJV 1002 (2/2026)")},
        {"history with its flag reset", QStringLiteral("UPDATE JV SET Posted = 0 WHERE JVID = 2"),
         QStringLiteral("JV(s) not posted: they already have GL history.\rJV 1002 (2/2026)")},
        {"text in an amount",
         QStringLiteral("PRAGMA ignore_check_constraints = ON; UPDATE JVDet SET GLAmount = 'abc' "
                        "WHERE JVID = 2 AND Seq = 1; PRAGMA ignore_check_constraints = OFF"),
         QStringLiteral("JV(s) not posted: their amounts are not numbers.\rJV 1002 (2/2026)")},
        {"a fraction in an amount",
         QStringLiteral("PRAGMA ignore_check_constraints = ON; UPDATE JVDet SET GLAmount = 0.5 "
                        "WHERE JVID = 2 AND Seq = 2; PRAGMA ignore_check_constraints = OFF"),
         QStringLiteral("JV(s) not posted: their amounts are not numbers.\rJV 1002 (2/2026)")},
        {"text in its amount",
         QStringLiteral("PRAGMA ignore_check_constraints = ON; UPDATE JV SET JVAmount = 'x' "
                        "WHERE JVID = 2; PRAGMA ignore_check_constraints = OFF"),
         QStringLiteral("JV(s) not posted: their amounts are not numbers.\rJV 1002 (2/2026)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLBooks books;
        books.addVoucher(2, 2026, 2, 1002, {{1, 1, money(700)}, {2, 3, money(-700)}});
        // Only the reset case posts first, so there 1002 already has history and historyOf1002 is
        // 2; elsewhere it is 0.
        if (c.damage.contains(u"Posted = 0"))
            post(books); // posted once, then its flag is reset
        books.addVoucher(1, 2026, 2, 1001, {{1, 1, money(100)}, {2, 3, money(-100)}});
        books.addVoucher(3, 2026, 3, 1003, {{1, 1, money(900)}, {2, 3, money(-900)}});
        books.db().execute(c.damage);
        const qint64 historyOf1002 =
            books.count(QStringLiteral("SELECT count(*) FROM GLHist WHERE JVNumber = 1002"));

        const PostingResult result = post(books);

        EXPECT_EQ(result.outcome, PostingResult::Outcome::Done);
        // 1001 and 1003 post in every case.
        EXPECT_EQ(result.posted, 2);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM GLHist WHERE JVNumber = 1002")),
                  historyOf1002)
            << "nothing of the skipped voucher is written";
        // COALESCE makes a NULL flag read as 0, so both "not set" and "reset" pass.
        EXPECT_EQ(books.count(QStringLiteral("SELECT COALESCE(Posted, 0) FROM JV WHERE JVID = 2")),
                  0);
        EXPECT_TRUE(gl::totalsDifferingFromHistory(books.db()).isEmpty());
        // The history amounts sum to zero, so nothing unbalanced reached the ledger.
        EXPECT_EQ(books.count(QStringLiteral("SELECT sum(Amount) FROM GLHist")), 0)
            << "the ledger balances";
    }
}

// Another job locks GLHist after two vouchers are posted; Retry finishes the run, Cancel stops it
// keeping the two.
TEST(JVPosting, ATableBusyPartWayIsWaitedForAndCancelKeepsWhatWasPosted)
{
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "Retry" : "Cancel");
        GLBooks books;
        for (int i = 1; i <= 5; ++i)
            books.addVoucher(i, 2026, 4, 1000 + i, {{1, 1, money(i)}, {2, 3, money(-i)}});
        // A second connection to the same books plays the other job.
        std::unique_ptr<store::Database> other = books.openAnother();
        std::unique_ptr<store::TableLocks> otherLocks;
        // Another job write-locks GLHist once two vouchers are posted (each its own group).
        struct LockAfterTwo : gl::PostingProgress {
            std::function<void()> lock;
            int done = 0;
            void start(int) override {}
            void advance() override
            {
                if (++done == 2)
                    lock();
            }
        } progress;
        progress.lock = [&] {
            otherLocks = std::make_unique<store::TableLocks>(*other);
            ASSERT_TRUE(otherLocks->tryWriteLock(QStringLiteral("GLHist")));
        };
        // Records each question and answers through answer, which the loop sets for Retry or
        // Cancel.
        struct Busy : store::BusyHandler {
            std::function<store::BusyAnswer()> answer;
            QStringList messages;
            store::BusyAnswer onBusy(const QString& message) override
            {
                messages << message;
                return answer();
            }
        } busy;
        // Retry releases the other job's lock first, so the retried write succeeds.
        busy.answer = [&] {
            if (!retry)
                return store::BusyAnswer::Cancel;
            otherLocks.reset();
            return store::BusyAnswer::Retry;
        };

        // A group limit of 1 commits each voucher on its own, so the two posted before the lock
        // stay whatever the answer.
        const PostingResult result = gl::postJournalVouchers(books.db(), busy, &progress, false,
                                                             store::GroupLimits{1, 1000000, [] {
                                                                                    return 0;
                                                                                }});

        // Exactly one question is asked, in the write-lock wording for GLHist.
        EXPECT_EQ(busy.messages, QStringList{QStringLiteral("Unable to write to the GLHist "
                                                            "table... this table is being updated "
                                                            "by another job.")});
        EXPECT_EQ(result.outcome,
                  retry ? PostingResult::Outcome::Done : PostingResult::Outcome::Cancelled);
        // Retry posts all 5; Cancel keeps only the 2 posted before the lock.
        EXPECT_EQ(result.posted, retry ? 5 : 2);
        EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV WHERE Posted = 1")),
                  retry ? 5 : 2);
        EXPECT_TRUE(gl::totalsDifferingFromHistory(books.db()).isEmpty());
        EXPECT_TRUE(gl::historyDifferingFromVouchers(books.db()).isEmpty());
    }
}

// A table held by another process makes the run ask Retry or Cancel; Cancel writes nothing, and
// unposting waits for the same tables.
TEST(JVPosting, ABusyTableAsksRetryOrCancelAndCancelWritesNothing)
{
    struct Case {
        QString table;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("JV"),
         QStringLiteral("Unable to lock JVs table... this table is being updated by another job.")},
        {QStringLiteral("GLActual"), QStringLiteral("Unable to lock GL Actual table... this table "
                                                    "is being updated by another job.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        GLBooks books;
        // Voucher 1 is posted before the lock so there is something to unpost; voucher 2 waits to
        // be posted.
        books.addVoucher(1, 2026, 2, 1001, {{1, 1, money(100)}, {2, 2, money(-100)}});
        post(books);
        books.addVoucher(2, 2026, 2, 1002, {{1, 1, money(100)}, {2, 2, money(-100)}});
        {
            // A separate process holds a write lock on the case's table until holder goes out of
            // scope.
            LockHolder holder(books.databasePath(), QStringLiteral("write"), c.table);
            ASSERT_TRUE(holder.ready());
            // Answers Retry once, then Cancel, so the same question is asked twice.
            ScriptedBusy busy(1);

            const PostingResult result = gl::postJournalVouchers(books.db(), busy, nullptr, false);

            EXPECT_EQ(result.outcome, PostingResult::Outcome::Cancelled);
            EXPECT_EQ(busy.messages, QStringList({c.message, c.message})) << "Retry asks again";
            // Only voucher 1, posted before the lock, is marked posted, and GLHist holds its 2
            // rows.
            EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV WHERE Posted = 1")), 1);
            EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM GLHist")), 2);

            // Unposting waits for the same locks and changes nothing on Cancel.
            ScriptedBusy unpostBusy;
            // Voucher 1's unposting is cancelled at the first question, and its 100 stays in the
            // totals.
            EXPECT_TRUE(
                gl::unpostJournalVoucher(books.db(), unpostBusy, 1, books.company).cancelled);
            EXPECT_EQ(unpostBusy.messages, QStringList({c.message}));
            EXPECT_EQ(books.actual(1, 2026, 2), 100);

            // Once blocked on GLActual, the run must not keep JV: a fresh TableLocks on the same
            // connection can still take it.
            if (c.table == u"GLActual") {
                store::TableLocks other(books.db());
                EXPECT_TRUE(other.tryWriteLock(QStringLiteral("JV"))) << "Cancel released JV";
            }
        }
        // With the holder gone, a new run posts voucher 2.
        EXPECT_EQ(post(books).posted, 1);
    }
}

// The last argument true says a voucher window is open, so the run is refused before anything is
// posted.
TEST(JVPosting, AnOpenVoucherWindowRefusesTheRun)
{
    GLBooks books;
    books.addVoucher(1, 2026, 2, 1001, {{1, 1, money(100)}, {2, 2, money(-100)}});
    ScriptedBusy busy;
    const PostingResult result = gl::postJournalVouchers(books.db(), busy, nullptr, true);
    EXPECT_EQ(result.outcome, PostingResult::Outcome::Refused);
    EXPECT_EQ(result.message, QStringLiteral("A conflicting program is running...\rPlease close "
                                             "'Journal Voucher' form"));
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV WHERE Posted = 1")), 0);
}

// Unposting voucher 1 takes its amounts out of the totals, including its reversal, and removes its
// history; posting again restores both.
TEST(JVUnposting, RestoresTotalsAndHistoryAndPostingAgainGivesTheSameTotals)
{
    GLBooks books;
    books.addVoucher(1, 2026, 12, 1001, {{1, 1, money(2500)}, {2, 3, money(-2500)}}, true);
    books.addVoucher(2, 2026, 12, 1002, {{1, 1, money(100)}, {2, 3, money(-100)}});
    post(books);
    ScriptedBusy busy;

    const gl::JVUnpostResult result = gl::unpostJournalVoucher(books.db(), busy, 1, books.company);

    EXPECT_FALSE(result.problem);
    EXPECT_FALSE(result.cancelled);
    // Account 1 in period 12 had 2500 + 100; without voucher 1, 100 is left.
    EXPECT_EQ(books.actual(1, 2026, 12), 100);
    // The reversal's period 1 row stays with 0 rather than becoming NULL.
    EXPECT_EQ(books.actual(1, 2027, 1), 0);
    EXPECT_EQ(books.actual(3, 2027, 1), 0);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM GLHist WHERE JVNumber = 1001")), 0);
    // Voucher 1 had 2 history rows plus 2 for the reversal; only voucher 2's 2 rows remain.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM GLHist")), 2);
    EXPECT_EQ(books.count(QStringLiteral("SELECT Posted FROM JV WHERE JVID = 1")), 0);

    // Reposting returns period 12 to 2600, period 1 of the next year to -2500, and history to 6
    // rows.
    EXPECT_EQ(post(books).posted, 1);
    EXPECT_EQ(books.actual(1, 2026, 12), 2600);
    EXPECT_EQ(books.actual(1, 2027, 1), -2500);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM GLHist")), 6);
}

// Account 1's history row is deleted before unposting, so unposting has only account 2's row to
// remove for this voucher.
TEST(JVUnposting, AMissingHistoryRowIsOffsetSoTheAccountNetsToZero)
{
    GLBooks books;
    books.addVoucher(1, 2026, 6, 1001, {{1, 1, money(800)}, {2, 2, money(-800)}});
    post(books);
    books.db().execute(QStringLiteral("DELETE FROM GLHist WHERE GLAccountID = 1"));
    ScriptedBusy busy;

    EXPECT_FALSE(gl::unpostJournalVoucher(books.db(), busy, 1, books.company).problem);

    // Account 2's history row is removed as usual.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM GLHist WHERE GLAccountID = 2")), 0);
    // Account 1, lacking a row to remove, gets a new row with the negated amount, read raw as -800
    // × 100 ten-thousandths.
    EXPECT_EQ(books.count(QStringLiteral("SELECT Amount FROM GLHist WHERE GLAccountID = 1")),
              -800 * 100);
}

// Each refused unpost leaves totals and history as they were and leaves no transaction open.
TEST(JVUnposting, RefusalsChangeNothing)
{
    struct Case {
        const char* name;
        QString source;
        int year;
        bool posted;
        QString message;
    };
    const Case cases[] = {
        {"already unposted", QStringLiteral("GL"), 2026, false, gl::messages::AlreadyUnposted},
        {"generated voucher", QStringLiteral("AP"), 2026, true, gl::messages::CannotUnpost},
        {"year before the fiscal year", QStringLiteral("GL"), 2025, true,
         gl::messages::CannotUnpost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLBooks books;
        books.addVoucher(1, c.year, 6, 1001, {{1, 1, money(800)}, {2, 2, money(-800)}}, false,
                         c.source);
        // The company's year is set to the voucher's year only for the post, so a 2025 voucher can
        // post and the unpost then sees a closed year.
        if (c.posted) {
            // A voucher of a closed year was posted while its year was still open.
            books.db().execute(QStringLiteral("UPDATE Company SET FiscalYear = %1").arg(c.year));
            post(books);
            books.db().execute(QStringLiteral("UPDATE Company SET FiscalYear = 2026"));
        }
        ScriptedBusy busy;
        const gl::JVUnpostResult result =
            gl::unpostJournalVoucher(books.db(), busy, 1, books.company);
        ASSERT_TRUE(result.problem);
        EXPECT_EQ(result.problem->message, c.message);
        // A posted voucher keeps its 2 history rows; an unposted one never had any.
        EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM GLHist")), c.posted ? 2 : 0);
        // Account 1 still holds 800 in period 6 if posted, and nothing otherwise.
        EXPECT_EQ(books.actual(1, c.year, 6), c.posted ? std::optional<qint64>(800) : std::nullopt);
        EXPECT_FALSE(books.db().inTransaction());
    }
}
