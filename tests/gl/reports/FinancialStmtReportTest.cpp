/*
 * Checks the financial statement report from gl::buildFinancialStmtReport. StatementBook seeds two
 * years of actuals, one year of budget and an income statement whose lines share account 4500.
 * csv() saves a column format and renders the report for a 2026 period as CSV text, and rows()
 * builds the expected text from a header and six amount strings. The tests cover every column
 * format to the cent, the printed title, company, period and parenthesised negatives,
 * reversed-sign lines, and a per-period chart of total lines laid out above the table.
 */
#include "GLBooks.h"
#include "ReportsTestSupport.h"

#include "CsvExport.h"
#include "FinancialStatements.h"
#include "TrptFinancialStmt.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A fixed locale, so the formatted figures do not depend on the machine running the tests.
const QLocale English(QLocale::English, QLocale::UnitedStates);

// Two years of a small book and one statement whose lines overlap: "Sales" takes 4000..4999
// and 4500 again, "Other income" takes 4500, and the total takes all three detail lines, so
// Other income's account is in the total through two members.
class StatementBook : public gltest::GLBooks {
public:
    StatementBook()
    {
        // Amounts are in ten-thousandths: Bank's 600000, 1900000 and 3000000 are 60.00, 190.00 and
        // 300.00 in periods 1 to 3. Sales' -9000000 in period 12 of 2025 is what Compare month
        // reaches as the last period before period 1.
        db().execute(
            u"INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType) VALUES "
            "(5, '4500', 'Other income', 3);"
            "INSERT INTO GLActual (GLAccountID, GLYear, ActualBudget, OpeningBal, Amount1, "
            "Amount2, Amount3, Amount12) VALUES "
            "(1, 2026, 'A', 10000000, 600000, 1900000, 3000000, NULL),"
            "(3, 2026, 'A', NULL, -1000000, -2000000, -3000000, NULL),"
            "(5, 2026, 'A', NULL, NULL, -500000, NULL, NULL),"
            "(4, 2026, 'A', NULL, 400000, 600000, NULL, NULL),"
            "(1, 2025, 'A', 5000000, NULL, 200000, NULL, NULL),"
            "(3, 2025, 'A', NULL, -100000, -200000, NULL, -9000000),"
            "(4, 2025, 'A', NULL, NULL, NULL, NULL, 700000);"
            "INSERT INTO GLBudget (GLAccountID, GLYear, ActualBudget, OpeningBal, Amount1, "
            "Amount2) VALUES "
            "(1, 2026, 'B', 9000000, NULL, 1000000),"
            "(3, 2026, 'B', NULL, -1500000, -1500000),"
            "(4, 2026, 'B', NULL, NULL, 500000)"_s);
        statement = gl::Statement{0, u"Income Statement"_s, u"Net Change: Simple"_s};
        EXPECT_FALSE(gl::createStatement(db(), statement));
        const int heading = line(u"Income"_s, gl::LineHeading);
        const int sales = line(u"Sales"_s, gl::LineDetail);
        const int other = line(u"Other income"_s, gl::LineDetail);
        const int rent = line(u"Rent"_s, gl::LineDetail);
        const int total = line(u"Net income"_s, gl::LineTotal);
        const int nothing = line(u"Nothing"_s, gl::LineDetail);
        const int bank = line(u"Bank"_s, gl::LineDetail);
        // The heading line only has to exist, to print as the Income row; it gets no range and no
        // total membership.
        Q_UNUSED(heading);
        range(sales, u"4000"_s, u"4999"_s);
        // Sales covers 4500 twice, yet it counts once: Sales for period 2 is -200.00 + -50.00 =
        // -250.00, not -300.00.
        range(sales, u"4500"_s, QString());
        range(other, u"4500"_s, QString());
        range(rent, u"5000"_s, QString());
        range(nothing, u"X'Y"_s, u"X'Z"_s); // no account; a quote pasted into SQL would fail
        range(bank, u"1000"_s, QString());
        // Net income takes each account of its members once. Period 2 is -200.00 (Sales) - 50.00
        // (Other income) + 60.00 (Rent) = -190.00, whereas adding the three member lines would
        // give -240.00.
        for (const int member : {sales, other, rent})
            EXPECT_FALSE(gl::addTotalMembership(db(), statement.stmtID, member, total));
    }

