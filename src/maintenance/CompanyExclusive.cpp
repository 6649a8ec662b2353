/*
 * Takes the Company table exclusively through the caller's TableLocks; when it is destroyed, it
 * restores the open or closed state it found, unless that state was already exclusive.
 */
#include "CompanyExclusive.h"

#include "TableLocks.h"

namespace maintenance {

namespace {

const QString CompanyTable = QStringLiteral("Company");

} // namespace

CompanyExclusive::CompanyExclusive(store::TableLocks& locks)
    : m_locks(locks)
    , m_wasOpen(locks.isOpen(CompanyTable))
    , m_wasExclusive(locks.isExclusive(CompanyTable))
{}

CompanyExclusive::~CompanyExclusive()
{
    if (m_wasExclusive)
        return;
    // Closing drops the exclusive hold; reopening is only tried, so it may not succeed.
    m_locks.close(CompanyTable);
    if (m_wasOpen)
        m_locks.tryOpen(CompanyTable);
}

bool CompanyExclusive::tryTake()
{
    if (m_locks.isExclusive(CompanyTable))
        return true;
    m_locks.close(CompanyTable);
    return m_locks.tryOpenExclusive(CompanyTable);
}

} // namespace maintenance
