#pragma once
// One bank: its name, its currency (fixed once cheques or payments are drawn on it) and its GL
// account. The checks and the save come from the bank rules.

#include "Banks.h"
#include "RecordWindow.h"

class QLineEdit;

namespace ui {
class AccountEntry;
class LookupButton;
class LookupComboBox;
} // namespace ui

namespace reference {

class TfrmBank : public ui::RecordWindow {
    Q_OBJECT
public:
    // bankID: nullopt for a new bank.
    TfrmBank(const ui::WindowContext& context, std::optional<int> bankID,
             QWidget* parent = nullptr);

    QLineEdit* bankName() const { return m_name; }
    ui::LookupComboBox* currency() const { return m_currency; }
    ui::AccountEntry* account() const { return m_account; }

protected:
    QString recordName() const override;
    SaveResult save() override;

private:
    BankRow edited() const;

    std::optional<BankRow> m_original;
    QLineEdit* m_name;
    ui::LookupComboBox* m_currency;
    ui::LookupButton* m_currencyButton;
    ui::AccountEntry* m_account;
};

} // namespace reference
