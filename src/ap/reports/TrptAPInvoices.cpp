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

QString periodText(const APInvoice& invoice)
{
    return QString::number(invoice.glPeriod) + u'/' + QString::number(invoice.glYear);
}

} // namespace

TrptAPInvoices::TrptAPInvoices(const reports::PageSetup& pageSetup, bool outstanding)
    : reports::ListReport(titleOf(outstanding), pageSetup)
{
    addColumn(QStringLiteral("Vendor no."), QStringLiteral("VendorNo"), 55);
    addColumn(QStringLiteral("Name"), QStringLiteral("VendorName"), 120);
    addColumn(QStringLiteral("Invoice no."), QStringLiteral("InvoiceNo"), 60);
    addColumn(QStringLiteral("Date"), QStringLiteral("InvoiceDate"), 50, reports::ColumnKind::Date);
    addColumn(QStringLiteral("Amount"), QStringLiteral("InvoiceAmount"), 70,
              reports::ColumnKind::Money);
    addColumn(QStringLiteral("Owing"), QStringLiteral("Owing"), 70, reports::ColumnKind::Money);
    addColumn(QStringLiteral("Due"), QStringLiteral("DueDate"), 50, reports::ColumnKind::Date);
    addColumn(QStringLiteral("Period"), QStringLiteral("Period"), 45);
    addColumn(QStringLiteral("Posted"), QStringLiteral("Posted"), 35);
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
    report->data().reserve(static_cast<int>(rows.size()));
    for (const APInvoiceListRow& row : rows)
        report->addInvoice(row);
    return report;
}

} // namespace ap
