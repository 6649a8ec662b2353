#pragma once
// "Dialer Setup": the serial port the modem is on, COM1 to COM4. The caller writes the choice
// to Tamsel.ini on OK; Cancel writes nothing.

#include <QDialog>

#include <array>

class QRadioButton;

namespace app {

class TfrmDialerSetup : public QDialog {
    Q_OBJECT
public:
    // port: the "DialerPort" setting; no choice is preset unless it is "com1" to "com4".
    explicit TfrmDialerSetup(const QString& port, QWidget* parent = nullptr);

    // "com1" to "com4", or empty when no port is chosen.
    QString chosenPort() const;
    QRadioButton* portButton(int port) const { return m_ports.at(static_cast<size_t>(port - 1)); }

private:
    std::array<QRadioButton*, 4> m_ports{};
};

} // namespace app
