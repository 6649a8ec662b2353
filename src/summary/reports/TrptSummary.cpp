#include "TrptSummary.h"

#include "ReportBand.h"
#include "SummaryLines.h"

namespace summary {

namespace {

constexpr qreal BoxRule = 0.75;
constexpr qreal ValueWidth = 110;
constexpr qreal Inset = 6;
constexpr qreal BoxGap = 4; // above each box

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
            report->addTile(tile, tileLines(summary, tile));
    }
    return report;
}

TrptSummary::TrptSummary(const reports::PageSetup& pageSetup)
    : reports::ListReport(QStringLiteral("Summary"), pageSetup)
{
    const qreal width = pageSetup.printableRect().width();
    // A blank column keeps the figures off the boxes' left side, and Inset their right.
    addColumn(QString(), QStringLiteral("Indent"), 0);
    addColumn(QStringLiteral("Figure"), LabelField, widthBeside({0, ValueWidth, Inset}));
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
    reports::ReportBand& footer = *header.footer;
    footer.height = 2 * BoxRule;
    footer.addShape(QRectF(0, BoxRule, width, BoxRule));
    footer.addShape(QRectF(0, 0, BoxRule, BoxRule));
    footer.addShape(QRectF(width - BoxRule, 0, BoxRule, BoxRule));
    reports::ReportBand& detail = *band(reports::BandKind::Detail);
    addSides(detail, width);
    addField(PrintedField);
    detail.beforePrint = [](reports::ReportBand& line) {
        return std::get<qint64>(line.value(PrintedField)) != 0;
    };
}

void TrptSummary::addTile(Tile tile, const std::vector<TileLine>& lines)
{
    const QString title = tileTitle(tile);
    for (const TileLine& line : lines)
        data().appendRow({reports::ReportValue(), line.label, valueOf(line), title,
                          qint64{line.eachPeriod ? 0 : 1}});
}

} // namespace summary
