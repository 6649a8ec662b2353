/*
 * Dials a phone number through a modem on a serial line. The port setting names COM1..COM4, which
 * maps to /dev/ttyS0..3 unless a device path is set. The number is checked against the dialling
 * characters and an ATDT command is written. After the pickUp callback returns, ATH hangs up, and
 * the line is closed when the DialerLine goes out of scope.
 */
#include "Dialer.h"

#include "MaintenanceMessages.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace maintenance {

namespace {

constexpr int PortCount = 4;

} // namespace

int dialerPortNumber(const QString& setting, int previous)
{
    const QString port = setting.trimmed().toLower();
    for (int number = 1; number <= PortCount; ++number) {
        if (port == u"com" + QString::number(number))
            return number;
    }
    // An unknown setting keeps the previous port when it is in 1..4, else port 1; "COM9" with
    // previous 3 gives 3.
    return previous >= 1 && previous <= PortCount ? previous : 1;
}

QString dialerPortName(int port)
{
    return u"COM" + QString::number(port);
}

QString dialerDevicePath(int port, const QString& deviceSetting)
{
    if (!deviceSetting.trimmed().isEmpty())
        return deviceSetting.trimmed();
    // COM1 is /dev/ttyS0, so the port number is reduced by one.
    return u"/dev/ttyS" + QString::number(port - 1);
}

bool isDialable(const QString& number)
{
    static const QString dialCharacters = QStringLiteral(" -()+,*#WPT");
    for (const QChar c : number) {
        const bool digit = c >= u'0' && c <= u'9';
        if (!digit && !dialCharacters.contains(c))
            return false;
    }
    return true;
}

QByteArray dialCommand(const QString& number)
{
    // In dialNumber the number has already passed isDialable, so it is ASCII and toLatin1 keeps it
    // unchanged.
    return "ATDT" + number.toLatin1() + "\r\n";
}

QByteArray hangUpCommand()
{
    return QByteArrayLiteral("ATH\r\n");
}

std::unique_ptr<DialerLine> DialerLine::open(const QString& devicePath)
{
    // Without O_NONBLOCK a serial port whose modem raises no carrier would keep the open
    // waiting; no O_CREAT: a device that is not there is never made as a plain file.
    const int fd = ::open(QFile::encodeName(devicePath).constData(),
                          O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    // Not shared: another program dialling on the same line would garble both numbers.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    // Blocking is restored after the open, so writes wait for the port instead of failing with
    // EAGAIN.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return std::unique_ptr<DialerLine>(new DialerLine(fd));
}

DialerLine::~DialerLine()
{
    ::close(m_fd);
}

bool DialerLine::write(const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n =
            ::write(m_fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero bytes written counts as a failure, which keeps the loop from spinning.
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

DialOutcome dialNumber(const DialRequest& request, const std::function<void()>& pickUp)
{
    DialOutcome outcome;
    outcome.port = dialerPortNumber(request.portSetting, request.previousPort);
    // A blank number dials nothing and reports no problem, only the chosen port.
    if (request.number.trimmed().isEmpty())
        return outcome;
    if (!isDialable(request.number)) {
        outcome.problem = core::Problem{messages::UnableToDial, QString()};
        return outcome;
    }
    const std::unique_ptr<DialerLine> line =
        DialerLine::open(dialerDevicePath(outcome.port, request.deviceSetting));
    if (!line) {
        outcome.problem =
            core::Problem{messages::unableToOpen(dialerPortName(outcome.port)), QString()};
        return outcome;
    }
    if (!line->write(dialCommand(request.number))) {
        outcome.problem = core::Problem{messages::UnableToDial, QString()};
        return outcome;
    }
    if (pickUp)
        pickUp();
    // The hang-up is sent whatever pickUp did, and a failure to send it is not reported.
    line->write(hangUpCommand());
    return outcome;
}

} // namespace maintenance
