#include "TfrmAPInvoicesFilter.h"

#include "LookupComboBox.h"

namespace ap {

TfrmAPInvoicesFilter::TfrmAPInvoicesFilter(const ui::WindowContext& context, QWidget* parent)
    : ui::FilterDialog(context, QStringLiteral("AP Invoices Filter"), parent)
    , m_currency(addLookup(QStringLiteral("Currency:"), ui::LookupTable::Currency,
                           QStringLiteral("CurrencyID")))
    , m_vendor(
          addLookup(QStringLiteral("Vendor:"), ui::LookupTable::Vendor, QStringLiteral("VendorID")))
    , m_posted(addChoice(QStringLiteral("Posted"), QStringLiteral("Posted")))
{
    setObjectName(QStringLiteral("frmAPInvoicesFilter"));
    m_currency->setObjectName(QStringLiteral("cboCurrency"));
    m_vendor->setObjectName(QStringLiteral("cboVendor"));
}

void TfrmAPInvoicesFilter::applyTo(APInvoiceListQuery& query) const
{
    if (const std::optional<qint64> id = m_currency->currentId())
        query.currencyID = static_cast<int>(*id);
    query.vendorID = m_vendor->currentId();
    switch (m_posted->choice()) {
    case ui::YesNoAll::Yes:
        query.posted = PostedFilter::Yes;
        break;
    case ui::YesNoAll::No:
        query.posted = PostedFilter::No;
        break;
    case ui::YesNoAll::All:
        query.posted = PostedFilter::All;
        break;
    }
}

} // namespace ap
