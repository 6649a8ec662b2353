/*
 * Adds three controls to the shared filter dialog: a currency lookup, a customer lookup and a
 * Yes/No/All "Posted" group. applyTo then copies the user's choices into a payment list query.
 */
#include "TfrmARPaymentsFilter.h"

#include "LookupComboBox.h"

namespace ar {

TfrmARPaymentsFilter::TfrmARPaymentsFilter(const ui::WindowContext& context, QWidget* parent)
    : ui::FilterDialog(context, QStringLiteral("AR Payments Filter"), parent)
    , m_currency(addLookup(QStringLiteral("Currency:"), ui::LookupTable::Currency,
                           QStringLiteral("CurrencyID")))
    , m_customer(addLookup(QStringLiteral("Customer:"), ui::LookupTable::Customer,
                           QStringLiteral("CustomerID")))
    , m_posted(addChoice(QStringLiteral("Posted"), QStringLiteral("Posted")))
{
    setObjectName(QStringLiteral("frmARPaymentsFilter"));
    m_currency->setObjectName(QStringLiteral("cboCurrency"));
    m_customer->setObjectName(QStringLiteral("cboCustomer"));
}

void TfrmARPaymentsFilter::applyTo(ARPaymentListQuery& query) const
{
    // An empty lookup leaves the query's currency as it was, so only a chosen currency narrows the
    // list. The 64-bit id is narrowed to the query's int.
    if (const std::optional<qint64> id = m_currency->currentId())
        query.currencyID = static_cast<int>(*id);
    if (const std::optional<qint64> id = m_customer->currentId())
        query.customerID = id;
    // The table relies on the group's choice converting to 0, 1 or 2 in Yes, No, All order; for
    // example, a choice of 1 gives No.
    static const gl::DocumentPostedFilter choices[] = {
        gl::DocumentPostedFilter::Yes, gl::DocumentPostedFilter::No, gl::DocumentPostedFilter::All};
    query.posted = choices[static_cast<int>(m_posted->choice())];
}

} // namespace ar
