/*
 * Builds the customer list window on the shared party list: its caption, its five columns, its
 * invoices and payments menu entries, and a print that previews the customer list report for the
 * list's current query.
 */
#include "TfrmCustomers.h"

#include "TfrmCustomer.h"
#include "TfrmCustomersFilter.h"
#include "TfrmCustomersFind.h"
#include "TfrmPreview.h"
#include "TrptCustomers.h"

namespace ar {

// The column list follows the order of the Column enum in the header, customer number first and
// balance last, and has ColumnCount entries.
TfrmCustomers::TfrmCustomers(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : PartyListWindowOf(context, QStringLiteral("Customers"), 210, QStringLiteral("C&ustomer no."),
                        {QStringLiteral("&Invoices"), QStringLiteral("mnuInvoices"),
                         QStringLiteral("ARInvoices"), QStringLiteral("AR Invoices")},
                        {QStringLiteral("Pa&yments"), QStringLiteral("mnuPayments"),
                         QStringLiteral("ARPayments"), QStringLiteral("AR Payments")},
                        printerIsA4,
                        {partyColumn(QStringLiteral("Customer no."), 80, &Customer::customerNo),
                         partyColumn(QStringLiteral("Name"), 220, &Customer::customerName),
                         partyColumn(QStringLiteral("Contact"), 140, &Customer::contact),
                         partyColumn(QStringLiteral("Phone"), 100, &Customer::phone),
                         balanceColumn<CustomerListRow>()},
                        parent)
{
    setObjectName(QStringLiteral("frmCustomers"));
}

void TfrmCustomers::print()
{
    CustomersReportOptions options;
    options.query = listQuery();
    // The report takes the list's query as it stands, so it shows the same filter and order as the
    // list. The builder is handed its options back from previewList and builds from `laid`, so
    // anything previewList sets there reaches the report.
    reports::TfrmPreview::previewList(options, printerIsA4(), context().locale, context().messages,
                                      [this](const CustomersReportOptions& laid) {
                                          return buildCustomersReport(context().db, laid);
                                      });
}

} // namespace ar
