/*
 * Records a pending import on disk before the live books are replaced, so that a later start can
 * tell whether that import finished. ImportNote writes a JSON note beside the books with the new
 * books' device:inode identity, the closing message and, when the import changes security, the
 * switch value and the prior Users.ini. It keeps the note's descriptor claimed until it is
 * destroyed, and then unlinks the note. finishInterruptedImport opens a note that no one holds and
 * compares its identity with the live books. It then writes the switch and reports the import
 * done, or restores Users.ini and reports it cut short, and finally removes the scratch books and
 * the note.
 */
#include "InterruptedImport.h"

#include "AsideFile.h"
#include "DataLocation.h"
#include "ImportSource.h"
#include "LockFile.h"
#include "MaintenanceMessages.h"
#include "UsersIni.h"
#include "WriterClaim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace maintenance {

namespace {

QString notePath(const QString& dataDirectory)
{
    return store::databasePathIn(dataDirectory) + u".import-note";
}

// A file is told by its device and inode: a rename keeps them, so the new books keep the
// identity they had under their scratch name.
std::optional<QString> identityOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    // For example, st_dev 2049 and st_ino 131077 give "2049:131077", which is compared as text
    // with the value stored in the note.
    return QString::number(info.st_dev) + u':' + QString::number(info.st_ino);
}

QByteArray readWhole(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried; end of file or any other error ends the loop
        // with the bytes gathered so far.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return bytes;
        bytes.append(buffer, got);
    }
}

bool writeWhole(int fd, const QByteArray& bytes)
{
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        // A zero-byte write counts as failure, so the loop cannot spin forever without progress.
        if (written <= 0)
            return false;
        at += written;
        left -= written;
    }
    return true;
}

// Users.ini as it was before the import wrote its switch: its bytes, or no file at all.
void putBackUsersIni(const QString& dataDirectory, const QJsonValue& previous)
{
    const QString path = security::usersIniPath(dataDirectory);
    // A JSON null means no Users.ini existed when the note was written, so deleting the file
    // restores that state.
    if (previous.isNull()) {
        QFile::remove(path);
        return;
    }
    core::AsideFile file(path);
    // The stored text is base64 of the raw bytes. The file is committed only when it opened and
    // the whole write succeeded, and otherwise Users.ini is left as it is.
    if (file.open() && file.write(QByteArray::fromBase64(previous.toString().toLatin1())))
        file.commit();
}

void removeScratchBooks(const QString& dataDirectory)
{
    const QString scratch = importScratchPath(dataDirectory);
    QFile::remove(scratch);
    QFile::remove(scratch + u"-journal");
    QFile::remove(store::lockFilePathFor(scratch));
}

} // namespace

QString importScratchPath(const QString& dataDirectory)
{
    return store::databasePathIn(dataDirectory) + u".import";
}

