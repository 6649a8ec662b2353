#include "TrptSummary.h"

#include "ReportBand.h"
#include "SummaryCharts.h"
#include "SummaryLines.h"

#include <algorithm>

namespace summary {

namespace {

constexpr qreal BoxRule = 0.75;
constexpr qreal LabelWidth = 170;
constexpr qreal ValueWidth = 100;
constexpr qreal Inset = 6;
constexpr qreal BoxGap = 4;    // above each box
constexpr qreal ChartGap = 18; // between the figures and the chart
// A chart's height: a bar chart's, and a bar list's per bar and for its scale, within bounds.
constexpr qreal BarChartHeight = 104;
constexpr qreal ChartWithLinesHeight = 136; // its legend takes more lines
constexpr qreal BarListRow = 13;
constexpr qreal BarListScale = 16;
constexpr qreal BarListLeast = 44;

const QString TileField = QStringLiteral("Tile");
const QString LabelField = QStringLiteral("Label");
const QString ValueField = QStringLiteral("Value");
const QString PrintedField = QStringLiteral("Printed");

reports::ReportValue valueOf(const TileLine& line)
{
    switch (line.kind) {
    case TileLine::Kind::Money:
        return line.money;
    case TileLine::Kind::Count:
        return line.count;
    case TileLine::Kind::Hours:
        return reports::Hours{line.hours};
    }
    return {};
}

// The two sides of a box, from `top` to the band's foot.
void addSides(reports::ReportBand& band, qreal width, qreal top = 0)
{
    band.addShape(QRectF(0, top, BoxRule, band.height - top));
    band.addShape(QRectF(width - BoxRule, top, BoxRule, band.height - top));
}

} // namespace

std::unique_ptr<TrptSummary> buildSummaryReport(const Summary& summary,
                                                const SummaryReportOptions& options)
{
    auto report = std::make_unique<TrptSummary>(options.pageSetup);
    report->addTitleLine(periodText(summary.request.period));
    if (!options.currencyName.isEmpty())
        report->addTitleLine(u"Currency: " + options.currencyName);
    for (Tile tile : allTiles()) {
        if (summary.has(tile))
            report->addTile(tile, tileLines(summary, tile), tileChart(summary, tile));
    }
    return report;
}

TrptSummary::TrptSummary(const reports::PageSetup& pageSetup)
    : reports::ListReport(QStringLiteral("Summary"), pageSetup)
{
    const qreal width = pageSetup.printableRect().width();
    // A blank column keeps the figures off the boxes' left side, and Inset their right.
    addColumn(QString(), QStringLiteral("Indent"), 0);
    addColumn(QStringLiteral("Figure"), LabelField, LabelWidth);
    addColumn(reports::ListColumn{QStringLiteral("Amount"), ValueField, ValueWidth,
                                  reports::ColumnKind::Number, Qt::AlignRight});
    setCsvColumns({{TileField, TileField}, {LabelField, LabelField}, {ValueField, ValueField}});

    // Each tile in a box: its title and a rule over it, its lines between the two sides, a rule
    // under it and a gap before the next.
    reports::ReportBand& header = addGroup(TileField, {}, QString(), {});
    header.height = BoxGap + lineHeight() + 3 * BoxRule + 2;
    header.addShape(QRectF(0, BoxGap, width, BoxRule));
    reports::ReportElement& title = header.addDataText(
        QRectF(Inset, BoxGap + BoxRule + 1, width - 2 * Inset, lineHeight()), TileField);
    title.font.bold = true;
    addSides(header, width, BoxGap);
    header.beforePrint = [this](reports::ReportBand&) {
        m_chartBottom = 0;
        m_linesBottom = 0;
        return true;
    };
    addChartBeside(header);
    reports::ReportBand& detail = *band(reports::BandKind::Detail);
    addSides(detail, width);
    addField(PrintedField);
    detail.beforePrint = [](reports::ReportBand& line) {
        return std::get<qint64>(line.value(PrintedField)) != 0;
    };
    detail.afterPrint = [this](reports::ReportBand& line, bool printed) {
        if (printed)
            m_linesBottom += line.height;
    };
    closeBoxUnderChart(*header.footer);
}

// The chart stands in a band of no height of its own under the box's title, beside the lines
// that follow; the box's foot then reaches below whichever of the two is longer.
void TrptSummary::addChartBeside(reports::ReportBand& header)
{
    reports::ReportBand& beside = addChild(header, 0);
    reports::ReportElement& chart = beside.addChart(QRectF(), nullptr);
    beside.beforePrint = [this, &chart](reports::ReportBand& band) {
        const auto found = m_charts.find(std::get<QString>(band.value(TileField)));
        if (found == m_charts.end())
            return false;
        // Only while the box prints: the CSV holds the figures as lines already.
        chart.chart = found->second;
        chart.rect = chartRect(*found->second);
        m_chartBottom = chart.rect.bottom() + 3;
        return true;
    };
    beside.afterPrint = [&chart](reports::ReportBand&, bool) {
        chart.chart = nullptr;
    };
}

void TrptSummary::closeBoxUnderChart(reports::ReportBand& footer)
{
    const qreal width = pageSetup().printableRect().width();
    footer.height = 2 * BoxRule;
    reports::ReportElement& rule = footer.addShape(QRectF(0, BoxRule, width, BoxRule));
    reports::ReportElement& left = footer.addShape(QRectF(0, 0, BoxRule, BoxRule));
    reports::ReportElement& right = footer.addShape(QRectF(width - BoxRule, 0, BoxRule, BoxRule));
    footer.beforePrint = [this, &rule, &left, &right](reports::ReportBand& band) {
        const qreal below = std::max<qreal>(0, m_chartBottom - m_linesBottom);
        band.height = below + 2 * BoxRule;
        rule.rect.moveTop(below + BoxRule);
        left.rect.setHeight(below + BoxRule);
        right.rect.setHeight(below + BoxRule);
        return true;
    };
}

QRectF TrptSummary::chartRect(const reports::ChartData& chart) const
{
    const qreal left = columnRect(ValueField).right() + ChartGap;
    const qreal right = pageSetup().printableRect().width() - Inset;
    qreal height = BarChartHeight;
    if (chart.kind == reports::ChartKind::BarList)
        height = std::max(BarListLeast,
                          BarListRow * static_cast<qreal>(chart.categories.size()) + BarListScale);
    else if (std::any_of(chart.series.begin(), chart.series.end(),
                         [](const reports::ChartSeries& series) { return series.line; }))
        height = ChartWithLinesHeight;
    // A few points clear of the title's rule and of the box's foot.
    return QRectF(left, 3, right - left, height);
}

void TrptSummary::addTile(Tile tile, const std::vector<TileLine>& lines,
                          std::optional<reports::ChartData> chart)
{
    const QString title = tileTitle(tile);
    if (chart)
        m_charts[title] = std::make_shared<const reports::ChartData>(std::move(*chart));
    for (const TileLine& line : lines)
        data().appendRow({reports::ReportValue(), line.label, valueOf(line), title,
                          qint64{line.eachPeriod ? 0 : 1}});
}

} // namespace summary
