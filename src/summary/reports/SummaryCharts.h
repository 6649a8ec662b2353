#pragma once

// The small charts of the summary's tiles, drawn from the tiles' own figures by the report
// engine: the window's tile and the printed page show the same chart.

#include "Chart.h"
#include "Summary.h"

#include <optional>

namespace summary {

// Customers the unbilled time names a bar each, the largest amounts; the rest share one bar.
inline constexpr size_t UnbilledCustomersCharted = 6;

// Each bank's balance, in the home currency unless one currency is chosen.
reports::ChartData cashChart(const CashFigures& cash, bool oneCurrency);
// What is owed by days past due, a bar per aging bucket.
reports::ChartData agingChart(const ReceivableFigures& receivables);
// Each period of the year to `toPeriod`: revenue and expenses as bars, their budgets and last
// year's as lines.
reports::ChartData yearChart(const YearFigures& year, int toPeriod);
// The unbilled amount by customer, largest first.
reports::ChartData unbilledChart(const UnbilledFigures& unbilled);

// The chart of a tile worked out; none for the work waiting, which counts documents.
std::optional<reports::ChartData> tileChart(const Summary& summary, Tile tile);

} // namespace summary
