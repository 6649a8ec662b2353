/*
 * Lays out a chart as a flat list of page items (texts, lines, bars with frames, markers,
 * polylines) inside a rectangle, using TextMeasure to size text rather than drawing anything.
 * layoutChart runs a Layout over the data: header places the title and legend and returns what is
 * left, then barList (horizontal bars of the first series) or verticalChart (bars, stacked bars or
 * lines over categories) fills that space. niceScale picks a round value scale that always takes
 * in zero, and thinnedLabels keeps labels at a regular interval where neighbours fit. Bars and
 * markers in the plot carry their category index, so categoryAt can map a point back to a
 * category.
 */
#include "Chart.h"

#include "TextMeasure.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace reports {

namespace {

constexpr qreal kGap = 3;           // between a label and what it names, and between labels
constexpr qreal kTickSpacing = 1.6; // value labels at least this many lines apart
// Cap on value steps, used by stepsFitting and as the first count barList tries.
constexpr int kMostSteps = 10;
constexpr qreal kPenWidth = 0.5; // outlines and grid
const QColor kGridColor(0xc8, 0xc8, 0xc8);

// Money as a whole count of ten-thousandths, so the scale arithmetic stays in integers.
qint64 ticksOf(core::Money money)
{
    return money.tenThousandths();
}

core::Money money(qint64 tenThousandths)
{
    return core::Money::fromTenThousandths(tenThousandths);
}

// floor and ceiling of a / b for b > 0
qint64 floorDiv(qint64 a, qint64 b)
{
    // C++ division truncates toward zero, so a negative quotient with a remainder comes out one
    // too high: -7 / 3 is -2, and this returns -3.
    return a / b - ((a % b != 0) && (a < 0) ? 1 : 0);
}

qint64 ceilDiv(qint64 a, qint64 b)
{
    // Likewise a positive quotient with a remainder comes out one too low: 7 / 3 is 2, and this
    // returns 3, while -7 / 3 stays -2.
    return a / b + ((a % b != 0) && (a > 0) ? 1 : 0);
}

PageItem textItem(const QRectF& rect, const QString& text, const FontStyle& font, int alignment)
{
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.rect = rect;
    item.text = text;
    item.font = font;
    item.alignment = alignment;
    return item;
}

PageItem lineItem(QPointF from, QPointF to, const QColor& color, qreal width,
                  Qt::PenStyle style = Qt::SolidLine)
{
    PageItem item;
    item.kind = PageItem::Kind::Line;
    item.rect = QRectF(from, to); // not normalised: a line runs corner to corner
    item.color = color;
    item.penWidth = width;
    item.penStyle = style;
    return item;
}

void addBar(std::vector<PageItem>& items, const QRectF& rect, const SeriesStyle& style,
            int category = -1)
{
    // A zero value gives a bar of no height, which is dropped rather than drawn as a bare outline.
    if (rect.height() <= 0 || rect.width() <= 0)
        return;
    // The fill carries the category for categoryAt; the black frame is pushed after it so it is
    // drawn over the fill.
    PageItem fill;
    fill.kind = PageItem::Kind::FilledRect;
    fill.rect = rect;
    fill.color = style.color;
    fill.pattern = style.pattern;
    fill.category = category;
    items.push_back(fill);
    PageItem frame;
    frame.kind = PageItem::Kind::Frame;
    frame.rect = rect;
    frame.color = Qt::black;
    frame.penWidth = kPenWidth;
    items.push_back(frame);
}

PageItem markerItem(QPointF at, qreal size, const SeriesStyle& style, int category = -1)
{
    PageItem item;
    item.category = category;
    item.kind = PageItem::Kind::Marker;
    // A square of side size, centred on the point.
    item.rect = QRectF(at.x() - size / 2, at.y() - size / 2, size, size);
    item.color = style.color;
    item.marker = style.marker;
    item.penWidth = kPenWidth;
    return item;
}

// Where values fall along an axis from `from` (the scale's low end) to `to` (its high end).
struct ValueAxis {
    AxisScale scale;
    qreal from = 0;
    qreal to = 0;
    // Linear between from and to. With low 0, high 800.00, from 200 and to 0, the value 200.00 has
    // share 0.25 and lands at 150. Scales from niceScale always have high above low, so the span
    // is never zero.
    qreal at(core::Money value) const
    {
        const double span = static_cast<double>(ticksOf(scale.high) - ticksOf(scale.low));
        const double share = static_cast<double>(ticksOf(value) - ticksOf(scale.low)) / span;
        return from + (to - from) * share;
    }
};

std::vector<QString> tickTexts(const AxisScale& scale, const QLocale& locale)
{
    std::vector<QString> texts;
    // steps() + 1 labels: the low end and each step above it, as display text in the locale.
    for (int i = 0; i <= scale.steps(); ++i)
        texts.push_back(money(ticksOf(scale.low) + i * ticksOf(scale.step)).toDisplayText(locale));
    return texts;
}

// The lowest and highest figure the chart draws: a stack's sums for stacked bars.
std::pair<core::Money, core::Money> rangeOf(const ChartData& chart)
{
    // low and high start at zero, so the range always includes zero.
    core::Money low, high;
    const int categories = static_cast<int>(chart.categories.size());
    // A bar list draws only the first series, so only that series counts.
    const int series = chart.kind == ChartKind::BarList
                           ? std::min<int>(1, static_cast<int>(chart.series.size()))
                           : static_cast<int>(chart.series.size());
    for (int c = 0; c < categories; ++c) {
        core::Money below, above;
        for (int s = 0; s < series; ++s) {
            const core::Money value = chart.value(s, c);
            // Non-line series of stacked bars add into one negative and one positive stack per
            // category: 3, -2 and 5 give -2 below and 8 above. Line series and other kinds count
            // one value at a time.
            if (chart.kind == ChartKind::StackedBars &&
                !chart.series[static_cast<size_t>(s)].line) {
                (value < core::Money() ? below : above) += value;
            } else {
                low = std::min(low, value);
                high = std::max(high, value);
            }
        }
        low = std::min(low, below);
        high = std::max(high, above);
    }
    return {low, high};
}

int stepsFitting(qreal length, qreal labelExtent)
{
    const int steps = static_cast<int>(length / (labelExtent * kTickSpacing));
    return std::clamp(steps, 1, kMostSteps);
}

// Holds the chart, the measurer and the output list by reference for one layoutChart call and
// appends items in drawing order; m_line, the font's line spacing, is the unit most rows and gaps
// are sized in.
class Layout {
public:
    Layout(const ChartData& chart, TextMeasure& measure, const QLocale& locale,
           const FontStyle& font, std::vector<PageItem>& items)
        : m_chart(chart)
        , m_measure(measure)
        , m_locale(locale)
        , m_font(font)
        , m_items(items)
        , m_line(measure.lineSpacing(font))
    {}

