/*
 * Exercises saving, deleting, listing and finding journal vouchers against a GLBooks database
 * built afresh in each test. Save tests start from typedVoucher. They call saveJournalVoucher with
 * no original for a new voucher, or with the voucher as read for an edit. They then check either
 * the returned problem with its line index, or what readJournalVoucher and readJVLines find
 * stored. The list test reads headers through listJournalVouchers and passes those rows to
 * findJournalVoucher, whose result is an index into the same rows. Amounts given to money are in
 * cents, so money(2550) is 25.50.
 */
#include "JournalVouchers.h"
#include "CompanyMessages.h"
#include "GLBooks.h"
#include "GLMessages.h"
#include "StoreError.h"

#include <gtest/gtest.h>

using namespace gltest;
using gl::JournalVoucher;
using gl::JVLine;

namespace {

// A fixed US English locale makes amounts in the messages read with a comma for thousands and a
// point for cents, as in "-1,234,557.00", whatever the machine's own locale is.
const QLocale English(QLocale::English, QLocale::UnitedStates);

// Builds an unsaved voucher dated 2026-05-20 from newJournalVoucher, whose header already carries
// a JVID, as the clash test below relies on. Lines are passed with a first field of 0, and the
// save replaces it with 1, 2, 3 in the order given.
JournalVoucher typedVoucher(GLBooks& books, std::vector<JVLine> lines)
{
    JournalVoucher voucher = gl::newJournalVoucher(books.db(), books.company, QDate(2026, 5, 20));
    voucher.header.transDescription = QStringLiteral("Accrual");
    voucher.lines = std::move(lines);
    return voucher;
}

} // namespace

