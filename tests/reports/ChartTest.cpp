/*
 * Tests the chart code at four levels: the axis scale picked for a range of money figures, the
 * thinning of crowded labels, the styles given to each series, and the page items that layoutChart
 * produces for a ChartData in an area. Small helpers build ChartData from plain doubles, turn
 * later series into lines, and pick the items of one kind out of a layout, so each test can check
 * positions, texts and counts. A rendering test paints items onto an image through paintPage and
 * counts dark pixels. A last test runs a whole Report through ReportRun and csvText to see the
 * chart placed on the page and its figures added to the CSV.
 */
#include "Chart.h"
#include "CsvExport.h"
#include "PageRenderer.h"
#include "TextMeasure.h"

#include "ReportsTestSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace Qt::StringLiterals;
using namespace reports;

namespace {

// Turns whole units into Money so the cases can be written as plain doubles; the scale checks
// below read the results back in ten-thousandths.
core::Money units(double amount)
{
    return core::Money::fromDouble(amount);
}

// Renders a scale as low..high by step, for example 0.00..100.00 by 20.00, so one string
// comparison checks all three parts and prints readably on failure.
QString scaleText(const AxisScale& scale)
{
    return scale.low.toPlainText() + u".." + scale.high.toPlainText() + u" by " +
           scale.step.toPlainText();
}

TEST(ChartScale, StepsAreRoundedAndSpanTheFiguresAndZero)
{
    // Each case gives the figures' range, the most steps allowed and the expected scale. For 0 to
    // 97 in five steps, each step must be more than 19.4; the next round step is 20, and five of
    // them reach 100.
    const struct {
        double low, high;
        int maxSteps;
        const char* expected;
    } cases[] = {
        {0, 0, 5, "0.00..1.00 by 1.00"}, // all zero: one step, nothing divided by zero
        {0, 97, 5, "0.00..100.00 by 20.00"},
        {0, 1234.56, 5, "0.00..1250.00 by 250.00"},
        {-130, 470, 6, "-200.00..600.00 by 200.00"},
        {-50, -10, 5, "-50.00..0.00 by 10.00"}, // negatives only: zero still on the axis
        {12, 12, 4, "0.00..15.00 by 5.00"},     // one figure
        {0, 0.03, 5, "0.00..0.03 by 0.01"},
        {0, 0.07, 2, "0.00..0.10 by 0.05"}, // no step of 0.025: that is not whole cents
        {0, 0.24, 1, "0.00..0.25 by 0.25"},
        {0, 7, 1, "0.00..10.00 by 10.00"},
        {0, 2.4, 1, "0.00..2.50 by 2.50"},
        {-1, 1, 0, "-1.00..1.00 by 1.00"}, // figures either side of 0 take two steps at least
        {0, 98765432.1, 10, "0.00..100000000.00 by 10000000.00"},
    };
    // On failure the range and step limit are printed, because the scale text alone does not say
    // which case failed.
    for (const auto& c : cases) {
        const AxisScale scale = niceScale(units(c.low), units(c.high), c.maxSteps);
        EXPECT_EQ(scaleText(scale), QString::fromUtf8(c.expected))
            << c.low << ".." << c.high << " in " << c.maxSteps;
    }
}

// Checks properties rather than exact scales over many ranges. The scale must cover the figures,
// stay within the step limit, land on whole steps, and use a step whose digits are 1, 2, 25 or 5
// followed by zeros.
TEST(ChartScale, EveryRangeGetsAFewRoundStepsCoveringIt)
{
    // A sweep of ranges from a cent to millions, either side of zero.
    for (double magnitude = 0.01; magnitude < 1e8; magnitude *= 3.7) {
        // lowShare places a range of width magnitude: wholly positive, 30 percent below zero, or
        // wholly negative with high at zero.
        for (const double lowShare : {0.0, -0.3, -1.0}) {
            for (const int maxSteps : {1, 3, 5, 8, 10}) {
                const core::Money low = units(magnitude * lowShare);
                const core::Money high = units(magnitude * (1 + lowShare));
                const AxisScale scale = niceScale(low, high, maxSteps);
                // SCOPED_TRACE attaches the chosen scale to every failure inside this iteration.
                SCOPED_TRACE(scaleText(scale).toStdString());
                // The scale must enclose both the figures and core::Money(), so a range wholly
                // above or below that value still reaches it.
                EXPECT_LE(scale.low, std::min(low, core::Money()));
                EXPECT_GE(scale.high, std::max(high, core::Money()));
                EXPECT_GE(scale.steps(), 1);
                // Figures either side of zero take a step each side at least.
                EXPECT_LE(scale.steps(), std::max(maxSteps, lowShare < 0 ? 2 : 1));
                // Working in ten-thousandths keeps these checks exact. The span must be a whole
                // number of steps, and low itself a multiple of step, so a gridline falls where
                // low plus whole steps crosses zero.
                EXPECT_EQ((scale.high - scale.low).tenThousandths() % scale.step.tenThousandths(),
                          0);
                EXPECT_EQ(scale.low.tenThousandths() % scale.step.tenThousandths(), 0);
                // Stripping trailing zeros leaves the leading digits: a step of 250.00 is 2500000
                // ten-thousandths and strips to 25.
                qint64 mantissa = scale.step.tenThousandths();
                while (mantissa % 10 == 0)
                    mantissa /= 10;
                EXPECT_TRUE(mantissa == 1 || mantissa == 2 || mantissa == 25 || mantissa == 5)
                    << mantissa;
            }
        }
    }
}

// thinnedLabels returns the indices of the labels to show, given each label's width, the pitch
// between neighbouring slots and a gap of 3, as the case comments read it.
TEST(ChartLabels, ThinOutToEveryNthWhenTheyCrowd)
{
    const std::vector<qreal> twelve(12, 20.0);
    // Twelve labels 20 wide need 23 between slots. At pitch 22 every second label is kept (44
    // apart) and at 8 every third (24). At pitch 1 no step within twelve labels is wide enough, so
    // only the first remains. An empty width list gives no indices.
    const struct {
        std::vector<qreal> widths;
        qreal pitch;
        std::vector<int> shown;
    } cases[] = {
        {twelve, 30, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {twelve, 23, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}, // 20 wide and 3 apart: just fits
        {twelve, 22, {0, 2, 4, 6, 8, 10}},
        {twelve, 8, {0, 3, 6, 9}},
        {twelve, 1, {0}},
        {{20}, 1, {0}},
        {{}, 10, {}},
        {{40, 5, 40, 5, 40}, 25, {0, 2, 4}}, // the widest neighbours decide
    };
    for (const auto& c : cases)
        EXPECT_EQ(thinnedLabels(c.widths, c.pitch, 3), c.shown) << "pitch " << c.pitch;
}

// Eight series must stay distinct without relying on colour. Each index gets its own fill pattern,
// its own line-and-marker pair and its own colour, which is checked by counting the distinct
// values collected in sets.
TEST(ChartSeriesStyle, EightSeriesStayApartWithoutColour)
{
    std::set<int> patterns;
    std::set<std::pair<int, int>> lines;
    std::set<QRgb> colors;
    for (int i = 0; i < 8; ++i) {
        const SeriesStyle style = seriesStyle(i);
        patterns.insert(static_cast<int>(style.pattern));
        lines.insert({static_cast<int>(style.line), static_cast<int>(style.marker)});
        colors.insert(style.color.rgb());
    }
    EXPECT_EQ(patterns.size(), 8u);
    EXPECT_EQ(lines.size(), 8u);
    EXPECT_EQ(colors.size(), 8u);
}

// Figures for a chart: `values[s][c]` in whole units.
ChartData chartOf(ChartKind kind, const QStringList& categories,
                  const std::vector<std::vector<double>>& values)
{
    // Series are named Series 1, Series 2 and so on; the CSV test below expects exactly these
    // names.
    ChartData chart;
    chart.kind = kind;
    chart.categories = categories;
    for (size_t s = 0; s < values.size(); ++s) {
        ChartSeries series{u"Series "_s + QString::number(s + 1), {}};
        for (const double value : values[s])
            series.values.push_back(units(value));
        chart.series.push_back(series);
    }
    return chart;
}

// The series from `first` on drawn as lines over the bars (a budget against the actual).
ChartData withLines(ChartData chart, size_t first)
{
    // Series before first stay bars; a first at or past the end changes nothing.
    for (size_t s = first; s < chart.series.size(); ++s)
        chart.series[s].line = true;
    return chart;
}

// Builds count category names numbered from 1 and zero-padded to two digits, so all twelve read at
// the same width.
QStringList periods(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << u"2026-"_s + QString::number(i).rightJustified(2, u'0');
    return names;
}

// Figures cycle through 1 to 5 times scale, with every third one negated. For scale 1000 they
// begin 1000, 2000, -3000, 4000, 5000, -1000, so charts get both signs and uneven heights.
std::vector<double> twelveFigures(double scale)
{
    std::vector<double> values;
    for (int i = 0; i < 12; ++i)
        values.push_back(scale * (i % 5 + 1) * (i % 3 == 2 ? -1 : 1));
    return values;
}

// Returns pointers into items, so the result is valid only while that vector lives unchanged.
std::vector<const PageItem*> ofKind(const std::vector<PageItem>& items, PageItem::Kind kind)
{
    std::vector<const PageItem*> found;
    for (const PageItem& item : items) {
        if (item.kind == kind)
            found.push_back(&item);
    }
    return found;
}

// Collects the text of every Text item in layout order, for membership checks and failure
// messages.
QStringList texts(const std::vector<PageItem>& items)
{
    QStringList found;
    for (const PageItem* item : ofKind(items, PageItem::Kind::Text))
        found << item->text;
    return found;
}

// The y of the zero line: the full-width black line of one point.
std::optional<qreal> zeroLine(const std::vector<PageItem>& items)
{
    // Matches on colour, a pen width of 1 and a zero-height rect. The first such line wins, and
    // nullopt means no zero line was found.
    for (const PageItem* item : ofKind(items, PageItem::Kind::Line)) {
        if (item->color == QColor(Qt::black) && item->penWidth == 1 &&
            item->rect.top() == item->rect.bottom())
            return item->rect.top();
    }
    return std::nullopt;
}

// Lays out each case in its area and checks the general rules. No two texts may overlap in both
// directions, no text may be shorter than its measured width, and every rect and polyline point
// must be finite and inside the area.
TEST(ChartLayout, TextNeverOverlapsAndEverythingStaysInside)
{
    const QStringList longNames{u"Total Revenue"_s,
                                u"Cost of Goods Sold"_s,
                                u"Gross Profit"_s,
                                u"Total Operating Expenses"_s,
                                u"Net Income Before Taxes"_s,
                                u"Income Taxes"_s,
                                u"Net Income"_s,
                                u"Retained Earnings"_s,
                                u"Dividends"_s,
                                u"Total Assets"_s,
                                u"Total Liabilities"_s,
                                u"Owner's Equity"_s};
    // The cases stress the layout: twelve crowded periods, mixed signs, all zeros, no figures at
    // all, long names that must turn or thin out, eight series that wrap the legend, bar lists
    // with more rows than fit, and bars under lines on a small tile.
    const struct {
        const char* name;
        ChartData chart;
        QRectF area;
    } cases[] = {
        {"12 periods, 3 series, bars",
         chartOf(ChartKind::GroupedBars, periods(12),
                 {twelveFigures(1000), twelveFigures(-700), twelveFigures(123456)}),
         QRectF(36, 50, 520, 200)},
        {"12 periods stacked",
         chartOf(ChartKind::StackedBars, periods(12), {twelveFigures(10), twelveFigures(35)}),
         QRectF(0, 0, 520, 180)},
        {"12 periods, lines",
         chartOf(ChartKind::Lines, periods(12), {twelveFigures(5), twelveFigures(-3)}),
         QRectF(0, 0, 520, 180)},
        {"1 period", chartOf(ChartKind::GroupedBars, periods(1), {{1500}, {-200}}),
         QRectF(0, 0, 520, 180)},
        {"1 period, lines", chartOf(ChartKind::Lines, periods(1), {{1500}}),
         QRectF(0, 0, 520, 180)},
        {"all zero", chartOf(ChartKind::GroupedBars, periods(12), {std::vector<double>(12, 0)}),
         QRectF(0, 0, 520, 180)},
        {"all zero stacked", chartOf(ChartKind::StackedBars, periods(3), {{0, 0, 0}, {0, 0, 0}}),
         QRectF(0, 0, 300, 120)},
        {"no figures", chartOf(ChartKind::Lines, {}, {}), QRectF(0, 0, 300, 120)},
        {"long names on a narrow chart turn",
         chartOf(ChartKind::GroupedBars, longNames, {twelveFigures(99999)}),
         QRectF(0, 0, 300, 200)},
        {"long names crowded turn and thin out",
         chartOf(ChartKind::Lines, longNames + longNames + longNames, {std::vector<double>(36, 7)}),
         QRectF(0, 0, 200, 150)},
        {"many series wrap the legend",
         chartOf(ChartKind::GroupedBars, periods(4), {{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}}),
         QRectF(0, 0, 200, 200)},
        {"bar list", chartOf(ChartKind::BarList, longNames, {twelveFigures(4321)}),
         QRectF(0, 0, 300, 220)},
        {"bar list too tall for its rows",
         chartOf(ChartKind::BarList, longNames + longNames, {std::vector<double>(24, 5)}),
         QRectF(0, 0, 300, 80)},
        {"bar list of one", chartOf(ChartKind::BarList, {u"Acme"_s}, {{-25}}),
         QRectF(0, 0, 300, 80)},
        {"12 periods, bars under lines, a small tile",
         withLines(chartOf(ChartKind::GroupedBars, periods(12),
                           {twelveFigures(900), twelveFigures(700), twelveFigures(800),
                            twelveFigures(-600), twelveFigures(1000), twelveFigures(500)}),
                   2),
         QRectF(0, 0, 250, 136)},
        {"1 period, bars under lines",
         withLines(chartOf(ChartKind::GroupedBars, periods(1), {{900}, {-700}, {1000}, {-500}}), 2),
         QRectF(0, 0, 250, 136)},
        {"all zero, bars under lines",
         withLines(chartOf(ChartKind::GroupedBars, periods(12),
                           {std::vector<double>(12, 0), std::vector<double>(12, 0),
                            std::vector<double>(12, 0), std::vector<double>(12, 0)}),
                   2),
         QRectF(0, 0, 250, 136)},
        {"all negative, bars under lines",
         withLines(
             chartOf(
                 ChartKind::GroupedBars, periods(6),
                 {{-1, -2, -3, -4, -5, -6}, {-6, -5, -4, -3, -2, -1}, {-3, -3, -3, -3, -3, -3}}),
             2),
         QRectF(0, 0, 250, 136)},
    };
    TextMeasure measure;
    // cases is iterated by value so each copy can take a title without touching the const array.
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        c.chart.title = u"Chart"_s;
        const std::vector<PageItem> items = layoutChart(c.chart, c.area, measure, QLocale::c());
        const std::vector<const PageItem*> labels = ofKind(items, PageItem::Kind::Text);
        // ASSERT ends the case here, since with no text items the overlap and width checks would
        // pass without checking anything.
        ASSERT_FALSE(labels.empty());
        for (size_t i = 0; i < labels.size(); ++i) {
            for (size_t j = i + 1; j < labels.size(); ++j) {
                const QRectF overlap = labels[i]->rect.intersected(labels[j]->rect);
                // Touching edges are allowed; only an overlap both wider and taller than 0.01
                // counts.
                EXPECT_TRUE(overlap.width() < 0.01 || overlap.height() < 0.01)
                    << labels[i]->text.toStdString() << " over " << labels[j]->text.toStdString();
            }
            // A text is as wide as it reads (turned: as tall), so none is cut.
            const qreal length =
                labels[i]->rotation == 90 ? labels[i]->rect.height() : labels[i]->rect.width();
            // The 0.01 slack absorbs rounding between the layout's widths and a fresh measurement.
            EXPECT_GE(length + 0.01, measure.width(labels[i]->text, labels[i]->font))
                << labels[i]->text.toStdString();
        }
        // The half-point margin allows for rounding at the area's edges.
        const QRectF inside = c.area.adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const PageItem& item : items) {
            EXPECT_TRUE(std::isfinite(item.rect.x()) && std::isfinite(item.rect.y()) &&
                        std::isfinite(item.rect.width()) && std::isfinite(item.rect.height()));
            // normalized() flips rects with a negative width or height, so the two corner checks
            // hold whichever way a rect was laid out.
            const QRectF rect = item.rect.normalized();
            EXPECT_TRUE(inside.contains(rect.topLeft()) && inside.contains(rect.bottomRight()))
                << int(item.kind) << " " << item.text.toStdString() << " at " << item.rect.x()
                << "," << item.rect.y() << " " << item.rect.width() << "x" << item.rect.height();
            for (const QPointF& point : item.points)
                EXPECT_TRUE(inside.contains(point));
        }
    }
}