    // Title and legend across the top of `area`; what is left for the plot.
    QRectF header(const QRectF& area);
    void verticalChart(const QRectF& area);
    void barList(const QRectF& area);

private:
    void legend(QRectF& area);
    void valueLabels(const ValueAxis& axis, qreal plotLeft, qreal plotRight, qreal labelRight);
    void categoryLabels(const QRectF& plot, qreal labelsBottom, bool turned,
                        const std::vector<QString>& texts);
    void bars(const QRectF& plot, const ValueAxis& axis);
    void lines(const QRectF& plot, const ValueAxis& axis);

    int categoryCount() const { return static_cast<int>(m_chart.categories.size()); }
    int seriesCount() const { return static_cast<int>(m_chart.series.size()); }
    bool drawnAsLine(int series) const
    {
        // In a Lines chart every series is a line; in other kinds only series flagged as line.
        return m_chart.kind == ChartKind::Lines || m_chart.series[static_cast<size_t>(series)].line;
    }
    qreal widest(const std::vector<QString>& texts)
    {
        qreal widest = 0;
        for (const QString& text : texts)
            widest = std::max(widest, m_measure.width(text, m_font));
        return widest;
    }

    const ChartData& m_chart;
    TextMeasure& m_measure;
    const QLocale& m_locale;
    FontStyle m_font;
    std::vector<PageItem>& m_items;
    qreal m_line;
};

// The title is bold and one point larger, elided to the area's width and centred on its own line.
// A bar list gets no legend; its names stand beside its bars.
QRectF Layout::header(const QRectF& area)
{
    QRectF rest = area;
    if (!m_chart.title.isEmpty()) {
        FontStyle bold = m_font;
        bold.bold = true;
        bold.pointSize += 1;
        const qreal height = m_measure.lineSpacing(bold);
        m_items.push_back(textItem(QRectF(rest.left(), rest.top(), rest.width(), height),
                                   m_measure.elided(m_chart.title, bold, rest.width()), bold,
                                   Qt::AlignHCenter | Qt::AlignVCenter));
        rest.setTop(rest.top() + height + kGap);
    }
    if (m_chart.kind != ChartKind::BarList && seriesCount() > 0)
        legend(rest);
    return rest;
}

// A swatch and a name per series, in rows as wide as the chart, so no name is cut off the edge.
void Layout::legend(QRectF& area)
{
    const qreal swatch = 14;
    const qreal swatchHeight = m_line * 0.6;
    const qreal entryGap = 10;
    qreal x = area.left();
    qreal y = area.top();
    for (int s = 0; s < seriesCount(); ++s) {
        const SeriesStyle style = seriesStyle(s);
        const QString name = m_measure.elided(m_chart.series[static_cast<size_t>(s)].name, m_font,
                                              std::max<qreal>(area.width() - swatch - kGap, 10));
        const qreal width = swatch + kGap + m_measure.width(name, m_font) + 1;
        // Wraps to a new row when the entry would pass the right edge, but never leaves a row
        // empty: the first entry of a row is placed even if wide, because its name is already
        // elided to the width.
        if (x > area.left() && x + width > area.right()) {
            x = area.left();
            y += m_line;
        }
        const qreal middle = y + m_line / 2;
        // Line series show a short stretch of their dash with a marker; bar series show a small
        // filled swatch.
        if (drawnAsLine(s)) {
            PageItem line = lineItem(QPointF(x, middle), QPointF(x + swatch, middle), style.color,
                                     1.5, style.line);
            m_items.push_back(line);
            m_items.push_back(markerItem(QPointF(x + swatch / 2, middle), 4, style));
        } else {
            addBar(m_items, QRectF(x, middle - swatchHeight / 2, swatch, swatchHeight), style);
        }
        m_items.push_back(textItem(QRectF(x + swatch + kGap, y, width - swatch - kGap, m_line),
                                   name, m_font, Qt::AlignLeft | Qt::AlignVCenter));
        x += width + entryGap;
    }
    // The plot starts one gap below the last legend row.
    area.setTop(y + m_line + kGap);
}

void Layout::valueLabels(const ValueAxis& axis, qreal plotLeft, qreal plotRight, qreal labelRight)
{
    const std::vector<QString> texts = tickTexts(axis.scale, m_locale);
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
        const core::Money value = money(ticksOf(axis.scale.low) + i * ticksOf(axis.scale.step));
        const qreal y = axis.at(value);
        // Zero gets no grey grid line because verticalChart draws a black zero line there.
        if (!value.isZero())
            m_items.push_back(
                lineItem(QPointF(plotLeft, y), QPointF(plotRight, y), kGridColor, kPenWidth));
        const qreal width = m_measure.width(texts[static_cast<size_t>(i)], m_font) + 1;
        m_items.push_back(textItem(QRectF(labelRight - width, y - m_line / 2, width, m_line),
                                   texts[static_cast<size_t>(i)], m_font,
                                   Qt::AlignRight | Qt::AlignVCenter));
    }
}

