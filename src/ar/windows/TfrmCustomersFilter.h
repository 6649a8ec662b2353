#pragma once
// "Customers Filter": salesman, customer type, currency and the "Suspended" choice of the
// customer list.

#include "Customers.h"
#include "FilterDialog.h"

namespace ui {
class LookupComboBox;
}

namespace ar {

class TfrmCustomersFilter : public ui::FilterDialog {
    Q_OBJECT
public:
    explicit TfrmCustomersFilter(const ui::WindowContext& context, QWidget* parent = nullptr);

    ui::LookupComboBox* salesman() const { return m_salesman; }
    ui::LookupComboBox* customerType() const { return m_customerType; }
    ui::LookupComboBox* currency() const { return m_currency; }
    ui::YesNoAllGroup* suspended() const { return m_suspended; }
    // The list's query parts as the dialog now stands.
    void applyTo(CustomerListQuery& query) const;

private:
    ui::LookupComboBox* m_salesman;
    ui::LookupComboBox* m_customerType;
    ui::LookupComboBox* m_currency;
    ui::YesNoAllGroup* m_suspended;
};

} // namespace ar