// Lays out the same bar chart with different category names and counts the text items turned by
// 90. Twelve short period names and one long name fit across 520 points; twelve long names must
// all turn, and none may be thinned away.
TEST(ChartLayout, CategoryLabelsTurnOnlyWhenTheyDoNotFitAcross)
{
    TextMeasure measure;
    const QRectF area(0, 0, 520, 200);
    const auto turned = [&](const QStringList& categories) {
        const std::vector<PageItem> items =
            layoutChart(chartOf(ChartKind::GroupedBars, categories,
                                {std::vector<double>(static_cast<size_t>(categories.size()), 1)}),
                        area, measure, QLocale::c());
        int count = 0;
        for (const PageItem* item : ofKind(items, PageItem::Kind::Text))
            count += item->rotation == 90 ? 1 : 0;
        return count;
    };
    EXPECT_EQ(turned(periods(12)), 0);
    EXPECT_EQ(turned({u"A rather long category name"_s}), 0);
    QStringList wide;
    for (int i = 0; i < 12; ++i)
        wide << u"Total Operating Expenses "_s + QString::number(i);
    EXPECT_EQ(turned(wide), 12);
}

// For grouped and stacked bars, with two series over an Up and a Down category, positive bars rise
// from the zero line and negative ones hang from it. Heights are in proportion: 300 against -100
// gives a ratio of 3.
TEST(ChartLayout, NegativeFiguresHangBelowTheZeroLine)
{
    TextMeasure measure;
    for (const ChartKind kind : {ChartKind::GroupedBars, ChartKind::StackedBars}) {
        const std::vector<PageItem> items =
            layoutChart(chartOf(kind, {u"Up"_s, u"Down"_s}, {{300, -100}, {200, -50}}),
                        QRectF(0, 0, 300, 200), measure, QLocale::c());
        const std::optional<qreal> zero = zeroLine(items);
        ASSERT_TRUE(zero);
        std::vector<QRectF> bars;
        for (const PageItem* item : ofKind(items, PageItem::Kind::FilledRect))
            bars.push_back(item->rect);
        // The legend's two swatches, then the bars category by category.
        ASSERT_EQ(bars.size(), 6u);
        // A hundredth of a point counts as equal, since positions come from scaled floating-point
        // figures.
        const auto near = [](qreal a, qreal b) {
            return std::abs(a - b) < 0.01;
        };
        // up1 and down1 are the first series' bars (300 and -100), and up2 and down2 are the
        // second's (200 and -50).
        const QRectF up1 = bars[2], up2 = bars[3], down1 = bars[4], down2 = bars[5];
        EXPECT_TRUE(near(up1.bottom(), *zero));
        EXPECT_TRUE(near(down1.top(), *zero));
        EXPECT_GT(down1.bottom(), *zero);
        EXPECT_NEAR(up1.height() / down1.height(), 3.0, 0.01);
        // Stacked, the second series continues from the end of the first; grouped, it starts again
        // at zero beside it.
        if (kind == ChartKind::StackedBars) {
            EXPECT_TRUE(near(up2.bottom(), up1.top())); // stacked on the first
            EXPECT_TRUE(near(down2.top(), down1.bottom()));
        } else {
            EXPECT_TRUE(near(up2.bottom(), *zero));
            EXPECT_TRUE(near(up2.left(), up1.right())); // side by side
        }
        // The axis reads in the money format, negatives in parentheses.
        EXPECT_TRUE(texts(items).contains(u"(100.00)"_s)) << texts(items).join(u" ").toStdString();
    }
}

