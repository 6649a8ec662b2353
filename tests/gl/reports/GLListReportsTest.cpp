/*
 * Checks the GL accounts list and journal-voucher list reports, both as CSV text and as laid-out
 * pages. Also checks that command-line sort and filter options parse into the same list queries
 * the windows use. pageLines runs a report to the end into a PageStore and rebuilds each page's
 * text as lines for the page assertions. The voucher tests seed books through addVoucher, then
 * mark some vouchers posted with direct SQL before building reports. The streaming test requires
 * streamJournalVouchersReport to give the same pages and CSV as buildJournalVouchersReport for
 * each query.
 */
#include "GLBooks.h"

#include "CsvExport.h"
#include "GLReportOptions.h"
#include "PageStore.h"
#include "QtPrinters.h"
#include "ReportRun.h"
#include "Transaction.h"
#include "TrptGLAccounts.h"
#include "TrptJournalVouchers.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;
using gltest::money;

namespace {

// The text runs of every page line by line (runs sharing a top), joined by " | ".
QStringList pageLines(reports::Report& report)
{
    reports::PageStore store;
    reports::ReportRun run(report, store);
    run.runToEnd();
    QStringList result;
    for (int number = 1; number <= store.pageCount(); ++number) {
        // Items are grouped by their top edge, and the map orders lines from the top of the page
        // down. The inner multimap orders runs left to right and keeps two runs that start at the
        // same left edge.
        std::map<qreal, std::multimap<qreal, QString>> lines;
        for (const reports::PageItem& item : store.page(number).items()) {
            // Non-text items and empty runs are dropped, so a blank cell leaves no empty piece
            // between separators.
            if (item.kind == reports::PageItem::Kind::Text && !item.text.isEmpty())
                lines[item.rect.top()].emplace(item.rect.left(), item.text);
        }
        for (const auto& [top, runs] : lines) {
            QStringList texts;
            for (const auto& [left, text] : runs)
                texts << text;
            result << texts.join(u" | "_s);
        }
    }
    return result;
}

const QLocale English(QLocale::English, QLocale::UnitedStates);

TEST(TrptGLAccounts, PrintsTheChartInTheListsOrderWithItsWholeNotes)
{
    gltest::GLBooks books;
    // The note is long enough to wrap on the page, and its comma forces the CSV to quote the
    // field.
    books.db().execute(
        u"UPDATE GLAccnt SET Notes = 'Cash at the bank, counted every Friday "
        "afternoon by the owner and the bookkeeper together' WHERE GLAccountID = 1"_s);
    gl::GLAccountsReportOptions options;
    options.locale = English;
    // Sorted by name with suspended accounts left out. Rent is suspended in these books, so only
    // Bank, Payables and Sales appear.
    options.query.order = gl::AccountOrder::ByName;
    options.query.suspended = gl::SuspendedFilter::No;
    const auto report = gl::buildGLAccountsReport(books.db(), options);

    EXPECT_EQ(reports::csvText(*report),
              u"Account no.,Name,Type,Notes\n"
              "1000,Bank,Asset,\"Cash at the bank, counted every Friday afternoon by the owner "
              "and the bookkeeper together\"\n"
              "2000,Payables,Liability,\n"
              "4000,Sales,Revenue,\n"_s);

    const QStringList lines = pageLines(*report);
    ASSERT_GE(lines.size(), 6) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[0], u"GL Accounts"_s);
    EXPECT_EQ(lines[1], u"Account no. | Name | Type | Notes"_s);
    EXPECT_TRUE(lines[2].startsWith(u"1000 | Bank | Asset | Cash at the bank"_s))
        << lines[2].toStdString();
    // Payables' empty note adds no run, so its line is exactly these three runs, and it must come
    // after Bank's wrapped lines.
    const qsizetype payables = lines.indexOf(u"2000 | Payables | Liability"_s);
    ASSERT_GT(payables, 2);
    // The notes ran onto more lines, all of them printed before the next account.
    EXPECT_TRUE(lines[payables - 1].endsWith(u"together"_s)) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.last().contains(u"Page 1"_s));
}