    QString csv(const QString& format, int period)
    {
        statement.columnFormat = format;
        // The header is saved before each build, because every case changes the column format of
        // the same statement.
        EXPECT_FALSE(gl::saveStatementHeader(db(), statement));
        gl::PeriodReportOptions options;
        options.period = core::GLPeriod{2026, period};
        options.locale = English;
        return reports::csvText(*gl::buildFinancialStmtReport(db(), statement, options));
    }

    gl::Statement statement;

private:
    int line(const QString& heading, const QString& type)
    {
        gl::StatementLine added{statement.stmtID, 0, 0, heading, type};
        EXPECT_FALSE(gl::saveLine(db(), added));
        // Returns the seq that saveLine left in the line, which the ranges and total memberships
        // then refer to.
        return added.seq;
    }
    void range(int seq, const QString& from, const QString& to)
    {
        EXPECT_FALSE(gl::addRange(db(), statement.stmtID, seq, {from, to}));
    }
};

// The statement's rows with the given amounts per line (Sales, Other income, Rent, Net income,
// Nothing, Bank).
QString rows(const QString& header, const QStringList& amounts)
{
    const QStringList lines = {u"Sales,Detail,"_s,   u"Other income,Detail,"_s,
                               u"Rent,Detail,"_s,    u"Net income,Total,"_s,
                               u"Nothing,Detail,"_s, u"Bank,Detail,"_s};
    // The header "Line Heading,Type,This Period,Year to Date" has 3 commas, so columns is 2 and
    // the Heading row reads "Income,Heading,,", with one empty field per amount column.
    const int columns = static_cast<int>(header.count(u',')) - 1;
    QString text = header + u"\nIncome,Heading"_s + QString(columns, u',') + u'\n';
    for (int i = 0; i < lines.size(); ++i)
        text += lines[i] + amounts[i] + u'\n';
    return text;
}

} // namespace

TEST(TrptFinancialStmt, EachColumnFormatToTheCent)
{
    StatementBook books;
    struct Case {
        const char* format;
        int period;
        QString csv;
    };
    // Each variance is the current figure minus the compared one. In Compare month for period 1,
    // Sales -100.00 against -900.00 from period 12 of 2025 gives 800.00. Compare year sets period
    // 2 of 2025 beside 2026, so Bank shows 190.00 against 20.00. Compare budget reads GLBudget,
    // where Sales' account has -150.00 and Other income has none.
    const Case cases[] = {
        {"Net Change: Simple", 2,
         rows(u"Line Heading,Type,This Period,Year to Date"_s,
              {u"-250.00,-350.00"_s, u"-50.00,-50.00"_s, u"60.00,100.00"_s, u"-190.00,-250.00"_s,
               u"0.00,0.00"_s, u"190.00,250.00"_s})},
        {"Net Change: Compare month", 1, // last period: period 12 of the year before
         rows(u"Line Heading,Type,This Period,Last Period,Variance,Year to Date"_s,
              {u"-100.00,-900.00,800.00,-100.00"_s, u"0.00,0.00,0.00,0.00"_s,
               u"40.00,70.00,-30.00,40.00"_s, u"-60.00,-830.00,770.00,-60.00"_s,
               u"0.00,0.00,0.00,0.00"_s, u"60.00,0.00,60.00,60.00"_s})},
        {"Net Change: Compare month", 2,
         rows(u"Line Heading,Type,This Period,Last Period,Variance,Year to Date"_s,
              {u"-250.00,-100.00,-150.00,-350.00"_s, u"-50.00,0.00,-50.00,-50.00"_s,
               u"60.00,40.00,20.00,100.00"_s, u"-190.00,-60.00,-130.00,-250.00"_s,
               u"0.00,0.00,0.00,0.00"_s, u"190.00,60.00,130.00,250.00"_s})},
        {"Net Change: Compare year", 2,
         rows(u"Line Heading,Type,This Year,Last Year,Variance,This YTD,Last YTD,Variance"_s,
              {u"-250.00,-20.00,-230.00,-350.00,-30.00,-320.00"_s,
               u"-50.00,0.00,-50.00,-50.00,0.00,-50.00"_s, u"60.00,0.00,60.00,100.00,0.00,100.00"_s,
               u"-190.00,-20.00,-170.00,-250.00,-30.00,-220.00"_s,
               u"0.00,0.00,0.00,0.00,0.00,0.00"_s, u"190.00,20.00,170.00,250.00,20.00,230.00"_s})},
        {"Net Change: Compare budget", 2,
         rows(u"Line Heading,Type,Actual,Budget,Variance,Actual YTD,Budget YTD,Variance"_s,
              {u"-250.00,-150.00,-100.00,-350.00,-300.00,-50.00"_s,
               u"-50.00,0.00,-50.00,-50.00,0.00,-50.00"_s,
               u"60.00,50.00,10.00,100.00,50.00,50.00"_s,
               u"-190.00,-100.00,-90.00,-250.00,-250.00,0.00"_s, u"0.00,0.00,0.00,0.00,0.00,0.00"_s,
               u"190.00,100.00,90.00,250.00,100.00,150.00"_s})},
        {"Balance: Simple", 2,
         rows(u"Line Heading,Type,Balance"_s,
              {u"-350.00"_s, u"-50.00"_s, u"100.00"_s, u"-250.00"_s, u"0.00"_s, u"1250.00"_s})},
        {"Balance: Compare year", 2,
         rows(u"Line Heading,Type,This Year,Last Year,Variance"_s,
              {u"-350.00,-30.00,-320.00"_s, u"-50.00,0.00,-50.00"_s, u"100.00,0.00,100.00"_s,
               u"-250.00,-30.00,-220.00"_s, u"0.00,0.00,0.00"_s, u"1250.00,520.00,730.00"_s})},
        {"Balance: Compare budget", 2,
         rows(u"Line Heading,Type,Actual,Budget,Variance"_s,
              {u"-350.00,-300.00,-50.00"_s, u"-50.00,0.00,-50.00"_s, u"100.00,50.00,50.00"_s,
               u"-250.00,-250.00,0.00"_s, u"0.00,0.00,0.00"_s, u"1250.00,1000.00,250.00"_s})},
    };
    // The Balance formats add OpeningBal: Bank is 1,000.00 + 60.00 + 190.00 = 1,250.00, last year
    // 500.00 + 20.00 = 520.00, and budget 900.00 + 100.00 = 1,000.00. The income lines have no
    // opening, so their balance equals year to date.
    for (const Case& c : cases) {
        SCOPED_TRACE(u"%1, period %2"_s.arg(QLatin1String(c.format)).arg(c.period).toStdString());
        EXPECT_EQ(books.csv(QLatin1String(c.format), c.period), c.csv);
    }
}

