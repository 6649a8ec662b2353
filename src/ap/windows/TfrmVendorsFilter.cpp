/*
 * Wraps the vendor list's filter dialog: a currency lookup and a Yes/No/All "Suspended" choice,
 * copied into a vendor list query on request.
 */
#include "TfrmVendorsFilter.h"

#include "LookupComboBox.h"

namespace ap {

TfrmVendorsFilter::TfrmVendorsFilter(const ui::WindowContext& context, QWidget* parent)
    : ui::FilterDialog(context, QStringLiteral("Vendors Filter"), parent)
    , m_currency(addLookup(QStringLiteral("Currency:"), ui::LookupTable::Currency,
                           QStringLiteral("CurrencyID")))
    , m_suspended(addChoice(QStringLiteral("Suspended"), QStringLiteral("Suspended")))
{
    setObjectName(QStringLiteral("frmVendorsFilter"));
    m_currency->setObjectName(QStringLiteral("cboCurrency"));
}

void TfrmVendorsFilter::applyTo(VendorListQuery& query) const
{
    // An empty lookup sets currencyID to nullopt, so the list is not narrowed by currency. A
    // chosen id is narrowed from qint64 to int.
    const std::optional<qint64> currency = m_currency->currentId();
    query.currencyID = currency ? std::optional<int>(static_cast<int>(*currency)) : std::nullopt;
    // Each of the three choices maps to the SuspendedFilter value of the same name.
    switch (m_suspended->choice()) {
    case ui::YesNoAll::Yes:
        query.suspended = SuspendedFilter::Yes;
        break;
    case ui::YesNoAll::No:
        query.suspended = SuspendedFilter::No;
        break;
    case ui::YesNoAll::All:
        query.suspended = SuspendedFilter::All;
        break;
    }
}

} // namespace ap