// Each case breaks one rule while the earlier checks pass, so the expected message shows which
// check runs first. The last case is both out of balance (5 against -6) and in a year before the
// fiscal year, and the period message wins. After every refusal both JV and JVDet stay empty, so
// nothing is written before all checks pass.
TEST(JournalVoucherSave, ChecksInTheirOrder)
{
    // line is the index in lines of the line at fault, or -1 when the problem belongs to the whole
    // voucher: the missing account is on index 1, the unknown account 99 on index 0.
    struct Case {
        const char* name;
        std::vector<JVLine> lines;
        int year;
        QString message;
        int line;
    };
    // Worked balance: 10000 and -6000 cents sum to 4000, read as 40.00. 1000 and -123456700 sum to
    // -123455700, read as -1,234,557.00, so the sign stays negative when credits are larger.
    const Case cases[] = {
        {"out of balance, debits larger",
         {{0, 1, money(10000)}, {0, 2, money(-6000)}},
         2026,
         QStringLiteral("Debits and Credits are out of balance by 40.00"),
         -1},
        {"out of balance, credits larger",
         {{0, 1, money(1000)}, {0, 2, money(-123456700)}},
         2026,
         QStringLiteral("Debits and Credits are out of balance by -1,234,557.00"),
         -1},
        {"no lines", {}, 2026, gl::messages::GLAmountsNotEntered, -1},
        {"zero lines only",
         {{0, 1, money(0)}, {0, 2, money(0)}},
         2026,
         gl::messages::GLAmountsNotEntered,
         -1},
        {"line without account",
         {{0, 1, money(5)}, {0, std::nullopt, money(-5)}},
         2026,
         gl::messages::LineAccountRequired,
         1},
        {"account that does not exist",
         {{0, 99, money(5)}, {0, 1, money(-5)}},
         2026,
         gl::messages::LineAccountNotFound,
         0},
        {"suspended account on a new line",
         {{0, 1, money(5)}, {0, 4, money(-5)}},
         2026,
         gl::messages::AccountSuspended,
         1},
        {"period before the fiscal year comes before the balance",
         {{0, 1, money(5)}, {0, 2, money(-6)}},
         2025,
         company::messages::PeriodBeforeFiscalYear,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh book per case keeps the JV and JVDet counts checked below at zero from the
        // start.
        GLBooks books;
        JournalVoucher voucher = typedVoucher(books, c.lines);
        voucher.header.glYear = c.year;
        // Only the year varies between cases; the period is held at 3.
        voucher.header.glPeriod = 3;

        // std::nullopt as the original marks the voucher as new.
        const gl::JVSave result =
            gl::saveJournalVoucher(books.db(), books.company, voucher, std::nullopt, English);

        ASSERT_TRUE(result.problem);
        EXPECT_EQ(result.problem->message, c.message);
        EXPECT_EQ(result.line, c.line);
        EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV")), 0);
        EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JVDet")), 0);
    }
}

// The stored jvAmount is recomputed from the lines as the debit total, 25.50 here, rather than
// taken from the header. The lines get sequence numbers 1 to 3 in input order, and source and
// trans type are set to GL and JV.
TEST(JournalVoucherSave, WritesHeaderAndNumberedLinesWithTotalsFromTheLines)
{
    GLBooks books;
    JournalVoucher voucher =
        typedVoucher(books, {{0, 1, money(2550)}, {0, 2, money(-2000)}, {0, 3, money(-550)}});
    voucher.header.jvAmount = money(99); // a stale running total is never trusted

    const gl::JVSave result =
        gl::saveJournalVoucher(books.db(), books.company, voucher, std::nullopt, English);

    ASSERT_FALSE(result.problem) << result.problem->message.toStdString();
    const std::optional<JournalVoucher> stored =
        gl::readJournalVoucher(books.db(), voucher.header.jvid);
    ASSERT_TRUE(stored);
    // result.saved must equal what is read back, so it carries the assigned numbers and totals
    // exactly as stored.
    EXPECT_EQ(*stored, result.saved);
    EXPECT_EQ(stored->header.jvAmount, money(2550));
    EXPECT_EQ(stored->header.source, u"GL");
    EXPECT_EQ(stored->header.transType, u"JV");
    EXPECT_EQ(stored->lines, (std::vector<JVLine>{
                                 {1, 1, money(2550)}, {2, 2, money(-2000)}, {3, 3, money(-550)}}));
}

TEST(JournalVoucherSave, EditingContinuesAfterTheHighestSeqAndKeepsSuspendedAccountsAlreadyThere)
{
    GLBooks books;
    books.addVoucher(1, 2026, 5, 1001,
                     {{1, 1, money(300)}, {2, 4, money(-100)}, {5, 2, money(-200)}});
    // original is the voucher as read, passed to the save as the state being edited.
    const JournalVoucher original = *gl::readJournalVoucher(books.db(), 1);
    JournalVoucher edited = original;
    edited.lines[0].glAmount = money(400);
    edited.lines.push_back({0, 3, money(-100)});

    const gl::JVSave result =
        gl::saveJournalVoucher(books.db(), books.company, edited, original, English);

    ASSERT_FALSE(result.problem) << result.problem->message.toStdString();
    EXPECT_EQ(
        gl::readJVLines(books.db(), 1),
        (std::vector<JVLine>{
            {1, 1, money(400)}, {2, 4, money(-100)}, {5, 2, money(-200)}, {6, 3, money(-100)}}));

    // Moving a line onto the suspended account is refused.
    JournalVoucher again = result.saved;
    again.lines[3].glAccountID = 4;
    const gl::JVSave refused =
        gl::saveJournalVoucher(books.db(), books.company, again, result.saved, English);
    ASSERT_TRUE(refused.problem);
    EXPECT_EQ(refused.problem->message, gl::messages::AccountSuspended);
}

// The typed voucher's JVID is taken by another voucher before saving. The save then stores the
// typed voucher under the next JVID and leaves the other voucher as it was.
TEST(JournalVoucherSave, AJVIDTakenWhileTheVoucherWasTypedIsReplacedOnSave)
{
    GLBooks books;
    JournalVoucher voucher = typedVoucher(books, {{0, 1, money(300)}, {0, 2, money(-300)}});
    // Meanwhile another program writes a voucher under the same JVID, in another period.
    books.addVoucher(voucher.header.jvid, 2026, 7, 1001, {{1, 1, money(100)}, {2, 2, money(-100)}});

    const gl::JVSave result =
        gl::saveJournalVoucher(books.db(), books.company, voucher, std::nullopt, English);

    ASSERT_FALSE(result.problem) << result.problem->message.toStdString();
    // With a typed JVID of n, the saved voucher gets n + 1.
    EXPECT_EQ(result.saved.header.jvid, voucher.header.jvid + 1);
    const std::optional<JournalVoucher> stored =
        gl::readJournalVoucher(books.db(), result.saved.header.jvid);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, result.saved);
    // The other voucher still reads period 7, so the save did not overwrite it.
    EXPECT_EQ(gl::readJournalVoucher(books.db(), voucher.header.jvid)->header.glPeriod, 7);
}

