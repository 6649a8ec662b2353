/*
 * Keeps the stored year in m_year and shows it as four digits, or as two while the edit is being
 * edited. Leaving the edit parses the two-digit text through company::yearFromTwoDigits and either
 * stores the year or shows the problem and keeps the focus.
 */
#include "YearEdit.h"

#include "FocusAndSelect.h"
#include "Messages.h"

#include <QFocusEvent>

namespace gl {

YearEdit::YearEdit(ui::Messages& messages, company::YearField field, QWidget* parent)
    : QLineEdit(parent)
    , m_messages(messages)
    , m_field(field)
{
    setMaxLength(4);
    connect(this, &QLineEdit::textEdited, this, [this] {
        // Typing is editing, even where the window never had the focus to give.
        m_editing = true;
        emit valueEdited();
    });
}

void YearEdit::setYear(int year)
{
    m_year = year;
    showYear();
}

void YearEdit::showYear()
{
    // Outside editing, a year of 0 shows as empty text.
    if (m_editing)
        setText(company::twoDigitYearText(m_year));
    else
        setText(m_year > 0 ? QString::number(m_year) : QString());
}

std::optional<int> YearEdit::pendingYear() const
{
    if (!m_editing)
        return m_year;
    const company::YearEntry entry = company::yearFromTwoDigits(text().trimmed(), m_field);
    if (entry.problem)
        return std::nullopt;
    return entry.year;
}

bool YearEdit::commitPendingEdit()
{
    if (!m_editing)
        return true;
    const company::YearEntry entry = company::yearFromTwoDigits(text().trimmed(), m_field);
    if (entry.problem) {
        // m_refusing stops the focus loss caused by the message box from committing again and
        // showing the error twice.
        m_refusing = true;
        m_messages.error(entry.problem->message, this);
        ui::focusAndSelect(this);
        m_refusing = false;
        return false;
    }
    m_year = entry.year;
    return true;
}

void YearEdit::focusInEvent(QFocusEvent* event)
{
    if (!m_editing) {
        m_editing = true;
        showYear();
    }
    QLineEdit::focusInEvent(event);
}

void YearEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Focus lost to another window or to a popup leaves the edit in editing, so the text typed so
    // far survives.
    if (m_refusing || event->reason() == Qt::ActiveWindowFocusReason ||
        event->reason() == Qt::PopupFocusReason)
        return;
    if (commitPendingEdit()) {
        m_editing = false;
        showYear();
    }
}

} // namespace gl
