#include "CliCommand.h"

#include "DataLocation.h"

#include <QDateTime>
#include <QThread>

namespace cli {

QString Context::dataDirectory() const
{
    return store::resolveDataDirectory(programDirectory, dataArgument);
}

WaitingBusyHandler::WaitingBusyHandler(int waitSeconds)
    : m_waitSeconds(waitSeconds)
{}

store::BusyAnswer WaitingBusyHandler::onBusy(const QString& message)
{
    m_lastMessage = message;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (m_deadline == 0)
        m_deadline = now + qint64(m_waitSeconds) * 1000;
    if (now >= m_deadline)
        return store::BusyAnswer::Cancel;
    QThread::msleep(200);
    return store::BusyAnswer::Retry;
}

} // namespace cli