TEST(TrptFinancialStmt, PrintsTitleCompanyPeriodAndLedgerSigns)
{
    StatementBook books;
    books.statement.columnFormat = u"Net Change: Simple"_s;
    ASSERT_FALSE(gl::saveStatementHeader(books.db(), books.statement));
    gl::PeriodReportOptions options;
    options.period = core::GLPeriod{2026, 2};
    options.locale = English;
    const auto report = gl::buildFinancialStmtReport(books.db(), books.statement, options);
    const QStringList lines = allLines(*layOut(*report));

    ASSERT_GE(lines.size(), 11) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[0], u"Income Statement"_s);
    EXPECT_EQ(lines[1], u"Test"_s);
    EXPECT_EQ(lines[2], u"Period: 02/2026"_s);
    EXPECT_EQ(lines[3], u"Line Heading | This Period | Year to Date"_s);
    EXPECT_EQ(lines[4], u"Income"_s);
    // Revenue keeps its credit sign, in parentheses; a profit prints in parentheses too.
    EXPECT_EQ(lines[5], u"Sales | (250.00) | (350.00)"_s);
    EXPECT_EQ(lines[8], u"Net income | (190.00) | (250.00)"_s);
}

// Sales and the net income reversed: revenue and a profit read as positive figures in every
// column, variances included; Rent and the others keep their ledger sign.
TEST(TrptFinancialStmt, AReversedLinePrintsTheOtherSignInEveryColumn)
{
    StatementBook books;
    // Each line arrives as a copy, so setting reverseSign and saving that copy is what writes the
    // change back.
    for (gl::StatementLine line : gl::statementLines(books.db(), books.statement.stmtID)) {
        if (line.lineHeading != u"Sales" && line.lineHeading != u"Net income")
            continue;
        line.reverseSign = true;
        ASSERT_FALSE(gl::saveLine(books.db(), line));
    }
    // Only the signs of the two reversed lines change, variances included. Net income's 190.00 is
    // its ledger sum of -190.00 negated, not built from Sales' printed 250.00. Bank, Rent and
    // Other income keep their ledger figures.
    EXPECT_EQ(
        books.csv(u"Net Change: Compare budget"_s, 2),
        rows(u"Line Heading,Type,Actual,Budget,Variance,Actual YTD,Budget YTD,Variance"_s,
             {u"250.00,150.00,100.00,350.00,300.00,50.00"_s,
              u"-50.00,0.00,-50.00,-50.00,0.00,-50.00"_s, u"60.00,50.00,10.00,100.00,50.00,50.00"_s,
              u"190.00,100.00,90.00,250.00,250.00,0.00"_s, u"0.00,0.00,0.00,0.00,0.00,0.00"_s,
              u"190.00,100.00,90.00,250.00,100.00,150.00"_s}));

    books.statement.columnFormat = u"Net Change: Simple"_s;
    ASSERT_FALSE(gl::saveStatementHeader(books.db(), books.statement));
    gl::PeriodReportOptions options;
    options.period = core::GLPeriod{2026, 2};
    options.locale = English;
    const QStringList lines =
        allLines(*layOut(*gl::buildFinancialStmtReport(books.db(), books.statement, options)));
    ASSERT_GE(lines.size(), 9) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[5], u"Sales | 250.00 | 350.00"_s);
    // Other income is not reversed, so its -50.00 still prints in parentheses beside the reversed
    // Sales above it.
    EXPECT_EQ(lines[6], u"Other income | (50.00) | (50.00)"_s);
    EXPECT_EQ(lines[7], u"Rent | 60.00 | 100.00"_s);
    EXPECT_EQ(lines[8], u"Net income | 190.00 | 250.00"_s);
}

