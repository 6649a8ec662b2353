#pragma once
// The table locks of one owner on books kept by a PostgreSQL server: opening a table, opening it
// exclusively, and counted whole-table write locks, on the same lock numbers as the lock file
// (table number x 4 + kind: 0 open, 1 exclusive, 2 write), between workstations and between
// owners of one program. A busy lock is reported through the BusyHandler of TableLocks.h.

#include "TableLocks.h"

#include <QString>

#include <vector>

namespace store {

class PgLockSpace;

class PgTableLocks {
public:
    explicit PgTableLocks(PgLockSpace& space);
    ~PgTableLocks(); // releases every lock still held
    PgTableLocks(const PgTableLocks&) = delete;
    PgTableLocks& operator=(const PgTableLocks&) = delete;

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

    // The lock number of a table's lock of one kind.
    enum class Kind { Open = 0, Exclusive = 1, Write = 2 };
    static qint64 lockNumber(const QString& table, Kind kind);

private:
    struct State {
        bool open = false;
        bool exclusive = false;
        int writeLocks = 0;
    };
    State& state(const QString& table);
    const State* stateOf(const QString& table) const;
    bool retried(bool (PgTableLocks::*attempt)(const QString&), const QString& table,
                 const QString& message, BusyHandler& busy);

    PgLockSpace& m_space;
    std::vector<State> m_states;
};

} // namespace store
