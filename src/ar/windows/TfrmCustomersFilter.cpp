/*
 * Lays out the customer filter dialog's salesman, type, currency and suspended parts, and turns
 * their current state into the customer list query whenever applyTo is called.
 */
#include "TfrmCustomersFilter.h"

#include "LookupComboBox.h"

namespace ar {

namespace {

// An empty lookup gives no ID. A chosen one's 64-bit ID is narrowed to the int that the query
// holds.
std::optional<int> idOf(const ui::LookupComboBox* lookup)
{
    const std::optional<qint64> id = lookup->currentId();
    return id ? std::optional<int>(static_cast<int>(*id)) : std::nullopt;
}

} // namespace

// The parts are added in the order the filter expression joins them.
TfrmCustomersFilter::TfrmCustomersFilter(const ui::WindowContext& context, QWidget* parent)
    : ui::FilterDialog(context, QStringLiteral("Customers Filter"), parent)
    , m_salesman(addLookup(QStringLiteral("Salesman:"), ui::LookupTable::Salesman,
                           QStringLiteral("SalesmanID")))
    , m_customerType(addLookup(QStringLiteral("Type:"), ui::LookupTable::CusType,
                               QStringLiteral("CustomerTypeID")))
    , m_currency(addLookup(QStringLiteral("Currency:"), ui::LookupTable::Currency,
                           QStringLiteral("CurrencyID")))
    , m_suspended(addChoice(QStringLiteral("Suspended"), QStringLiteral("Suspended")))
{
    setObjectName(QStringLiteral("frmCustomersFilter"));
    m_salesman->setObjectName(QStringLiteral("cboSalesman"));
    m_customerType->setObjectName(QStringLiteral("cboCustomerType"));
    m_currency->setObjectName(QStringLiteral("cboCurrency"));
}

void TfrmCustomersFilter::applyTo(CustomerListQuery& query) const
{
    // Every part is assigned on each call, so a lookup cleared in the dialog clears that part of
    // the query rather than leaving an earlier value behind.
    query.salesmanID = idOf(m_salesman);
    query.customerTypeID = idOf(m_customerType);
    query.currencyID = idOf(m_currency);
    // Each YesNoAll choice maps to the CustomerSuspended value of the same name. The switch has no
    // default, so a choice outside these three leaves query.suspended as it was.
    switch (m_suspended->choice()) {
    case ui::YesNoAll::Yes:
        query.suspended = CustomerSuspended::Yes;
        break;
    case ui::YesNoAll::No:
        query.suspended = CustomerSuspended::No;
        break;
    case ui::YesNoAll::All:
        query.suspended = CustomerSuspended::All;
        break;
    }
}

} // namespace ar
