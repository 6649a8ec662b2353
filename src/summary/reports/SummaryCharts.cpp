/*
 * Builds the small chart data for each tile from the same figures the tile's lines use.
 * `tileChart` chooses the builder by tile. The payables and work-waiting tiles get no chart, and a
 * chart with no categories is dropped.
 */
#include "SummaryCharts.h"

#include <algorithm>

namespace summary {

namespace {

reports::ChartSeries seriesOf(const QString& name, bool line = false)
{
    reports::ChartSeries series;
    series.name = name;
    series.line = line;
    return series;
}

} // namespace

// With one currency chosen, every bank shown is in that currency, so raw balances compare;
// otherwise each bank is plotted at its home-currency value.
reports::ChartData cashChart(const CashFigures& cash, bool oneCurrency)
{
    reports::ChartData chart;
    chart.kind = reports::ChartKind::BarList;
    reports::ChartSeries balance = seriesOf(QStringLiteral("Balance"));
    for (const BankBalance& bank : cash.banks) {
        chart.categories << bank.bankName;
        balance.values.push_back(oneCurrency ? bank.balance : bank.home);
    }
    chart.series.push_back(std::move(balance));
    return chart;
}

reports::ChartData agingChart(const ReceivableFigures& receivables)
{
    reports::ChartData chart;
    chart.kind = reports::ChartKind::GroupedBars;
    // Five categories, matching the buckets' order, so each value lands under its own label.
    chart.categories =
        QStringList{QStringLiteral("Not due"), QStringLiteral("1-30"), QStringLiteral("31-60"),
                    QStringLiteral("61-90"), QStringLiteral("Over 90")};
    reports::ChartSeries owing = seriesOf(QStringLiteral("Owing, by days past due"));
    owing.values.assign(receivables.buckets.begin(), receivables.buckets.end());
    chart.series.push_back(std::move(owing));
    return chart;
}

reports::ChartData yearChart(const YearFigures& year, int toPeriod)
{
    reports::ChartData chart;
    chart.kind = reports::ChartKind::GroupedBars;
    // The series' order must match the `figures` array below, because value s goes to series s.
    // The last four are drawn as lines.
    std::vector<reports::ChartSeries> series{
        seriesOf(QStringLiteral("Revenue")),
        seriesOf(QStringLiteral("Expenses")),
        seriesOf(QStringLiteral("Revenue budget"), true),
        seriesOf(QStringLiteral("Expenses budget"), true),
        seriesOf(QStringLiteral("Revenue last year"), true),
        seriesOf(QStringLiteral("Expenses last year"), true),
    };
    // Clamped so the loop stays within the twelve periods: a `toPeriod` of 0 charts period 1, and
    // 15 charts all twelve.
    const int periods = std::clamp(toPeriod, 1, static_cast<int>(year.periods.size()));
    for (int p = 0; p < periods; ++p) {
        const PeriodFigures& period = year.periods[static_cast<size_t>(p)];
        chart.categories << QString::number(period.period);
        const core::Money figures[] = {period.revenue,         period.expenses,
                                       period.revenueBudget,   period.expensesBudget,
                                       period.revenueLastYear, period.expensesLastYear};
        for (size_t s = 0; s < series.size(); ++s)
            series[s].values.push_back(figures[s]);
    }
    chart.series = std::move(series);
    return chart;
}

reports::ChartData unbilledChart(const UnbilledFigures& unbilled)
{
    std::vector<const UnbilledCustomer*> largest;
    for (const UnbilledCustomer& customer : unbilled.customers)
        largest.push_back(&customer);
    // A stable sort keeps the customers' name order among equal amounts.
    std::stable_sort(
        largest.begin(), largest.end(),
        [](const UnbilledCustomer* a, const UnbilledCustomer* b) { return a->amount > b->amount; });
    reports::ChartData chart;
    chart.kind = reports::ChartKind::BarList;
    reports::ChartSeries amount = seriesOf(QStringLiteral("Amount"));
    // One bar for the rest only where it stands for two customers or more.
    const size_t named =
        largest.size() <= UnbilledCustomersCharted + 1 ? largest.size() : UnbilledCustomersCharted;
    core::Money rest;
    for (size_t i = 0; i < largest.size(); ++i) {
        if (i < named) {
            chart.categories << largest[i]->customerName;
            amount.values.push_back(largest[i]->amount);
        } else {
            rest += largest[i]->amount;
        }
    }
    if (named < largest.size()) {
        chart.categories << QStringLiteral("%1 others").arg(largest.size() - named);
        amount.values.push_back(rest);
    }
    chart.series.push_back(std::move(amount));
    return chart;
}

std::optional<reports::ChartData> tileChart(const Summary& summary, Tile tile)
{
    std::optional<reports::ChartData> chart;
    // The chart is built only when the tile's figures exist.
    switch (tile) {
    case Tile::Cash:
        if (summary.cash)
            chart = cashChart(*summary.cash, summary.request.currencyID.has_value());
        break;
    case Tile::Receivables:
        if (summary.receivables)
            chart = agingChart(*summary.receivables);
        break;
    case Tile::Year:
        if (summary.year)
            chart = yearChart(*summary.year, summary.request.period.period);
        break;
    case Tile::Unbilled:
        if (summary.unbilled)
            chart = unbilledChart(*summary.unbilled);
        break;
    case Tile::Payables:
    case Tile::WorkWaiting:
        break;
    }
    // No bank or no customer: the figures say so, an empty plot would not.
    if (chart && chart->categories.isEmpty())
        return std::nullopt;
    return chart;
}

} // namespace summary