// The third series is drawn as a line over two series of bars. Each period gets two bars and one
// marker, the line is one polyline, and each marker sits over its period at the height a bar of
// the same figure reaches.
TEST(ChartLayout, LinesOverBarsShareTheValueAxisAndTakeNoBarPlace)
{
    TextMeasure measure;
    const QRectF area(0, 0, 300, 200);
    ChartData chart = withLines(chartOf(ChartKind::GroupedBars, periods(3),
                                        {{100, 200, 300}, {50, 50, 50}, {200, 300, 100}}),
                                2);
    const std::vector<PageItem> items = layoutChart(chart, area, measure, QLocale::c());
    std::vector<const PageItem*> bars, points;
    // Items with a category are the chart's own marks; markers go to points and every other such
    // item to bars.
    for (const PageItem& item : items) {
        if (item.category >= 0)
            (item.kind == PageItem::Kind::Marker ? points : bars).push_back(&item);
    }
    ASSERT_EQ(bars.size(), 6u) << "two bars a period";
    ASSERT_EQ(points.size(), 3u) << "the line's point in each period";
    EXPECT_EQ(ofKind(items, PageItem::Kind::Polyline).size(), 1u);
    for (const PageItem* point : points) {
        const int period = point->category;
        SCOPED_TRACE(period);
        std::vector<const PageItem*> periodBars;
        for (const PageItem* bar : bars) {
            if (bar->category == period)
                periodBars.push_back(bar);
        }
        ASSERT_EQ(periodBars.size(), 2u);
        // Over its period's bars, at the height of the bar of the same figure.
        EXPECT_GT(point->rect.center().x(), periodBars[0]->rect.left());
        EXPECT_LT(point->rect.center().x(), periodBars[1]->rect.right());
        // The line's 200, 300, 100 are the first series' bars of the next period.
        const PageItem* sameFigure = bars[2 * static_cast<size_t>((period + 1) % 3)];
        EXPECT_NEAR(point->rect.center().y(), sameFigure->rect.top(), 0.01);
    }
    // The legend draws the line's series as a line, the bars' as swatches.
    int legendLines = 0;
    // Lines with a 1.5 pen width are taken as the legend's line samples, and the one line series
    // must give exactly one.
    for (const PageItem* line : ofKind(items, PageItem::Kind::Line))
        legendLines += line->penWidth == 1.5 ? 1 : 0;
    EXPECT_EQ(legendLines, 1);
}