void Layout::categoryLabels(const QRectF& plot, qreal labelsBottom, bool turned,
                            const std::vector<QString>& texts)
{
    const int count = categoryCount();
    // Each category gets an equal slot; the only caller comes here only when there is at least one
    // category.
    const qreal pitch = plot.width() / count;
    std::vector<qreal> extents;
    for (const QString& text : texts)
        extents.push_back(turned ? m_line : m_measure.width(text, m_font));
    for (const int c : thinnedLabels(extents, pitch, kGap)) {
        const QString& text = texts[static_cast<size_t>(c)];
        const qreal centre = plot.left() + pitch * (c + 0.5);
        const qreal width = m_measure.width(text, m_font) + 1;
        if (turned) {
            // A turned label's box is one line wide and as tall as its text, cut to the room above
            // labelsBottom, then rotated a quarter turn.
            PageItem item = textItem(QRectF(centre - m_line / 2, plot.bottom() + kGap, m_line,
                                            std::min(width, labelsBottom - plot.bottom() - kGap)),
                                     text, m_font, Qt::AlignRight | Qt::AlignVCenter);
            item.rotation = 90;
            m_items.push_back(item);
        } else {
            m_items.push_back(
                textItem(QRectF(centre - width / 2, plot.bottom() + kGap, width, m_line), text,
                         m_font, Qt::AlignHCenter | Qt::AlignTop));
        }
    }
}

