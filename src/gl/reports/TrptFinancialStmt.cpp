/*
 * Lays out a financial statement as a list report. It has a heading column, one money column per
 * caption, a hidden line-type field, and a detail band whose beforePrint restyles each row from
 * that type. The constructor fills the data set from the evaluated statement lines.
 * statementTotalsByPeriod evaluates the statement once per period to build the optional chart, and
 * buildFinancialStmtReport puts company, period, values and chart together.
 */
#include "TrptFinancialStmt.h"

#include "CompanyRecord.h"
#include "PeriodCaption.h"

namespace gl {

namespace {

// Every amount column is this wide, with 6 points of gap beside each one.
constexpr qreal AmountWidth = 64;
constexpr qreal TotalIndent = 12, DetailIndent = 24;
constexpr qreal TotalSpace = 3; // a total line stands a little apart, below its rules

const QString HeadingField = QStringLiteral("LineHeading");
const QString TypeField = QStringLiteral("LineType");

QString amountField(int column)
{
    return u"Col" + QString::number(column + 1);
}

} // namespace

TrptFinancialStmt::TrptFinancialStmt(const reports::PageSetup& pageSetup,
                                     const QString& companyName, core::GLPeriod period,
                                     const StatementValues& values)
    : reports::ListReport(values.statement.stmtTitle, pageSetup)
{
    addTitleLine(companyName).alignment = Qt::AlignHCenter;
    addTitleLine(periodCaption(period)).alignment = Qt::AlignHCenter;
    const int used = static_cast<int>(values.captions.size());
    // Example: three captions take 3 × 70 = 210 points, so on a 500-point printable width the
    // heading column gets 500 - 210 - 6 = 284.
    const qreal amounts = used * (AmountWidth + 6);
    addColumn(QStringLiteral("Line Heading"), HeadingField,
              pageSetup.printableRect().width() - amounts - 6);
    for (int column = 0; column < used; ++column)
        addColumn(values.captions[column], amountField(column), AmountWidth,
                  reports::ColumnKind::Money);
    addField(TypeField);

    reports::ReportBand& detail = *band(reports::BandKind::Detail);
    const qreal lineHeight = detail.height;
    std::vector<reports::ReportElement*> rules;
    for (int column = 0; column < used; ++column) {
        const QRectF at = columnRect(amountField(column));
        // Each rule spans its amount column at the top of the band, half a rule high, and is shown
        // only on total lines.
        rules.push_back(&detail.addShape(QRectF(at.left(), 0, at.width(), kRuleHeight / 2)));
    }
    std::vector<std::pair<reports::ReportElement*, QRectF>> texts;
    reports::ReportElement* heading = nullptr;
    for (const auto& element : detail.elements()) {
        if (element->kind() == reports::ElementKind::DataText)
            texts.emplace_back(element.get(), element->rect);
        if (element->field == HeadingField)
            heading = element.get();
    }
    detail.beforePrint = [rules, texts, heading, lineHeight](reports::ReportBand& band) {
        const reports::ReportValue& value = band.value(TypeField);
        const QString* type = std::get_if<QString>(&value);
        const bool total = type && *type == LineTotal;
        const bool detailLine = type && *type == LineDetail;
        for (reports::ReportElement* rule : rules)
            rule->visible = total;
        for (const auto& [element, rect] : texts)
            element->rect = rect.translated(0, total ? TotalSpace : 0);
        // Heading lines, which are neither total nor detail, stay at indent 0 and print bold.
        const qreal indent = total ? TotalIndent : detailLine ? DetailIndent : 0;
        heading->rect.setLeft(heading->rect.left() + indent);
        heading->font.bold = !total && !detailLine;
        // The band grows by the same TotalSpace the texts moved, so a shifted total line still
        // fits.
        band.height = lineHeight + (total ? TotalSpace : 0);
        return true;
    };

    std::vector<reports::CsvColumn> csv{{QStringLiteral("Line Heading"), HeadingField},
                                        {QStringLiteral("Type"), TypeField}};
    for (int column = 0; column < used; ++column)
        csv.push_back({values.captions[column], amountField(column)});
    setCsvColumns(std::move(csv));

    for (const StatementValueLine& line : values.lines) {
        reports::DataSet::Row row{line.lineHeading};
        // A heading line has no amounts: its columns print empty.
        for (const core::Money& amount : line.amounts)
            row.emplace_back(amount);
        // Resizing to the heading plus the used columns pads a short line with empty values and
        // cuts a long one. This way the line type always lands in the field after the amounts.
        row.resize(static_cast<size_t>(used) + 1);
        row.push_back(line.lineType);
        data().appendRow(std::move(row));
    }
}

reports::ChartData statementTotalsByPeriod(store::Database& db, const Statement& statement,
                                           int year)
{
    reports::ChartData chart;
    chart.kind = reports::ChartKind::GroupedBars;
    chart.title = QStringLiteral("Totals by Period");
    for (int period = 1; period <= 12; ++period) {
        const StatementValues values = evaluateStatement(db, statement, {year, period});
        chart.categories << twoDigitPeriod(period) + u'/' + QString::number(year);
        size_t series = 0;
        for (const StatementValueLine& line : values.lines) {
            if (line.lineType != LineTotal)
                continue;
            // The n-th total line of each period joins the n-th series, which is named after the
            // heading seen when that series was first created.
            if (series == chart.series.size())
                chart.series.push_back({line.lineHeading, {}});
            // A total line without amounts is charted as zero.
            chart.series[series++].values.push_back(line.amounts.empty() ? core::Money()
                                                                         : line.amounts.front());
        }
    }
    return chart;
}

std::unique_ptr<TrptFinancialStmt> buildFinancialStmtReport(store::Database& db,
                                                            const Statement& statement,
                                                            const PeriodReportOptions& options)
{
    // Without a company row the company title line prints empty.
    const std::optional<company::Company> company = company::readCompany(db);
    auto report = std::make_unique<TrptFinancialStmt>(
        options.pageSetup, company ? company->companyName : QString(), options.period,
        evaluateStatement(db, statement, options.period));
    report->locale = options.locale;
    if (options.chart)
        report->addTitleChart(std::make_shared<reports::ChartData>(
                                  statementTotalsByPeriod(db, statement, options.period.year)),
                              reports::ListReport::kChartHeight);
    return report;
}

} // namespace gl
