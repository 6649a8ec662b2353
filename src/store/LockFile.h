#pragma once
// One open file description of the lock file beside the database. Byte-range locks on it
// (open-file-description locks) conflict between descriptions, also within one process, and
// the system drops them when the process ends, so a crash leaves no stale lock.

#include <QString>

namespace store {

class LockFile {
public:
    enum class Mode { Shared, Exclusive };

    // create: make the file when it is missing; otherwise a missing file leaves this invalid.
    LockFile(const QString& path, bool create);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    bool isValid() const { return m_fd >= 0; }
    QString path() const { return m_path; }

    // Takes or converts the lock on one byte without waiting; false when another holds it.
    bool tryLock(qint64 byte, Mode mode);
    void unlock(qint64 byte);
    // True when another description holds a lock on the byte that conflicts with `mode`.
    bool heldElsewhere(qint64 byte, Mode mode) const;

private:
    QString m_path;
    int m_fd = -1;
};

QString lockFilePathFor(const QString& databasePath);

} // namespace store
