#include "AsideFile.h"

#include "KillPoints.h"
#include "WriterClaim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

// Writes through to the file in large pieces and keeps the first error: a writer that goes on
// after a failed write (QPdfWriter does) must not hide it behind a later success.
class AsideDevice : public QIODevice {
public:
    explicit AsideDevice(int fd)
        : m_fd(fd)
    {
        open(QIODevice::WriteOnly);
    }

    int error() const { return m_error; }

    bool flushBuffer()
    {
        const char* at = m_buffer.constData();
        qsizetype left = m_buffer.size();
        while (left > 0 && m_error == 0) {
            const ssize_t written = ::write(m_fd, at, static_cast<size_t>(left));
            if (written < 0) {
                if (errno != EINTR)
                    m_error = errno;
                continue;
            }
            at += written;
            left -= written;
        }
        m_buffer.clear();
        return m_error == 0;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_error != 0)
            return -1;
        m_buffer.append(data, size);
        if (m_buffer.size() >= kChunk && !flushBuffer())
            return -1;
        return size;
    }

private:
    static constexpr qsizetype kChunk = 256 * 1024;
    int m_fd;
    int m_error = 0;
    QByteArray m_buffer;
};

AsideDevice& asideDevice(QIODevice& device)
{
    return static_cast<AsideDevice&>(device);
}

QString asideNameFor(const QString& path)
{
    const QFileInfo info(path);
    return info.absoluteDir().filePath(u'.' + info.fileName() + u'.' +
                                       QString::number(QRandomGenerator::global()->generate(), 36) +
                                       QStringLiteral(".part"));
}

// The files aside of earlier writes of the same file: ".<name>.<random>.part", with the journal
// SQLite keeps beside one it writes.
QStringList removeAbandonedWritesOf(const QString& path)
{
    const QFileInfo info(path);
    const QRegularExpression names(u"^\\." + QRegularExpression::escape(info.fileName()) +
                                   u"\\.[0-9a-z]+\\.part$");
    return removeAbandonedFiles(info.absolutePath(), names, [](const QString& aside) {
        return QStringList{aside + u"-journal"};
    });
}

} // namespace

bool syncFolder(const QString& folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Some file systems cannot sync a folder; their renames are as safe as they get.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

AsideFile::AsideFile(const QString& path, std::optional<mode_t> mode)
    : m_path(QFileInfo(path).absoluteFilePath())
    , m_mode(mode)
{
    // A link stays a link: the file it points to is the one replaced.
    const QFileInfo info(m_path);
    if (info.isSymLink() && info.exists())
        m_path = info.canonicalFilePath();
    struct stat existing {};
    if (!m_mode && ::stat(QFile::encodeName(m_path).constData(), &existing) == 0)
        m_mode = existing.st_mode & 07777;
}

AsideFile::~AsideFile()
{
    discard();
}

bool AsideFile::open()
{
    discard();
    m_error.clear();
    // A write of the same file that was killed left its file aside; nobody else would ever
    // remove it.
    m_removedLeftovers = removeAbandonedWritesOf(m_path);
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 20; ++attempt) {
        m_asidePath = asideNameFor(m_path);
        // 0666 less the umask, as any new file; the mode asked for is set once it is made.
        fd = ::open(QFile::encodeName(m_asidePath).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
        // Held by this writer until the file has its final name: the next writer then knows
        // the file is not left over. One that was taken first is being removed by another.
        if (fd >= 0 && !claimFile(fd)) {
            ::close(fd);
            fd = -1;
            errno = EEXIST;
        }
    }
    if (fd < 0) {
        const int error = errno;
        m_asidePath.clear();
        return fail(systemReason(error));
    }
    if (m_mode && ::fchmod(fd, *m_mode) != 0) {
        const int error = errno;
        ::close(fd);
        discard();
        return fail(systemReason(error));
    }
    m_fd = fd;
    m_device = std::make_unique<AsideDevice>(fd);
    return true;
}

QIODevice& AsideFile::device()
{
    return *m_device;
}

bool AsideFile::write(const QByteArray& bytes)
{
    if (!m_device)
        return false;
    if (m_device->write(bytes) != bytes.size())
        return fail(systemReason(asideDevice(*m_device).error()));
    return true;
}

bool AsideFile::commit()
{
    if (m_fd < 0)
        return fail(systemReason(EBADF));
    AsideDevice& device = asideDevice(*m_device);
    if (!device.flushBuffer())
        return fail(systemReason(device.error()));
    if (::fsync(m_fd) != 0)
        return fail(systemReason(errno));
    m_device.reset();
    // Renamed while still open: closing first would drop the claim, and a writer cleaning up
    // could take the finished file for a left-over one.
    killPoint(); // whole beside its name, the previous file still in place
    if (::rename(QFile::encodeName(m_asidePath).constData(),
                 QFile::encodeName(m_path).constData()) != 0)
        return fail(systemReason(errno));
    m_committed = true;
    m_asidePath.clear();
    const int closed = ::close(m_fd);
    m_fd = -1;
    if (closed != 0)
        return fail(systemReason(errno));
    killPoint(); // renamed, the folder not yet on disk
    if (!syncFolder(QFileInfo(m_path).absolutePath()))
        return fail(systemReason(errno));
    return true;
}

void AsideFile::discard()
{
    m_device.reset();
    if (!m_committed && !m_asidePath.isEmpty())
        ::unlink(QFile::encodeName(m_asidePath).constData());
    m_asidePath.clear();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool AsideFile::fail(const QString& reason)
{
    m_error =
        QStringLiteral("Unable to write '%1': %2.").arg(QDir::toNativeSeparators(m_path), reason);
    return false;
}

} // namespace core
