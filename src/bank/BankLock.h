#pragma once

// The lock that keeps one bank's statements to one reconciling owner (a window, a command) at a
// time: two workstations cannot import into, match or finish the statements of one bank at once,
// while other banks stay free. A byte of the books' lock file per bank, so the system drops it
// when the owner's process dies.

#include "LockFile.h"

#include <QString>

#include <memory>

namespace store {
class BusyHandler;
class Database;
} // namespace store

namespace bank {

class BankLock {
public:
    // The bank's lock, asking `busy` with the bank's message while another owner holds it;
    // nullptr when `busy` cancels.
    static std::unique_ptr<BankLock> take(store::Database& db, int bankID, const QString& bankName,
                                          store::BusyHandler& busy);
    ~BankLock();
    BankLock(const BankLock&) = delete;
    BankLock& operator=(const BankLock&) = delete;

    int bankID() const { return m_bankID; }

private:
    BankLock(const QString& lockFilePath, int bankID);

    store::LockFile m_file;
    int m_bankID;
};

} // namespace bank
