#include "TfrmCustomers.h"

#include "AccessChecker.h"
#include "BusyCursor.h"
#include "ReportPrinting.h"
#include "TfrmCustomer.h"
#include "TfrmCustomersFilter.h"
#include "TfrmCustomersFind.h"
#include "TfrmPreview.h"
#include "TrptCustomers.h"

#include <QAction>
#include <QMenu>

namespace ar {

namespace {

ui::ListWindowSetup customersSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("Customers");
    setup.helpContext = 210;
    setup.sortOptions = {QStringLiteral("C&ustomer no."), QStringLiteral("&Name")};
    setup.defaultSort = TfrmCustomers::ByName;
    setup.phoneAndEmail = true;
    setup.designClientHeight = 300;
    return setup;
}

} // namespace

TfrmCustomers::TfrmCustomers(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : ui::ListWindow(context, customersSetup(), parent)
    , m_printerIsA4(printerIsA4)
    , m_rows(new ui::RowTableModel<CustomerListRow>(
          {{QStringLiteral("Customer no."), 80,
            [](const CustomerListRow& row) {
                return row.customer.customerNo;
            }},
           {QStringLiteral("Name"), 220,
            [](const CustomerListRow& row) {
                return row.customer.customerName;
            }},
           {QStringLiteral("Contact"), 140,
            [](const CustomerListRow& row) {
                return row.customer.contact;
            }},
           {QStringLiteral("Phone"), 100,
            [](const CustomerListRow& row) {
                return row.customer.phone;
            }},
           {QStringLiteral("Balance"), 90,
            [this](const CustomerListRow& row) {
                return row.balance ? row.balance->toDisplayText(this->context().locale) : QString();
            },
            Qt::AlignRight | Qt::AlignVCenter}},
          [](const CustomerListRow& row) { return row.customer.customerID; },
          [this] { return listCustomers(this->context().db, listQuery()); }))
    , m_filter(new TfrmCustomersFilter(context, this))
    , m_find(new TfrmCustomersFind(context, this))
    , m_invoices(new QAction(tr("&Invoices"), this))
    , m_payments(new QAction(tr("Pa&yments"), this))
{
    setObjectName(QStringLiteral("frmCustomers"));
    setModel(m_rows);
    setFilterDialog(m_filter);
    setFindDialog(m_find);

    m_invoices->setObjectName(QStringLiteral("mnuInvoices"));
    m_payments->setObjectName(QStringLiteral("mnuPayments"));
    m_invoices->setEnabled(false);
    m_payments->setEnabled(false);
    connect(m_invoices, &QAction::triggered, this, &TfrmCustomers::showInvoices);
    connect(m_payments, &QAction::triggered, this, &TfrmCustomers::showPayments);
    viewMenu()->addSeparator();
    viewMenu()->addAction(m_invoices);
    viewMenu()->addAction(m_payments);
    popupMenu()->addSeparator();
    popupMenu()->addAction(m_invoices);
    popupMenu()->addAction(m_payments);
}

CustomerListQuery TfrmCustomers::listQuery() const
{
    CustomerListQuery query;
    query.order = sortIndex() == ByNumber ? CustomerOrder::ByNumber : CustomerOrder::ByName;
    if (filterOn())
        m_filter->applyTo(query);
    return query;
}

void TfrmCustomers::setInvoicesOpener(CustomerListOpener opener)
{
    m_invoicesOpener = std::move(opener);
    m_invoices->setEnabled(static_cast<bool>(m_invoicesOpener));
}

void TfrmCustomers::setPaymentsOpener(CustomerListOpener opener)
{
    m_paymentsOpener = std::move(opener);
    m_payments->setEnabled(static_cast<bool>(m_paymentsOpener));
}

std::optional<CustomerListRow> TfrmCustomers::rowOfKey(qint64 key) const
{
    const int row = m_rows->rowOfKey(key);
    if (row < 0)
        return std::nullopt;
    return m_rows->rowAt(row);
}

ui::RecordWindow* TfrmCustomers::createRecordWindow(std::optional<qint64> key)
{
    if (key)
        return new TfrmCustomer(context(), *key);
    // Null when the user gave up while another workstation held the customer numbers.
    return TfrmCustomer::createNew(context());
}

QString TfrmCustomers::deleteCaption(qint64 key) const
{
    const std::optional<CustomerListRow> row = rowOfKey(key);
    return row ? row->customer.customerNo + u": " + row->customer.customerName : QString();
}

std::optional<core::Problem> TfrmCustomers::deleteRow(qint64 key)
{
    // The customer as it is now: the list is a snapshot, and the delete compares what it read.
    const std::optional<Customer> customer = customerById(context().db, key);
    if (!customer)
        return std::nullopt;
    return deleteCustomer(context().db, *customer);
}

void TfrmCustomers::print()
{
    CustomersReportOptions options;
    options.query = listQuery();
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = context().locale;
    std::unique_ptr<TrptCustomers> report;
    {
        ui::BusyCursor busy;
        report = buildCustomersReport(context().db, options);
    }
    reports::TfrmPreview::preview(std::move(report), context().messages);
}

ui::PhoneCall TfrmCustomers::currentPhone() const
{
    const std::optional<qint64> key = currentKey();
    if (!key)
        return {};
    const std::optional<CustomerListRow> row = rowOfKey(*key);
    if (!row)
        return {};
    return {row->customer.customerName, row->customer.phone};
}

QString TfrmCustomers::currentEmail() const
{
    const std::optional<qint64> key = currentKey();
    if (!key)
        return {};
    const std::optional<CustomerListRow> row = rowOfKey(*key);
    return row ? row->customer.eMail : QString();
}

void TfrmCustomers::openForCurrent(const QString& right, const QString& displayName,
                                   const CustomerListOpener& opener)
{
    const std::optional<qint64> key = currentKey();
    if (!opener || !key)
        return;
    // No list opens without its access check.
    if (!context().access || !context().access->CheckAccess(right, displayName))
        return;
    opener(*key);
}

void TfrmCustomers::showInvoices()
{
    openForCurrent(QStringLiteral("ARInvoices"), QStringLiteral("AR Invoices"), m_invoicesOpener);
}

void TfrmCustomers::showPayments()
{
    openForCurrent(QStringLiteral("ARPayments"), QStringLiteral("AR Payments"), m_paymentsOpener);
}

} // namespace ar