// For each chart kind, categoryAt must map the centre of every categorised item back to that
// item's category, four in all, and must return nullopt at the top-left corner.
TEST(ChartLayout, ACategoryIsFoundUnderItsBarOrPoint)
{
    TextMeasure measure;
    for (const ChartKind kind : {ChartKind::GroupedBars, ChartKind::BarList, ChartKind::Lines}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const ChartData chart = chartOf(kind, periods(4), {{10, -20, 30, 5}});
        const std::vector<PageItem> items =
            layoutChart(chart, QRectF(0, 0, 300, 160), measure, QLocale::c());
        int found = 0;
        for (const PageItem& item : items) {
            if (item.category < 0)
                continue;
            EXPECT_EQ(categoryAt(items, item.rect.center()), item.category);
            ++found;
        }
        EXPECT_EQ(found, 4);
        // The title's corner and the legend are no category.
        EXPECT_EQ(categoryAt(items, QPointF(0.5, 0.5)), std::nullopt);
    }
}

// An all-zero series gets the 0.00 to 1.00 scale from the scale cases, so both labels appear. No
// bar is filled, because every figure is zero.
TEST(ChartLayout, AllZeroDrawsOneStepAndNoBars)
{
    TextMeasure measure;
    const std::vector<PageItem> items =
        layoutChart(chartOf(ChartKind::GroupedBars, periods(12), {std::vector<double>(12, 0)}),
                    QRectF(0, 0, 400, 150), measure, QLocale::c());
    const QStringList shown = texts(items);
    EXPECT_TRUE(shown.contains(u"0.00"_s));
    EXPECT_TRUE(shown.contains(u"1.00"_s));
    // Only the legend's swatch is filled.
    EXPECT_EQ(ofKind(items, PageItem::Kind::FilledRect).size(), 1u);
}

