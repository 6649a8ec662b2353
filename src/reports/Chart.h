#pragma once

// Charts drawn by the report engine: figures in, page items out, so the preview, a printer and
// PDF draw a chart as they draw a report's text and rules. A chart stands in a band like text
// (ReportBand::addChart) and its figures go to the report's CSV. Series are told apart by a
// pattern (bars) or a dash and a marker (lines) as well as by colour, so they stay apart in grey
// print. Amounts are money and the value axis reads in the money format of the locale.

#include "Money.h"
#include "PageItem.h"

#include <QLocale>
#include <QStringList>

#include <optional>
#include <vector>

namespace reports {

class TextMeasure;

enum class ChartKind {
    GroupedBars, // a bar per series side by side in each category
    StackedBars, // the series on top of each other; negative figures stack below the zero line
    Lines,       // a line per series through the categories
    BarList,     // the first series as horizontal bars, one category a row, its figure at the end
};

struct ChartSeries {
    QString name;
    std::vector<core::Money> values; // one per category; missing ones are 0
    // In a bar chart: drawn as a line through the categories over the bars (a budget against
    // the actual figures), on the same value axis.
    bool line = false;
};

struct ChartData {
    ChartKind kind = ChartKind::GroupedBars;
    QString title; // printed above the chart; empty: none
    QStringList categories;
    std::vector<ChartSeries> series;

    core::Money value(int series, int category) const;
};

// A value axis from `low` to `high` in steps of `step`: both ends whole steps, 0 between them.
struct AxisScale {
    core::Money low;
    core::Money high;
    core::Money step;
    int steps() const;
    bool operator==(const AxisScale&) const = default;
};

// The smallest rounded step (1, 2, 2.5 or 5 times a power of ten, a cent at least and 2.5 only
// where it is whole cents) that spans `low` to `high` and 0 in at most `maxSteps` steps (two at
// least for figures either side of 0). Figures all 0 give 0 to 1.00 in one step.
AxisScale niceScale(core::Money low, core::Money high, int maxSteps);

// Labels of `widths`, centred `pitch` apart along a line: the indexes of those that print so no
// two come closer than `gap`: all, else every second, third... counted from the first.
std::vector<int> thinnedLabels(const std::vector<qreal>& widths, qreal pitch, qreal gap);

struct SeriesStyle {
    QColor color;
    Qt::BrushStyle pattern; // of its bars
    Qt::PenStyle line;      // of its line
    MarkerShape marker;     // on its line's points
};
// The look of the index-th series: no two of the first eight share a pattern or the pair of
// dash and marker.
SeriesStyle seriesStyle(int index);

// Chart text: 7 points.
inline FontStyle chartFont()
{
    FontStyle font;
    font.pointSize = 7;
    return font;
}

// `chart` laid out to fill `area` (points of the page), with its text in `font`.
std::vector<PageItem> layoutChart(const ChartData& chart, const QRectF& area, TextMeasure& measure,
                                  const QLocale& locale, const FontStyle& font = chartFont());

// The category of the bar or line point of a laid-out chart under `at`, the one drawn last where
// they overlap; none off them. A marker is hit within `slack` points of its edge.
std::optional<int> categoryAt(const std::vector<PageItem>& items, QPointF at, qreal slack = 2);

} // namespace reports
