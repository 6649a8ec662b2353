/*
 * Opens a pseudo-terminal master, grants and unlocks its device side, records that side's path and
 * sets raw mode. Any failure before the path leaves the master at -1, which isOpen reports. read
 * polls the master and appends what each read returns until the count is reached, ten seconds pass
 * without data, or a read fails.
 */
#include "PseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace testsupport {

PseudoTerminal::PseudoTerminal()
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0)
        return;
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        ::close(m_master);
        m_master = -1;
        return;
    }
    m_devicePath = QString::fromLocal8Bit(::ptsname(m_master));
    // The master's settings are the device side's.
    termios raw{};
    if (::tcgetattr(m_master, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::tcsetattr(m_master, TCSANOW, &raw);
    }
}

PseudoTerminal::~PseudoTerminal()
{
    if (m_master >= 0)
        ::close(m_master);
}

QByteArray PseudoTerminal::read(int count)
{
    QByteArray bytes;
    while (bytes.size() < count) {
        pollfd ready{m_master, POLLIN, 0};
        // A timeout or poll error ends the wait with whatever has arrived so far, which may be
        // fewer than count bytes.
        if (::poll(&ready, 1, 10000) <= 0)
            break;
        char buffer[256];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        bytes.append(buffer, n);
    }
    return bytes;
}

} // namespace testsupport
