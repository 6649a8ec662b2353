/*
 * Builds the GL history filter: an account number box tied to an account lookup, a type choice,
 * and year and period limits, which applyTo copies into a HistoryListQuery. Typing a number
 * selects the matching account in the lookup, and choosing in the lookup writes its number into
 * the box. m_syncing stops these two updates from feeding each other. An unknown number is refused
 * when editing finishes, and again on OK.
 */
#include "TfrmGLHistoryFilter.h"

#include "AccountRules.h"
#include "AllSpinBox.h"
#include "FilterListChoice.h"
#include "GLMessages.h"
#include "LookupComboBox.h"
#include "LookupRows.h"
#include "Messages.h"
#include "TfrmGLBalancesFilter.h"

#include <QLineEdit>

namespace gl {

namespace {

// The type choices in FilterTypeOrder's order, each shown by its accountTypeName and carrying its
// code.
std::vector<std::pair<QString, int>> typeItems()
{
    std::vector<std::pair<QString, int>> items;
    for (int code : FilterTypeOrder)
        items.emplace_back(accountTypeName(code), code);
    return items;
}

QLineEdit* accountNumberEdit()
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("edtGLAccount"));
    edit->setMaxLength(10);
    // The width fits ten zeros plus 16 pixels of margin, matching the ten-character limit.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    return edit;
}

} // namespace

TfrmGLHistoryFilter::TfrmGLHistoryFilter(const ui::WindowContext& context, QWidget* parent)
    : ui::FilterDialog(context, QStringLiteral("GL History Filter"), parent)
    , m_messages(context.messages)
    , m_accountNo(accountNumberEdit())
    , m_account(addLookup(QStringLiteral("Account:"), ui::LookupTable::GLAccnt,
                          QStringLiteral("GLAccountID"), m_accountNo))
    , m_type(new FilterListChoice(*this, QStringLiteral("Type:"), QStringLiteral("AccountType"),
                                  typeItems()))
    , m_year(addLimit(QStringLiteral("Year:"), QStringLiteral("GLYear"), 0, 2050,
                      filterStartYear(context.db)))
    , m_period(addLimit(QStringLiteral("Period:"), QStringLiteral("GLPeriod"), 1, 12, 1))
{
    setObjectName(QStringLiteral("frmGLHistoryFilter"));
    // Each key typed looks the number up exactly: the lookup shows the account or nothing.
    connect(m_accountNo, &QLineEdit::textEdited, this, &TfrmGLHistoryFilter::lookUpTypedNumber);
    connect(m_accountNo, &QLineEdit::editingFinished, this, [this] { checkAccountNo(); });
    // A name chosen, Delete in the lookup, Reset, Cancel, or the account set from another window.
    connect(m_account, &QComboBox::currentIndexChanged, this,
            &TfrmGLHistoryFilter::showChosenNumber);
}

void TfrmGLHistoryFilter::lookUpTypedNumber(const QString& text)
{
    // A new keystroke clears the remembered refusal, so a text refused before is reported again if
    // it is unknown once more.
    m_refused.clear();
    // The lookup's first use reads its rows, which resets it: the text typed stays.
    m_syncing = true;
    const ui::LookupRow* row = m_account->lookupRows().byNumber(text.trimmed());
    // No exact match clears the lookup, and the typed text stays in the box.
    m_account->setCurrentId(row ? std::optional<qint64>(row->id) : std::nullopt);
    m_syncing = false;
}

void TfrmGLHistoryFilter::showChosenNumber()
{
    if (m_syncing)
        return;
    const std::optional<qint64> id = m_account->currentId();
    const ui::LookupRow* row = id ? m_account->lookupRows().byId(*id) : nullptr;
    // A cleared id, or one the lookup rows don't hold, empties the number box.
    m_accountNo->setText(row ? row->number : QString());
    m_refused.clear();
}

bool TfrmGLHistoryFilter::checkAccountNo()
{
    const QString text = m_accountNo->text().trimmed();
    // Raised before lookupRows, whose first read can reset the lookup; showChosenNumber would
    // otherwise overwrite the text being checked.
    m_syncing = true;
    if (text.isEmpty() || m_account->lookupRows().byNumber(text)) {
        m_syncing = false;
        return true;
    }
    // An unknown number clears the lookup but leaves the text for the user to correct.
    m_account->setCurrentId(std::nullopt);
    m_syncing = false;
    // Each unknown text is reported once. editingFinished and then OK with the same text show the
    // error only the first time, yet both return false.
    if (m_refused != text) {
        m_refused = text;
        m_messages.error(messages::accountNoNotFound(text), this);
        m_accountNo->setFocus();
        m_accountNo->selectAll();
    }
    return false;
}

void TfrmGLHistoryFilter::accept()
{
    // OK closes only when the number box is empty or holds a known number.
    if (!checkAccountNo())
        return;
    ui::FilterDialog::accept();
}

void TfrmGLHistoryFilter::applyTo(HistoryListQuery& query) const
{
    // With no account chosen, glAccountID is left as the query had it.
    if (const std::optional<qint64> id = m_account->currentId())
        query.glAccountID = static_cast<int>(*id);
    query.accountType = m_type->code();
    query.glYear = m_year->value();
    query.glPeriod = m_period->value();
}

} // namespace gl
