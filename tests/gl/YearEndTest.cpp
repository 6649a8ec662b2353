/*
 * Exercises gl::runYearEnd on a small book for fiscal year 2026. Each test seeds GLActual and the
 * posting tables through SQL, runs the year end with a ScriptedBusy handler, and reads back
 * OpeningBal of the 2027 rows. The tests cover the balances carried forward, the closing of
 * revenue and expense into retained earnings, reruns that recompute from 2026's totals alone, the
 * order in which refusals are reported, and locks held elsewhere that cancel the run. Every
 * refused or cancelled run is also checked to leave no 2027 row.
 */
#include "YearEnd.h"

#include "GLBooks.h"
#include "GLMessages.h"

#include <gtest/gtest.h>

using namespace gltest;
using namespace Qt::StringLiterals;

namespace {

// Fiscal year 2026 of the small chart, with a retained-earnings account "3000" (id 5).
class YearEndBooks : public GLBooks {
public:
    YearEndBooks()
    {
        // Adds the retained-earnings account that the year end closes into, and Petty cash, which
        // the first test brings to exactly 0 for 2026.
        db().execute(u"INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType) "
                     "VALUES (5, '3000', 'Retained earnings', 5), (6, '1100', 'Petty cash', 1)"_s);
    }

    gl::YearEndResult run()
    {
        // run builds a fresh ScriptedBusy on each call, so nothing it recorded carries into the
        // next run; the lock test builds its own handler to read its messages.
        ScriptedBusy busy;
        return gl::runYearEnd(db(), busy);
    }

    // OpeningBal of an account's row of a year in cents; nullopt when there is no row.
    std::optional<qint64> opening(int account, int year)
    {
        store::Query read =
            db().query(u"SELECT OpeningBal FROM GLActual WHERE GLAccountID = ? AND GLYear = ?"_s);
        read.bindInteger(1, account).bindInteger(2, year);
        if (!read.next())
            return std::nullopt;
        // Money is stored in ten-thousandths, and dividing by 100 gives cents. For example, a
        // stored 10000000 reads as 100000, which is 1,000.00.
        return read.money(0).tenThousandths() / 100;
    }
};

} // namespace

