#include "PgLockSpace.h"

#include "PgConnection.h"
#include "SchemaVersion.h"
#include "StoreError.h"

#include <algorithm>

namespace store {

PgLockSpace::PgLockSpace(PgConnection& connection)
    : m_connection(connection)
{}

PgLockSpace::~PgLockSpace()
{
    try {
        for (const auto& [byte, holders] : m_holders) {
            for (const Holder& holder : holders)
                releaseOnServer(byte, holder.mode);
        }
    } catch (const StoreError&) {
        // The session is gone, and with it every lock it held.
    }
}

int PgLockSpace::lockKey()
{
    return ApplicationId;
}

bool PgLockSpace::tryLock(const void* owner, qint64 byte, Mode mode)
{
    std::vector<Holder>& holders = m_holders[byte];
    const auto mine = std::find_if(holders.begin(), holders.end(),
                                   [owner](const Holder& holder) { return holder.owner == owner; });
    if (mine != holders.end() && mine->mode == mode)
        return true;
    for (const Holder& holder : holders) {
        if (holder.owner != owner && (mode == Mode::Exclusive || holder.mode == Mode::Exclusive))
            return false;
    }
    if (!takeOnServer(byte, mode))
        return false;
    if (mine == holders.end()) {
        holders.push_back({owner, mode});
    } else {
        // The session held the byte for this owner in the other mode: only the new one stays.
        releaseOnServer(byte, mine->mode);
        mine->mode = mode;
    }
    return true;
}

void PgLockSpace::unlock(const void* owner, qint64 byte)
{
    const auto found = m_holders.find(byte);
    if (found == m_holders.end())
        return;
    std::vector<Holder>& holders = found->second;
    const auto mine = std::find_if(holders.begin(), holders.end(),
                                   [owner](const Holder& holder) { return holder.owner == owner; });
    if (mine == holders.end())
        return;
    const Mode mode = mine->mode;
    holders.erase(mine);
    if (holders.empty())
        m_holders.erase(found);
    releaseOnServer(byte, mode);
}

// Session-level locks: a transaction that rolls back keeps them, as a lock file's locks outlive
// any transaction. The server counts them, one release per take.
bool PgLockSpace::takeOnServer(qint64 byte, Mode mode)
{
    const QString sql = mode == Mode::Exclusive
                            ? QStringLiteral("SELECT pg_try_advisory_lock($1, $2)")
                            : QStringLiteral("SELECT pg_try_advisory_lock_shared($1, $2)");
    return m_connection.query(sql, {lockKey(), byte}).integer(0, 0) != 0;
}

void PgLockSpace::releaseOnServer(qint64 byte, Mode mode)
{
    const QString sql = mode == Mode::Exclusive
                            ? QStringLiteral("SELECT pg_advisory_unlock($1, $2)")
                            : QStringLiteral("SELECT pg_advisory_unlock_shared($1, $2)");
    m_connection.query(sql, {lockKey(), byte});
}

} // namespace store
