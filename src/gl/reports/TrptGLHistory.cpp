/*
 * Prints GL history rows as a list report with a report-total line. The constructor sets eight
 * columns and the summary, addRow maps each GLHistoryRow to a row in column order, and
 * buildGLHistoryReport fills the report from listGLHistory for the query.
 */
#include "TrptGLHistory.h"

namespace gl {

TrptGLHistory::TrptGLHistory(const reports::PageSetup& pageSetup)
    : reports::ListReport(QStringLiteral("GL History"), pageSetup)
{
    constexpr qreal period = 40, date = 46, number = 36, source = 38, amount = 62, account = 62,
                    name = 90;
    // Description gets the width that widthBeside computes from the seven fixed widths.
    const qreal description = widthBeside({period, date, number, source, amount, account, name});
    addColumn(QStringLiteral("Period"), QStringLiteral("Periodppyyyy"), period);
    addColumn(QStringLiteral("Date"), QStringLiteral("TransDate"), date, reports::ColumnKind::Date);
    addColumn(QStringLiteral("JV no."), QStringLiteral("JVNumber"), number,
              reports::ColumnKind::Number);
    addColumn(QStringLiteral("Source"), QStringLiteral("SourceType"), source);
    addColumn(QStringLiteral("Description"), QStringLiteral("TransDescription"), description);
    addColumn(QStringLiteral("Amount"), QStringLiteral("Amount"), amount,
              reports::ColumnKind::Money);
    addColumn(QStringLiteral("Account no."), QStringLiteral("GLAccount"), account);
    addColumn(QStringLiteral("Name"), QStringLiteral("AccountName"), name);
    reports::ReportBand& summary =
        addSummary(QStringLiteral("Report Total:"), {QStringLiteral("Amount")});
    // The total band prints only when there are rows, so an empty report shows no total line.
    summary.beforePrint = [this](reports::ReportBand&) {
        return data().rowCount() > 0;
    };
}

void TrptGLHistory::addRow(const GLHistoryRow& row)
{
    // A row without a JV number gets an empty cell instead of a number.
    data().appendRow({periodText(row), row.transDate,
                      row.jvNumber ? reports::ReportValue(*row.jvNumber)
                                   : reports::ReportValue(std::monostate()),
                      sourceTypeText(row), row.transDescription, row.amount, row.glAccount,
                      row.accountName});
}

std::unique_ptr<TrptGLHistory> buildGLHistoryReport(store::Database& db,
                                                    const GLHistoryReportOptions& options)
{
    auto report = std::make_unique<TrptGLHistory>(options.pageSetup);
    report->locale = options.locale;
    for (const GLHistoryRow& row : listGLHistory(db, options.query))
        report->addRow(row);
    return report;
}

} // namespace gl
