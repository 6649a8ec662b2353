#include "TfrmVendors.h"

#include "BusyCursor.h"
#include "ReportPrinting.h"
#include "TfrmPreview.h"
#include "TfrmVendor.h"
#include "TfrmVendorsFilter.h"
#include "TfrmVendorsFind.h"
#include "TrptVendors.h"

namespace ap {

namespace {

ui::ListWindowSetup vendorsSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("Vendors");
    setup.helpContext = 110;
    setup.sortOptions = {QStringLiteral("&Vendor no."), QStringLiteral("&Name")};
    setup.defaultSort = TfrmVendors::ByName;
    setup.phoneAndEmail = true;
    setup.designClientHeight = 300;
    return setup;
}

} // namespace

TfrmVendors::TfrmVendors(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : ui::PartyListWindow(context, vendorsSetup(),
                          {QStringLiteral("&Invoices"), QStringLiteral("mnuInvoices"),
                           QStringLiteral("APInvoices"), QStringLiteral("AP Invoices")},
                          {QStringLiteral("&Cheques"), QStringLiteral("mnuCheques"),
                           QStringLiteral("APCheques"), QStringLiteral("AP Cheques")},
                          parent)
    , m_printerIsA4(printerIsA4)
    , m_rows(new ui::RowTableModel<VendorListRow>(
          {{QStringLiteral("Vendor no."), 80,
            [](const VendorListRow& row) {
                return row.vendor.vendorNo;
            }},
           {QStringLiteral("Name"), 220,
            [](const VendorListRow& row) {
                return row.vendor.vendorName;
            }},
           {QStringLiteral("Phone"), 100,
            [](const VendorListRow& row) {
                return row.vendor.phone;
            }},
           {QStringLiteral("Contact"), 140,
            [](const VendorListRow& row) {
                return row.vendor.contact;
            }},
           balanceColumn<VendorListRow>()},
          [](const VendorListRow& row) { return row.vendor.vendorID; },
          [this] { return listVendors(this->context().db, listQuery()); }))
    , m_filter(new TfrmVendorsFilter(context, this))
    , m_find(new TfrmVendorsFind(context, this))
{
    setObjectName(QStringLiteral("frmVendors"));
    setModel(m_rows);
    setFilterDialog(m_filter);
    setFindDialog(m_find);
}

VendorListQuery TfrmVendors::listQuery() const
{
    VendorListQuery query;
    query.order = sortIndex() == ByNumber ? VendorOrder::ByNumber : VendorOrder::ByName;
    if (filterOn())
        m_filter->applyTo(query);
    return query;
}

std::optional<VendorListRow> TfrmVendors::rowOfKey(qint64 key) const
{
    const int row = m_rows->rowOfKey(key);
    if (row < 0)
        return std::nullopt;
    return m_rows->rowAt(row);
}

ui::RecordWindow* TfrmVendors::createRecordWindow(std::optional<qint64> key)
{
    if (key)
        return new TfrmVendor(context(), *key);
    // Null when the user gave up while another workstation held the vendor numbers.
    return TfrmVendor::createNew(context());
}

std::optional<core::Problem> TfrmVendors::deleteRow(qint64 key)
{
    // The vendor as it is now: the list is a snapshot, and the delete compares what it read.
    const std::optional<Vendor> vendor = vendorById(context().db, key);
    if (!vendor)
        return std::nullopt;
    return deleteVendor(context().db, *vendor);
}

void TfrmVendors::print()
{
    VendorsReportOptions options;
    options.query = listQuery();
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = context().locale;
    std::unique_ptr<TrptVendors> report;
    {
        ui::BusyCursor busy;
        report = buildVendorsReport(context().db, options);
    }
    reports::TfrmPreview::preview(std::move(report), context().messages);
}

std::optional<ui::PartyListWindow::ListedParty> TfrmVendors::listedParty(qint64 key) const
{
    const std::optional<VendorListRow> row = rowOfKey(key);
    if (!row)
        return std::nullopt;
    const Vendor& vendor = row->vendor;
    return ListedParty{vendor.vendorNo, vendor.vendorName, vendor.phone, vendor.eMail};
}

} // namespace ap
