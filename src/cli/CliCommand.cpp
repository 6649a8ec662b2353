/*
 * Implements the Context helpers and the option readers that every command uses. Each option is
 * taken out of the command's own copy of its arguments as it is read, so whatever remains
 * afterwards is unknown. Every misuse is thrown as UsageError, which runCli reports with the usage
 * text and exit code 2.
 */
#include "CliCommand.h"

#include "DataLocation.h"

namespace cli {

QString Context::dataDirectory() const
{
    return store::resolveDataDirectory(programDirectory, dataArgument);
}

store::WaitBudget& Context::waitBudget() const
{
    // Built once and then kept, so every WaitingBusyHandler made from this context draws on the
    // same budget. For example, --wait 30 gives 30000 ms in total, not 30 seconds per lock.
    if (!wait)
        wait = std::make_shared<store::WaitBudget>(qint64(waitSeconds) * 1000);
    return *wait;
}

store::BusyAnswer WaitingBusyHandler::onBusy(const QString& message)
{
    m_lastMessage = message;
    // Each busy report costs 200 ms of the shared budget. Once sleep returns false, the answer is
    // Cancel, and the message is kept so the caller can throw it as LockBusyError.
    return m_budget.sleep(200) ? store::BusyAnswer::Retry : store::BusyAnswer::Cancel;
}

void refuseTwice(const QString& option)
{
    throw UsageError(option + u" given twice.");
}

QString takeOption(QStringList& arguments, const char* name, bool required, const char* command)
{
    const qsizetype at = arguments.indexOf(QLatin1String(name));
    if (at < 0) {
        if (required)
            throw UsageError(QLatin1String(command) + u" needs " + QLatin1String(name) + u'.');
        return QString();
    }
    // The option is the last word and has no value after it.
    if (at + 1 >= arguments.size())
        throw UsageError(QLatin1String(name) + u" needs a value.");
    const QString value = arguments.at(at + 1);
    arguments.remove(at, 2);
    // The first name and its value are already removed, so any further occurrence means the option
    // was given twice.
    if (arguments.contains(QLatin1String(name)))
        refuseTwice(QLatin1String(name));
    return value;
}

bool takeFlag(QStringList& arguments, const char* name)
{
    const qsizetype given = arguments.removeAll(QLatin1String(name));
    if (given > 1)
        refuseTwice(QLatin1String(name));
    return given == 1;
}

QDate takeDateOption(QStringList& arguments, const char* name, const char* command)
{
    const QString text = takeOption(arguments, name, true, command);
    const QDate date = QDate::fromString(text, Qt::ISODate);
    // The length test requires exactly ten characters, so only the plain YYYY-MM-DD form passes,
    // even when Qt's ISO parser would accept other text.
    if (!date.isValid() || text.size() != 10)
        throw UsageError(QLatin1String(name) + u" needs a date as YYYY-MM-DD, not " + text + u'.');
    return date;
}

} // namespace cli
