// The summary's small charts: drawn from the tiles' own figures (the year's periods to the one
// chosen, the aging buckets, the largest unbilled customers and the rest as one bar), and on the
// printed page beside each box's figures, inside the box, clear of every other text, with
// twelve periods, one, all figures 0 and negative figures alike.

#include "SummaryCharts.h"
#include "TrptSummary.h"

#include "CsvExport.h"
#include "PageStore.h"
#include "ReportRun.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using summary::Tile;

namespace {

// Money is built with Money::fromDouble, so the patterns below can be written as plain numbers and
// scaled by any factor, negative ones included.
core::Money units(double amount)
{
    return core::Money::fromDouble(amount);
}

// Figures of every tile, each `scale` times a small pattern: 0 for all zero, below 0 for
// negative figures.
summary::Summary madeSummary(int period, double scale)
{
    // Each figure is `scale` times a fixed pattern, so scale 0 gives a summary of zeros and scale
    // -3.5 gives one where every amount is negative.
    summary::Summary made;
    made.request.period = core::GLPeriod{2026, period};
    made.request.today = QDate(2026, 12, 31);
    // The euro bank has 300 of its own currency worth 450 at home, and the total of 1650 is 1200 +
    // 450; the cash chart test below relies on this split.
    made.cash = summary::CashFigures{
        {{1, u"Main"_s, u"Dollars"_s, units(1200 * scale), units(1200 * scale)},
         {2, u"Euro account"_s, u"Euros"_s, units(300 * scale), units(450 * scale)}},
        units(1650 * scale)};
    summary::ReceivableFigures receivables;
    // Bucket i holds 500 - 100·i times the scale, so with scale 1 the buckets run 500, 400, 300
    // and on; the total adds them up so the aging bars can be checked against it.
    for (size_t i = 0; i < receivables.buckets.size(); ++i) {
        receivables.buckets[i] = units(scale * (500 - 100 * static_cast<double>(i)));
        receivables.total += receivables.buckets[i];
    }
    receivables.largestOverdue = {{7, u"C7"_s, u"Acme"_s, units(400 * scale)},
                                  {8, u"C8"_s, u"Zenith"_s, units(300 * scale)}};
    made.receivables = receivables;
    made.payables =
        summary::PayableFigures{units(10 * scale), units(20 * scale), units(30 * scale), 2};
    summary::YearFigures year;
    year.year = 2026;
    // Period p gets p times each base figure, for example revenue 1000·p, and all twelve are
    // filled whatever period is chosen.
    for (int p = 1; p <= 12; ++p) {
        summary::PeriodFigures& figures = year.periods[static_cast<size_t>(p - 1)];
        figures.period = p;
        figures.revenue = units(scale * 1000 * p);
        figures.expenses = units(scale * 800 * p);
        figures.revenueBudget = units(scale * 900 * p);
        figures.expensesBudget = units(scale * 850 * p);
        figures.revenueLastYear = units(scale * 950 * p);
        figures.expensesLastYear = units(scale * 700 * p);
        // Only periods up to the chosen one count to date: with period 4 and scale 1, revenue to
        // date is 1000·(1+2+3+4) = 10000, expenses 8000, net income 2000.
        if (p <= period) {
            year.revenueToDate += figures.revenue;
            year.expensesToDate += figures.expenses;
        }
    }
    year.netIncomeToDate = year.revenueToDate - year.expensesToDate;
    made.year = year;
    // Two customers with 3 and 1.5 hours and 300 + 150 scaled; the 4.5 hours are not scaled, only
    // the amounts.
    made.unbilled = summary::UnbilledFigures{
        {{7, u"Acme"_s, 3, units(300 * scale)}, {8, u"Zenith"_s, 1.5, units(150 * scale)}},
        4.5,
        units(450 * scale)};
    made.work = summary::WorkWaiting{1, 2, 3, 4, 5};
    return made;
}

// Builds `customers` unbilled customers whose amounts add up to the returned total, for the tests
// of the "others" bar.
summary::UnbilledFigures unbilledOf(int customers)
{
    summary::UnbilledFigures unbilled;
    for (int i = 0; i < customers; ++i) {
        // Amounts not in name order: the chart lists by amount.
        const core::Money amount = units(100 * ((i * 7) % customers + 1));
        unbilled.customers.push_back({i, u"Customer "_s + QString::number(i), 1, amount});
        unbilled.amount += amount;
    }
    return unbilled;
}

// Separates chart output from the report's own items using only colour and font size, so the
// placement checks below look only at the charts.
bool isChartItem(const reports::PageItem& item)
{
    // Charts colour their lines and bars and write in 7 points; the report's own rules are
    // plain and its text larger.
    return item.color.isValid() ||
           (item.kind == reports::PageItem::Kind::Text && item.font.pointSize < 8);
}

} // namespace

