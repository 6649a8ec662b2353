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
#include <QStyle>
#include <QToolButton>

namespace ui {

namespace {

QString shortFormat(const QLocale& locale)
{
    return locale.dateFormat(QLocale::ShortFormat);
}

QChar separatorOf(const QLocale& locale)
{
    for (QChar c : shortFormat(locale)) {
        if (!c.isLetter())
            return c;
    }
    return u'/';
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

    m_edit->installEventFilter(this);
    connect(m_button, &QToolButton::clicked, this, &DateEdit::openCalendar);
}

DateEdit::~DateEdit() = default;

QString DateEdit::inputMask() const
{
    const QString sep = QString(separatorOf(m_context.locale));
    return u"99" + sep + u"99" + sep + u"99;_";
}

QString DateEdit::editText(const QDate& date) const
{
    if (!date.isValid())
        return QString();
    const QString format = shortFormat(m_context.locale);
    const QString sep = QString(separatorOf(m_context.locale));
    QString pattern;
    if (format.startsWith(u'd'))
        pattern = u"dd" + sep + u"MM" + sep + u"yy";
    else if (format.startsWith(u'y'))
        pattern = u"yy" + sep + u"MM" + sep + u"dd";
    else
        pattern = u"MM" + sep + u"dd" + sep + u"yy";
    return date.toString(pattern);
}

void DateEdit::setDate(std::optional<QDate> date)
{
    m_date = date && date->isValid() ? date : std::nullopt;
    showValue();
}

void DateEdit::showValue()
{
    if (m_editing)
        m_edit->setText(m_date ? editText(*m_date) : QString());
    else
        m_edit->setText(m_date ? core::formatDate(*m_date, m_context.locale) : QString());
}

void DateEdit::assign(std::optional<QDate> date)
{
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
    m_edit->setInputMask(inputMask());
    showValue();
    m_edit->selectAll();
}

void DateEdit::endEditing()
{
    if (!m_editing)
        return;
    m_editing = false;
    m_edit->setInputMask(QString());
    showValue();
}

bool DateEdit::commitPendingEdit()
{
    if (!m_editing)
        return true;
    const QString text = m_edit->text();
    if (core::isEmptyDateMask(text, m_context.locale)) {
        if (m_allowEmpty || !m_date) {
            assign(std::nullopt);
            return true;
        }
    } else if (const std::optional<QDate> date = core::DateFromText(text, m_context.locale)) {
        assign(*date);
        showValue();
        return true;
    }
    // Not a date (or an empty required date): the old value stays.
    m_refusing = true;
    QString typed = m_edit->displayText();
    typed.replace(u'_', u' ');
    m_context.messages.error(core::dateNotValidMessage(typed), this);
    showValue();
    focusAndSelect(m_edit);
    m_refusing = false;
    return false;
}

void DateEdit::step(int days)
{
    std::optional<QDate> base = core::DateFromText(m_edit->text(), m_context.locale);
    if (!m_editing || !base)
        base = m_date;
    if (!base)
        base = QDate::currentDate();
    assign(base->addDays(days));
    showValue();
    if (m_editing)
        m_edit->setCursorPosition(m_edit->text().size());
}

TfrmCalendar& DateEdit::calendar()
{
    if (m_context.calendar)
        return *m_context.calendar;
    if (!m_ownCalendar)
        m_ownCalendar = std::make_unique<TfrmCalendar>(m_context.locale, window());
    return *m_ownCalendar;
}

void DateEdit::openCalendar()
{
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
    m_edit->setFocus(Qt::OtherFocusReason);
    beginEditing();
    m_edit->selectAll();
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        beginEditing();
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (m_refusing || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (commitPendingEdit())
            endEditing();
        break;
    }
    case QEvent::MouseButtonDblClick:
        openCalendar();
        return true;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
        if (ctrl && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            openCalendar();
            return true;
        }
        if (key->key() == Qt::Key_Plus && !ctrl) {
            step(1);
            return true;
        }
        if (key->key() == Qt::Key_Minus && !ctrl) {
            step(-1);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
