#pragma once
// "AR Payments Filter": the currency, the customer and the "Posted" choice of the payment list.

#include "ARPayments.h"
#include "FilterDialog.h"

namespace ui {
class LookupComboBox;
}

namespace ar {

class TfrmARPaymentsFilter : public ui::FilterDialog {
    Q_OBJECT
public:
    explicit TfrmARPaymentsFilter(const ui::WindowContext& context, QWidget* parent = nullptr);

    ui::LookupComboBox* currency() const { return m_currency; }
    ui::LookupComboBox* customer() const { return m_customer; }
    ui::YesNoAllGroup* posted() const { return m_posted; }
    void applyTo(ARPaymentListQuery& query) const;

private:
    ui::LookupComboBox* m_currency;
    ui::LookupComboBox* m_customer;
    ui::YesNoAllGroup* m_posted;
};

} // namespace ar
