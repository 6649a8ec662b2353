#pragma once
// One currency: its name and exchange rate, and the six GL accounts that AP and AR posting use
// for documents in it. The checks, the save and the new identifier come from the currency rules.

#include "Currencies.h"
#include "RecordWindow.h"

class QLineEdit;

namespace ui {
class AccountEntry;
}

namespace reference {

class TfrmCurrency : public ui::RecordWindow {
    Q_OBJECT
public:
    // The account entries in the order the GL Accounts page shows them.
    enum Account {
        APAccount,
        APDiscounts,
        ARAccount,
        ARDiscounts,
        WriteOffs,
        GainLoss,
        AccountCount
    };

    // currencyID: nullopt for a new currency.
    TfrmCurrency(const ui::WindowContext& context, std::optional<int> currencyID,
                 QWidget* parent = nullptr);

    QLineEdit* currencyName() const { return m_name; }
    QLineEdit* exchangeRate() const { return m_rate; }
    ui::AccountEntry* account(Account which) const { return m_accounts.at(which); }

protected:
    QString recordName() const override;
    std::optional<core::Problem> validate() override;
    SaveResult save() override;

private:
    QWidget* makeGeneralPage();
    QWidget* makeAccountsPage();
    void load(const CurrencyRow& currency);
    CurrencyRow edited() const;

    std::optional<CurrencyRow> m_original;
    QLineEdit* m_name;
    QLineEdit* m_rate;
    std::array<ui::AccountEntry*, AccountCount> m_accounts{};
};

} // namespace reference