// A new voucher in period 5 with JV number 1001, which voucher 1 already uses, is refused with a
// message and adds no row, so the JV count stays 1.
TEST(JournalVoucherSave, ClashesAndStaleEditsAreRefused)
{
    GLBooks books;
    books.addVoucher(1, 2026, 5, 1001, {{1, 1, money(300)}, {2, 2, money(-300)}});
    JournalVoucher clash = typedVoucher(books, {{0, 1, money(1)}, {0, 2, money(-1)}});
    clash.header.glPeriod = 5;
    clash.header.jvNumber = 1001;
    const gl::JVSave result =
        gl::saveJournalVoucher(books.db(), books.company, clash, std::nullopt, English);
    ASSERT_TRUE(result.problem);
    EXPECT_EQ(result.problem->message, QStringLiteral("JV no. already exists for this period."));
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV")), 1);

    // Another workstation changed the voucher after it was read.
    const JournalVoucher original = *gl::readJournalVoucher(books.db(), 1);
    books.db().execute(QStringLiteral("UPDATE JVDet SET GLAmount = 0 WHERE Seq = 2"));
    EXPECT_THROW(gl::saveJournalVoucher(books.db(), books.company, original, original, English),
                 store::StoreError);
}

TEST(JournalVoucherSave, PostedAndGeneratedVouchersAreReadOnly)
{
    // Two cases: a GL voucher flagged Posted, and an unposted voucher whose source is AP. Both
    // edits are refused, and the description keeps the "Voucher 1001" text that addVoucher stored.
    for (const bool posted : {true, false}) {
        GLBooks books;
        books.addVoucher(1, 2026, 5, 1001, {{1, 1, money(300)}, {2, 2, money(-300)}}, false,
                         posted ? QStringLiteral("GL") : QStringLiteral("AP"));
        if (posted)
            books.db().execute(QStringLiteral("UPDATE JV SET Posted = 1"));
        const JournalVoucher original = *gl::readJournalVoucher(books.db(), 1);
        JournalVoucher edited = original;
        edited.header.transDescription = QStringLiteral("Changed");
        const gl::JVSave result =
            gl::saveJournalVoucher(books.db(), books.company, edited, original, English);
        ASSERT_TRUE(result.problem);
        EXPECT_EQ(gl::readJVHeader(books.db(), 1)->transDescription, u"Voucher 1001");
    }
}

// deleteJournalVoucher returns a problem on refusal and nothing on success. Its messages name the
// JV number, not the JVID, and separate their lines with \r.
TEST(JournalVoucherDelete, RefusesOtherSourcesAndPostedVouchers)
{
    GLBooks books;
    books.addVoucher(1, 2026, 5, 1001, {{1, 1, money(300)}, {2, 2, money(-300)}});
    books.addVoucher(2, 2026, 5, 1002, {{1, 1, money(300)}, {2, 2, money(-300)}}, false,
                     QStringLiteral("AR"));
    books.addVoucher(3, 2026, 5, 1003, {{1, 1, money(300)}, {2, 2, money(-300)}});
    books.db().execute(QStringLiteral("UPDATE JV SET Posted = 1 WHERE JVID = 3"));

    EXPECT_EQ(gl::deleteJournalVoucher(books.db(), 2)->message,
              QStringLiteral("Unable to delete JV '1002'...\rIts source is not GL"));
    EXPECT_EQ(gl::deleteJournalVoucher(books.db(), 3)->message,
              QStringLiteral("Unable to delete JV '1003'...\rIt has already been posted.\r(Posted "
                             "JVs can be unposted from the \"Edit\" screen)."));
    EXPECT_FALSE(gl::deleteJournalVoucher(books.db(), 1));
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV WHERE JVID = 1")), 0);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JVDet WHERE JVID = 1")), 0);
    // The four lines left are the two each of vouchers 2 and 3, so the delete removed only voucher
    // 1's lines.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JVDet")), 4);
}