// Three bar series must give three distinct fill patterns. Two line series must give two distinct
// pairs of pen style and point count, and two distinct marker shapes.
TEST(ChartLayout, SeriesDifferByPatternAndLineStyle)
{
    TextMeasure measure;
    const std::vector<PageItem> bars =
        layoutChart(chartOf(ChartKind::GroupedBars, periods(2), {{1, 2}, {3, 4}, {5, 6}}),
                    QRectF(0, 0, 300, 150), measure, QLocale::c());
    std::set<int> patterns;
    for (const PageItem* item : ofKind(bars, PageItem::Kind::FilledRect))
        patterns.insert(static_cast<int>(item->pattern));
    EXPECT_EQ(patterns.size(), 3u);

    const std::vector<PageItem> lines =
        layoutChart(chartOf(ChartKind::Lines, periods(3), {{1, 2, 3}, {3, 4, 1}}),
                    QRectF(0, 0, 300, 150), measure, QLocale::c());
    std::set<std::pair<int, int>> looks;
    for (const PageItem* item : ofKind(lines, PageItem::Kind::Polyline))
        looks.insert({static_cast<int>(item->penStyle), item->points.size()});
    EXPECT_EQ(looks.size(), 2u);
    std::set<int> markers;
    for (const PageItem* item : ofKind(lines, PageItem::Kind::Marker))
        markers.insert(static_cast<int>(item->marker));
    EXPECT_EQ(markers.size(), 2u);
}

