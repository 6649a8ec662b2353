#pragma once
// "Items Filter": the item type and the "Suspended" choice of the item list.

#include "FilterDialog.h"
#include "Items.h"

namespace ui {
class LookupComboBox;
}

namespace reference {

class TfrmItemsFilter : public ui::FilterDialog {
    Q_OBJECT
public:
    explicit TfrmItemsFilter(const ui::WindowContext& context, QWidget* parent = nullptr);

    ui::LookupComboBox* itemType() const { return m_itemType; }
    ui::YesNoAllGroup* suspended() const { return m_suspended; }
    void applyTo(ItemListQuery& query) const;

private:
    ui::LookupComboBox* m_itemType;
    ui::YesNoAllGroup* m_suspended;
};

} // namespace reference