void Layout::verticalChart(const QRectF& area)
{
    // At least 1, so the slot width below never divides by zero.
    const int count = std::max(1, categoryCount());
    const auto [low, high] = rangeOf(m_chart);
    // Category labels turned need room below the plot: at most a third of the chart.
    const qreal mostTurned = std::max<qreal>(area.height() / 3, m_line);
    std::vector<QString> names;
    for (const QString& category : m_chart.categories)
        names.push_back(category);

    // The plot's left edge follows the value labels, whose steps follow the plot's height, which
    // follows the category labels below it, which follow the plot's width: settle them in turn.
    qreal labelsHeight = m_line + kGap;
    AxisScale scale;
    qreal left = 0;
    bool turned = false;
    std::vector<QString> shown = names;
    // Three passes, starting from flat labels one line high. Each pass sizes the plot from the
    // previous labels height, fits the steps, widens the left margin for the widest value label,
    // then uses the new slot width to decide whether names turn, which sets the labels height for
    // the next pass.
    for (int pass = 0; pass < 3; ++pass) {
        const qreal plotHeight = std::max<qreal>(area.height() - labelsHeight, m_line);
        scale = niceScale(low, high, stepsFitting(plotHeight, m_line));
        left = widest(tickTexts(scale, m_locale)) + 1 + kGap;
        const qreal pitch = (area.width() - left) / count;
        // Names turn when the widest, plus a gap, is wider than a slot. Turned names are elided to
        // the third of the chart allowed, and the labels height becomes the longest plus a gap
        // above and below.
        turned = widest(names) + kGap > pitch;
        shown = names;
        if (turned) {
            qreal longest = 0;
            for (QString& name : shown) {
                name = m_measure.elided(name, m_font, mostTurned - kGap);
                longest = std::max(longest, m_measure.width(name, m_font) + 1);
            }
            labelsHeight = longest + 2 * kGap;
        } else {
            labelsHeight = m_line + kGap;
        }
    }
    // The plot starts half a line down so the top value label, centred on the top tick, stays
    // inside the area.
    const QRectF plot(area.left() + left, area.top() + m_line / 2, area.width() - left,
                      std::max<qreal>(area.height() - labelsHeight - m_line / 2, m_line));
    // from is the plot's bottom, so larger values sit higher.
    const ValueAxis axis{scale, plot.bottom(), plot.top()};
    valueLabels(axis, plot.left(), plot.right(), plot.left() - kGap);
    // Lines go after the bars so they are drawn over them.
    bars(plot, axis);
    lines(plot, axis);
    // The zero line and the value axis over the bars.
    const qreal zero = axis.at(core::Money());
    m_items.push_back(
        lineItem(QPointF(plot.left(), zero), QPointF(plot.right(), zero), Qt::black, 1));
    m_items.push_back(lineItem(QPointF(plot.left(), plot.top()),
                               QPointF(plot.left(), plot.bottom()), Qt::black, kPenWidth));
    if (categoryCount() > 0)
        categoryLabels(plot, area.bottom(), turned, shown);
}

