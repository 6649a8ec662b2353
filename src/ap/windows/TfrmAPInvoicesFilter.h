#pragma once
// "AP Invoices Filter": the vendors' currency, the vendor and the "Posted" choice of the invoice
// list.

#include "FilterDialog.h"
// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "APInvoices.h"
#endif

namespace ap {

class TfrmAPInvoicesFilter : public ui::FilterDialog {
    Q_OBJECT
public:
    explicit TfrmAPInvoicesFilter(const ui::WindowContext& context, QWidget* parent = nullptr);

    ui::LookupComboBox* currency() const { return m_currency; }
    ui::LookupComboBox* vendor() const { return m_vendor; }
    ui::YesNoAllGroup* posted() const { return m_posted; }
    void applyTo(APInvoiceListQuery& query) const;

private:
    ui::LookupComboBox* m_currency;
    ui::LookupComboBox* m_vendor;
    ui::YesNoAllGroup* m_posted;
};

} // namespace ap
