#include "TfrmCustomers.h"

#include "BusyCursor.h"
#include "ReportPrinting.h"
#include "TfrmCustomer.h"
#include "TfrmCustomersFilter.h"
#include "TfrmCustomersFind.h"
#include "TfrmPreview.h"
#include "TrptCustomers.h"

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
    : ui::PartyListWindow(context, customersSetup(),
                          {QStringLiteral("&Invoices"), QStringLiteral("mnuInvoices"),
                           QStringLiteral("ARInvoices"), QStringLiteral("AR Invoices")},
                          {QStringLiteral("Pa&yments"), QStringLiteral("mnuPayments"),
                           QStringLiteral("ARPayments"), QStringLiteral("AR Payments")},
                          parent)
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
           balanceColumn<CustomerListRow>()},
          [](const CustomerListRow& row) { return row.customer.customerID; },
          [this] { return listCustomers(this->context().db, listQuery()); }))
    , m_filter(new TfrmCustomersFilter(context, this))
    , m_find(new TfrmCustomersFind(context, this))
{
    setObjectName(QStringLiteral("frmCustomers"));
    setModel(m_rows);
    setFilterDialog(m_filter);
    setFindDialog(m_find);
}

CustomerListQuery TfrmCustomers::listQuery() const
{
    CustomerListQuery query;
    query.order = sortIndex() == ByNumber ? CustomerOrder::ByNumber : CustomerOrder::ByName;
    if (filterOn())
        m_filter->applyTo(query);
    return query;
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

std::optional<ui::PartyListWindow::ListedParty> TfrmCustomers::listedParty(qint64 key) const
{
    const std::optional<CustomerListRow> row = rowOfKey(key);
    if (!row)
        return std::nullopt;
    const Customer& customer = row->customer;
    return ListedParty{customer.customerNo, customer.customerName, customer.phone, customer.eMail};
}

} // namespace ar
