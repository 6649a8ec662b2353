#pragma once
// tamsel-cli (or another program) run by a test as a process: its exit code and what it printed.
// Header only, for test programs that link nothing else of the support library.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

struct CliRun {
    int exitCode = -1; // -1: it did not end within the time given
    QString out;
    QString err;
};

inline CliRun runProgram(const QString& program, const QStringList& arguments, int msecs)
{
    QProcess process;
    process.start(program, arguments);
    process.closeWriteChannel();
    if (!process.waitForFinished(msecs))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace testsupport
