/*
 * Lays out the GL totals and GL budget lists and fills them. The constructor builds one column for
 * the year, one for the opening balance and one per period, a group band per account and, for the
 * totals, a summary, and then shrinks the type. addYear appends one row per account year in the
 * field order the constructor set up. buildGLTotalsReport and buildGLBudgetReport read their rows
 * from the store and pass each through addYear. The totals report can also collect each year's
 * periods for periodTotalsChart and attach the chart above the list once every row is in.
 */
#include "TrptGLTotals.h"

#include <map>

namespace gl {

namespace {

// Thirteen amounts across a landscape sheet, each wide enough for (123,456.78) in a small type;
// the account and its name head the lines of its years.
constexpr qreal YearWidth = 24, OpeningWidth = 54, AccountWidth = 60, SmallType = 7,
                Gap = 6; // the list's gap between columns

// Sets every element of every band except the title and page footer to SmallType. It only reaches
// elements that already exist, so it has to run after the last band and element are added.
void useSmallType(reports::Report& report)
{
    for (const auto& band : report.bands()) {
        if (band->kind() == reports::BandKind::Title ||
            band->kind() == reports::BandKind::PageFooter)
            continue;
        for (const auto& element : band->elements())
            element->font.pointSize = SmallType;
    }
}

// Field names Period1 to Period12, used by both the period columns and the summary's list of
// amounts.
QString periodField(int period)
{
    return u"Period" + QString::number(period);
}

// A missing amount becomes an empty value rather than a zero amount.
reports::ReportValue moneyOrEmpty(const std::optional<core::Money>& amount)
{
    if (amount)
        return *amount;
    return std::monostate();
}

// Moves everything of `band` but its labels one line down, the band growing by that line.
void lowerAllButLabels(reports::ReportBand& band, qreal line)
{
    for (const auto& element : band.elements()) {
        if (element->kind() != reports::ElementKind::Label)
            element->rect.translate(0, line);
    }
    band.height += line;
}

} // namespace

TrptGLTotals::TrptGLTotals(const QString& title, const reports::PageSetup& pageSetup,
                           bool withTotals)
    : reports::ListReport(title, pageSetup)
{
    const qreal width = pageSetup.printableRect().width();
    const qreal line = lineHeight();
    addField(QStringLiteral("GLAccount"));
    addField(QStringLiteral("AccountName"));
    // Fourteen columns leave thirteen gaps, and the twelve periods share what is left. With a
    // printable width of 720, (720 - 24 - 54 - 78) / 12 gives 47 per period.
    const qreal amountWidth = (width - YearWidth - OpeningWidth - 13 * Gap) / 12;
    addColumn(QStringLiteral("Year"), QStringLiteral("GLYear"), YearWidth,
              reports::ColumnKind::Number);
    addColumn(QStringLiteral("Opening Bal."), QStringLiteral("OpeningBal"), OpeningWidth,
              reports::ColumnKind::Money);
    // The opening balance and the twelve periods: the thirteen fields the summary sums.
    QStringList amounts{QStringLiteral("OpeningBal")};
    for (int period = 1; period <= 12; ++period) {
        addColumn(u"Period " + QString::number(period), periodField(period), amountWidth,
                  reports::ColumnKind::Money);
        amounts << periodField(period);
    }

    // "Account no." and "Name" over the captions of the amounts, as the accounts head their
    // years.
    reports::ReportBand& captions = *band(reports::BandKind::ColumnHeader);
    // Each column caption, and anything below the top of the band such as a rule under the
    // captions, drops one line. Non-label elements at the very top stay where they are, which
    // frees a line for the new captions.
    for (const auto& element : captions.elements()) {
        if (element->kind() == reports::ElementKind::Label || element->rect.top() > 0)
            element->rect.translate(0, line);
    }
    captions.height += line;
    // The new captions start two rule heights down, above the column captions that have just moved
    // one line lower.
    const qreal captionTop = 2 * kRuleHeight;
    captions.addLabel(QRectF(0, captionTop, AccountWidth, line), QStringLiteral("Account no."))
        .font.bold = true;
    captions
        .addLabel(QRectF(AccountWidth + Gap, captionTop, width - AccountWidth - Gap, line),
                  QStringLiteral("Name"))
        .font.bold = true;

    // One group band per change of GLAccount prints the account and its name in bold; the detail
    // rows under it are that account's years.
    reports::ReportBand& account = addGroup(QStringLiteral("GLAccount"), {}, QString(), {});
    account.addDataText(QRectF(0, 2, AccountWidth, line), QStringLiteral("GLAccount")).font.bold =
        true;
    account
        .addDataText(QRectF(AccountWidth + Gap, 2, width - AccountWidth - Gap, line),
                     QStringLiteral("AccountName"))
        .font.bold = true;
    // An account without a year of amounts is its heading alone.
    band(reports::BandKind::Detail)->beforePrint = [](reports::ReportBand& detail) {
        // addYear stores an empty value when a row has no year, so this test returns false for
        // such rows.
        return !std::holds_alternative<std::monostate>(detail.value(QStringLiteral("GLYear")));
    };
    if (withTotals)
        lowerAllButLabels(addSummary(QStringLiteral("Report Totals:"), amounts), line);
    // Runs last so the captions, group band and summary added above also get the small type.
    useSmallType(*this);

    // The CSV puts account and name ahead of the columns the list already has, because a file has
    // no group heading to carry them.
    std::vector<reports::CsvColumn> csv = {
        {QStringLiteral("Account no."), QStringLiteral("GLAccount")},
        {QStringLiteral("Name"), QStringLiteral("AccountName")}};
    for (const reports::CsvColumn& column : csvColumns())
        csv.push_back(column);
    setCsvColumns(std::move(csv));
}

void TrptGLTotals::addYear(const LedgerYearRow& row, const PeriodAmounts& periods)
{
    // Values in field order. GLAccount and AccountName come first because the constructor added
    // them first, then Year, OpeningBal and one value per period. A missing year is stored empty,
    // which is what the detail band's beforePrint tests.
    reports::DataSet::Row values{row.glAccount, row.accountName,
                                 row.glYear ? reports::ReportValue(qint64{*row.glYear})
                                            : reports::ReportValue(std::monostate()),
                                 moneyOrEmpty(row.openingBal)};
    // One value per entry of periods; each missing amount is stored empty.
    for (const std::optional<core::Money>& amount : periods)
        values.push_back(moneyOrEmpty(amount));
    data().appendRow(std::move(values));
}

// Sums each year's periods over every row of that year, so accounts of the same year add into a
// single series. A missing amount counts as zero, and entries past the twelfth are ignored.
reports::ChartData periodTotalsChart(const std::vector<std::pair<int, PeriodAmounts>>& years)
{
    constexpr size_t MostYears = 8;
    std::map<int, std::array<core::Money, 12>> sums;
    for (const auto& [year, periods] : years) {
        std::array<core::Money, 12>& sum = sums[year];
        for (size_t period = 0; period < sum.size() && period < periods.size(); ++period)
            sum[period] += periods[period].value_or(core::Money());
    }
    // The map is ordered by year, so erasing from the front drops the oldest. With ten years, the
    // two lowest go and eight remain.
    while (sums.size() > MostYears)
        sums.erase(sums.begin());
    reports::ChartData chart;
    // Several years are compared as lines; a single year, or none, prints as grouped bars.
    chart.kind = sums.size() > 1 ? reports::ChartKind::Lines : reports::ChartKind::GroupedBars;
    chart.title = QStringLiteral("Totals by Period");
    for (int period = 1; period <= 12; ++period)
        chart.categories << u"Period " + QString::number(period);
    for (const auto& [year, sum] : sums)
        chart.series.push_back({QString::number(year), {sum.begin(), sum.end()}});
    return chart;
}

std::unique_ptr<TrptGLTotals> buildGLTotalsReport(store::Database& db,
                                                  const GLTotalsReportOptions& options)
{
    auto report =
        std::make_unique<TrptGLTotals>(QStringLiteral("GL Totals"), options.pageSetup, true);
    report->locale = options.locale;
    std::vector<std::pair<int, PeriodAmounts>> years;
    // Each row goes into the report with its periods in the chosen mode; only rows that have a
    // year feed the chart.
    for (const LedgerYearRow& row : listGLTotals(db, options.query)) {
        const PeriodAmounts periods = periodColumns(row, options.mode);
        report->addYear(row, periods);
        if (options.chart && row.glYear)
            years.emplace_back(*row.glYear, periods);
    }
    // The chart is attached only after every row has been read, because it needs the periods of
    // all the years.
    if (options.chart)
        report->addTitleChart(std::make_shared<reports::ChartData>(periodTotalsChart(years)),
                              reports::ListReport::kChartHeight);
    return report;
}

std::unique_ptr<TrptGLTotals> buildGLBudgetReport(store::Database& db,
                                                  const GLTotalsReportOptions& options)
{
    // Built without a summary, and each row's amounts go in as stored in row.amounts.
    auto report =
        std::make_unique<TrptGLTotals>(QStringLiteral("GL Budget"), options.pageSetup, false);
    report->locale = options.locale;
    for (const LedgerYearRow& row : listGLBudgets(db, options.query))
        report->addYear(row, row.amounts);
    return report;
}

} // namespace gl