TEST(YearEnd, CarriesBalancesAndClosesRevenueAndExpenseIntoRetainedEarnings)
{
    YearEndBooks books;
    // Bank: opening 1,000.00 and +500.00; Sales -800.00; Rent +300.00; retained earnings
    // opening -700.00. Sales and Payables already have 2027 rows, with postings of 2027;
    // Payables and Petty cash end 2026 at 0.
    books.db().execute(
        u"INSERT INTO GLActual (GLAccountID, GLYear, ActualBudget, OpeningBal, Amount1, Amount7) "
        "VALUES (1, 2026, 'A', 10000000, 2000000, 3000000),"
        "(3, 2026, 'A', NULL, -8000000, NULL),"
        "(4, 2026, 'A', NULL, 3000000, NULL),"
        "(5, 2026, 'A', -7000000, NULL, NULL),"
        "(2, 2026, 'A', -500000, 500000, NULL),"
        "(6, 2026, 'A', NULL, 100, -100),"
        "(3, 2027, 'A', 123400, -4440000, NULL),"
        "(2, 2027, 'A', 999900, 250000, NULL)"_s);

    const gl::YearEndResult first = books.run();

    ASSERT_EQ(first.outcome, gl::YearEndResult::Outcome::Done);
    EXPECT_EQ(first.fiscalYear, 2026);
    // Bank carries 1,000.00 opening + 200.00 in period 1 + 300.00 in period 7 = 1,500.00, read
    // back as 150000 cents.
    EXPECT_EQ(books.opening(1, 2027), 150000);
    EXPECT_EQ(books.opening(3, 2027), 0) << "an existing row of a closed account gets 0";
    EXPECT_EQ(books.opening(4, 2027), std::nullopt) << "no row made for a closed account";
    EXPECT_EQ(books.opening(5, 2027), -120000) << "-700.00 + (-800.00 + 300.00)";
    EXPECT_EQ(books.opening(2, 2027), 0) << "an existing row gets its 0 balance";
    EXPECT_EQ(books.opening(6, 2027), std::nullopt) << "no row made for a 0 balance";
    // The stored -4440000 is -444.00, or -44400 cents: the year end sets the 2027 opening and
    // keeps the period amounts already posted to that year.
    EXPECT_EQ(books.actual(3, 2027, 1), -44400) << "next year's postings stay";
    EXPECT_EQ(books.actual(2, 2027, 1), 2500);

    // A late posting into 2026, then a rerun: the result depends only on 2026's totals.
    books.db().execute(u"UPDATE GLActual SET Amount12 = 1000000 WHERE GLAccountID = 1 AND "
                       "GLYear = 2026; UPDATE GLActual SET Amount12 = -1000000 WHERE "
                       "GLAccountID = 3 AND GLYear = 2026"_s);
    ASSERT_EQ(books.run().outcome, gl::YearEndResult::Outcome::Done);
    // Bank gains 100.00 in period 12, making 1,600.00. Sales becomes -900.00, so retained earnings
    // is -700.00 + (-900.00 + 300.00) = -1,300.00, recomputed rather than added to the earlier
    // -1,200.00.
    EXPECT_EQ(books.opening(1, 2027), 160000);
    EXPECT_EQ(books.opening(5, 2027), -130000);
    EXPECT_EQ(books.opening(3, 2027), 0);
    EXPECT_EQ(books.actual(3, 2027, 1), -44400);

    // And once more: a rerun on unchanged totals gives the same balances.
    ASSERT_EQ(books.run().outcome, gl::YearEndResult::Outcome::Done);
    EXPECT_EQ(books.opening(1, 2027), 160000);
    EXPECT_EQ(books.opening(5, 2027), -130000);
    // The 2027 rows are Bank, Sales, Payables and retained earnings: the two rows that already
    // existed plus the two nonzero carries. There is no row for Rent or Petty cash, and three runs
    // made no duplicates.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM GLActual WHERE GLYear = 2027"_s), 4);
}

TEST(YearEnd, RetainedEarningsAlwaysGetsANextYearRow)
{
    YearEndBooks books;
    books.db().execute(u"INSERT INTO GLActual (GLAccountID, GLYear, ActualBudget, Amount1) VALUES "
                       "(1, 2026, 'A', 50000), (2, 2026, 'A', -50000)"_s);

    ASSERT_EQ(books.run().outcome, gl::YearEndResult::Outcome::Done);

    // Nothing is closed and there is no opening balance, yet retained earnings still gets a 2027
    // row holding 0. The 50000 ten-thousandths carry as 500 cents.
    EXPECT_EQ(books.opening(5, 2027), 0);
    EXPECT_EQ(books.opening(1, 2027), 500);
    EXPECT_EQ(books.opening(2, 2027), -500);
}

