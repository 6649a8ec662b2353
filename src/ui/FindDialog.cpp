/*
 * Keeps the number edit and the name lookup in step both ways: each key release sets the lookup to
 * the row whose number matches exactly, and a choice in the lookup writes that row's number into
 * the edit. Leaving the edit, and OK, run checkNumber, which reports a number that names no row.
 * OK then hands the chosen key to the positioner and closes only once the list stands on the row,
 * or at once when no key is chosen. Hiding clears both controls, so each opening starts empty.
 */
#include "FindDialog.h"

#include "FocusAndSelect.h"
#include "LookupComboBox.h"
#include "LookupRows.h"
#include "Messages.h"

#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace ui {

FindDialog::FindDialog(const WindowContext& context, const QString& caption,
                       const QString& numberLabel, const QString& nameLabel, LookupTable table,
                       QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_numberLabel(numberLabel)
    , m_number(new QLineEdit(this))
    , m_name(new LookupComboBox(context.lookups, table, this))
{
    setWindowTitle(caption);
    setModal(true);
    m_number->setObjectName(QStringLiteral("edtNumber"));
    m_name->setObjectName(QStringLiteral("lcbName"));
    m_name->setMinimumContentsLength(30);

    auto* form = new QFormLayout;
    form->addRow(numberLabel + u':', m_number);
    form->addRow(nameLabel + u':', m_name);

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &FindDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &FindDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The filter sees the edit's key releases and focus changes before the edit does.
    m_number->installEventFilter(this);
    connect(m_name, &LookupComboBox::idChosen, this, &FindDialog::nameChosen);
}

void FindDialog::setPositioner(std::function<bool(qint64)> positioner)
{
    m_positioner = std::move(positioner);
}

std::optional<qint64> FindDialog::chosenKey() const
{
    return m_name->currentId();
}

std::optional<qint64> FindDialog::idOfNumber(const QString& number) const
{
    const LookupRow* row = m_name->lookupRows().byNumber(number);
    if (!row)
        return std::nullopt;
    return row->id;
}

QString FindDialog::numberOfId(qint64 id) const
{
    const LookupRow* row = m_name->lookupRows().byId(id);
    return row ? row->number : QString();
}

QString FindDialog::nameOfId(qint64 id) const
{
    const LookupRow* row = m_name->lookupRows().byId(id);
    return row ? row->name : QString();
}

void FindDialog::numberTyped()
{
    // A number that names no row gives no id, so the lookup clears while the number is incomplete.
    m_name->setCurrentId(idOfNumber(m_number->text()));
}

void FindDialog::nameChosen(std::optional<qint64> id)
{
    // Delete in the lookup clears both.
    m_number->setText(id ? numberOfId(*id) : QString());
}

bool FindDialog::checkNumber()
{
    const QString text = m_number->text();
    // An empty edit passes and leaves the lookup as it stands.
    if (text.isEmpty())
        return true;
    if (const std::optional<qint64> id = idOfNumber(text)) {
        m_name->setCurrentId(id);
        return true;
    }
    // m_checking stays set while the message box and the refocusing run, so the focus changes they
    // cause start no second check.
    m_checking = true;
    m_name->setCurrentId(std::nullopt);
    m_context.messages.error(m_numberLabel + u" '" + text + u"' not found", this);
    focusAndSelect(m_number);
    m_checking = false;
    return false;
}

void FindDialog::accept()
{
    m_name->hidePopup();
    if (!checkNumber())
        return;
    const std::optional<qint64> id = chosenKey();
    // With no key chosen, the dialog closes without moving the list.
    if (!id) {
        QDialog::accept();
        return;
    }
    // Without a positioner, every key is treated as not found and the dialog stays open.
    if (!m_positioner || !m_positioner(*id)) {
        m_context.messages.error(u"'" + nameOfId(*id) + u"' not found", this);
        return;
    }
    QDialog::accept();
}

bool FindDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_number) {
        if (event->type() == QEvent::KeyRelease) {
            numberTyped();
        } else if (event->type() == QEvent::FocusOut && !m_checking) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Leaving for another control of this dialog, not for another window or a pop-up,
            // and not for the Cancel button: cancelling needs no valid number.
            const bool toCancel = m_cancel->underMouse() || m_cancel->hasFocus();
            // isVisible also leaves out focus lost while the dialog is being hidden.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                !toCancel && isVisible()) {
                checkNumber();
            }
        }
    }
    // The event is passed on unconsumed, so the edit still handles it.
    return QDialog::eventFilter(watched, event);
}

void FindDialog::hideEvent(QHideEvent* event)
{
    // Both controls are cleared on every hide, after OK and after Cancel alike.
    m_number->clear();
    m_name->setCurrentId(std::nullopt);
    QDialog::hideEvent(event);
}

} // namespace ui
