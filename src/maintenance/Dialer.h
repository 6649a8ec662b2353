#pragma once

// The phone dialer's rules: which serial device a "DialerPort" setting names, which numbers a
// modem can be told to dial, and the Hayes commands written to it. The windows only ask.

#include "Problem.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace maintenance {

// "com1" to "com4" (any case) give 1 to 4; any other setting, the empty text that Setup writes
// with no port chosen among them, keeps `previous`, the port of the last dial of this run.
int dialerPortNumber(const QString& setting, int previous);
// The name the messages give a port: "COM2".
QString dialerPortName(int port);
// The system's first to fourth serial device, unless `deviceSetting` (Tamsel.ini's
// "DialerDevice") names another one.
QString dialerDevicePath(int port, const QString& deviceSetting);

// Only digits, blanks and the modem's own dial characters: anything else could be read by the
// modem as a command of its own.
bool isDialable(const QString& number);
// "ATDT" + the number as stored + CR LF.
QByteArray dialCommand(const QString& number);
// "ATH" + CR LF: the modem lets the line go once the handset is up.
QByteArray hangUpCommand();

// The open serial device, written as the system has set it up (speed, parity): the program sets
// none. Closed when destroyed.
class DialerLine {
public:
    // Nothing when the device is not there or another program holds it.
    static std::unique_ptr<DialerLine> open(const QString& devicePath);
    ~DialerLine();
    DialerLine(const DialerLine&) = delete;
    DialerLine& operator=(const DialerLine&) = delete;

    // False unless every byte was written.
    bool write(const QByteArray& bytes);

private:
    explicit DialerLine(int fd)
        : m_fd(fd)
    {}
    int m_fd;
};

// What the dialer's OK does between the user's answers: `pickUp` is told once the number went
// out (the user answers when the call is through), then the modem hangs up.
struct DialRequest {
    QString number;
    QString portSetting;   // "DialerPort"
    QString deviceSetting; // "DialerDevice"
    int previousPort = 1;
};
struct DialOutcome {
    int port = 1;                         // the port used, kept for the next dial
    std::optional<core::Problem> problem; // "Unable to open COM1", "Unable to dial number."
};
// An empty number dials nothing; a number with other than dial characters is refused before the
// device is opened, so nothing at all is sent.
DialOutcome dialNumber(const DialRequest& request, const std::function<void()>& pickUp);

} // namespace maintenance