// The total line for each period of the year as bars above the table: the table and its CSV rows
// as without the chart, the chart's figures after them.
TEST(TrptFinancialStmt, ChartsItsTotalLinesForEachPeriodAboveTheTable)
{
    StatementBook books;
    // The CSV without the chart comes first, to show that turning the chart on only appends its
    // figures to the same text.
    const QString plain = books.csv(u"Net Change: Simple"_s, 2);
    gl::PeriodReportOptions options;
    options.period = core::GLPeriod{2026, 2};
    options.locale = English;
    options.chart = true;
    const auto report = gl::buildFinancialStmtReport(books.db(), books.statement, options);
    QString expected = plain + u"\nCategory,Series,Value\n"_s;
    // Net income for each period of 2026 from the ledger: period 1 is -100.00 + 40.00 = -60.00,
    // and period 3 is -300.00 with no Rent. Periods 4 to 12 have no amounts and chart as 0.00,
    // labelled 04/2026 and so on.
    const QStringList netIncome{u"-60.00"_s, u"-190.00"_s, u"-300.00"_s};
    for (int period = 1; period <= 12; ++period)
        expected += QStringLiteral("%1/2026,Net income,%2\n")
                        .arg(period, 2, 10, QLatin1Char('0'))
                        .arg(period <= 3 ? netIncome[period - 1] : u"0.00"_s);
    EXPECT_EQ(reports::csvText(*report), expected);

    const auto store = layOut(*report);
    const reports::ReportPage& page = store->page(1);
    // chartTop starts high so the first bar lowers it; filled rectangles with a valid colour count
    // as the chart's bars.
    qreal captionsTop = 0, chartBottom = 0, chartTop = 1e9, titleBottom = 0;
    for (const reports::PageItem& item : page.items()) {
        if (item.kind == reports::PageItem::Kind::Text && item.text == u"Line Heading"_s)
            captionsTop = item.rect.top();
        if (item.kind == reports::PageItem::Kind::FilledRect && item.color.isValid()) {
            chartBottom = std::max(chartBottom, item.rect.bottom());
            chartTop = std::min(chartTop, item.rect.top());
        }
        if (item.kind == reports::PageItem::Kind::Text && item.text == u"Income Statement"_s)
            titleBottom = item.rect.bottom();
    }
    // The bars sit below the title and above the caption row on page 1, and a chartBottom above 0
    // also shows that at least one bar was drawn.
    EXPECT_GT(titleBottom, 0);
    EXPECT_LT(titleBottom, chartTop);
    EXPECT_GT(chartBottom, 0);
    EXPECT_LT(chartBottom, captionsTop);
}