TEST(TrptGLAccounts, AnEmptySelectionStillPrintsItsFrame)
{
    gltest::GLBooks books;
    gl::GLAccountsReportOptions options;
    options.locale = English;
    // No account is both an expense and unsuspended. The report has no rows but still prints
    // title, column header and footer, and the CSV holds only the header.
    options.query.accountType = gl::Expense;
    options.query.suspended = gl::SuspendedFilter::No;
    const auto report = gl::buildGLAccountsReport(books.db(), options);

    const QStringList lines = pageLines(*report);
    ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[1], u"Account no. | Name | Type | Notes"_s);
    EXPECT_EQ(reports::csvText(*report), u"Account no.,Name,Type,Notes\n"_s);
}

TEST(TrptJournalVouchers, PrintsInTheOrderAndSelectionItIsGiven)
{
    gltest::GLBooks books;
    // Every voucher gets the same two balancing lines, a debit of money(123456) to account 1 and
    // its credit to account 2; the list shows the amount as 1234.56.
    const std::vector<gl::JVLine> lines = {{1, 1, money(123456)}, {2, 2, money(-123456)}};
    // Voucher 1 is period 3, number 1002; voucher 2 is period 12, number 1001; voucher 3 is period
    // 1, number 1003, from AP. Only voucher 1 is then marked posted.
    books.addVoucher(1, 2026, 3, 1002, lines);
    books.addVoucher(2, 2026, 12, 1001, lines);
    books.addVoucher(3, 2026, 1, 1003, lines, false, u"AP"_s);
    books.db().execute(u"UPDATE JV SET Posted = 1 WHERE JVID = 1"_s);

    struct Case {
        gl::JVListQuery query;
        QString csv;
    };
    const QString header = u"Period,JV no.,Source,Type,Date,Description,Amount,Posted\n"_s;
    const QString v1 = u"3/2026,1002,GL,JV,2026-01-15,Voucher 1002,1234.56,Yes\n"_s;
    const QString v2 = u"12/2026,1001,GL,JV,2026-01-15,Voucher 1001,1234.56,No\n"_s;
    const QString v3 = u"1/2026,1003,AP,Inv,2026-01-15,Voucher 1003,1234.56,No\n"_s;
    // An empty query orders by JV number like JVOrder::Number: 1001, 1002, 1003. Period ascending
    // gives periods 1, 3, 12. The last case keeps only unposted GL vouchers, leaving voucher 2,
    // since voucher 1 is posted and voucher 3 is from AP.
    const Case cases[] = {
        {{}, header + v2 + v1 + v3},
        {{gl::JVOrder::Number, QString(), gl::PostedFilter::All}, header + v2 + v1 + v3},
        {{gl::JVOrder::PeriodAscending, QString(), gl::PostedFilter::All}, header + v3 + v1 + v2},
        {{gl::JVOrder::PeriodDescending, u"GL"_s, gl::PostedFilter::No}, header + v2},
    };
    for (const Case& c : cases) {
        gl::JournalVouchersReportOptions options;
        options.locale = English;
        options.query = c.query;
        const auto report = gl::buildJournalVouchersReport(books.db(), options);
        EXPECT_EQ(reports::csvText(*report), c.csv);
    }

    gl::JournalVouchersReportOptions options;
    options.locale = English;
    // The page prints the date as "15 Jan 26" and the amount with a thousands separator, where the
    // CSV holds 2026-01-15 and 1234.56.
    const QStringList printed = pageLines(*gl::buildJournalVouchersReport(books.db(), options));
    ASSERT_GE(printed.size(), 3);
    EXPECT_EQ(printed[1],
              u"Period | JV no. | Source | Type | Date | Description | Amount | Posted"_s);
    EXPECT_EQ(printed[2], u"12/2026 | 1001 | GL | JV | 15 Jan 26 | Voucher 1001 | 1,234.56 | No"_s);
}