void Layout::bars(const QRectF& plot, const ValueAxis& axis)
{
    // Only series drawn as bars take a place in each group; line series are left to lines().
    std::vector<int> barSeries;
    for (int s = 0; s < seriesCount(); ++s) {
        if (!drawnAsLine(s))
            barSeries.push_back(s);
    }
    const int series = static_cast<int>(barSeries.size());
    if (series == 0)
        return;
    const qreal pitch = plot.width() / std::max(1, categoryCount());
    const qreal zero = axis.at(core::Money());
    const bool stacked = m_chart.kind == ChartKind::StackedBars;
    // A single category's bars stay as wide as a few of twelve would be.
    const qreal group = std::min(pitch * 0.75, plot.width() / 4);
    // With 12 categories across 480 the slot is 40 and the group 30; with one category the group
    // is 120, a quarter of the width, not 360. Side-by-side bars split the group, while stacked
    // bars share one bar 80% as wide, centred.
    const qreal barWidth = stacked ? group * 0.8 : group / series;
    for (int c = 0; c < categoryCount(); ++c) {
        const qreal groupLeft = plot.left() + pitch * c + (pitch - group) / 2;
        core::Money above, below;
        for (int place = 0; place < series; ++place) {
            const int s = barSeries[static_cast<size_t>(place)];
            const core::Money value = m_chart.value(s, c);
            qreal from = zero;
            qreal x = groupLeft + barWidth * place;
            // Each stacked bar starts where its sign's stack has reached and moves it on: 3, -2
            // and 5 give bars 0 to 3, 0 to -2 and 3 to 8.
            if (stacked) {
                x = groupLeft + (group - barWidth) / 2;
                core::Money& base = value < core::Money() ? below : above;
                from = axis.at(base);
                base += value;
            }
            const qreal to = axis.at(stacked ? (value < core::Money() ? below : above) : value);
            // Normalised because the end can lie above or below the start.
            addBar(m_items, QRectF(QPointF(x, from), QPointF(x + barWidth, to)).normalized(),
                   seriesStyle(s), c);
        }
    }
}

void Layout::lines(const QRectF& plot, const ValueAxis& axis)
{
    const qreal pitch = plot.width() / std::max(1, categoryCount());
    for (int s = 0; s < seriesCount(); ++s) {
        if (!drawnAsLine(s))
            continue;
        const SeriesStyle style = seriesStyle(s);
        QPolygonF points;
        for (int c = 0; c < categoryCount(); ++c)
            points << QPointF(plot.left() + pitch * (c + 0.5), axis.at(m_chart.value(s, c)));
        // A single point gets no polyline, only its marker.
        if (points.size() > 1) {
            PageItem line;
            line.kind = PageItem::Kind::Polyline;
            line.points = points;
            line.rect = points.boundingRect();
            line.color = style.color;
            line.penStyle = style.line;
            line.penWidth = 1.5;
            m_items.push_back(line);
        }
        for (int c = 0; c < static_cast<int>(points.size()); ++c)
            m_items.push_back(markerItem(points[c], 4, style, c));
    }
}