ImportNote::ImportNote(const QString& dataDirectory, const Contents& contents)
    : m_dataDirectory(dataDirectory)
    , m_path(notePath(dataDirectory))
{
    const auto failed = [this](int error) {
        return ImportSourceError{
            QStringLiteral("Unable to write '%1': %2.")
                .arg(QDir::toNativeSeparators(m_path), core::systemReason(error))};
    };
    QJsonObject note;
    // The scratch file is stat'ed before it is renamed over the books, and a failed stat throws
    // with its errno.
    const std::optional<QString> identity = identityOf(contents.newBooks);
    if (!identity)
        throw failed(errno);
    m_newBooks = *identity;
    note[QStringLiteral("newBooks")] = *identity;
    note[QStringLiteral("message")] = contents.closingMessage;
    if (contents.securitySwitch) {
        note[QStringLiteral("security")] = *contents.securitySwitch;
        QFile usersIni(security::usersIniPath(dataDirectory));
        // An absent Users.ini is stored as null, which putBackUsersIni turns back into a removal.
        if (!usersIni.exists()) {
            note[QStringLiteral("usersIni")] = QJsonValue::Null;
        } else if (usersIni.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = usersIni.readAll();
            if (usersIni.error() != QFileDevice::NoError)
                throw ImportSourceError{u"Unable to read " +
                                        QDir::toNativeSeparators(usersIni.fileName()) + u": " +
                                        usersIni.errorString()};
            // Base64 lets arbitrary bytes travel inside a JSON string.
            note[QStringLiteral("usersIni")] = QString::fromLatin1(bytes.toBase64());
        } else {
            throw ImportSourceError{u"Unable to read " +
                                    QDir::toNativeSeparators(usersIni.fileName()) + u": " +
                                    usersIni.errorString()};
        }
    }
    m_securitySwitched = contents.securitySwitch.has_value();
    // With no security switch the note has no "usersIni" key, and m_securitySwitched keeps this
    // value from ever being used.
    m_previousUsersIni = note.value(QStringLiteral("usersIni"));
    // Any workstation that starts next may have to finish the run.
    m_fd =
        ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL makes an existing note, whether held by a running import or left by a killed one,
    // fail here with EEXIST instead of being overwritten.
    if (m_fd < 0)
        throw failed(errno);
    if (!core::claimFile(m_fd)) {
        ::close(m_fd);
        m_fd = -1;
        throw failed(EBUSY);
    }
    // The note's bytes and its directory entry are flushed before the constructor returns, so the
    // note is on disk before anything of the company changes. On failure the file is unlinked so
    // no partial note stays behind.
    if (!writeWhole(m_fd, QJsonDocument(note).toJson()) || ::fsync(m_fd) != 0 ||
        !core::syncFolder(dataDirectory)) {
        const int error = errno;
        ::unlink(QFile::encodeName(m_path).constData());
        ::close(m_fd);
        m_fd = -1;
        throw failed(error);
    }
}

ImportNote::~ImportNote()
{
    // The note is unlinked while still claimed, so no other program can take it for a killed run's
    // note between the unlink and the close.
    if (m_fd < 0)
        return;
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
}

bool ImportNote::booksReplaced() const
{
    // A rename keeps the inode, so the live books match only after the scratch books have taken
    // their place.
    return identityOf(store::databasePathIn(m_dataDirectory)) == m_newBooks;
}

void ImportNote::putBackUsersIni() const
{
    if (m_securitySwitched)
        maintenance::putBackUsersIni(m_dataDirectory, m_previousUsersIni);
}

std::optional<QString> finishInterruptedImport(const QString& dataDirectory)
{
    const QString path = notePath(dataDirectory);
    // A missing note means no import was interrupted, and O_NOFOLLOW refuses to follow a symbolic
    // link planted under the note's name.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    // Held, the note is a running import's; taken, it is this program's to finish.
    if (!core::claimFile(fd)) {
        ::close(fd);
        return std::nullopt;
    }
    // An empty or unparsable note yields an empty object, and so an empty newBooks.
    const QJsonObject note = QJsonDocument::fromJson(readWhole(fd)).object();
    const QString newBooks = note.value(QStringLiteral("newBooks")).toString();
    // A note cut short was being written: nothing of the company had changed yet.
    const bool replaced =
        !newBooks.isEmpty() && identityOf(store::databasePathIn(dataDirectory)) == newBooks;
    const QJsonValue security = note.value(QStringLiteral("security"));
    QString told;
    if (replaced) {
        // The "security" key is a bool only when the import recorded a switch.
        if (security.isBool())
            security::writeSecurityOn(dataDirectory, security.toBool());
        told = messages::importDoneAfterAll(note.value(QStringLiteral("message")).toString());
    } else {
        if (security.isBool())
            putBackUsersIni(dataDirectory, note.value(QStringLiteral("usersIni")));
        told = messages::ImportCutShort;
    }
    // The scratch books' journal and lock file stay after they took the books' place.
    removeScratchBooks(dataDirectory);
    ::unlink(QFile::encodeName(path).constData());
    ::close(fd);
    // The folder sync makes the removals durable, and its result is not checked.
    core::syncFolder(dataDirectory);
    return told;
}

} // namespace maintenance
