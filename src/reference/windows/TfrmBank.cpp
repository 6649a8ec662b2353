/*
 * Edits one bank in a record window: a name, a currency chosen from the currency lookup (with a
 * button opening the currency list) and a GL account. The constructor binds each widget to its
 * database field and, for an existing bank, fills the widgets from readBank. edited() lays the
 * widgets' values over that stored row, and save() hands the result, together with the original,
 * to saveBank.
 */
#include "TfrmBank.h"

#include "AccountEntry.h"
#include "BankRules.h"
#include "LookupButton.h"
#include "LookupComboBox.h"
#include "dmLookUps.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace reference {

TfrmBank::TfrmBank(const ui::WindowContext& context, std::optional<int> bankID, QWidget* parent)
    : ui::RecordWindow(context, QStringLiteral("Bank"),
                       bankID ? std::optional<qint64>(*bankID) : std::nullopt, QSize(420, 150),
                       parent)
    , m_name(new QLineEdit)
    , m_currency(new ui::LookupComboBox(context.lookups, ui::LookupTable::Currency))
    , m_currencyButton(new ui::LookupButton(context, m_currency, QStringLiteral("Currencies"),
                                            QStringLiteral("Currencies"),
                                            QStringLiteral("frmCurrencies")))
    , m_account(new ui::AccountEntry(context))
{
    setObjectName(QStringLiteral("frmBank"));
    setHelpContext(420);
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    m_name->setObjectName(QStringLiteral("edtBankName"));
    m_name->setMaxLength(40);
    m_currency->setObjectName(QStringLiteral("cboCurrency"));
    m_currencyButton->setObjectName(QStringLiteral("btnCurrency"));
    m_account->setObjectName(QStringLiteral("accBankGLAccount"));
    auto* currencyRow = new QHBoxLayout;
    currencyRow->addWidget(m_currency, 1);
    currencyRow->addWidget(m_currencyButton);
    form->addRow(QStringLiteral("&Name:"), m_name);
    auto* currencyLabel = new QLabel(QStringLiteral("C&urrency:")); // Alt+C is Cancel
    currencyLabel->setBuddy(m_currency);
    form->addRow(currencyLabel, currencyRow);
    form->addRow(QStringLiteral("&GL Account:"), m_account);
    pages()->addTab(page, QStringLiteral("General"));

    bindField(QStringLiteral("BankName"), m_name);
    bindField(QStringLiteral("CurrencyID"), m_currency);
    bindField(QStringLiteral("BankGLAccountID"), m_account->numberEdit());

    // If readBank finds nothing, the widgets and m_original both stay empty, so edited() starts
    // from a default BankRow.
    if (bankID) {
        m_original = readBank(context.db, *bankID);
        if (m_original) {
            m_name->setText(m_original->bankName);
            m_currency->setCurrentId(m_original->currencyID);
            m_account->loadAccountId(m_original->bankGLAccountID);
        }
    }
}

BankRow TfrmBank::edited() const
{
    // Starting from the stored row keeps every field this window does not show as it was.
    BankRow row = m_original.value_or(BankRow{});
    // The name is trimmed for saving, while recordName reports the text as typed.
    row.bankName = m_name->text().trimmed();
    row.currencyID = m_currency->currentId();
    row.bankGLAccountID = m_account->accountId();
    return row;
}

QString TfrmBank::recordName() const
{
    return m_name->text();
}

ui::RecordWindow::SaveResult TfrmBank::save()
{
    const BankSave result = saveBank(context().db, edited(), m_original);
    // A problem from the bank rules goes back unchanged as the save result. The Bank lookup is
    // invalidated only after a save with no problem.
    if (result.problem)
        return *result.problem;
    context().lookups.invalidate(ui::LookupTable::Bank);
    return qint64{result.bankID};
}

} // namespace reference