// With a single category the bar must stay under a quarter of the area's width; filled[0] is the
// legend swatch. A single point draws no polyline but still gets its marker.
TEST(ChartLayout, OneCategoryKeepsItsBarNarrowAndItsPointMarked)
{
    TextMeasure measure;
    const QRectF area(0, 0, 500, 150);
    const std::vector<PageItem> bars = layoutChart(
        chartOf(ChartKind::GroupedBars, periods(1), {{10}}), area, measure, QLocale::c());
    const std::vector<const PageItem*> filled = ofKind(bars, PageItem::Kind::FilledRect);
    ASSERT_EQ(filled.size(), 2u);
    EXPECT_LT(filled[1]->rect.width(), area.width() / 4);

    const std::vector<PageItem> line =
        layoutChart(chartOf(ChartKind::Lines, periods(1), {{10}}), area, measure, QLocale::c());
    EXPECT_TRUE(ofKind(line, PageItem::Kind::Polyline).empty());
    EXPECT_EQ(ofKind(line, PageItem::Kind::Marker).size(), 2u); // the legend's and the point's
}

// Dark pixels of `image` inside and outside `rect`.
std::pair<int, int> inkInAndOut(const QImage& image, const QRect& rect)
{
    // A pixel counts as ink when its grey level is below 128 of 255, and it is tallied by whether
    // rect contains it.
    int in = 0, out = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                (rect.contains(x, y) ? in : out) += 1;
        }
    }
    return {in, out};
}

