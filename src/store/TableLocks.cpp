/*
 * Holds one owner's table locks as byte locks in the database's lock file, with one in-memory
 * State per table indexed by its table number. Each try... method takes a byte lock only when
 * State shows none held, then records it. Opens therefore do not stack, while write locks are
 * counted. Every counted write lock is also reported to the Database through noteOwnWriteLock.
 * close, writeUnlock and releaseAll (also run by the destructor) release the bytes and reset
 * State.
 */
#include "TableLocks.h"

#include "Database.h"
#include "Schema.h"
#include "StoreError.h"

namespace store {

namespace {

// Bytes of a table in the lock file: number x 4 + kind.
qint64 openByte(int table)
{
    // Table 5 uses byte 20 to open, 21 for exclusive and 22 to write.
    return static_cast<qint64>(table) * 4;
}
qint64 exclusiveByte(int table)
{
    return static_cast<qint64>(table) * 4 + 1;
}
qint64 writeByte(int table)
{
    return static_cast<qint64>(table) * 4 + 2;
}

} // namespace

TableLocks::TableLocks(Database& db)
    : m_db(&db)
    , m_file(db.lockFilePath(), !db.isReadOnly())
    , m_states(allTables().size())
{}

TableLocks::~TableLocks()
{
    releaseAll();
}

int TableLocks::number(const QString& table) const
{
    const int result = tableNumber(table);
    // Unknown names throw here, whereas stateOf returns null so the queries below answer false or
    // 0.
    if (result < 0)
        throw StoreError(StoreError::Kind::Other, QStringLiteral("Unknown table %1").arg(table));
    return result;
}

TableLocks::State& TableLocks::state(const QString& table)
{
    return m_states[static_cast<size_t>(number(table))];
}

const TableLocks::State* TableLocks::stateOf(const QString& table) const
{
    const int result = tableNumber(table);
    return result < 0 ? nullptr : &m_states[static_cast<size_t>(result)];
}

// An opener holds the open byte shared; an exclusive opener holds it, and the exclusive byte,
// exclusively, so either excludes the other.
bool TableLocks::tryOpen(const QString& table)
{
    State& current = state(table);
    // An owner already open, or already exclusive, succeeds without touching the file.
    if (current.open || current.exclusive)
        return true;
    if (!m_file.tryLock(openByte(number(table)), LockFile::Mode::Shared))
        return false;
    current.open = true;
    return true;
}

bool TableLocks::tryOpenExclusive(const QString& table)
{
    State& current = state(table);
    if (current.exclusive)
        return true;
    const int n = number(table);
    // The exclusive byte is tried first. If the open byte then fails because another owner holds
    // it shared, the exclusive byte is given back so nothing stays half-held.
    if (!m_file.tryLock(exclusiveByte(n), LockFile::Mode::Exclusive))
        return false;
    // Converts a shared open of this owner into the exclusive one.
    if (!m_file.tryLock(openByte(n), LockFile::Mode::Exclusive)) {
        m_file.unlock(exclusiveByte(n));
        return false;
    }
    current.exclusive = true;
    // open is cleared because the open byte is now held exclusively; close releases it through its
    // exclusive branch.
    current.open = false;
    return true;
}

bool TableLocks::tryWriteLock(const QString& table)
{
    State& current = state(table);
    const int n = number(table);
    // Only the first write lock takes the byte; later ones only raise the count. Each lock still
    // reports +1 to the database.
    if (current.writeLocks == 0) {
        if (!m_file.tryLock(writeByte(n), LockFile::Mode::Exclusive))
            return false;
    }
    ++current.writeLocks;
    m_db->noteOwnWriteLock(n, +1);
    return true;
}

template <typename Try>
bool TableLocks::withRetry(Try attempt, const QString& message, BusyHandler& busy)
{
    // There is no limit on attempts: only a Cancel answer ends the loop.
    while (!attempt()) {
        if (busy.onBusy(message) == BusyAnswer::Cancel)
            return false;
    }
    return true;
}

bool TableLocks::open(const QString& table, const QString& message, BusyHandler& busy)
{
    return withRetry([&] { return tryOpen(table); }, message, busy);
}

bool TableLocks::openExclusive(const QString& table, const QString& message, BusyHandler& busy)
{
    return withRetry([&] { return tryOpenExclusive(table); }, message, busy);
}

bool TableLocks::writeLock(const QString& table, const QString& message, BusyHandler& busy)
{
    return withRetry([&] { return tryWriteLock(table); }, message, busy);
}

void TableLocks::close(const QString& table)
{
    State& current = state(table);
    const int n = number(table);
    // Write locks are left as they are; they are released only by writeUnlock or releaseAll.
    if (current.exclusive) {
        m_file.unlock(exclusiveByte(n));
        m_file.unlock(openByte(n));
    } else if (current.open) {
        m_file.unlock(openByte(n));
    }
    current.open = false;
    current.exclusive = false;
}

void TableLocks::writeUnlock(const QString& table)
{
    State& current = state(table);
    // An unlock with no lock held does nothing. After two locks and one unlock the count is 1 and
    // the byte stays held.
    if (current.writeLocks == 0)
        return;
    const int n = number(table);
    --current.writeLocks;
    m_db->noteOwnWriteLock(n, -1);
    if (current.writeLocks == 0)
        m_file.unlock(writeByte(n));
}

void TableLocks::releaseAll()
{
    int n = 0;
    for (State& current : m_states) {
        if (current.writeLocks > 0) {
            // The whole count is reported at once; n follows the State's index, which is the table
            // number.
            m_db->noteOwnWriteLock(n, -current.writeLocks);
            m_file.unlock(writeByte(n));
        }
        if (current.exclusive)
            m_file.unlock(exclusiveByte(n));
        if (current.open || current.exclusive)
            m_file.unlock(openByte(n));
        current = State();
        ++n;
    }
}

bool TableLocks::isOpen(const QString& table) const
{
    const State* current = stateOf(table);
    // An unknown table reads as not open.
    return current && (current->open || current->exclusive);
}

bool TableLocks::isExclusive(const QString& table) const
{
    const State* current = stateOf(table);
    return current && current->exclusive;
}

int TableLocks::writeLockCount(const QString& table) const
{
    const State* current = stateOf(table);
    return current ? current->writeLocks : 0;
}

} // namespace store
