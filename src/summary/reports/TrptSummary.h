#pragma once

// The summary on one page: each tile a box of labelled figures under its title, the period and
// the currency under the report's title; its CSV holds every figure as tile, label and value,
// the year's figures of each period too, which the page leaves out. Where a tile's small chart
// will go, a box's lines are its figures for now.

#include "ListReport.h"
#include "SummaryLines.h"

#include <QLocale>

#include <memory>

namespace summary {

class TrptSummary : public reports::ListReport {
public:
    explicit TrptSummary(const reports::PageSetup& pageSetup);

    // The lines of one tile (none: not shown), boxed under its title.
    void addTile(Tile tile, const std::vector<TileLine>& lines);
};

struct SummaryReportOptions {
    QString currencyName; // the currency the amounts are in: the home currency's when none chosen
    reports::PageSetup pageSetup;
};

std::unique_ptr<TrptSummary> buildSummaryReport(const Summary& summary,
                                                const SummaryReportOptions& options);

// The report for CSV: every tile's lines with each period of the year as lines of its own.
std::unique_ptr<TrptSummary> buildSummaryCsvReport(const Summary& summary,
                                                   const SummaryReportOptions& options);

} // namespace summary
