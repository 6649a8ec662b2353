#pragma once

// The summary on one page: each tile a box of labelled figures under its title with its small
// chart beside them, the period and the currency under the report's title; its CSV holds every
// figure as tile, label and value, the year's figures of each period too, which the page shows
// only in the chart.

#include "ListReport.h"
#include "SummaryLines.h"

#include <QLocale>

#include <map>
#include <memory>

namespace summary {

class TrptSummary : public reports::ListReport {
public:
    explicit TrptSummary(const reports::PageSetup& pageSetup);

    // The lines of one tile (none: not shown), boxed under its title, and its chart beside
    // them.
    void addTile(Tile tile, const std::vector<TileLine>& lines,
                 std::optional<reports::ChartData> chart = std::nullopt);

    // Where a tile's chart stands in its box: right of the figures, as tall as it reads well.
    QRectF chartRect(const reports::ChartData& chart) const;

private:
    void addChartBeside(reports::ReportBand& header);
    void closeBoxUnderChart(reports::ReportBand& footer);

    // By tile title: the chart the box of that tile draws.
    std::map<QString, std::shared_ptr<const reports::ChartData>> m_charts;
    // Of the box being printed: how far its chart reaches and its lines do, below its title.
    qreal m_chartBottom = 0;
    qreal m_linesBottom = 0;
};

struct SummaryReportOptions {
    QString currencyName; // the currency the amounts are in: the home currency's when none chosen
    reports::PageSetup pageSetup;
};

std::unique_ptr<TrptSummary> buildSummaryReport(const Summary& summary,
                                                const SummaryReportOptions& options);

} // namespace summary
