#pragma once

// The GL totals and GL budget lists as printed from their windows, in the window's order and
// filter: each account on a line of its own over a line per year, so the thirteen amounts of a
// year fit a landscape sheet inside its margins. The totals print the period columns of the
// window's data mode and "Report Totals:" over their sums; the budget prints its amounts as
// stored.

#include "LedgerYears.h"
#include "ListReport.h"

#include <QLocale>

#include <memory>

namespace store {
class Database;
}

namespace gl {

struct GLTotalsReportOptions {
    YearListQuery query;
    TotalsMode mode = TotalsMode::Auto;
    reports::PageSetup pageSetup;
    QLocale locale = QLocale::system();
    // The totals: each year's periods summed over the accounts listed, as a chart above the
    // list (bars for one year, a line a year for several).
    bool chart = false;
};

class TrptGLTotals : public reports::ListReport {
public:
    // title: "GL Totals" or "GL Budget"; the totals alone have a summary.
    TrptGLTotals(const QString& title, const reports::PageSetup& pageSetup, bool withTotals);

    void addYear(const LedgerYearRow& row, const PeriodAmounts& periods);
};

// The periods of the years listed, each summed over the accounts: a series a year, the latest
// eight at most, oldest first.
reports::ChartData periodTotalsChart(const std::vector<std::pair<int, PeriodAmounts>>& years);

std::unique_ptr<TrptGLTotals> buildGLTotalsReport(store::Database& db,
                                                  const GLTotalsReportOptions& options);
// The mode is not used: a budget prints its amounts.
std::unique_ptr<TrptGLTotals> buildGLBudgetReport(store::Database& db,
                                                  const GLTotalsReportOptions& options);

} // namespace gl