// Paints one turned text and one patterned bar through paintPage, then inspects the pixels. All
// the text's ink must fall within its rect, and the bar must show at least two grey levels with
// none in the near-white band.
TEST(ChartRendering, TurnedTextAndPatternsDrawInsideTheirRects)
{
    ReportPage page;
    PageItem turned;
    turned.kind = PageItem::Kind::Text;
    turned.rect = QRectF(20, 10, 12, 90);
    turned.text = u"Operating Expenses"_s;
    turned.font.pointSize = 9;
    turned.alignment = Qt::AlignRight | Qt::AlignVCenter;
    turned.rotation = 90;
    page.add(turned);
    PageItem bar;
    bar.kind = PageItem::Kind::FilledRect;
    bar.rect = QRectF(60, 10, 30, 90);
    bar.color = seriesStyle(3).color;
    bar.pattern = seriesStyle(3).pattern;
    page.add(bar);

    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    // 2835 dots per metre is 72 per inch; the checks below use the items' rects directly as pixel
    // rects.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    {
        // The painter is scoped so that it ends before the pixels are read.
        QPainter painter(&image);
        paintPage(painter, page, 1.0);
    }
    // Only the left 50 pixels are searched, which leaves out the bar at x 60. The text rect is
    // grown by one pixel on each side for edge pixels.
    const auto [textIn, textOut] = inkInAndOut(image.copy(0, 0, 50, 120), QRect(19, 9, 14, 92));
    EXPECT_GT(textIn, 50);
    EXPECT_EQ(textOut, 0);
    // A patterned bar: its lines dark, the ground between them a pale tint, not white.
    const QImage barPixels = image.copy(60, 10, 30, 90);
    std::set<int> greys;
    for (int y = 0; y < barPixels.height(); ++y)
        for (int x = 0; x < barPixels.width(); ++x)
            greys.insert(qGray(barPixels.pixel(x, y)) / 32);
    EXPECT_GE(greys.size(), 2u);
    EXPECT_FALSE(greys.contains(255 / 32)); // no white left
}

