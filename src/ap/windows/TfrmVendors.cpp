/*
 * Builds the vendor list window on the shared party-list base. The base is given the caption, the
 * vendor number label, the Invoices and Cheques commands with their menu names, the printer
 * setting and five columns, four of them read from each vendor row plus a balance. Printing
 * previews the vendor list report.
 */
#include "TfrmVendors.h"

#include "TfrmPreview.h"
#include "TfrmVendor.h"
#include "TfrmVendorsFilter.h"
#include "TfrmVendorsFind.h"
#include "TrptVendors.h"

namespace ap {

TfrmVendors::TfrmVendors(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : PartyListWindowOf(context, QStringLiteral("Vendors"), 110, QStringLiteral("&Vendor no."),
                        {QStringLiteral("&Invoices"), QStringLiteral("mnuInvoices"),
                         QStringLiteral("APInvoices"), QStringLiteral("AP Invoices")},
                        {QStringLiteral("&Cheques"), QStringLiteral("mnuCheques"),
                         QStringLiteral("APCheques"), QStringLiteral("AP Cheques")},
                        printerIsA4,
                        {partyColumn(QStringLiteral("Vendor no."), 80, &Vendor::vendorNo),
                         partyColumn(QStringLiteral("Name"), 220, &Vendor::vendorName),
                         partyColumn(QStringLiteral("Phone"), 100, &Vendor::phone),
                         partyColumn(QStringLiteral("Contact"), 140, &Vendor::contact),
                         balanceColumn<VendorListRow>()},
                        parent)
{
    setObjectName(QStringLiteral("frmVendors"));
}

void TfrmVendors::print()
{
    VendorsReportOptions options;
    // The report starts from the query the list is using now, not from a fresh query.
    options.query = listQuery();
    reports::TfrmPreview::previewList(options, printerIsA4(), context().locale, context().messages,
                                      [this](const VendorsReportOptions& laid) {
                                          // The preview passes back the options as it laid them
                                          // out, and the report is built from those options and
                                          // the window's database.
                                          return buildVendorsReport(context().db, laid);
                                      });
}

} // namespace ap
