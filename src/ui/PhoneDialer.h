#pragma once
// The dialer a window hands a telephone number to: the shell's dialer window, which asks the
// user and has the modem dial. Without one in the WindowContext the Phone commands stay disabled.

#include <QString>

#include <functional>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace ui {

struct WindowContext;

// Whom to call and at what number, as the window shows them.
struct PhoneCall {
    QString name;
    QString number;
};

class PhoneDialer {
public:
    virtual ~PhoneDialer() = default;
    // Shows the dialer modally for the call; an empty number shows it too, and OK dials nothing.
    virtual void dial(const PhoneCall& call, QWidget* parent) = 0;
};

// A dial button beside a telephone field: enabled while the program has a dialer and the field a
// number, it dials the field's number under the name `name` gives at the moment of the click.
void bindDialButton(QAbstractButton* button, QLineEdit* phone, const WindowContext& context,
                    std::function<QString()> name);

} // namespace ui
