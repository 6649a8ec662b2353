#pragma once
// One tax: name, rate in percent, the letter that links it to tax codes, the description printed
// on invoices and the GL account credited when invoices are posted. The checks, the save and the
// new identifier come from the tax rules.

#include "RecordWindow.h"
#include "Taxes.h"

class QLineEdit;

namespace ui {
class AccountEntry;
}

namespace reference {

class TfrmTax : public ui::RecordWindow {
    Q_OBJECT
public:
    // taxID: nullopt for a new tax.
    TfrmTax(const ui::WindowContext& context, std::optional<int> taxID, QWidget* parent = nullptr);

    QLineEdit* taxName() const { return m_name; }
    QLineEdit* rate() const { return m_rate; }
    QLineEdit* taxCode() const { return m_code; }
    QLineEdit* taxDescription() const { return m_description; }
    ui::AccountEntry* account() const { return m_account; }

protected:
    QString recordName() const override;
    std::optional<core::Problem> validate() override;
    SaveResult save() override;

private:
    QWidget* makeGeneralPage();
    void load(const TaxRow& tax);
    TaxRow edited() const;

    std::optional<TaxRow> m_original;
    QLineEdit* m_name;
    QLineEdit* m_rate;
    QLineEdit* m_code;
    QLineEdit* m_description;
    ui::AccountEntry* m_account = nullptr;
};

} // namespace reference