// Names on the left, figures on the right, the bars between them from a zero line along a value
// scale at the bottom.
void Layout::barList(const QRectF& area)
{
    const int count = std::max(1, categoryCount());
    const auto [low, high] = rangeOf(m_chart);
    std::vector<QString> names, figures;
    for (int c = 0; c < categoryCount(); ++c) {
        names.push_back(m_chart.categories[c]);
        figures.push_back(m_chart.value(0, c).toDisplayText(m_locale));
    }
    // The name column fits the widest name but takes at most a third of the width; longer names
    // are elided when drawn.
    const qreal nameWidth = std::min(widest(names) + 1, area.width() / 3);
    const qreal figureWidth = widest(figures) + 1;
    const qreal left = area.left() + nameWidth + kGap;
    const qreal right = area.right() - figureWidth - kGap;
    const QRectF plot(left, area.top(), std::max<qreal>(right - left, 1),
                      std::max<qreal>(area.height() - m_line - kGap, m_line));
    // Steps as many as their labels allow across the plot.
    AxisScale scale = niceScale(low, high, kMostSteps);
    // Tries 10 steps down to 2 and keeps the first scale whose step is at least 1.6 label widths;
    // if none fits, the 2-step scale stands. niceScale may give fewer steps than asked.
    for (int steps = kMostSteps; steps > 1; --steps) {
        scale = niceScale(low, high, steps);
        const qreal labelWidth = widest(tickTexts(scale, m_locale));
        if (plot.width() / scale.steps() >= labelWidth * kTickSpacing)
            break;
    }
    const ValueAxis axis{scale, plot.left(), plot.right()};
    const std::vector<QString> ticks = tickTexts(scale, m_locale);
    std::vector<qreal> tickWidths;
    for (const QString& text : ticks)
        tickWidths.push_back(m_measure.width(text, m_font) + 1);
    // scale.steps() is at least 1 here, because niceScale always gives high above low.
    const qreal pitch = plot.width() / scale.steps();
    for (const int i : thinnedLabels(tickWidths, pitch, kGap)) {
        const qreal x = plot.left() + pitch * i;
        const qreal width = tickWidths[static_cast<size_t>(i)];
        m_items.push_back(textItem(QRectF(x - width / 2, plot.bottom() + kGap, width, m_line),
                                   ticks[static_cast<size_t>(i)], m_font,
                                   Qt::AlignHCenter | Qt::AlignTop));
    }
    // A grid line at every step, labelled or not; the black zero line is drawn last, over the one
    // at zero.
    for (int i = 0; i <= scale.steps(); ++i) {
        const qreal x = plot.left() + pitch * i;
        m_items.push_back(
            lineItem(QPointF(x, plot.top()), QPointF(x, plot.bottom()), kGridColor, kPenWidth));
    }

    const qreal row = plot.height() / count;
    // Each bar takes 70% of its row, but no more than one and a half lines in a tall row.
    const qreal barHeight = std::min(row * 0.7, m_line * 1.5);
    const qreal zero = axis.at(core::Money());
    // Names and figures are thinned row by row as if each were one line high with no gap; next
    // walks the ascending labelled indices alongside c.
    const std::vector<qreal> rowHeights(static_cast<size_t>(categoryCount()), m_line);
    const std::vector<int> labelled = thinnedLabels(rowHeights, row, 0);
    size_t next = 0;
    for (int c = 0; c < categoryCount(); ++c) {
        const qreal middle = plot.top() + row * (c + 0.5);
        const qreal to = axis.at(m_chart.value(0, c));
        addBar(m_items,
               QRectF(QPointF(zero, middle - barHeight / 2), QPointF(to, middle + barHeight / 2))
                   .normalized(),
               seriesStyle(0), c);
        if (next < labelled.size() && labelled[next] == c) {
            ++next;
            const QRectF line(area.left(), middle - m_line / 2, nameWidth, m_line);
            m_items.push_back(textItem(line, m_measure.elided(names[c], m_font, nameWidth), m_font,
                                       Qt::AlignLeft | Qt::AlignVCenter));
            m_items.push_back(
                textItem(QRectF(area.right() - figureWidth, line.top(), figureWidth, m_line),
                         figures[c], m_font, Qt::AlignRight | Qt::AlignVCenter));
        }
    }
    m_items.push_back(
        lineItem(QPointF(zero, plot.top()), QPointF(zero, plot.bottom()), Qt::black, 1));
}

} // namespace

core::Money ChartData::value(int seriesIndex, int category) const
{
    // Out-of-range indices, and a series with fewer values than categories, read as zero.
    if (seriesIndex < 0 || seriesIndex >= static_cast<int>(series.size()) || category < 0)
        return {};
    const std::vector<core::Money>& values = series[static_cast<size_t>(seriesIndex)].values;
    return category < static_cast<int>(values.size()) ? values[static_cast<size_t>(category)]
                                                      : core::Money();
}

int AxisScale::steps() const
{
    // Zero steps for a scale with no step; otherwise the whole steps from low to high.
    return step.isZero() ? 0 : static_cast<int>((ticksOf(high) - ticksOf(low)) / ticksOf(step));
}

