/*
 * Shows message boxes either through an injected responder or through a modal QMessageBox,
 * converting the program's button and icon enums to Qt's and back. show is the single path. The
 * named helpers only fill in a MessageBox with the title, icon, buttons and default button, then
 * reduce the answer to a bool or a button. On the dialog path, a box closed without a button is
 * turned into the answer escapeAnswer picks for that box.
 */
#include "Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

// None has no Qt counterpart and yields NoButton.
QMessageBox::StandardButton standardButton(MessageButton button)
{
    switch (button) {
    case MessageButton::OK:
        return QMessageBox::Ok;
    case MessageButton::Cancel:
        return QMessageBox::Cancel;
    case MessageButton::Yes:
        return QMessageBox::Yes;
    case MessageButton::No:
        return QMessageBox::No;
    case MessageButton::Retry:
        return QMessageBox::Retry;
    case MessageButton::Abort:
        return QMessageBox::Abort;
    case MessageButton::Ignore:
        return QMessageBox::Ignore;
    case MessageButton::None:
        break;
    }
    return QMessageBox::NoButton;
}

// Takes an int because QMessageBox::exec returns the clicked standard button as an int. Any value
// other than these seven buttons gives None, which show then resolves through escapeAnswer.
MessageButton fromStandard(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return MessageButton::OK;
    case QMessageBox::Cancel:
        return MessageButton::Cancel;
    case QMessageBox::Yes:
        return MessageButton::Yes;
    case QMessageBox::No:
        return MessageButton::No;
    case QMessageBox::Retry:
        return MessageButton::Retry;
    case QMessageBox::Abort:
        return MessageButton::Abort;
    case QMessageBox::Ignore:
        return MessageButton::Ignore;
    default:
        return MessageButton::None;
    }
}

// Error maps to Qt's Critical icon and Confirmation to Question; None gives NoIcon.
QMessageBox::Icon standardIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Confirmation:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Closing the box without a button counts as its Cancel (or No, or the only button).
MessageButton escapeAnswer(const MessageBox& box)
{
    // The candidates are tried in order, so the first listed one wins. For example, {Yes, No,
    // Cancel} gives Cancel, {Retry, Cancel} gives Cancel, {Yes, No} gives No, and {OK} gives OK.
    for (MessageButton candidate : {MessageButton::Cancel, MessageButton::No, MessageButton::OK}) {
        if (box.buttons.contains(candidate))
            return candidate;
    }
    // This is reached only when none of Cancel, No or OK is listed, so {Retry, Abort} gives Retry.
    // An empty list stands for the lone OK that show adds, hence OK.
    return box.buttons.isEmpty() ? MessageButton::OK : box.buttons.first();
}

} // namespace

QString displayText(const QString& text)
{
    // "\r\n" pairs become one "\n" before lone "\r" are replaced, so "a\r\nb" becomes "a\nb" and
    // not "a\n\nb".
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(u'\r', u'\n');
    return result;
}

Messages::Messages(MessageResponder* responder)
    : m_responder(responder)
{}

MessageButton Messages::show(const MessageBox& box, QWidget* parent)
{
    // With a responder, no widget is created, and the responder's answer is returned as it is,
    // without going through escapeAnswer.
    if (m_responder)
        return m_responder->answer(box);
    QMessageBox dialog(standardIcon(box.icon), box.caption, displayText(box.text),
                       QMessageBox::NoButton, parent ? parent : QApplication::activeWindow());
    const QList<MessageButton> buttons =
        box.buttons.isEmpty() ? QList<MessageButton>{MessageButton::OK} : box.buttons;
    for (MessageButton button : buttons)
        dialog.addButton(standardButton(button));
    // A default of None leaves the choice of default button to QMessageBox.
    if (box.defaultButton != MessageButton::None)
        dialog.setDefaultButton(standardButton(box.defaultButton));
    const int result = dialog.exec();
    const MessageButton answer = fromStandard(result);
    return answer == MessageButton::None ? escapeAnswer(box) : answer;
}

void Messages::error(const QString& text, QWidget* parent, const QString& captionSuffix)
{
    // Only error lets a caller extend the caption; the other helpers use the bare application
    // title.
    show({ApplicationTitle + captionSuffix,
          text,
          MessageIcon::Error,
          {MessageButton::OK},
          MessageButton::OK},
         parent);
}

void Messages::warning(const QString& text, QWidget* parent)
{
    show({ApplicationTitle, text, MessageIcon::Warning, {MessageButton::OK}, MessageButton::OK},
         parent);
}

void Messages::information(const QString& text, QWidget* parent)
{
    show({ApplicationTitle, text, MessageIcon::Information, {MessageButton::OK}, MessageButton::OK},
         parent);
}

bool Messages::confirmYesNo(const QString& text, QWidget* parent)
{
    // Closing the box counts as No, so this returns false.
    return show({ApplicationTitle,
                 text,
                 MessageIcon::Confirmation,
                 {MessageButton::Yes, MessageButton::No},
                 MessageButton::Yes},
                parent) == MessageButton::Yes;
}

bool Messages::confirmOkCancel(const QString& text, QWidget* parent)
{
    // Closing the box counts as Cancel, so this returns false.
    return show({ApplicationTitle,
                 text,
                 MessageIcon::Confirmation,
                 {MessageButton::OK, MessageButton::Cancel},
                 MessageButton::OK},
                parent) == MessageButton::OK;
}

MessageButton Messages::askYesNoCancel(const QString& text, QWidget* parent)
{
    // The answer is returned as a button, so a closed box comes back as Cancel.
    return show({ApplicationTitle,
                 text,
                 MessageIcon::Warning,
                 {MessageButton::Yes, MessageButton::No, MessageButton::Cancel},
                 MessageButton::Yes},
                parent);
}

bool Messages::retryOrCancel(const QString& text, QWidget* parent)
{
    // Closing the box counts as Cancel, so the caller stops retrying.
    return show({ApplicationTitle,
                 text,
                 MessageIcon::Error,
                 {MessageButton::Retry, MessageButton::Cancel},
                 MessageButton::Retry},
                parent) == MessageButton::Retry;
}

} // namespace ui
