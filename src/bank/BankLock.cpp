#include "BankLock.h"

#include "BankMessages.h"
#include "Database.h"
#include "TableLocks.h"

namespace bank {

namespace {

// Past every table's bytes (four per table), so a bank's lock never meets a table lock.
constexpr qint64 FirstBankByte = qint64(1) << 20;

qint64 byteOf(int bankID)
{
    return FirstBankByte + bankID;
}

} // namespace

BankLock::BankLock(const QString& lockFilePath, int bankID)
    : m_file(lockFilePath, /*create=*/true)
    , m_bankID(bankID)
{}

BankLock::~BankLock()
{
    if (m_file.isValid())
        m_file.unlock(byteOf(m_bankID));
}

std::unique_ptr<BankLock> BankLock::take(store::Database& db, int bankID, const QString& bankName,
                                         store::BusyHandler& busy)
{
    std::unique_ptr<BankLock> lock(new BankLock(db.lockFilePath(), bankID));
    while (!lock->m_file.isValid() ||
           !lock->m_file.tryLock(byteOf(bankID), store::LockFile::Mode::Exclusive)) {
        if (busy.onBusy(messages::bankBusy(bankName)) == store::BusyAnswer::Cancel)
            return nullptr;
    }
    return lock;
}

} // namespace bank