TEST(YearEnd, RefusalsComeInTheirOrderAndWriteNothing)
{
    YearEndBooks books;
    // Every blocking condition is present at once, with account 5 deleted so that no
    // retained-earnings account exists; the loop then clears them one at a time.
    books.db().execute(
        u"DELETE FROM GLAccnt WHERE GLAccountID = 5;"
        "INSERT INTO GLActual (GLAccountID, GLYear, ActualBudget, Amount1) VALUES "
        "(1, 2026, 'A', 50000), (2, 2026, 'A', -50000);"
        "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, Posted) VALUES (1, 2026, 4, 1001, 0),"
        "(2, 2027, 1, 1001, 0);"
        "INSERT INTO APInv (APInvoiceID, GLYear, GLPeriod, Posted) VALUES (1, 2026, 4, 0);"
        "INSERT INTO APCheq (ChequeID, GLYear, GLPeriod, Posted) VALUES (1, 2026, 4, NULL);"
        "INSERT INTO ARInv (ARInvoiceID, GLYear, GLPeriod, Posted) VALUES (1, 2026, 4, 0);"
        "INSERT INTO ARPmt (PaymentID, GLYear, GLPeriod, Posted) VALUES (1, 2026, 4, 0);"_s);
    struct Step {
        const char* refusal;
        QString message;
        QString mend; // what lets the next check be reached
    };
    // The steps follow the order in which runYearEnd reports them: JVs, AP invoices, AP cheques,
    // AR invoices, AR payments, then the count of retained-earnings accounts. The mend for the
    // missing account adds two accounts, so the refusal for multiple accounts comes next. Message
    // lines are separated by \r.
    const Step steps[] = {
        {"unposted JV of the year",
         u"Unable to run year-end...\rUnposted JVs exist for year to be closed"_s,
         u"UPDATE JV SET Posted = 1 WHERE JVID = 1"_s},
        {"unposted AP invoice",
         u"Unable to run year-end...\rUnposted AP invoices exist for year to be closed"_s,
         u"UPDATE APInv SET Posted = 1"_s},
        {"unposted AP cheque (Posted never written)",
         u"Unable to run year-end...\rUnposted AP cheques exist for year to be closed"_s,
         u"UPDATE APCheq SET Posted = 1"_s},
        {"unposted AR invoice",
         u"Unable to run year-end...\rUnposted AR invoices exist for year to be closed"_s,
         u"UPDATE ARInv SET Posted = 1"_s},
        {"unposted AR payment",
         u"Unable to run year-end...\rUnposted AR payments exist for year to be closed"_s,
         u"UPDATE ARPmt SET Posted = 1"_s},
        {"no retained earnings account",
         u"Unable to run year-end...\rNo retained earnings account found.\r\rPlease set up a GL "
         "Account of type \"Retained Earnings\""_s,
         u"INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType) VALUES "
         "(5, '3000', 'Retained earnings', 5), (7, '3100', 'Old retained earnings', 5)"_s},
        {"two retained earnings accounts",
         u"Unable to run year-end...\rMultiple retained earnings accounts found.\r\rThere must "
         "be only one GL Account of type \"Retained Earnings\""_s,
         u"DELETE FROM GLAccnt WHERE GLAccountID = 7"_s},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.refusal);
        const gl::YearEndResult result = books.run();
        EXPECT_EQ(result.outcome, gl::YearEndResult::Outcome::Refused);
        ASSERT_TRUE(result.problem.has_value());
        EXPECT_EQ(result.problem->message, step.message);
        // A refused run writes no 2027 row, whatever the refusal.
        EXPECT_EQ(books.count(u"SELECT count(*) FROM GLActual WHERE GLYear = 2027"_s), 0);
        books.db().execute(step.mend);
    }
    // The unposted voucher of 2027 does not stand in the way.
    EXPECT_EQ(books.run().outcome, gl::YearEndResult::Outcome::Done);
    // With every 2026 document posted and a single retained-earnings account, the run completes
    // and Bank's 50000 ten-thousandths carry as 500 cents.
    EXPECT_EQ(books.opening(1, 2027), 500);
}

TEST(YearEnd, WaitsForPostingRunsAndDocumentPostingElsewhere)
{
    YearEndBooks books;
    struct Case {
        const char* kind;
        const char* table;
        QString message;
    };
    const Case cases[] = {
        {"write", "GLActual",
         u"Unable to lock GL Actual table... this table is being updated by another job."_s},
        {"exclusive", "JVCtl", u"Unable to open JV Control table exclusively."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Holds a write lock on GLActual, then an exclusive lock on JVCtl, while runYearEnd runs
        // against the same database file.
        LockHolder holder(books.databasePath(), QLatin1String(c.kind), QLatin1String(c.table));
        ASSERT_TRUE(holder.ready());
        ScriptedBusy busy;
        const gl::YearEndResult result = gl::runYearEnd(books.db(), busy);
        EXPECT_EQ(result.outcome, gl::YearEndResult::Outcome::Cancelled);
        // The busy handler saw exactly one message, the one for the table held, and the run ended
        // Cancelled with nothing written.
        EXPECT_EQ(busy.messages, QStringList{c.message});
        EXPECT_EQ(books.count(u"SELECT count(*) FROM GLActual WHERE GLYear = 2027"_s), 0);
    }
}