TEST(JournalVoucherList, SortsFiltersAndFinds)
{
    GLBooks books;
    // Voucher 1 is GL in 3/2026, voucher 2 is AP in 4/2026, and voucher 3 is GL in 12/2025 and
    // posted. Vouchers 1 and 2 both carry number 1001.
    books.addVoucher(1, 2026, 3, 1001, {{1, 1, money(300)}, {2, 2, money(-300)}});
    books.addVoucher(2, 2026, 4, 1001, {{1, 1, money(900)}, {2, 2, money(-900)}}, false,
                     QStringLiteral("AP"));
    books.addVoucher(3, 2025, 12, 1005, {{1, 1, money(100)}, {2, 2, money(-100)}});
    books.db().execute(QStringLiteral("UPDATE JV SET Posted = 1 WHERE JVID = 3"));

    auto ids = [&](const gl::JVListQuery& query) {
        std::vector<qint64> result;
        for (const gl::JVHeader& header : gl::listJournalVouchers(books.db(), query))
            result.push_back(header.jvid);
        return result;
    };
    // The default query lists the newest period first and includes posted voucher 3, giving 2, 1,
    // 3.
    EXPECT_EQ(ids({}), (std::vector<qint64>{2, 1, 3}));
    EXPECT_EQ(ids({gl::JVOrder::PeriodAscending, {}, gl::PostedFilter::All}),
              (std::vector<qint64>{3, 1, 2}));
    // Amount order puts the largest first: 9.00, 3.00, then 1.00.
    EXPECT_EQ(ids({gl::JVOrder::Amount, {}, gl::PostedFilter::All}),
              (std::vector<qint64>{2, 1, 3}));
    // The GL source with unposted only leaves voucher 1, and posted only leaves voucher 3. The
    // unposted count of 2 is vouchers 1 and 2.
    EXPECT_EQ(ids({gl::JVOrder::PeriodDescending, QStringLiteral("GL"), gl::PostedFilter::No}),
              (std::vector<qint64>{1}));
    EXPECT_EQ(ids({gl::JVOrder::PeriodDescending, {}, gl::PostedFilter::Yes}),
              (std::vector<qint64>{3}));
    EXPECT_EQ(gl::countUnpostedJVs(books.db()), 2);

    // With no query the rows come newest period first, so rows[0] is voucher 2. Its period has no
    // leading zero, and its AP source reads "AP Inv".
    const std::vector<gl::JVHeader> rows = gl::listJournalVouchers(books.db());
    EXPECT_EQ(gl::periodText(rows[0]), u"4/2026");
    EXPECT_EQ(gl::sourceTypeText(rows[0]), u"AP Inv");

    // row is the expected index into rows, or empty when nothing is found. rows holds vouchers 2,
    // 1 and 3 in that order.
    struct Find {
        QString number, period;
        std::optional<size_t> row;
        QString message;
    };
    // A period typed as "03/2026", with a leading zero, still matches period 3. Number 1001 alone
    // picks index 0, the first in list order, although voucher 1 has the same number. A period of
    // "__/____" counts as no period, and two empty fields give neither a row nor a problem.
    const Find finds[] = {
        {"1001", "03/2026", 1, {}},
        {"1001", "", 0, {}},
        {"", "12/2025", 2, {}},
        {"1005", "03/2026", {}, QStringLiteral("JV '1005' not found in period '03/2026'")},
        {"", "01/2020", {}, QStringLiteral("No JVs found in period '01/2020'")},
        {"77", "__/____", {}, QStringLiteral("JV '77' not found")},
        {"", "", {}, {}},
    };
    for (const Find& f : finds) {
        SCOPED_TRACE(QString(f.number + u" " + f.period).toStdString());
        const gl::JVFind found = gl::findJournalVoucher(rows, f.number, f.period);
        EXPECT_EQ(found.row, f.row);
        EXPECT_EQ(found.problem ? found.problem->message : QString(), f.message);
    }
}

// periodText joins period and year with a slash, with no padding and no range check, so 0, 13, -1
// and 10000 print as they are.
TEST(JournalVouchers, PeriodTextReadsPeriodSlashYear)
{
    const struct {
        int period;
        int year;
        QString expected;
    } cases[] = {
        {3, 2026, QStringLiteral("3/2026")},   {12, 1998, QStringLiteral("12/1998")},
        {0, 0, QStringLiteral("0/0")},         {13, 10000, QStringLiteral("13/10000")},
        {-1, 2026, QStringLiteral("-1/2026")},
    };
    for (const auto& c : cases) {
        gl::JVHeader header;
        header.glPeriod = c.period;
        header.glYear = c.year;
        EXPECT_EQ(gl::periodText(header), c.expected);
    }
}
