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

QString takeOption(QStringList& arguments, const char* name, bool required, const char* command)
{
    const qsizetype at = arguments.indexOf(QLatin1String(name));
    if (at < 0) {
        if (required)
            throw UsageError(QLatin1String(command) + u" needs " + QLatin1String(name) + u'.');
        return QString();
    }
    if (at + 1 >= arguments.size())
        throw UsageError(QLatin1String(name) + u" needs a value.");
    const QString value = arguments.at(at + 1);
    arguments.remove(at, 2);
    return value;
}

QDate takeDateOption(QStringList& arguments, const char* name, const char* command)
{
    const QString text = takeOption(arguments, name, true, command);
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid() || text.size() != 10)
        throw UsageError(QLatin1String(name) + u" needs a date as YYYY-MM-DD, not " + text + u'.');
    return date;
}

} // namespace cli
