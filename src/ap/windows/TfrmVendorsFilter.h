#pragma once
// "Vendors Filter": the currency and the "Suspended" choice of the vendor list.

#include "FilterDialog.h"
#include "Vendors.h"

namespace ui {
class LookupComboBox;
}

namespace ap {

class TfrmVendorsFilter : public ui::FilterDialog {
    Q_OBJECT
public:
    explicit TfrmVendorsFilter(const ui::WindowContext& context, QWidget* parent = nullptr);

    ui::LookupComboBox* currency() const { return m_currency; }
    ui::YesNoAllGroup* suspended() const { return m_suspended; }
    // The list's query parts as the dialog now stands.
    void applyTo(VendorListQuery& query) const;

private:
    ui::LookupComboBox* m_currency;
    ui::YesNoAllGroup* m_suspended;
};

} // namespace ap
