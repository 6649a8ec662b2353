/*
 * Builds the AR invoice list's filter dialog from three controls on the shared filter dialog: a
 * currency lookup, a customer lookup and a yes/no/all choice for posted. applyTo later copies
 * whatever the user chose into an ARInvoiceListQuery.
 */
#include "TfrmARInvoicesFilter.h"

#include "LookupComboBox.h"

namespace ar {

TfrmARInvoicesFilter::TfrmARInvoicesFilter(const ui::WindowContext& context, QWidget* parent)
    : ui::FilterDialog(context, QStringLiteral("AR Invoices Filter"), parent)
    , m_currency(addLookup(QStringLiteral("Currency:"), ui::LookupTable::Currency,
                           QStringLiteral("CurrencyID")))
    , m_customer(addLookup(QStringLiteral("Customer:"), ui::LookupTable::Customer,
                           QStringLiteral("CustomerID")))
    , m_posted(addChoice(QStringLiteral("Posted"), QStringLiteral("Posted")))
{
    setObjectName(QStringLiteral("frmARInvoicesFilter"));
    m_currency->setObjectName(QStringLiteral("cboCurrency"));
    m_customer->setObjectName(QStringLiteral("cboCustomer"));
}

void TfrmARInvoicesFilter::applyTo(ARInvoiceListQuery& query) const
{
    // The currency is written only when one is chosen, so an empty lookup keeps the query's
    // existing currencyID. The 64-bit id is narrowed to int.
    if (const std::optional<qint64> id = m_currency->currentId())
        query.currencyID = static_cast<int>(*id);
    // Unlike the currency, the customer is always assigned, so an empty lookup clears any customer
    // filter the query had.
    query.customerID = m_customer->currentId();
    switch (m_posted->choice()) {
    case ui::YesNoAll::Yes:
        query.posted = ARPostedFilter::Yes;
        break;
    case ui::YesNoAll::No:
        query.posted = ARPostedFilter::No;
        break;
    case ui::YesNoAll::All:
        query.posted = ARPostedFilter::All;
        break;
    }
}

} // namespace ar
