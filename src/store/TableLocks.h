#pragma once
// The table locks of one owner (a window, a posting run, a command): opening a table, opening it
// exclusively, and counted whole-table write locks, between workstations and between windows of
// one program. A busy lock is reported through a BusyHandler that answers Retry or Cancel.

#include "LockFile.h"

#include <QString>

#include <vector>

namespace store {

class Database;

enum class BusyAnswer { Retry, Cancel };

class BusyHandler {
public:
    virtual ~BusyHandler() = default;
    // message: the system's text for the lock, such as "Unable to open JV Control table
    // exclusively."
    virtual BusyAnswer onBusy(const QString& message) = 0;
};

class TableLocks {
public:
    // Locks on the lock file of `db`; write locks taken here let this owner's writes through
    // `db` pass them.
    explicit TableLocks(Database& db);
    ~TableLocks(); // releases every lock still held
    TableLocks(const TableLocks&) = delete;
    TableLocks& operator=(const TableLocks&) = delete;

    // Each try... returns at once: false when another owner stands in the way.
    bool tryOpen(const QString& table);
    bool tryOpenExclusive(const QString& table);
    bool tryWriteLock(const QString& table);

    // The same, asking `busy` with `message` until the lock is had (true) or refused (false).
    bool open(const QString& table, const QString& message, BusyHandler& busy);
    bool openExclusive(const QString& table, const QString& message, BusyHandler& busy);
    bool writeLock(const QString& table, const QString& message, BusyHandler& busy);

    void close(const QString& table);       // ends an open or exclusive open
    void writeUnlock(const QString& table); // one unlock per lock
    void releaseAll();

    bool isOpen(const QString& table) const;
    bool isExclusive(const QString& table) const;
    int writeLockCount(const QString& table) const;

private:
    struct State {
        bool open = false;
        bool exclusive = false;
        int writeLocks = 0;
    };
    int number(const QString& table) const;
    State& state(const QString& table);
    const State* stateOf(const QString& table) const;
    template <typename Try> bool withRetry(Try attempt, const QString& message, BusyHandler& busy);

    Database* m_db;
    LockFile m_file;
    std::vector<State> m_states;
};

} // namespace store
