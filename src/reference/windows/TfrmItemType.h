#pragma once
// One item type: its name, whether its items are stocked and their default costing method (only
// while stocked). The check, the save and the new identifier come from the item type rules.

#include "ItemTypes.h"
#include "RecordWindow.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace reference {

class TfrmItemType : public ui::RecordWindow {
    Q_OBJECT
public:
    // itemTypeID: nullopt for a new type.
    TfrmItemType(const ui::WindowContext& context, std::optional<int> itemTypeID,
                 QWidget* parent = nullptr);

    QLineEdit* typeName() const { return m_name; }
    QCheckBox* inventory() const { return m_inventory; }
    QGroupBox* costingMethod() const { return m_costing; }
    QRadioButton* standard() const { return m_standard; }

protected:
    QString recordName() const override;
    SaveResult save() override;

private:
    void load(const ItemTypeRow& row);

    std::optional<ItemTypeRow> m_original;
    QLineEdit* m_name;
    QCheckBox* m_inventory;
    QGroupBox* m_costing;
    QRadioButton* m_weightedAverage;
    QRadioButton* m_standard;
};

} // namespace reference
