#pragma once

// A pseudo-terminal standing in for a modem's serial port: the program opens the device side by
// its path, the test reads what came out of the master side. Raw, so the bytes arrive as
// written (no CR added before LF).

#include <QByteArray>
#include <QString>

namespace testsupport {

class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool isOpen() const { return m_master >= 0; }
    QString devicePath() const { return m_devicePath; }
    // Waits (bounded generously, not as a measure of speed) until `count` bytes came, and returns
    // what came by then.
    QByteArray read(int count);

private:
    int m_master = -1;
    QString m_devicePath;
};

} // namespace testsupport
