/*
 * Records, per table, whether this owner holds an open, an exclusive open or a count of write
 * locks. Each change becomes a tryLock or unlock on the shared PgLockSpace, with `this` as the
 * owner. Lock bytes come from table number times four plus kind, so every table has its own slot
 * of four. The try methods answer at once; open, openExclusive and writeLock repeat them through
 * the BusyHandler. A table name that tableNumber does not know throws from the methods that change
 * state, but reads as not held in the queries.
 */
#include "PgTableLocks.h"

#include "PgLockSpace.h"
#include "Schema.h"
#include "StoreError.h"

namespace store {

namespace {

using Mode = PgLockSpace::Mode;
using Kind = PgTableLocks::Kind;

qint64 lockOf(int table, Kind kind)
{
    // Table 5 with Write (2) gives 5 x 4 + 2 = 22. The product is formed in 64 bits, after the
    // cast.
    return static_cast<qint64>(table) * 4 + static_cast<int>(kind);
}

int numberOf(const QString& table)
{
    // A negative number means tableNumber does not know the name.
    const int number = tableNumber(table);
    if (number < 0)
        throw StoreError(StoreError::Kind::Other, QStringLiteral("Unknown table %1").arg(table));
    return number;
}

} // namespace

PgTableLocks::PgTableLocks(PgLockSpace& space)
    : m_space(space)
    , m_states(allTables().size())
{}

PgTableLocks::~PgTableLocks()
{
    try {
        releaseAll();
    } catch (const StoreError&) {
        // The session is gone, and with it every lock it held.
    }
}

qint64 PgTableLocks::lockNumber(const QString& table, Kind kind)
{
    return lockOf(numberOf(table), kind);
}

PgTableLocks::State& PgTableLocks::state(const QString& table)
{
    return m_states[static_cast<size_t>(numberOf(table))];
}

const PgTableLocks::State* PgTableLocks::stateOf(const QString& table) const
{
    const int number = tableNumber(table);
    return number < 0 ? nullptr : &m_states[static_cast<size_t>(number)];
}

// An opener holds the open lock shared; an exclusive opener holds it, and the exclusive lock,
// exclusively, so either excludes the other.
bool PgTableLocks::tryOpen(const QString& table)
{
    State& current = state(table);
    // An owner that is already open, or exclusive, counts as open. No second server lock is taken,
    // so a single close ends it.
    if (current.open || current.exclusive)
        return true;
    if (!m_space.tryLock(this, lockNumber(table, Kind::Open), Mode::Shared))
        return false;
    current.open = true;
    return true;
}

bool PgTableLocks::tryOpenExclusive(const QString& table)
{
    State& current = state(table);
    if (current.exclusive)
        return true;
    const qint64 exclusiveLock = lockNumber(table, Kind::Exclusive);
    // The exclusive byte is taken first. If the open byte cannot follow, the exclusive byte is
    // released again, so a failed attempt leaves nothing new held and a shared open stays shared.
    if (!m_space.tryLock(this, exclusiveLock, Mode::Exclusive))
        return false;
    // Converts a shared open of this owner into the exclusive one.
    if (!m_space.tryLock(this, lockNumber(table, Kind::Open), Mode::Exclusive)) {
        m_space.unlock(this, exclusiveLock);
        return false;
    }
    current.exclusive = true;
    // The exclusive flag now stands for the open byte as well, and close and releaseAll unlock
    // that byte once for either flag.
    current.open = false;
    return true;
}

bool PgTableLocks::tryWriteLock(const QString& table)
{
    State& current = state(table);
    // Only the first write lock reaches the lock space; later ones just raise the count. Three
    // writeLock calls take the byte once and need three writeUnlock calls before it is released.
    if (current.writeLocks == 0 &&
        !m_space.tryLock(this, lockNumber(table, Kind::Write), Mode::Exclusive))
        return false;
    ++current.writeLocks;
    return true;
}

bool PgTableLocks::retried(bool (PgTableLocks::*attempt)(const QString&), const QString& table,
                           const QString& message, BusyHandler& busy)
{
    // Each pass is another immediate try, so any waiting between tries is up to the handler; only
    // a Cancel answer ends the loop without the lock.
    while (!(this->*attempt)(table)) {
        if (busy.onBusy(message) == BusyAnswer::Cancel)
            return false;
    }
    return true;
}

bool PgTableLocks::open(const QString& table, const QString& message, BusyHandler& busy)
{
    return retried(&PgTableLocks::tryOpen, table, message, busy);
}

bool PgTableLocks::openExclusive(const QString& table, const QString& message, BusyHandler& busy)
{
    return retried(&PgTableLocks::tryOpenExclusive, table, message, busy);
}

bool PgTableLocks::writeLock(const QString& table, const QString& message, BusyHandler& busy)
{
    return retried(&PgTableLocks::tryWriteLock, table, message, busy);
}

void PgTableLocks::close(const QString& table)
{
    State& current = state(table);
    // The exclusive byte goes before the open byte, the reverse of the order tryOpenExclusive
    // takes them.
    if (current.exclusive)
        m_space.unlock(this, lockNumber(table, Kind::Exclusive));
    if (current.open || current.exclusive)
        m_space.unlock(this, lockNumber(table, Kind::Open));
    current.open = false;
    current.exclusive = false;
}

void PgTableLocks::writeUnlock(const QString& table)
{
    State& current = state(table);
    // An unlock without a matching lock is ignored, so the count never drops below zero.
    if (current.writeLocks == 0)
        return;
    if (--current.writeLocks == 0)
        m_space.unlock(this, lockNumber(table, Kind::Write));
}

void PgTableLocks::releaseAll()
{
    for (size_t n = 0; n < m_states.size(); ++n) {
        State& current = m_states[n];
        const int table = static_cast<int>(n);
        // Here only the index is known, so lockOf is used directly instead of resolving a name.
        // Resetting to State() keeps the flags in step with what the lock space now holds.
        if (current.writeLocks > 0)
            m_space.unlock(this, lockOf(table, Kind::Write));
        if (current.exclusive)
            m_space.unlock(this, lockOf(table, Kind::Exclusive));
        if (current.open || current.exclusive)
            m_space.unlock(this, lockOf(table, Kind::Open));
        current = State();
    }
}

bool PgTableLocks::isOpen(const QString& table) const
{
    const State* current = stateOf(table);
    // stateOf gives null for an unknown name, which reads as not open instead of throwing.
    return current && (current->open || current->exclusive);
}

bool PgTableLocks::isExclusive(const QString& table) const
{
    const State* current = stateOf(table);
    return current && current->exclusive;
}

int PgTableLocks::writeLockCount(const QString& table) const
{
    const State* current = stateOf(table);
    return current ? current->writeLocks : 0;
}

} // namespace store
