/*
 * Builds the printed AP invoice list: nine columns and one row per invoice from listAPInvoices, in
 * the query's order. A summary band totals amount and owing. The title says "(Outstanding)" when
 * the query holds only invoices with something owing.
 */
#include "TrptAPInvoices.h"

#include "DataSet.h"
#include "ReportBand.h"

namespace ap {

namespace {

QString titleOf(bool outstanding)
{
    return outstanding ? QStringLiteral("AP Invoices (Outstanding)")
                       : QStringLiteral("AP Invoices");
}

// Period then year, for example period 3 of year 2024 gives "3/2024".
QString periodText(const APInvoice& invoice)
{
    return QString::number(invoice.glPeriod) + u'/' + QString::number(invoice.glYear);
}

} // namespace

TrptAPInvoices::TrptAPInvoices(const reports::PageSetup& pageSetup, bool outstanding)
    : reports::ListReport(titleOf(outstanding), pageSetup)
{
    // Nine columns on A4 as on Letter: the name takes what the others leave.
    constexpr qreal number = 56, date = 48, money = 60, period = 40, posted = 36;
    // The eight fixed widths add up to 404, and the name column gets what remains of the page
    // width.
    const qreal name = widthBeside({number, number, date, money, money, date, period, posted});
    addColumn(QStringLiteral("Vendor no."), QStringLiteral("VendorNo"), number);
    addColumn(QStringLiteral("Name"), QStringLiteral("VendorName"), name);
    addColumn(QStringLiteral("Invoice no."), QStringLiteral("InvoiceNo"), number);
    addColumn(QStringLiteral("Date"), QStringLiteral("InvoiceDate"), date,
              reports::ColumnKind::Date);
    addColumn(QStringLiteral("Amount"), QStringLiteral("InvoiceAmount"), money,
              reports::ColumnKind::Money);
    addColumn(QStringLiteral("Owing"), QStringLiteral("Owing"), money, reports::ColumnKind::Money);
    addColumn(QStringLiteral("Due"), QStringLiteral("DueDate"), date, reports::ColumnKind::Date);
    addColumn(QStringLiteral("Period"), QStringLiteral("Period"), period);
    addColumn(QStringLiteral("Posted"), QStringLiteral("Posted"), posted);
    reports::ReportBand& summary =
        addSummary(QStringLiteral("Report Totals:"),
                   {QStringLiteral("InvoiceAmount"), QStringLiteral("Owing")});
    // Totals of nothing are not printed.
    summary.beforePrint = [this](reports::ReportBand&) {
        return data().rowCount() > 0;
    };
}

void TrptAPInvoices::addInvoice(const APInvoiceListRow& row)
{
    const APInvoice& invoice = row.invoice;
    // The cells must follow the order the columns were added in. A missing amount or owing becomes
    // zero Money, so it counts as 0 in the totals.
    data().appendRow({row.vendorNo, row.vendorName, invoice.invoiceNo, invoice.invoiceDate,
                      invoice.invoiceAmount.value_or(core::Money()),
                      invoice.owing.value_or(core::Money()), invoice.dueDate, periodText(invoice),
                      invoice.posted ? QStringLiteral("Yes") : QStringLiteral("No")});
}

std::unique_ptr<TrptAPInvoices> buildAPInvoicesReport(store::Database& db,
                                                      const APInvoicesReportOptions& options)
{
    auto report = std::make_unique<TrptAPInvoices>(options.pageSetup, options.query.outstanding);
    report->locale = options.locale;
    const std::vector<APInvoiceListRow> rows = listAPInvoices(db, options.query);
    // Sized once, to the row count, before adding.
    report->data().reserve(static_cast<int>(rows.size()));
    for (const APInvoiceListRow& row : rows)
        report->addInvoice(row);
    return report;
}

} // namespace ap
