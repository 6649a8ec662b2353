#include "TfrmVendors.h"

#include "AccessChecker.h"
#include "BusyCursor.h"
#include "ReportPrinting.h"
#include "TfrmPreview.h"
#include "TfrmVendor.h"
#include "TfrmVendorsFilter.h"
#include "TfrmVendorsFind.h"
#include "TrptVendors.h"

#include <QAction>
#include <QMenu>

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
    : ui::ListWindow(context, vendorsSetup(), parent)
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
           {QStringLiteral("Balance"), 90,
            [this](const VendorListRow& row) {
                return row.balance ? row.balance->toDisplayText(this->context().locale) : QString();
            },
            Qt::AlignRight | Qt::AlignVCenter}},
          [](const VendorListRow& row) { return row.vendor.vendorID; },
          [this] { return listVendors(this->context().db, listQuery()); }))
    , m_filter(new TfrmVendorsFilter(context, this))
    , m_find(new TfrmVendorsFind(context, this))
    , m_invoices(new QAction(tr("&Invoices"), this))
    , m_cheques(new QAction(tr("&Cheques"), this))
{
    setObjectName(QStringLiteral("frmVendors"));
    setModel(m_rows);
    setFilterDialog(m_filter);
    setFindDialog(m_find);

    m_invoices->setObjectName(QStringLiteral("mnuInvoices"));
    m_cheques->setObjectName(QStringLiteral("mnuCheques"));
    m_invoices->setEnabled(false);
    m_cheques->setEnabled(false);
    connect(m_invoices, &QAction::triggered, this, &TfrmVendors::showInvoices);
    connect(m_cheques, &QAction::triggered, this, &TfrmVendors::showCheques);
    viewMenu()->addSeparator();
    viewMenu()->addAction(m_invoices);
    viewMenu()->addAction(m_cheques);
    popupMenu()->addSeparator();
    popupMenu()->addAction(m_invoices);
    popupMenu()->addAction(m_cheques);
}

VendorListQuery TfrmVendors::listQuery() const
{
    VendorListQuery query;
    query.order = sortIndex() == ByNumber ? VendorOrder::ByNumber : VendorOrder::ByName;
    if (filterOn())
        m_filter->applyTo(query);
    return query;
}

void TfrmVendors::setInvoicesOpener(VendorListOpener opener)
{
    m_invoicesOpener = std::move(opener);
    m_invoices->setEnabled(static_cast<bool>(m_invoicesOpener));
}

void TfrmVendors::setChequesOpener(VendorListOpener opener)
{
    m_chequesOpener = std::move(opener);
    m_cheques->setEnabled(static_cast<bool>(m_chequesOpener));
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

QString TfrmVendors::deleteCaption(qint64 key) const
{
    const std::optional<VendorListRow> row = rowOfKey(key);
    return row ? row->vendor.vendorNo + u": " + row->vendor.vendorName : QString();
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

ui::PhoneCall TfrmVendors::currentPhone() const
{
    const std::optional<qint64> key = currentKey();
    if (!key)
        return {};
    const std::optional<VendorListRow> row = rowOfKey(*key);
    if (!row)
        return {};
    return {row->vendor.vendorName, row->vendor.phone};
}

QString TfrmVendors::currentEmail() const
{
    const std::optional<qint64> key = currentKey();
    if (!key)
        return {};
    const std::optional<VendorListRow> row = rowOfKey(*key);
    return row ? row->vendor.eMail : QString();
}

void TfrmVendors::openForCurrent(const QString& right, const QString& displayName,
                                 const VendorListOpener& opener)
{
    const std::optional<qint64> key = currentKey();
    if (!opener || !key)
        return;
    // No list opens without its access check.
    if (!context().access || !context().access->CheckAccess(right, displayName))
        return;
    opener(*key);
}

void TfrmVendors::showInvoices()
{
    openForCurrent(QStringLiteral("APInvoices"), QStringLiteral("AP Invoices"), m_invoicesOpener);
}

void TfrmVendors::showCheques()
{
    openForCurrent(QStringLiteral("APCheques"), QStringLiteral("AP Cheques"), m_chequesOpener);
}

} // namespace ap
