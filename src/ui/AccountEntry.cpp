/*
 * A GL account entry made of a number edit, a name lookup and a list button, all showing the id in
 * m_accountId. Picking a name sets the id and shows its number. A typed number is committed on
 * focus loss or through commitPendingEdit: empty text clears the account, a known number sets it,
 * and any other text is refused with an error while the edit takes the focus back. Escape throws
 * away a typed number. setAccount emits accountChanged and valueEdited only when the id really
 * changes, while loadAccountId shows a stored id without any signal.
 */
#include "AccountEntry.h"

#include "AccessChecker.h"
#include "FocusAndSelect.h"
#include "ListNavigator.h"
#include "LookupComboBox.h"
#include "LookupRows.h"
#include "Messages.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace ui {

AccountEntry::AccountEntry(const WindowContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_number(new QLineEdit(this))
    , m_name(new LookupComboBox(context.lookups, LookupTable::GLAccnt, this, true))
    , m_button(new QToolButton(this))
{
    m_number->setObjectName(QStringLiteral("edtGLAccount"));
    m_name->setObjectName(QStringLiteral("lcbGLAccount"));
    m_button->setObjectName(QStringLiteral("btnGLAccounts"));
    m_button->setText(QStringLiteral("..."));
    m_button->setToolTip(tr("GL Accounts"));
    m_button->setFocusPolicy(Qt::NoFocus);
    // The button opens another window after an access check; both come from the shell.
    m_button->setEnabled(context.access != nullptr && context.navigator != nullptr);
    m_number->setMaxLength(10);
    // Room for the ten characters of an account number.
    m_number->setFixedWidth(
        m_number->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    m_name->setMinimumContentsLength(30);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_number);
    layout->addWidget(m_name, 1);
    layout->addWidget(m_button);
    setFocusProxy(m_number);
    // A label's Alt key focuses its buddy only when the buddy takes the focus itself.
    setFocusPolicy(m_number->focusPolicy());

    m_number->installEventFilter(this);
    // The chosen name sets the id, and the number edit is then refilled from it.
    connect(m_name, &LookupComboBox::idChosen, this, [this](std::optional<qint64> id) {
        setAccount(id);
        showAccount();
    });
    connect(m_button, &QToolButton::clicked, this, &AccountEntry::openAccountList);
}

QString AccountEntry::storedNumber() const
{
    // Empty when there is no account or when the id is not among the lookup rows.
    if (!m_accountId)
        return QString();
    const LookupRow* row = m_name->lookupRows().byId(*m_accountId);
    return row ? row->number : QString();
}

void AccountEntry::showAccount()
{
    m_number->setText(storedNumber());
    m_name->setCurrentId(m_accountId);
}

void AccountEntry::loadAccountId(std::optional<qint64> id)
{
    m_accountId = id;
    showAccount();
}

void AccountEntry::setAccount(std::optional<qint64> id)
{
    // Repeating the current id emits nothing, so no edit is reported.
    if (id == m_accountId)
        return;
    m_accountId = id;
    emit accountChanged(id);
    emit valueEdited();
}

bool AccountEntry::assignAccountId(std::optional<qint64> id)
{
    // A null id skips the check and clears the account.
    if (id && !m_name->lookupRows().byId(*id)) {
        m_context.messages.error(tr("GL Account not found"), this);
        return false;
    }
    setAccount(id);
    showAccount();
    return true;
}

bool AccountEntry::commitPendingEdit()
{
    const QString text = m_number->text();
    // Text that still matches the account commits nothing and succeeds, for example when the user
    // tabs through the field without typing.
    if (text == storedNumber())
        return true;
    if (text.isEmpty()) {
        setAccount(std::nullopt);
        showAccount();
        return true;
    }
    if (const LookupRow* row = m_name->lookupRows().byNumber(text)) {
        setAccount(row->id);
        showAccount();
        return true;
    }
    // While the error shows and the edit is refocused, m_refusing keeps the FocusOut filter from
    // committing the same text again.
    m_refusing = true;
    m_context.messages.error(u"GL Account '" + text + u"' not found", this);
    focusAndSelect(m_number);
    m_refusing = false;
    return false;
}

void AccountEntry::openAccountList()
{
    if (!m_context.access || !m_context.navigator)
        return;
    // The button is disabled when either part is missing, but this guard still covers direct
    // calls.
    if (!m_context.access->CheckAccess(QStringLiteral("GLAccounts"), QStringLiteral("GL Accounts")))
        return;
    m_context.navigator->openListOnRow(QStringLiteral("GLAccounts"), m_accountId);
}

bool AccountEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_number) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            m_number->text() != storedNumber()) {
            showAccount();
            return true;
        }
        if (event->type() == QEvent::FocusOut && !m_refusing) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Focus lost to another window or to a popup, such as a lookup's drop-down list, does
            // not commit the text.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                commitPendingEdit();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