// Runs a report whose title band holds a line chart and whose detail band prints one data row.
// Both polylines must lie inside the chart's rect moved by the printable area's top-left, and the
// row must print.
TEST(ChartInReport, DrawsInItsBandAndWritesItsFiguresToTheCsv)
{
    Report report(u"Sales"_s);
    report.data().setFields({u"Region"_s, u"Amount"_s});
    report.data().appendRow({u"East"_s, cents(150000)});
    report.setCsvColumns({{u"Region"_s, u"Region"_s}, {u"Amount"_s, u"Amount"_s}});
    auto chart = std::make_shared<ChartData>(
        chartOf(ChartKind::Lines, {u"Jan"_s, u"Feb, late"_s}, {{1500, -2.5}, {0, 7}}));
    report.addBand(BandKind::Title, 220).addChart(QRectF(10, 10, 300, 200), chart);
    report.addBand(BandKind::Detail, 12).addDataText(QRectF(0, 0, 100, 12), u"Region"_s);

    PageStore store;
    ReportRun(report, store).runToEnd();
    ASSERT_EQ(store.pageCount(), 1);
    const QRectF margins = report.pageSetup().printableRect();
    const QRectF chartOnPage = QRectF(10, 10, 300, 200).translated(margins.topLeft());
    int polylines = 0;
    for (const PageItem& item : store.page(1).items()) {
        if (item.kind != PageItem::Kind::Polyline)
            continue;
        ++polylines;
        for (const QPointF& point : item.points)
            EXPECT_TRUE(chartOnPage.contains(point)) << point.x() << "," << point.y();
    }
    EXPECT_EQ(polylines, 2);
    EXPECT_TRUE(store.page(1).containsText(u"East"_s));

    // The chart's figures follow the data rows after a blank line, one row for each category and
    // series pair. The category containing a comma is quoted, and -2.5 prints as -2.50.
    EXPECT_EQ(csvText(report), u"Region,Amount\n"
                               "East,1500.00\n"
                               "\n"
                               "Category,Series,Value\n"
                               "Jan,Series 1,1500.00\n"
                               "Jan,Series 2,0.00\n"
                               "\"Feb, late\",Series 1,-2.50\n"
                               "\"Feb, late\",Series 2,7.00\n"_s);
}

} // namespace
