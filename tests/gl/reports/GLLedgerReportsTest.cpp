/*
 * Checks the GL totals, budget and history reports against a small two-year ledger, comparing
 * laid-out summary lines and CSV text with figures worked out by hand. TwoYearLedger's constructor
 * seeds GLActual, GLBudget and GLHist, so every test starts from the same rows. summaryLine lays a
 * report out and pulls one caption's figures back out as a single " | "-joined string. Stored
 * amounts carry four decimal places, so 2500000 reads as 250.00.
 */
#include "GLBooks.h"
#include "ReportsTestSupport.h"

#include "CsvExport.h"
#include "GLAccounts.h"
#include "TrptGLHistory.h"
#include "TrptGLTotals.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);

// Bank 2026: 1,000.00 brought forward, 250.00 in period 1, 1,250.00 out in period 2. Sales 2026:
// (250.00) in period 1, a written 0.00 in period 3. Bank 2025: only its opening balance.
// Payables and Rent have no totals. Rent has a budget.
class TwoYearLedger : public gltest::GLBooks {
public:
    TwoYearLedger()
    {
        // Amounts are scaled by 10,000: 10000000 is 1,000.00 and -12500000 is (1,250.00). The two
        // Cheque 55 history rows do not cancel each other, so the history total is not zero.
        db().execute(
            u"INSERT INTO GLActual (GLAccountID, GLYear, ActualBudget, OpeningBal, Amount1, "
            "Amount2, Amount3) VALUES "
            "(1, 2026, 'A', 10000000, 2500000, -12500000, NULL),"
            "(3, 2026, 'A', NULL, -2500000, NULL, 0),"
            "(1, 2025, 'A', 10000000, NULL, NULL, NULL);"
            "INSERT INTO GLBudget (GLAccountID, GLYear, ActualBudget, OpeningBal, Amount1, "
            "Amount12) VALUES (4, 2026, 'B', NULL, 1800000, 1812345);"
            "INSERT INTO GLHist (GLAccountID, GLYear, GLPeriod, Source, TransType, JVNumber, "
            "TransDate, Amount, TransDescription) VALUES "
            "(1, 2026, 1, 'GL', 'JV', 1001, '2026-01-05', 2500000, 'Sale'),"
            "(3, 2026, 1, 'GL', 'JV', 1001, '2026-01-05', -2500000, 'Sale'),"
            "(1, 2026, 2, 'AP', 'Chq', 1002, '2026-02-10', -12500000, 'Cheque 55'),"
            "(2, 2026, 2, 'AP', 'Chq', 1002, '2026-02-10', 12345678, 'Cheque 55')"_s);
    }
};

// The caption and then the totals beside it, left to right, or under it when it stands on a
// line of its own.
QString summaryLine(reports::Report& report, const QString& caption)
{
    const QStringList lines = allLines(*layOut(report));
    for (qsizetype at = 0; at < lines.size(); ++at) {
        QStringList runs = lines[at].split(u" | "_s);
        // removeAll matches whole runs only, so the caption must stand as its own run exactly
        // once; a line that repeats it, or only has it inside a longer run, is passed over.
        if (runs.removeAll(caption) != 1)
            continue;
        // A caption alone on its line has its figures on the next line, unless that line is the
        // page footer beginning "Printed at", in which case the caption comes back by itself.
        if (runs.isEmpty() && at + 1 < lines.size() && !lines[at + 1].startsWith(u"Printed at"_s))
            runs = lines[at + 1].split(u" | "_s);
        return (QStringList{caption} + runs).join(u" | "_s);
    }
    // An empty result means the caption was never printed, which the budget case and the no-match
    // history case expect.
    return {};
}

} // namespace

