/*
 * Builds the aged-parties list report and its chart. The rows must arrive grouped by party: a
 * party heading is written whenever partyID differs from the previous row. Each document goes on
 * one line, with its owing amount placed in a single aging bucket. Per-party totals follow each
 * group, plus a domestic line when the party is foreign, and report totals summed from domestic
 * amounts close the report. The due-date layout adds Due and Not-yet-due columns, and addDocument
 * and addTotals must push cells in the same order as the constructor's addColumn calls.
 */
#include "TrptAgedParties.h"

#include "Chart.h"
#include "DataSet.h"
#include "DisplayFormats.h"
#include "PartyReports.h"

#include <array>

namespace reference {

namespace {

using reports::ReportValue;

// The past-due buckets in the order their columns appear; NotYetDue is added separately, and only
// in the due-date layout.
constexpr std::array<AgingColumn, 4> PastColumns = {AgingColumn::Current, AgingColumn::Over30,
                                                    AgingColumn::Over60, AgingColumn::Over90};

using Buckets = std::array<core::Money, AgingColumnCount>;

class TrptAgedParties : public reports::ListReport {
public:
    TrptAgedParties(const AgedPartiesLayout& layout, reports::PageSetup pageSetup)
        : reports::ListReport(layout.title, landscape(std::move(pageSetup)))
        , m_byDueDate(layout.byDueDate)
    {
        // By due date the page holds two more columns: the figures are set closer (to
        // 999,999.99) so that the party's name and the totals' captions keep room, and the age
        // column is wide enough for its "Days late".
        constexpr qreal number = 56, date = 48;
        const qreal money = m_byDueDate ? 48 : 62;
        const qreal notYetDue = 58;
        const qreal age = m_byDueDate ? 46 : 30;
        // Each width list follows the order of the columns added after the party column: 11 of
        // them by due date, 9 otherwise.
        const qreal party =
            m_byDueDate
                ? widthBeside({number, money, date, date, money, notYetDue, money, money, money,
                               money, age})
                : widthBeside({number, money, date, money, money, money, money, money, age});
        // Set closer, the column wraps what it cannot hold (a long name, "Customer Totals
        // (Domestic):") onto a second line rather than cut it.
        addColumn(layout.partyCaption, layout.partyCaption, party,
                  m_byDueDate ? reports::ColumnKind::Memo : reports::ColumnKind::Text);
        addColumn(QStringLiteral("Invoice no."), QStringLiteral("InvoiceNo"), number);
        addColumn(QStringLiteral("Amount"), QStringLiteral("InvoiceAmount"), money,
                  reports::ColumnKind::Money);
        addColumn(QStringLiteral("Date"), QStringLiteral("InvoiceDate"), date,
                  reports::ColumnKind::Date);
        if (m_byDueDate)
            addColumn(QStringLiteral("Due"), QStringLiteral("DueDate"), date,
                      reports::ColumnKind::Date);
        addColumn(QStringLiteral("Owing"), QStringLiteral("Owing"), money,
                  reports::ColumnKind::Money);
        if (m_byDueDate)
            addColumn(QStringLiteral("Not yet due"), QStringLiteral("NotYetDue"), notYetDue,
                      reports::ColumnKind::Money);
        addColumn(QStringLiteral("Current"), QStringLiteral("Current"), money,
                  reports::ColumnKind::Money);
        addColumn(QStringLiteral("Over 30"), QStringLiteral("Over30"), money,
                  reports::ColumnKind::Money);
        addColumn(QStringLiteral("Over 60"), QStringLiteral("Over60"), money,
                  reports::ColumnKind::Money);
        addColumn(QStringLiteral("Over 90"), QStringLiteral("Over90"), money,
                  reports::ColumnKind::Money);
        addColumn(m_byDueDate ? QStringLiteral("Days late") : QStringLiteral("Age"),
                  QStringLiteral("Age"), age, reports::ColumnKind::Number);
    }

    void addDocument(const QString& first, const AgedDocument& row)
    {
        // The party column holds `first`, which is the unapplied text, "Not Posted" or nothing.
        reports::DataSet::Row line{first, row.documentNo};
        // Unapplied documents show no amount, and below, no age.
        line.push_back(reports::optionalMoney(
            row.unapplied ? std::nullopt : std::optional<core::Money>(row.amount)));
        line.push_back(reports::optionalDate(row.date));
        if (m_byDueDate)
            line.push_back(reports::optionalDate(row.dueDate));
        line.push_back(row.owing);
        appendBuckets(line, row.column, row.owing);
        // The age cell is always pushed, even when left empty, so the line keeps one cell per
        // column.
        line.emplace_back();
        if (!row.unapplied)
            line.back() = qint64{row.days};
        data().appendRow(std::move(line));
    }

    void addTotals(const QString& caption, core::Money owing, const Buckets& buckets)
    {
        // Caption, then blanks under invoice number, amount and date. By due date, one more blank
        // goes under Due before owing and the NotYetDue total, making 12 cells, against 10
        // otherwise.
        reports::DataSet::Row line{caption, QString(), ReportValue(), ReportValue()};
        if (m_byDueDate) {
            line.push_back(ReportValue());
            line.push_back(owing);
            line.push_back(buckets[static_cast<int>(AgingColumn::NotYetDue)]);
        } else {
            line.push_back(owing);
        }
        for (AgingColumn column : PastColumns)
            line.push_back(buckets[static_cast<int>(column)]);
        line.push_back(ReportValue());
        data().appendRow(std::move(line));
    }

private:
    static reports::PageSetup landscape(reports::PageSetup pageSetup)
    {
        pageSetup.orientation = QPageLayout::Landscape;
        return pageSetup;
    }