AxisScale niceScale(core::Money low, core::Money high, int maxSteps)
{
    // The range is widened to take in zero at either end.
    const qint64 from = std::min<qint64>(0, std::min(ticksOf(low), ticksOf(high)));
    const qint64 to = std::max<qint64>(0, std::max(ticksOf(low), ticksOf(high)));
    const qint64 unit = core::Money::kScale; // 1.00
    // An all-zero range still gets one step, from 0 to 1.00.
    if (from == to)
        return {money(0), money(unit), money(unit)};
    // Figures either side of zero need a step each side at least.
    maxSteps = std::max(from < 0 && to > 0 ? 2 : 1, maxSteps);
    // Steps in ten-thousandths, a cent (100) upwards: 1, 2, 2.5 and 5 times each power of ten.
    for (qint64 power = 100; power <= qint64{1'000'000'000'000'000}; power *= 10) {
        const std::array<qint64, 4> candidates{power, 2 * power, power * 5 / 2, 5 * power};
        for (const qint64 step : candidates) {
            if (step == power * 5 / 2 && power < 1000) // 0.025 is not whole cents
                continue;
            const qint64 lowEnd = floorDiv(from, step) * step;
            const qint64 highEnd = ceilDiv(to, step) * step;
            if ((highEnd - lowEnd) / step <= maxSteps)
                return {money(lowEnd), money(highEnd), money(step)};
        }
    }
    // Reached only when no candidate step fits: one step from end to end.
    return {money(from), money(to), money(to - from)};
}

std::vector<int> thinnedLabels(const std::vector<qreal>& widths, qreal pitch, qreal gap)
{
    const int count = static_cast<int>(widths.size());
    // Tries every label, then every second, and so on, keeping the first interval at which each
    // pair of shown neighbours is at least half their widths plus gap apart. Widths of 40 with
    // pitch 30 and gap 3 fail at 1 (30 < 43) and pass at 2 (60 ≥ 43), showing 0, 2, 4 and so on.
    for (int every = 1; every < count; ++every) {
        bool fits = true;
        for (int i = 0; i + every < count && fits; i += every)
            fits =
                every * pitch >=
                (widths[static_cast<size_t>(i)] + widths[static_cast<size_t>(i + every)]) / 2 + gap;
        if (fits) {
            std::vector<int> shown;
            for (int i = 0; i < count; i += every)
                shown.push_back(i);
            return shown;
        }
    }
    // When no interval fits, or there is just one label, only the first is shown; no labels gives
    // none.
    return count > 0 ? std::vector<int>{0} : std::vector<int>{};
}

SeriesStyle seriesStyle(int index)
{
    // Colours of different lightness as well as hue; the first pattern solid and dark.
    static const std::array<QColor, 8> colors{QColor(0x1f, 0x4e, 0x79), QColor(0xe0, 0x7b, 0x00),
                                              QColor(0x2e, 0x7d, 0x32), QColor(0xc6, 0x28, 0x28),
                                              QColor(0x6a, 0x1b, 0x9a), QColor(0x8d, 0x6e, 0x63),
                                              QColor(0x00, 0x83, 0x8f), QColor(0x61, 0x61, 0x61)};
    static constexpr std::array<Qt::BrushStyle, 8> patterns{
        Qt::SolidPattern, Qt::BDiagPattern, Qt::Dense5Pattern,    Qt::CrossPattern,
        Qt::FDiagPattern, Qt::HorPattern,   Qt::DiagCrossPattern, Qt::VerPattern};
    static constexpr std::array<Qt::PenStyle, 5> dashes{Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                                        Qt::DashDotLine, Qt::DashDotDotLine};
    static constexpr std::array<MarkerShape, 5> markers{MarkerShape::Circle, MarkerShape::Square,
                                                        MarkerShape::Triangle, MarkerShape::Diamond,
                                                        MarkerShape::Cross};
    // Negative indices take the first style. Colours and patterns repeat every 8 series and dashes
    // every 5.
    const size_t i = static_cast<size_t>(std::max(0, index));
    return {colors[i % colors.size()], patterns[i % patterns.size()], dashes[i % dashes.size()],
            markers[(i + i / dashes.size()) % markers.size()]};
}

std::vector<PageItem> layoutChart(const ChartData& chart, const QRectF& area, TextMeasure& measure,
                                  const QLocale& locale, const FontStyle& font)
{
    std::vector<PageItem> items;
    Layout layout(chart, measure, locale, font, items);
    const QRectF plotArea = layout.header(area);
    if (chart.kind == ChartKind::BarList)
        layout.barList(plotArea);
    else
        layout.verticalChart(plotArea);
    return items;
}

std::optional<int> categoryAt(const std::vector<PageItem>& items, QPointF at, qreal slack)
{
    // Walks from the last item, which is drawn on top, so an overlap goes to what shows; items
    // with no category are skipped.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (item->category < 0)
            continue;
        // Markers are small, so the point may miss them by up to slack; bars must contain it.
        const qreal around = item->kind == PageItem::Kind::Marker ? slack : 0;
        if (item->rect.adjusted(-around, -around, around, around).contains(at))
            return item->category;
    }
    return std::nullopt;
}

} // namespace reports