// The command line's files read the vouchers as they are written: the same CSV and pages as the
// report of the rows held whole, in each order and selection.
TEST(TrptJournalVouchers, StreamedRowsWriteWhatTheRowsHeldWholeDo)
{
    gltest::GLBooks books;
    const std::vector<gl::JVLine> lines = {{1, 1, money(123456)}, {2, 2, money(-123456)}};
    // All 150 vouchers and the posting update go in under one transaction, committed afterwards.
    // Periods run 1 + v % 12, every third voucher comes from AP, and even JVIDs end up posted.
    store::Transaction adding(books.db());
    for (int v = 1; v <= 150; ++v)
        books.addVoucher(v, 2026, 1 + v % 12, 1000 + v, lines, false, v % 3 ? u"GL"_s : u"AP"_s);
    books.db().execute(u"UPDATE JV SET Posted = 1 WHERE JVID % 2 = 0"_s);
    adding.commit();

    // None of these vouchers comes from AR, so the last query checks the empty case in both forms.
    const gl::JVListQuery queries[] = {
        {},
        {gl::JVOrder::Amount, QString(), gl::PostedFilter::All},
        {gl::JVOrder::DateAscending, u"GL"_s, gl::PostedFilter::No},
        {gl::JVOrder::Number, u"AR"_s, gl::PostedFilter::All},
    };
    for (const gl::JVListQuery& query : queries) {
        gl::JournalVouchersReportOptions options;
        options.locale = English;
        options.query = query;
        const auto held = gl::buildJournalVouchersReport(books.db(), options);
        // Both reports share one printing time so their page footers compare equal.
        held->printedAt = QDateTime(QDate(2026, 3, 1), QTime(9, 30));
        const auto streamed = gl::streamJournalVouchersReport(books.db(), options);
        streamed->printedAt = held->printedAt;
        EXPECT_FALSE(held->streamsRows());
        EXPECT_TRUE(streamed->streamsRows());
        EXPECT_EQ(pageLines(*streamed), pageLines(*held));
        EXPECT_EQ(reports::csvText(*gl::streamJournalVouchersReport(books.db(), options)),
                  reports::csvText(*held));
    }
    gl::JournalVouchersReportOptions options;
    options.locale = English;
    // 151 newlines: the header plus one line for each of the 150 vouchers under the default query.
    EXPECT_EQ(reports::csvText(*gl::streamJournalVouchersReport(books.db(), options)).count(u'\n'),
              151);
}

TEST(GLReportOptions, CommandLineSortsAndFiltersBecomeTheWindowsQueries)
{
    QString error;
    const auto accounts =
        gl::accountListQueryFromOptions(u"name"_s, {u"Type=Expense"_s, u"Suspended=no"_s}, &error);
    ASSERT_TRUE(accounts) << error.toStdString();
    EXPECT_EQ(accounts->order, gl::AccountOrder::ByName);
    EXPECT_EQ(accounts->accountType, std::optional<int>(gl::Expense));
    EXPECT_EQ(accounts->suspended, gl::SuspendedFilter::No);

    const auto vouchers =
        gl::jvListQueryFromOptions(u"jv-no"_s, {u"Source=ap"_s, u"Posted=yes"_s}, &error);
    ASSERT_TRUE(vouchers) << error.toStdString();
    EXPECT_EQ(vouchers->order, gl::JVOrder::Number);
    EXPECT_EQ(vouchers->source, u"AP"_s);
    EXPECT_EQ(vouchers->posted, gl::PostedFilter::Yes);

    struct Refused {
        QString sort;
        QStringList filters;
        bool accounts;
    };
    // In order: an unknown sort, a type value that is no account type, an unknown filter key, a
    // filter with no '=', an account sort the voucher list lacks, an unknown source, and an
    // unreadable posted value. The accounts flag picks the parser.
    const Refused refused[] = {
        {u"colour"_s, {}, true},
        {QString(), {u"Type=7"_s}, true},
        {QString(), {u"Owner=me"_s}, true},
        {QString(), {u"Suspended"_s}, true},
        {u"name"_s, {}, false},
        {QString(), {u"Source=XX"_s}, false},
        {QString(), {u"Posted=maybe"_s}, false},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(QString(r.sort + u' ' + r.filters.join(u' ')).toStdString());
        // The same error string serves every call, so it is cleared first; otherwise a message
        // left from an earlier case could satisfy the non-empty check.
        error.clear();
        const bool parsed =
            r.accounts ? gl::accountListQueryFromOptions(r.sort, r.filters, &error).has_value()
                       : gl::jvListQueryFromOptions(r.sort, r.filters, &error).has_value();
        EXPECT_FALSE(parsed);
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace
