/*
 * Date field built from a line edit and a calendar button; an event filter on the line edit drives
 * its two modes. Focus in calls beginEditing, which sets the entry mask and the edit text. Focus
 * out commits the typed text through commitPendingEdit; when that is taken, endEditing drops the
 * mask and shows the display format. m_date is the one value held: assign changes it and emits
 * valueEdited only when it differs, while setDate changes it silently. m_refusing marks focus
 * losses caused by the field's own message box or calendar, so the filter does not commit again.
 */
#include "DateEdit.h"

#include "DateFromText.h"
#include "DisplayFormats.h"
#include "FocusAndSelect.h"
#include "Messages.h"
#include "TfrmCalendar.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace ui {

namespace {

// The first place of the mask still blank, or -1 when every place is typed.
int firstBlank(const QLineEdit& edit)
{
    // displayText shows the mask's blank places as "_", the blank character the mask sets; text()
    // would leave them out.
    return static_cast<int>(edit.displayText().indexOf(u'_'));
}

} // namespace

DateEdit::DateEdit(const WindowContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_edit(new QLineEdit(this))
    , m_button(new QToolButton(this))
{
    m_edit->setObjectName(QStringLiteral("edtDate"));
    m_button->setObjectName(QStringLiteral("btnCalendar"));
    m_button->setText(QStringLiteral("..."));
    m_button->setToolTip(tr("Calendar"));
    m_button->setFocusPolicy(Qt::NoFocus);
    // The width is measured on a sample of the display form plus 16 pixels, and may grow by at
    // most 24 more.
    const int width = m_edit->fontMetrics().horizontalAdvance(QStringLiteral("00 MMM 00")) + 16;
    m_edit->setMinimumWidth(width);
    m_edit->setMaximumWidth(width + 24);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    layout->addStretch(1);
    setFocusProxy(m_edit);
    // A label's Alt key focuses its buddy only when the buddy takes the focus itself.
    setFocusPolicy(m_edit->focusPolicy());

    // The filter takes the line edit's focus, mouse and key events; see eventFilter.
    m_edit->installEventFilter(this);
    connect(m_button, &QToolButton::clicked, this, &DateEdit::openCalendar);
}

DateEdit::~DateEdit() = default;

bool DateEdit::showsFourDigitYear() const
{
    // With no date held the two-digit mask is used.
    return m_date && !core::isInTwoDigitYearWindow(*m_date);
}

QString DateEdit::inputMask() const
{
    const QString sep = QString(core::dateSeparator(m_context.locale));
    const QString year = showsFourDigitYear() ? QStringLiteral("9999") : QStringLiteral("99");
    // Only year-first locales put the year in front; day-first and month-first both put it last.
    // So the mask only varies in where the year is and how long it is: a day-first locale with "/"
    // and a date in 2026 gives "99/99/99;_".
    if (core::dateOrder(m_context.locale) == core::DateOrder::YearMonthDay)
        return year + sep + u"99" + sep + u"99;_";
    return u"99" + sep + u"99" + sep + year + u";_";
}

QString DateEdit::editText(const QDate& date) const
{
    if (!date.isValid())
        return QString();
    const QString sep = QString(core::dateSeparator(m_context.locale));
    const QString year =
        core::isInTwoDigitYearWindow(date) ? QStringLiteral("yy") : QStringLiteral("yyyy");
    QString pattern;
    switch (core::dateOrder(m_context.locale)) {
    case core::DateOrder::DayMonthYear:
        pattern = u"dd" + sep + u"MM" + sep + year;
        break;
    case core::DateOrder::YearMonthDay:
        pattern = year + sep + u"MM" + sep + u"dd";
        break;
    case core::DateOrder::MonthDayYear:
        pattern = u"MM" + sep + u"dd" + sep + year;
        break;
    }
    return date.toString(pattern);
}

bool DateEdit::showsHeldDate() const
{
    return m_date && m_edit->text() == editText(*m_date);
}

void DateEdit::setDate(std::optional<QDate> date)
{
    // An invalid QDate is stored as no date.
    m_date = date && date->isValid() ? date : std::nullopt;
    showValue();
}

void DateEdit::showValue()
{
    // The mask is set before the text so the text fits the year length. E.g. after a step from
    // 2049 to 2050 the mask changes from two year places to four.
    if (m_editing) {
        // A date outside 1950 to 2049 is edited with its four-digit year.
        if (m_edit->inputMask() != inputMask())
            m_edit->setInputMask(inputMask());
        m_edit->setText(m_date ? editText(*m_date) : QString());
    } else {
        m_edit->setText(m_date ? core::formatFieldDate(*m_date, m_context.locale) : QString());
    }
}

void DateEdit::assign(std::optional<QDate> date)
{
    // Equal values give no signal, so committing the date already held reports nothing.
    if (date == m_date)
        return;
    m_date = date;
    emit valueEdited();
}

void DateEdit::beginEditing()
{
    if (m_editing)
        return;
    m_editing = true;
    showValue();
    m_edit->selectAll();
}

void DateEdit::endEditing()
{
    if (!m_editing)
        return;
    m_editing = false;
    // The mask is cleared before showValue so the display form is not forced through the digit
    // mask.
    m_edit->setInputMask(QString());
    showValue();
}

bool DateEdit::commitPendingEdit()
{
    // A box left as it shows keeps the date it holds, whatever two digits would read back as.
    if (!m_editing || showsHeldDate())
        return true;
    const QString text = m_edit->text();
    // An all-blank mask means no date. It is taken as null when empty is allowed, or when there
    // was no date to lose.
    if (core::isEmptyDateMask(text, m_context.locale)) {
        if (m_allowEmpty || !m_date) {
            assign(std::nullopt);
            return true;
        }
    } else if (const std::optional<QDate> date = core::DateFromText(text, m_context.locale)) {
        assign(*date);
        // The new date may need the other year length, so the box is redrawn in its edit form.
        showValue();
        return true;
    }
    // Not a date (or an empty required date): the old value stays.
    m_refusing = true;
    QString typed = m_edit->displayText();
    // Blank places show as spaces in the message, e.g. "14/03/__" as "14/03/  ".
    typed.replace(u'_', u' ');
    m_context.messages.error(core::dateNotValidMessage(typed), this);
    // The old value is put back before the field takes the focus again with its text selected.
    showValue();
    focusAndSelect(m_edit);
    m_refusing = false;
    return false;
}

void DateEdit::step(int days)
{
    // From what was typed, if anything; otherwise from the date held, as it is.
    std::optional<QDate> base;
    // Typed text that does not read as a date falls back to the held date, and that to today.
    if (m_editing && !showsHeldDate())
        base = core::DateFromText(m_edit->text(), m_context.locale);
    if (!base)
        base = m_date;
    if (!base)
        base = QDate::currentDate();
    assign(base->addDays(days));
    showValue();
    if (m_editing)
        m_edit->setCursorPosition(m_edit->text().size());
}

void DateEdit::keepCursorOnTheMask(bool clicked)
{
    if (!m_editing || m_edit->hasSelectedText())
        return;
    const int blank = firstBlank(*m_edit);
    const int cursor = m_edit->cursorPosition();
    // There is nothing to move when every place is typed or the cursor is at or before the first
    // blank.
    if (blank < 0 || cursor <= blank)
        return;
    // A click beyond what was typed, or a key where the mask ends, would type nothing.
    const QString skipped = m_edit->displayText().mid(blank, cursor - blank);
    // E.g. with "14/__/__" shown, the first blank is at 3; a click at 6 skips "__/", which holds
    // no digit, so the cursor goes back to 3.
    const bool beyondTyped =
        std::none_of(skipped.cbegin(), skipped.cend(), [](QChar c) { return c.isDigit(); });
    const bool atEnd = cursor >= m_edit->displayText().size();
    if (clicked ? beyondTyped : atEnd)
        m_edit->setCursorPosition(blank);
}

TfrmCalendar& DateEdit::calendar()
{
    // A calendar from the context is shared. Otherwise one is made on first use, parented to the
    // window, and kept for later calls.
    if (m_context.calendar)
        return *m_context.calendar;
    if (!m_ownCalendar)
        m_ownCalendar = std::make_unique<TfrmCalendar>(m_context.locale, window());
    return *m_ownCalendar;
}

void DateEdit::openCalendar()
{
    // Text that cannot be committed keeps the calendar closed; its message has already been shown.
    if (m_editing && !commitPendingEdit())
        return;
    TfrmCalendar& dialog = calendar();
    dialog.setWindowTitle(m_label);
    dialog.setDate(m_date.value_or(QDate::currentDate()));
    m_refusing = true; // the dialog takes the focus; that is no leaving of the field
    const bool chosen = dialog.exec() == QDialog::Accepted;
    m_refusing = false;
    if (chosen)
        assign(dialog.date());
    showValue();
    // The focus returns to the line edit in editing mode with everything selected, whether or not
    // a date was chosen.
    m_edit->setFocus(Qt::OtherFocusReason);
    beginEditing();
    m_edit->selectAll();
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn: {
        beginEditing();
        // Tabbed into, the line edit would put its cursor on the mask's first blank place; the
        // whole date is selected instead, so that what is typed replaces all of it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason) {
            // The line edit handles the focus event itself first; only then is the whole text
            // selected. Returning true stops it from receiving the event a second time.
            static_cast<QObject*>(m_edit)->event(event);
            m_edit->selectAll();
            return true;
        }
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to another window, to a popup, or to the field's own message or calendar
        // leaves the edit pending.
        if (m_refusing || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        // A refused commit keeps editing mode; it has already put the focus back on the line edit.
        if (commitPendingEdit())
            endEditing();
        break;
    }
    case QEvent::MouseButtonDblClick:
        openCalendar();
        return true;
    case QEvent::MouseButtonRelease:
        // The line edit placed the cursor on the press.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            keepCursorOnTheMask(true);
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
        if (ctrl && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            openCalendar();
            return true;
        }
        // Plus and minus without Ctrl move the date by a day and never reach the text.
        if (key->key() == Qt::Key_Plus && !ctrl) {
            step(1);
            return true;
        }
        if (key->key() == Qt::Key_Minus && !ctrl) {
            step(-1);
            return true;
        }
        // A digit typed where the mask ends goes to the first blank place instead.
        if (!ctrl && key->text().size() == 1 && key->text().front().isDigit())
            keepCursorOnTheMask(false);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