TEST(SummaryCharts, DrawTheTilesFigures)
{
    const summary::Summary made = madeSummary(4, 1);
    const struct {
        int period;
        int categories;
    } years[] = {{1, 1}, {4, 4}, {12, 12}};
    // The chart draws as many periods as the period it is given, not the summary's own period 4,
    // so period 12 still gives twelve categories.
    for (const auto& c : years) {
        SCOPED_TRACE(c.period);
        const reports::ChartData year = summary::yearChart(*made.year, c.period);
        ASSERT_EQ(year.categories.size(), c.categories);
        ASSERT_EQ(year.series.size(), 6u);
        for (int p = 0; p < c.categories; ++p) {
            const summary::PeriodFigures& figures = made.year->periods[static_cast<size_t>(p)];
            EXPECT_EQ(year.categories[p], QString::number(p + 1));
            // Series order the chart must keep: actual revenue and expenses, then the two budgets,
            // then last year's two.
            const core::Money expected[] = {figures.revenue,         figures.expenses,
                                            figures.revenueBudget,   figures.expensesBudget,
                                            figures.revenueLastYear, figures.expensesLastYear};
            for (int s = 0; s < 6; ++s)
                EXPECT_EQ(year.value(s, p), expected[s]) << year.series[s].name.toStdString();
        }
        // Revenue and expenses are bars; the budgets and last year lines over them.
        for (size_t s = 0; s < 6; ++s)
            EXPECT_EQ(year.series[s].line, s >= 2) << year.series[s].name.toStdString();
    }

    // The aging chart has one series with a bar per bucket, and its bars must add up to the
    // receivables total.
    const reports::ChartData aging = summary::agingChart(*made.receivables);
    core::Money charted;
    for (int bucket = 0; bucket < aging.categories.size(); ++bucket)
        charted += aging.value(0, bucket);
    EXPECT_EQ(aging.categories.size(), 5);
    EXPECT_EQ(charted, made.receivables->total);

    // For the euro bank, false charts the home amount (450) and true charts the bank's own balance
    // (300).
    const reports::ChartData cash = summary::cashChart(*made.cash, false);
    EXPECT_EQ(cash.value(0, 1), units(450)) << "the home amount";
    EXPECT_EQ(summary::cashChart(*made.cash, true).value(0, 1), units(300));
}

// The last case shows the named bars: 40 customers with "34 others" leave 6 named, and one more
// customer than that is charted by name with no "others" bar.
TEST(SummaryCharts, UnbilledTimeNamesTheLargestAndAddsUpTheRest)
{
    const struct {
        int customers;
        int bars;
        const char* last;
    } cases[] = {
        {1, 1, "Customer 0"},
        {summary::UnbilledCustomersCharted + 1, summary::UnbilledCustomersCharted + 1, nullptr},
        {summary::UnbilledCustomersCharted + 2, summary::UnbilledCustomersCharted + 1, "2 others"},
        {40, summary::UnbilledCustomersCharted + 1, "34 others"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.customers);
        const summary::UnbilledFigures unbilled = unbilledOf(c.customers);
        const reports::ChartData chart = summary::unbilledChart(unbilled);
        ASSERT_EQ(chart.categories.size(), c.bars);
        if (c.last) {
            EXPECT_EQ(chart.categories.last(), QString::fromLatin1(c.last));
        }
        core::Money total;
        for (int bar = 0; bar < c.bars; ++bar) {
            total += chart.value(0, bar);
            // Only the named bars are checked for order, because the "others" bar may be larger
            // than the smallest named one.
            if (bar > 0 && bar < static_cast<int>(summary::UnbilledCustomersCharted)) {
                EXPECT_LE(chart.value(0, bar), chart.value(0, bar - 1)) << "largest first";
            }
        }
        // The bars add up to the whole unbilled amount, so the "others" bar must hold every
        // customer left unnamed.
        EXPECT_EQ(total, unbilled.amount);
    }
}

