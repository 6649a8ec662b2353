#pragma once
// What every tamsel-cli command shares: the resolved data directory, the lock wait, the output
// streams, the exit codes, and a busy handler that retries for --wait seconds.

#include "TableLocks.h"
#include "WaitBudget.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <memory>
#include <stdexcept>

namespace cli {

enum ExitCode { Success = 0, Failure = 1, WrongUsage = 2, LockBusy = 3 };

struct Context {
    QString programDirectory;
    QString dataArgument; // --data as given, empty when absent
    int waitSeconds = 30;
    QStringList arguments; // after the command name
    QTextStream& out;
    QTextStream& err;
    // Made from waitSeconds on first use: see waitBudget().
    mutable std::shared_ptr<store::WaitBudget> wait = nullptr;

    QString dataDirectory() const;
    // The --wait seconds as one budget that every wait of the command draws on, the retries of
    // busy table locks and SQLite's own wait for the file alike: the command gives up by then.
    store::WaitBudget& waitBudget() const;
};

// Wrong usage: reported with the usage text and exit code 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& message)
        : std::runtime_error(message.toStdString())
    {}
};

// A lock that stayed busy for the whole wait: exit code 3 with the system's message.
class LockBusyError : public std::runtime_error {
public:
    explicit LockBusyError(const QString& message)
        : std::runtime_error(message.toStdString())
    {}
};

// The value after option `name`, taken out of `arguments`; empty when the option is not there and
// not `required`. Wrong usage when a required option is missing ("<command> needs <name>."), has
// no value, or is given twice.
QString takeOption(QStringList& arguments, const char* name, bool required, const char* command);
// Whether the option `name` without a value stands in `arguments`, taken out; wrong usage when
// it is given twice.
bool takeFlag(QStringList& arguments, const char* name);
// Wrong usage: "<option> given twice."
[[noreturn]] void refuseTwice(const QString& option);
// A required date option, as YYYY-MM-DD.
QDate takeDateOption(QStringList& arguments, const char* name, const char* command);

// Retries every 200 ms while the command's wait budget lasts, then cancels and remembers the
// message.
class WaitingBusyHandler : public store::BusyHandler {
public:
    explicit WaitingBusyHandler(const Context& context)
        : WaitingBusyHandler(context.waitBudget())
    {}
    explicit WaitingBusyHandler(store::WaitBudget& budget)
        : m_budget(budget)
    {}
    store::BusyAnswer onBusy(const QString& message) override;
    QString lastMessage() const { return m_lastMessage; }

private:
    store::WaitBudget& m_budget;
    QString m_lastMessage;
};

} // namespace cli
