#pragma once
// One customer type: its name. The check, the save and the new identifier come from the customer
// type rules.

#include "CustomerTypes.h"
#include "RecordWindow.h"

class QLineEdit;

namespace reference {

class TfrmCusType : public ui::RecordWindow {
    Q_OBJECT
public:
    // customerTypeID: nullopt for a new type.
    TfrmCusType(const ui::WindowContext& context, std::optional<int> customerTypeID,
                QWidget* parent = nullptr);

    QLineEdit* typeName() const { return m_name; }

protected:
    QString recordName() const override;
    SaveResult save() override;

private:
    std::optional<CustomerTypeRow> m_original;
    QLineEdit* m_name;
};

} // namespace reference
