/*
 * Edits one currency on two tabs: name and exchange rate on General, and six GL account entries on
 * GL Accounts. The AccountSlots table drives each account step: building the entries, binding each
 * number edit to the field name the rules use, loading from a CurrencyRow, and writing back
 * through member pointers. An existing currency is read once into m_original, which seeds the
 * edited row and is passed to saveCurrency for comparison. validate checks only that the rate
 * parses; any other problem comes back from saveCurrency.
 */
#include "TfrmCurrency.h"

#include "AccountEntry.h"
#include "CurrencyRules.h"
#include "NumberText.h"
#include "RateText.h"
#include "ReferenceWindowTexts.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

namespace reference {

namespace {

// One row per account entry. It holds the label with its accelerator, the widget object name, the
// field name that problems carry, and the CurrencyRow member the entry reads and writes.
struct AccountSlot {
    const char* label;
    const char* objectName;
    const char* field; // the field the rules name in their problems
    std::optional<int> CurrencyRow::*member;
};

// Rows follow the Account enum order, so AccountSlots[GainLoss] is the sixth row and
// m_accounts[which] pairs with AccountSlots[which]. Reordering one without the other puts labels
// and members on the wrong accounts.
constexpr AccountSlot AccountSlots[TfrmCurrency::AccountCount] = {
    {"Accounts &Payable:", "accAPGLAccount", "APGLAccountID", &CurrencyRow::apGLAccountID},
    {"AP &Discounts:", "accAPDiscGLAccount", "APDiscGLAccountID", &CurrencyRow::apDiscGLAccountID},
    {"Accounts &Receivable:", "accARGLAccount", "ARGLAccountID", &CurrencyRow::arGLAccountID},
    {"AR D&iscounts:", "accARDiscGLAccount", "ARDiscGLAccountID", &CurrencyRow::arDiscGLAccountID},
    {"Default AR &Write-offs:", "accDfltWriteOffGLAccount", "DfltWriteOffGLAccountID",
     &CurrencyRow::dfltWriteOffGLAccountID},
    {"&Gain/Loss on Exchange:", "accGainLossExchangeGLAccnt", "GainLossExchangeGLAccntID",
     &CurrencyRow::gainLossExchangeGLAccntID},
};

} // namespace

TfrmCurrency::TfrmCurrency(const ui::WindowContext& context, std::optional<int> currencyID,
                           QWidget* parent)
    : ui::RecordWindow(context, QStringLiteral("Currency"),
                       currencyID ? std::optional<qint64>(*currencyID) : std::nullopt,
                       QSize(460, 260), parent)
    , m_name(new QLineEdit)
    , m_rate(new QLineEdit)
{
    setObjectName(QStringLiteral("frmCurrency"));
    setHelpContext(430);
    pages()->addTab(makeGeneralPage(), QStringLiteral("General"));
    pages()->addTab(makeAccountsPage(), QStringLiteral("GL Accounts"));

    bindField(QStringLiteral("CurrencyName"), m_name);
    bindField(QStringLiteral("ExchangeRate"), m_rate);
    // Binding has to come after the pages are built, because the account entries exist only once
    // makeAccountsPage has run.
    for (int which = 0; which < AccountCount; ++which)
        bindField(QString::fromLatin1(AccountSlots[which].field), m_accounts[which]->numberEdit());

    // If the read finds no currency, the form stays blank and m_original stays empty, the same
    // state as a new currency.
    if (currencyID) {
        m_original = readCurrency(context.db, *currencyID);
        if (m_original)
            load(*m_original);
    }
}

QWidget* TfrmCurrency::makeGeneralPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    m_name->setObjectName(QStringLiteral("edtCurrencyName"));
    m_name->setMaxLength(20);
    m_rate->setObjectName(QStringLiteral("edtExchangeRate"));
    m_rate->setToolTip(windowtexts::ExchangeRateHint);
    form->addRow(QStringLiteral("&Name:"), m_name);
    form->addRow(QStringLiteral("&Exchange Rate:"), m_rate);
    return page;
}

QWidget* TfrmCurrency::makeAccountsPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    for (int which = 0; which < AccountCount; ++which) {
        auto* entry = new ui::AccountEntry(context(), page);
        entry->setObjectName(QString::fromLatin1(AccountSlots[which].objectName));
        form->addRow(QString::fromLatin1(AccountSlots[which].label), entry);
        m_accounts[which] = entry;
    }
    // GainLoss indexes the sixth entry, the Gain/Loss on Exchange account.
    m_accounts[GainLoss]->setToolTip(windowtexts::GainLossHint);
    return page;
}

void TfrmCurrency::load(const CurrencyRow& currency)
{
    m_name->setText(currency.currencyName);
    m_rate->setText(currency.exchangeRate ? rateText(*currency.exchangeRate, context().locale)
                                          : QString());
    for (int which = 0; which < AccountCount; ++which)
        m_accounts[which]->loadAccountId(currency.*AccountSlots[which].member);
}

CurrencyRow TfrmCurrency::edited() const
{
    // Starting from the stored row keeps any columns this window does not show. A new currency
    // starts from a default row.
    CurrencyRow row = m_original.value_or(CurrencyRow{});
    row.currencyName = m_name->text().trimmed();
    bool ok = false;
    row.exchangeRate = rateFromText(m_rate->text(), context().locale, &ok);
    for (int which = 0; which < AccountCount; ++which)
        row.*AccountSlots[which].member = m_accounts[which]->accountId();
    return row;
}

QString TfrmCurrency::recordName() const
{
    return m_name->text();
}

std::optional<core::Problem> TfrmCurrency::validate()
{
    bool ok = false;
    // Only the parse flag is used here. The problem quotes the trimmed text, so " abc " is shown
    // as "abc", under the ExchangeRate field bound to the rate edit.
    rateFromText(m_rate->text(), context().locale, &ok);
    if (!ok)
        return core::Problem{
            core::notANumber(m_rate->text().trimmed(), QStringLiteral("Exchange Rate")),
            QStringLiteral("ExchangeRate")};
    return std::nullopt;
}

ui::RecordWindow::SaveResult TfrmCurrency::save()
{
    // The rules compare the edited row against m_original. On success, the currency's identifier
    // becomes the window's result.
    const CurrencySave result = saveCurrency(context().db, edited(), m_original);
    if (result.problem)
        return *result.problem;
    return qint64{result.currencyID};
}

} // namespace reference
