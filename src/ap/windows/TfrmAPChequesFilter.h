#pragma once
// "AP Cheques Filter": the vendors' currency, the vendor and the "Posted" choice of the cheque
// list.

#include "VendorDocumentsFilter.h"
// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "APCheques.h"
#endif

namespace ap {

class TfrmAPChequesFilter : public VendorDocumentsFilter {
    Q_OBJECT
public:
    explicit TfrmAPChequesFilter(const ui::WindowContext& context, QWidget* parent = nullptr);

    void applyTo(APChequeListQuery& query) const { applyParts(query); }
};

} // namespace ap
