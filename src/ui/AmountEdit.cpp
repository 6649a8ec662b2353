/*
 * Line edit for an amount that switches between its display text and its edit text as the focus
 * comes and goes. Both switches re-read the field through typed(), which parses with the field's
 * label and locale. They rewrite the text only when it parsed, so text that is no amount stays as
 * typed.
 */
#include "AmountEdit.h"

#include <QFocusEvent>

namespace ui {

AmountEdit::AmountEdit(const QString& field, const QLocale& locale, QWidget* parent)
    : QLineEdit(parent)
    , m_field(field)
    , m_locale(locale)
{
    setAlignment(Qt::AlignRight);
}

void AmountEdit::setAmount(const std::optional<core::Money>& amount)
{
    // The edit form is chosen when the field already has the focus, so an amount set while typing
    // shows as plain digits.
    show(amount, hasFocus());
}

TypedAmount AmountEdit::typed() const
{
    return amountFromText(text(), m_field, m_locale);
}

void AmountEdit::show(const std::optional<core::Money>& amount, bool typing)
{
    if (!amount)
        setText(QString());
    else
        setText(typing ? amountEditText(amount, m_locale) : amount->toDisplayText(m_locale));
}

void AmountEdit::focusInEvent(QFocusEvent* event)
{
    const TypedAmount now = typed();
    // A read-only field keeps its display text on focus in.
    if (!now.refusal && !isReadOnly())
        show(now.amount, true);
    QLineEdit::focusInEvent(event);
}

void AmountEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A window that loses the focus to another keeps the field as it is being typed.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    const TypedAmount now = typed();
    if (!now.refusal)
        show(now.amount, false);
}

} // namespace ui