    void appendBuckets(reports::DataSet::Row& line, AgingColumn column, core::Money owing) const
    {
        // Only the document's own bucket shows its owing amount. A document in Over60 owing 100
        // gives null, null, 100, null.
        const auto cell = [&](AgingColumn at) {
            return reports::optionalMoney(column == at ? std::optional(owing) : std::nullopt);
        };
        if (m_byDueDate)
            line.push_back(cell(AgingColumn::NotYetDue));
        for (AgingColumn at : PastColumns)
            line.push_back(cell(at));
    }

    bool m_byDueDate = false;
};

// A party with an exchange rate is in another currency: its totals show in the home one too.
bool inForeignCurrency(const AgedDocument& row)
{
    // A missing or zero rate counts as home currency.
    return row.exchangeRate && *row.exchangeRate > 0;
}

QString totalsCaption(bool anyForeign)
{
    return anyForeign ? QStringLiteral("Report Totals (Domestic)")
                      : QStringLiteral("Report Totals");
}

} // namespace

QStringList agedCountLines(const AsOfCount& count, bool byDueDate, const QLocale& locale)
{
    const QString day = core::formatDate(count.date, locale);
    QStringList lines;
    // Chosen in order: a period wins over postedOnly, and with neither only the date is shown.
    if (count.period)
        lines << QStringLiteral("As of the end of period %1/%2 (%3), posted documents only")
                     .arg(count.period->period)
                     .arg(count.period->year)
                     .arg(day);
    else if (count.postedOnly)
        lines << u"As of: " + day + u", posted documents only";
    else
        lines << u"As of: " + day;
    if (byDueDate)
        lines << QStringLiteral("Aged by due date");
    return lines;
}

std::unique_ptr<reports::ListReport> buildAgedPartiesReport(const AgedPartiesLayout& layout,
                                                            const std::vector<AgedDocument>& rows,
                                                            const reports::PageSetup& pageSetup,
                                                            const QLocale& locale,
                                                            const QStringList& titleLines)
{
    auto report = std::make_unique<TrptAgedParties>(layout, pageSetup);
    report->locale = locale;
    for (const QString& line : titleLines)
        report->addTitleLine(line);
    // Report totals add each row's domestic amount, so they are in home currency for every party.
    Buckets reportBuckets{};
    core::Money reportOwing;
    bool anyDomestic = false;
    Buckets buckets{};
    Buckets domesticBuckets{};
    core::Money owing;
    core::Money domestic;
    bool partyForeign = false;
    for (size_t at = 0; at < rows.size(); ++at) {
        const AgedDocument& row = rows[at];
        // A change of partyID starts a new party and resets its sums. Rows of one party that are
        // not next to each other would produce two groups.
        if (at == 0 || rows[at - 1].partyID != row.partyID) {
            report->data().appendRow({row.partyNo + u"  " + row.partyName});
            buckets = {};
            domesticBuckets = {};
            owing = domestic = core::Money();
            partyForeign = false;
        }
        // Unapplied takes precedence over not posted.
        const QString first = row.unapplied ? layout.unappliedText
                              : row.posted  ? QString()
                                            : QStringLiteral("Not Posted");
        report->addDocument(first, row);
        const int column = static_cast<int>(row.column);
        owing += row.owing;
        domestic += row.domestic;
        buckets[column] += row.owing;
        domesticBuckets[column] += row.domestic;
        reportOwing += row.domestic;
        reportBuckets[column] += row.domestic;
        partyForeign = partyForeign || inForeignCurrency(row);
        // Party totals are written only after the party's last row.
        if (at + 1 < rows.size() && rows[at + 1].partyID == row.partyID)
            continue;
        report->addTotals(layout.partyTotals + u':', owing, buckets);
        if (partyForeign) {
            // Once any party prints a domestic line, the final caption becomes "Report Totals
            // (Domestic)".
            anyDomestic = true;
            report->addTotals(layout.partyTotals + u" (Domestic):", domestic, domesticBuckets);
        }
    }
    // With no rows, no report totals line is written.
    if (!rows.empty())
        report->addTotals(totalsCaption(anyDomestic) + u':', reportOwing, reportBuckets);
    return report;
}

void addAgedTotalsChart(reports::ListReport& report, const std::vector<AgedDocument>& rows,
                        bool byDueDate)
{
    // The chart sums domestic amounts, like the report totals.
    Buckets totals{};
    bool anyForeign = false;
    for (const AgedDocument& row : rows) {
        totals[static_cast<int>(row.column)] += row.domestic;
        anyForeign = anyForeign || inForeignCurrency(row);
    }
    auto chart = std::make_shared<reports::ChartData>();
    chart->kind = reports::ChartKind::GroupedBars;
    chart->title = QStringLiteral("Owing by Age");
    reports::ChartSeries series{totalsCaption(anyForeign), {}};
    const auto add = [&](AgingColumn column, const QString& name) {
        chart->categories << name;
        series.values.push_back(totals[static_cast<int>(column)]);
    };
    // The NotYetDue bar exists only by due date, matching the table's columns.
    if (byDueDate)
        add(AgingColumn::NotYetDue, QStringLiteral("Not yet due"));
    add(AgingColumn::Current, QStringLiteral("Current"));
    add(AgingColumn::Over30, QStringLiteral("Over 30"));
    add(AgingColumn::Over60, QStringLiteral("Over 60"));
    add(AgingColumn::Over90, QStringLiteral("Over 90"));
    chart->series.push_back(std::move(series));
    report.addTitleChart(std::move(chart), reports::ListReport::kChartHeight);
}

} // namespace reference