TEST(TrptGLTotals, ReportTotalsOfEachModeToTheCent)
{
    TwoYearLedger books;
    struct Case {
        const char* name;
        gl::TotalsMode mode;
        QString totals;
    };
    // Twelve periods after the opening balance; accounts without totals add nothing.
    const auto line = [](const QString& opening, const QStringList& first, const QString& rest) {
        // Caption, opening balance, then the given periods padded with rest up to 14 parts: 1 + 1
        // + 12 periods. For Balance, period 1 is Bank 2026's 1,250.00 plus Sales' (250.00) plus
        // Bank 2025's 1,000.00, giving 2,000.00; period 2 drops Bank 2026 to 0.00, leaving 750.00.
        QStringList parts{u"Report Totals:"_s, opening};
        parts << first;
        while (parts.size() < 14)
            parts << rest;
        return parts.join(u" | "_s);
    };
    // In NetChange, period 1 is 250.00 - 250.00 = 0.00 and period 2 is (1,250.00). Auto takes
    // Bank's balances and Sales' net changes, so period 2 is 0.00 + 0.00 + 1,000.00 from Bank
    // 2025. The opening column is 2,000.00 in every mode: the two Bank opening balances.
    const Case cases[] = {
        {"balance: bank runs 1,250.00 then 0.00; sales (250.00) on", gl::TotalsMode::Balance,
         line(u"2,000.00"_s, {u"2,000.00"_s, u"750.00"_s}, u"750.00"_s)},
        {"net change: each period's own amount", gl::TotalsMode::NetChange,
         line(u"2,000.00"_s, {u"0.00"_s, u"(1,250.00)"_s}, u"0.00"_s)},
        {"auto: bank's balance, sales' net change", gl::TotalsMode::Auto,
         line(u"2,000.00"_s, {u"2,000.00"_s, u"1,000.00"_s}, u"1,000.00"_s)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gl::GLTotalsReportOptions options;
        options.locale = English;
        options.mode = c.mode;
        const auto report = gl::buildGLTotalsReport(books.db(), options);
        EXPECT_EQ(report->data().rowCount(), 5); // Payables and Rent listed once each
        EXPECT_EQ(summaryLine(*report, u"Report Totals:"_s), c.totals);
    }
}

TEST(TrptGLTotals, NoRowsStillPrintsZeroTotals)
{
    TwoYearLedger books;
    gl::GLTotalsReportOptions options;
    options.locale = English;
    // Year 1999 has no totals rows, yet the caption still prints with the opening and all twelve
    // period columns at 0.00.
    options.query.glYear = 1999;
    const auto report = gl::buildGLTotalsReport(books.db(), options);
    EXPECT_EQ(report->data().rowCount(), 0);
    QStringList zeros{u"Report Totals:"_s};
    while (zeros.size() < 14)
        zeros << u"0.00"_s;
    EXPECT_EQ(summaryLine(*report, u"Report Totals:"_s), zeros.join(u" | "_s));
}

// The chart's figures are each year's report totals by period: a line a year, or bars for one.
TEST(TrptGLTotals, ChartsEachYearsPeriodTotals)
{
    TwoYearLedger books;
    const auto chartRows = [&](std::optional<int> year) {
        gl::GLTotalsReportOptions options;
        options.locale = English;
        options.mode = gl::TotalsMode::NetChange;
        options.query.glYear = year;
        options.chart = true;
        const auto report = gl::buildGLTotalsReport(books.db(), options);
        const QString csv = reports::csvText(*report);
        // The chart's data follows the table in the CSV after a blank line. The +2 skips both
        // newlines so the list starts at the "Category" header, and SkipEmptyParts drops the empty
        // piece after the final newline.
        return csv.mid(csv.indexOf(u"\n\nCategory"_s) + 2).split(u'\n', Qt::SkipEmptyParts);
    };
    const QStringList one = chartRows(2026);
    // One year gives the header plus twelve periods. Both years give 12 × 2 + 1 = 25 rows, ordered
    // by period and then by year.
    ASSERT_EQ(one.size(), 13);
    EXPECT_EQ(one.mid(0, 4), QStringList({u"Category,Series,Value"_s, u"Period 1,2026,0.00"_s,
                                          u"Period 2,2026,-1250.00"_s, u"Period 3,2026,0.00"_s}));
    const QStringList both = chartRows(std::nullopt);
    ASSERT_EQ(both.size(), 25);
    EXPECT_EQ(both.mid(0, 5), QStringList({u"Category,Series,Value"_s, u"Period 1,2025,0.00"_s,
                                           u"Period 1,2026,0.00"_s, u"Period 2,2025,0.00"_s,
                                           u"Period 2,2026,-1250.00"_s}));

    // Eleven empty years, 2016 through 2026. More than one year charts as lines, limited to the
    // latest eight, so the first series is 2019. A single year charts as grouped bars.
    std::vector<std::pair<int, gl::PeriodAmounts>> years;
    for (int year = 2016; year <= 2026; ++year)
        years.push_back({year, {}});
    const reports::ChartData chart = gl::periodTotalsChart(years);
    EXPECT_EQ(chart.kind, reports::ChartKind::Lines);
    ASSERT_EQ(chart.series.size(), 8u); // the latest eight years
    EXPECT_EQ(chart.series.front().name, u"2019"_s);
    EXPECT_EQ(gl::periodTotalsChart({{2026, {}}}).kind, reports::ChartKind::GroupedBars);
}

TEST(TrptGLBudget, PrintsTheAmountsAsStoredInTheListsRows)
{
    TwoYearLedger books;
    gl::GLTotalsReportOptions options;
    options.locale = English;
    // Only Rent is an expense account, so its single budget row is listed. Amounts print at stored
    // precision, 1812345 as 181.2345, with NULL cells left blank, and no Report Totals line
    // follows.
    options.query.accountType = gl::Expense;
    const auto report = gl::buildGLBudgetReport(books.db(), options);
    EXPECT_EQ(report->title(), u"GL Budget"_s);
    EXPECT_EQ(reports::csvText(*report),
              u"Account no.,Name,Year,Opening Bal.,Period 1,Period 2,Period 3,Period 4,Period 5,"
              "Period 6,Period 7,Period 8,Period 9,Period 10,Period 11,Period 12\n"
              "5000,Rent,2026,,180.00,,,,,,,,,,,181.2345\n"_s);
    EXPECT_EQ(summaryLine(*report, u"Report Totals:"_s), QString());
}

TEST(TrptGLHistory, ReportTotalOnlyWhenThereAreRows)
{
    TwoYearLedger books;
    struct Case {
        const char* name;
        gl::HistoryListQuery query;
        int rows;
        QString total;
    };
    // Every row sums to 2500000 - 2500000 - 12500000 + 12345678 = -154322, printed to three
    // decimals as (15.432). The period-1 rows cancel to 0.00. A query that matches no rows prints
    // no total line at all.
    const Case cases[] = {
        {"every row, to the third decimal", {}, 4, u"Report Total: | (15.432)"_s},
        {"period 1",
         {gl::HistoryOrder::PeriodDateJV, {}, {}, 2026, 1},
         2,
         u"Report Total: | 0.00"_s},
        {"a filter that matches nothing",
         {gl::HistoryOrder::PeriodDateJV, 4, {}, {}, {}},
         0,
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gl::GLHistoryReportOptions options;
        options.locale = English;
        options.query = c.query;
        const auto report = gl::buildGLHistoryReport(books.db(), options);
        EXPECT_EQ(report->data().rowCount(), c.rows);
        EXPECT_EQ(summaryLine(*report, u"Report Total:"_s), c.total);
    }
}
