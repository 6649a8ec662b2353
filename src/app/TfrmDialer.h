#pragma once
// "Dialer": shows whom the modem is about to call and at what number; OK has the modem dial
// (the rules in maintenance/Dialer.h), Setup... chooses the serial port. Made once at start-up
// and reused for every call.

#include "PhoneDialer.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace ui {
class Messages;
}

namespace app {

class ProgramSettings;

class TfrmDialer : public QDialog, public ui::PhoneDialer {
    Q_OBJECT
public:
    TfrmDialer(ui::Messages& messages, ProgramSettings& settings, QWidget* parent = nullptr);

    // Shows the call modally; OK dials it.
    void dial(const ui::PhoneCall& call, QWidget* parent) override;
    // The texts the caller set, without showing the window.
    void setCall(const ui::PhoneCall& call);

    void dialNumber(); // OK
    void showSetup();  // Setup...
    int lastPort() const { return m_lastPort; }

    QPushButton* okButton() const { return m_ok; }

protected:
    void done(int result) override;

private:
    ui::Messages& m_messages;
    ProgramSettings& m_settings;
    ui::PhoneCall m_call;
    int m_lastPort = 1; // the port of the previous dial of this run
    QLabel* m_text = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace app
