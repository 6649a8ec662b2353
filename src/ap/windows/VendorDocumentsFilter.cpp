/*
 * Builds the filter shared by the vendor invoice and cheque lists: currency and vendor lookups and
 * a Yes/No/All "Posted" choice. The caption comes from each list.
 */
#include "VendorDocumentsFilter.h"

namespace ap {

VendorDocumentsFilter::VendorDocumentsFilter(const ui::WindowContext& context,
                                             const QString& caption, QWidget* parent)
    : ui::FilterDialog(context, caption, parent)
    , m_currency(addLookup(QStringLiteral("Currency:"), ui::LookupTable::Currency,
                           QStringLiteral("CurrencyID")))
    , m_vendor(
          addLookup(QStringLiteral("Vendor:"), ui::LookupTable::Vendor, QStringLiteral("VendorID")))
    , m_posted(addChoice(QStringLiteral("Posted"), QStringLiteral("Posted")))
{
    m_currency->setObjectName(QStringLiteral("cboCurrency"));
    m_vendor->setObjectName(QStringLiteral("cboVendor"));
}

} // namespace ap