TEST(SummaryReport, ChartsStandBesideTheFiguresInsideTheirBoxesOnOnePage)
{
    const struct {
        const char* name;
        int period;
        double scale;
    } cases[] = {
        {"12 periods", 12, 1},
        {"1 period", 1, 1},
        {"all zero", 6, 0},
        {"negative figures", 12, -3.5},
        {"large figures", 12, 123456.78},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const summary::Summary made = madeSummary(c.period, c.scale);
        // The same report is built with default options for both the page and the CSV checks, and
        // every case must fit on one page.
        const auto report = summary::buildSummaryReport(made, {});
        // Charts must start right of this column; the left margin is added before comparing with
        // item positions on the page.
        const qreal figuresRight = report->columnRect(u"Value"_s).right();
        reports::PageStore store;
        reports::ReportRun run(*report, store);
        run.runToEnd();
        ASSERT_EQ(store.pageCount(), 1);
        const std::vector<reports::PageItem>& items = store.page(1).items();

        // The boxes: a rule as wide as the page over and under each.
        std::vector<qreal> rules;
        // The widest uncoloured filled rectangle gives the page width, and the box rules are the
        // ones that span it.
        qreal pageWidth = 0;
        for (const reports::PageItem& item : items) {
            if (item.kind == reports::PageItem::Kind::FilledRect && !item.color.isValid())
                pageWidth = std::max(pageWidth, item.rect.width());
        }
        // Rules 0.75 high across the whole page mark the box edges; thicker rules, such as those
        // under the column captions, are left out.
        for (const reports::PageItem& item : items) {
            if (item.kind == reports::PageItem::Kind::FilledRect && !item.color.isValid() &&
                item.rect.width() == pageWidth && std::abs(item.rect.height() - 0.75) < 0.01)
                rules.push_back(item.rect.top());
        }
        std::sort(rules.begin(), rules.end());
        // A box's rules are thinner than the column captions'.
        ASSERT_EQ(rules.size(), 2 * static_cast<size_t>(summary::TileCount));
        int chartItems = 0;
        for (const reports::PageItem& item : items) {
            if (!isChartItem(item))
                continue;
            ++chartItems;
            const QRectF rect = item.rect.normalized();
            bool inABox = false;
            // After sorting, rules 0 and 1 bound the first box, 2 and 3 the next, and so on; a
            // chart item counts only if it lies strictly between one such pair.
            for (size_t box = 0; box + 1 < rules.size(); box += 2)
                inABox = inABox || (rect.top() > rules[box] && rect.bottom() < rules[box + 1]);
            EXPECT_TRUE(inABox) << item.text.toStdString() << " at " << rect.top();
            EXPECT_GT(rect.left(), figuresRight + report->pageSetup().margins.left())
                << item.text.toStdString();
        }
        // Keeps the placement checks meaningful: even the all-zero case must draw some chart.
        EXPECT_GT(chartItems, 0);

        // No text of the boxes over another, the charts' among the figures'.
        std::vector<const reports::PageItem*> texts;
        // Only non-empty text between the first and last box rule is compared, so the figures' and
        // the charts' labels are checked together.
        for (const reports::PageItem& item : items) {
            if (item.kind == reports::PageItem::Kind::Text && !item.text.isEmpty() &&
                item.rect.top() > rules.front() && item.rect.bottom() < rules.back())
                texts.push_back(&item);
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            for (size_t j = i + 1; j < texts.size(); ++j) {
                // Two texts that only share an edge meet in a rectangle under 0.01 wide or high,
                // and that does not count as overlapping.
                const QRectF overlap = texts[i]->rect.intersected(texts[j]->rect);
                EXPECT_TRUE(overlap.width() < 0.01 || overlap.height() < 0.01)
                    << texts[i]->text.toStdString() << " over " << texts[j]->text.toStdString();
            }
        }

        // The CSV keeps the figures as lines; the charts add nothing to it.
        const QString csv = reports::csvText(*summary::buildSummaryReport(made, {}));
        // The chart data's header must not appear in the CSV, while the year's figure lines, such
        // as period 12's revenue budget, must still be there.
        EXPECT_FALSE(csv.contains(u"Category,Series,Value"_s));
        EXPECT_TRUE(csv.contains(u"Fiscal Year,Period 12 revenue budget,"_s));
    }
}
