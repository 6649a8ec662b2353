#pragma once
// The table locks' bytes (table number x 4 + kind) as advisory locks of one PostgreSQL session,
// shared by every owner in the program. The server makes sessions exclude each other and drops a
// session's locks when it ends, as the operating system drops the lock file's locks of a process
// that ends; the table here makes owners of one session exclude each other, which the server
// does not (a session's advisory locks never conflict with its own), as two windows of one
// program exclude each other on the lock file. One thread at a time, like the connection.

#include "LockFile.h"

#include <unordered_map>
#include <vector>

namespace store {

class PgConnection;

class PgLockSpace {
public:
    using Mode = LockFile::Mode;

    explicit PgLockSpace(PgConnection& connection);
    ~PgLockSpace(); // releases what is still held
    PgLockSpace(const PgLockSpace&) = delete;
    PgLockSpace& operator=(const PgLockSpace&) = delete;

    // Takes or converts `owner`'s lock on `byte` without waiting; false when another owner, here
    // or in another session, holds a lock that conflicts. A conversion that fails leaves the
    // owner's lock as it was.
    bool tryLock(const void* owner, qint64 byte, Mode mode);
    void unlock(const void* owner, qint64 byte);

    // The first key of every advisory lock the books take; the byte is the second.
    static int lockKey();

private:
    struct Holder {
        const void* owner;
        Mode mode;
    };
    bool takeOnServer(qint64 byte, Mode mode);
    void releaseOnServer(qint64 byte, Mode mode);

    PgConnection& m_connection;
    std::unordered_map<qint64, std::vector<Holder>> m_holders;
};

} // namespace store
