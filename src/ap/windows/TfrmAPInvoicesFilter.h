#pragma once
// "AP Invoices Filter": the vendors' currency, the vendor and the "Posted" choice of the invoice
// list.

#include "VendorDocumentsFilter.h"
// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "APInvoices.h"
#endif

namespace ap {

class TfrmAPInvoicesFilter : public VendorDocumentsFilter {
    Q_OBJECT
public:
    explicit TfrmAPInvoicesFilter(const ui::WindowContext& context, QWidget* parent = nullptr);

    void applyTo(APInvoiceListQuery& query) const { applyParts(query); }
};

} // namespace ap
