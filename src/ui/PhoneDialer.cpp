/*
 * Binds a dial button to a phone edit so it is enabled only while a dialer exists and the text is
 * not blank. A click passes the trimmed number and the current name() to the dialer.
 */
#include "PhoneDialer.h"

#include "WindowContext.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace ui {

void bindDialButton(QAbstractButton* button, QLineEdit* phone, const WindowContext& context,
                    std::function<QString()> name)
{
    PhoneDialer* dialer = context.dialer;
    const auto update = [button, phone, dialer] {
        button->setEnabled(dialer != nullptr && !phone->text().trimmed().isEmpty());
    };
    update();
    // Without a dialer the button stays disabled and nothing is connected.
    if (dialer == nullptr)
        return;
    QObject::connect(phone, &QLineEdit::textChanged, button, update);
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [button, phone, dialer, name = std::move(name)] {
                         dialer->dial(PhoneCall{name(), phone->text().trimmed()}, button->window());
                     });
}

} // namespace ui
