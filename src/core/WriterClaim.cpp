#include "WriterClaim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace core {

namespace {

// The first byte: SQLite, which writes some of these files itself, locks only bytes a gigabyte
// in, so the claim never stands in its way.
struct flock claimLock(short type)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    lock.l_pid = 0; // required by F_OFD_*
    return lock;
}

} // namespace

bool claimFile(int fd)
{
    struct flock lock = claimLock(F_WRLCK);
    int result;
    do {
        result = ::fcntl(fd, F_OFD_SETLK, &lock);
    } while (result < 0 && errno == EINTR);
    return result == 0;
}

bool isClaimed(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock lock = claimLock(F_WRLCK);
    const bool claimed = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return claimed;
}

QStringList removeAbandonedFiles(const QString& folder, const QRegularExpression& names,
                                 const std::function<QStringList(const QString&)>& companionsOf)
{
    QStringList removed;
    const QDir directory(folder);
    const QStringList entries =
        directory.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : entries) {
        if (!names.match(name).hasMatch())
            continue;
        const QString path = directory.filePath(name);
        // Opened for writing: a write lock needs it, and a file this user may not write is not
        // this user's to remove.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (claimFile(fd)) {
            QStringList gone;
            if (::unlink(QFile::encodeName(path).constData()) == 0)
                gone << name;
            const QStringList companions = companionsOf ? companionsOf(path) : QStringList();
            for (const QString& companion : companions) {
                if (QFile::remove(companion))
                    gone << QFileInfo(companion).fileName();
            }
            removed << gone;
        }
        ::close(fd);
    }
    return removed;
}

QString leftoversRemovedText(const QStringList& names, const QString& writer)
{
    return u"Removed what " + writer + u" that was cut short left behind: " +
           names.join(QStringLiteral(", ")) + u'.';
}

} // namespace core
