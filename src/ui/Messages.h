#pragma once
// Every message box of the program goes through here: the system's caption, icon, buttons and
// default button, with "\r" as a line break. Tests install a responder that records each box
// and answers it; without one, a real QMessageBox asks the user.

#include <QList>
#include <QString>

class QWidget;

namespace ui {

enum class MessageIcon { None, Information, Warning, Error, Confirmation };

enum class MessageButton { None, OK, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageBox {
    QString caption;
    QString text; // "\r" breaks a line
    MessageIcon icon = MessageIcon::None;
    QList<MessageButton> buttons;
    MessageButton defaultButton = MessageButton::None;
};

class MessageResponder {
public:
    virtual ~MessageResponder() = default;
    virtual MessageButton answer(const MessageBox& box) = 0;
};

inline const QString ApplicationTitle = QStringLiteral("Tamsel Professional");

class Messages {
public:
    // responder: nullptr shows real message boxes; tests pass a scripted one.
    explicit Messages(MessageResponder* responder = nullptr);

    MessageButton show(const MessageBox& box, QWidget* parent = nullptr);

    // The recurring forms, captioned with the application title (plus `captionSuffix`, such as
    // " Security").
    void error(const QString& text, QWidget* parent = nullptr,
               const QString& captionSuffix = QString());
    void warning(const QString& text, QWidget* parent = nullptr);
    void information(const QString& text, QWidget* parent = nullptr);
    // Confirmation icon, Yes/No, Yes the default: true for Yes.
    bool confirmYesNo(const QString& text, QWidget* parent = nullptr);
    // Confirmation icon, OK/Cancel, OK the default: true for OK.
    bool confirmOkCancel(const QString& text, QWidget* parent = nullptr);
    // Warning icon, Yes/No/Cancel: "Do you want to save changes?".
    MessageButton askYesNoCancel(const QString& text, QWidget* parent = nullptr);
    // Error icon, Retry/Cancel: a busy lock. True for Retry.
    bool retryOrCancel(const QString& text, QWidget* parent = nullptr);

    MessageResponder* responder() const { return m_responder; }

private:
    MessageResponder* m_responder;
};

// "\r" line breaks as a text widget shows them.
QString displayText(const QString& text);

} // namespace ui
