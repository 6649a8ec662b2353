/*
 * Holds one descriptor of the lock file and takes, tests and drops one-byte open-file-description
 * locks on it through fcntl, without waiting. When the open fails, every lock succeeds and nothing
 * is ever seen as held.
 */
#include "LockFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace store {

namespace {

struct flock byteLock(qint64 byte, short type)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    // Exactly one byte, at an absolute offset from the file's start.
    lock.l_len = 1;
    lock.l_pid = 0; // required by F_OFD_*
    return lock;
}

} // namespace

LockFile::LockFile(const QString& path, bool create)
    : m_path(path)
{
    const QByteArray native = QFile::encodeName(path);
    const int flags = O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0);
    // open gives -1 on failure, which leaves the object invalid.
    m_fd = ::open(native.constData(), flags, 0666);
}

LockFile::~LockFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool LockFile::tryLock(qint64 byte, Mode mode)
{
    if (m_fd < 0)
        return true; // a database without a lock file (read-only check of a bare file)
    struct flock lock = byteLock(byte, mode == Mode::Shared ? F_RDLCK : F_WRLCK);
    int result;
    // A signal can interrupt the call; it is retried so that only a real conflict returns false.
    do {
        result = ::fcntl(m_fd, F_OFD_SETLK, &lock);
    } while (result < 0 && errno == EINTR);
    return result == 0;
}

void LockFile::unlock(qint64 byte)
{
    if (m_fd < 0)
        return;
    struct flock lock = byteLock(byte, F_UNLCK);
    ::fcntl(m_fd, F_OFD_SETLK, &lock);
}

bool LockFile::heldElsewhere(qint64 byte, Mode mode) const
{
    if (m_fd < 0)
        return false;
    struct flock lock = byteLock(byte, mode == Mode::Shared ? F_RDLCK : F_WRLCK);
    if (::fcntl(m_fd, F_OFD_GETLK, &lock) < 0)
        return false;
    // F_OFD_GETLK sets l_type to F_UNLCK when no other description holds a conflicting lock; a
    // failed query is treated as not held.
    return lock.l_type != F_UNLCK;
}

QString lockFilePathFor(const QString& databasePath)
{
    // Example: "books.sqlite" becomes "books.lck", while "books.db" becomes "books.db.lck".
    if (databasePath.endsWith(u".sqlite"))
        return databasePath.chopped(7) + u".lck";
    return databasePath + u".lck";
}

} // namespace store
