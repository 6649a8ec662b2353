#include "Backup.h"

#include "AsideFile.h"
#include "Database.h"
#include "Query.h"
#include "Rebuild.h"
#include "SqliteErrors.h"
#include "StoreError.h"
#include "WaitBudget.h"

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include <sys/stat.h>

namespace store {

namespace {

[[noreturn]] void fail(const QString& message)
{
    throw StoreError(StoreError::Kind::Other, message);
}

std::optional<struct stat> statOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

bool sameFile(const QString& one, const QString& other)
{
    const auto a = statOf(one);
    const auto b = statOf(other);
    return a && b && a->st_dev == b->st_dev && a->st_ino == b->st_ino;
}

// However the target is spelt (a relative path, a symbolic or hard link, a doubled slash), a backup
// written there must not replace the books that are being written: a running posting would go
// on committing into a deleted file.
void refuseTheLiveBooks(const Database& db, const QString& dataDirectory,
                        const QString& targetDirectory)
{
    const QString target = QDir(targetDirectory).filePath(QString::fromLatin1(DatabaseFileName));
    const bool live = sameFile(target, db.path()) ||
                      sameFile(targetDirectory, QFileInfo(db.path()).absolutePath()) ||
                      sameFile(targetDirectory, dataDirectory);
    if (live)
        fail(QStringLiteral("'%1' holds the books themselves; a backup must go to another "
                            "directory.")
                 .arg(QDir::toNativeSeparators(targetDirectory)));
}

mode_t modeOf(const QString& path)
{
    const auto info = statOf(path);
    return info ? (info->st_mode & 07777) : mode_t{0600};
}

// SQLite says "disk I/O error" for a full disk; the system's own reason says what to do.
[[noreturn]] void failWriting(const core::AsideFile& file, SQLite::Database& copy,
                              const SQLite::Exception& error)
{
    const int system = sqlite3_system_errno(copy.getHandle());
    fail(QStringLiteral("Unable to write '%1': %2.")
             .arg(QDir::toNativeSeparators(file.path()),
                  system != 0 ? core::systemReason(system) : QString::fromUtf8(error.what())));
}

// The copy is page for page what the books hold, damage included: a damaged copy must not take
// the place of a sound backup. The database's quick check reads every page and row; the indexes
// are compared with their tables' rows in plain scans. Together they find what its full check
// finds, at a fraction of the time: a backup is made at every exit.
void checkCopy(const QString& path)
{
    Database::OpenOptions options;
    options.readOnly = true;
    options.companyBooks = false;
    QStringList faults;
    try {
        auto copy = Database::open(path, options);
        copy->execute(QStringLiteral("PRAGMA cache_size=-65536"));
        {
            Query check = copy->query(QStringLiteral("PRAGMA quick_check(5)"));
            while (check.next()) {
                if (check.text(0) != u"ok")
                    faults << check.text(0).remove(QStringLiteral("*** in database main ***\n"));
            }
        }
        if (faults.isEmpty())
            faults = indexFaults(*copy);
    } catch (const StoreError& e) {
        faults << e.message();
    }
    if (!faults.isEmpty())
        fail(QStringLiteral("The copy of the books fails the database's check (%1), so it was not "
                            "kept; tamsel-cli check tells what is wrong with the books.")
                 .arg(faults.join(QStringLiteral("; "))));
}

QStringList copyDatabase(Database& db, const QString& target)
{
    core::AsideFile file(target, modeOf(db.path()));
    if (!file.open())
        fail(file.errorText());
    // A copy that failed half-way may leave its journal beside it: it goes with the copy.
    const QString journal = file.asidePath() + u"-journal";
    struct RemoveJournal {
        const QString& path;
        ~RemoveJournal() { QFile::remove(path); }
    } removeJournal{journal};
    guarded([&] {
        SQLite::Database copy(QFile::encodeName(file.asidePath()).toStdString(),
                              SQLite::OPEN_READWRITE);
        try {
            SQLite::Backup backup(copy, db.connection());
            // Every page in one step gives a consistent snapshot; another writer may keep the
            // file busy for a moment: five seconds, or what is left of the command's wait.
            WaitBudget ownWait(5000);
            WaitBudget& wait = db.waitBudget() ? *db.waitBudget() : ownWait;
            int rc = backup.executeStep(-1);
            while ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && wait.sleep(100))
                rc = backup.executeStep(-1);
            if (rc != SQLITE_DONE)
                fail(QStringLiteral("The database stayed busy; no backup was made."));
            copy.exec("PRAGMA journal_mode=DELETE");
        } catch (const SQLite::Exception& e) {
            failWriting(file, copy, e);
        }
    });
    checkCopy(file.asidePath());
    if (!file.commit())
        fail(file.errorText());
    return file.removedLeftovers();
}

bool belongsToDatabase(const QString& fileName)
{
    return fileName.startsWith(QStringLiteral("Tamsel.sqlite")) ||
           fileName == QStringLiteral("Tamsel.lck");
}

QStringList copyFile(const QFileInfo& source, const QString& target)
{
    QFile in(source.filePath());
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Unable to read '%1': %2.")
                 .arg(QDir::toNativeSeparators(source.filePath()), in.errorString()));
    core::AsideFile out(target, modeOf(source.filePath()));
    if (!out.open())
        fail(out.errorText());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            fail(QStringLiteral("Unable to read '%1': %2.")
                     .arg(QDir::toNativeSeparators(source.filePath()), in.errorString()));
        if (!out.write(chunk))
            fail(out.errorText());
    }
    if (!out.commit())
        fail(out.errorText());
    return out.removedLeftovers();
}

QStringList copyOtherFiles(const QString& dataDirectory, const QString& targetDirectory)
{
    QStringList removed;
    const QDir source(dataDirectory);
    const QFileInfoList files = source.entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        // Files being written aside (a report, another backup, books an init is making) are
        // not finished files.
        if (belongsToDatabase(file.fileName()) || file.fileName().endsWith(u".part") ||
            file.fileName().startsWith(u".Tamsel-"))
            continue;
        removed << copyFile(file, QDir(targetDirectory).filePath(file.fileName()));
    }
    return removed;
}

} // namespace

BackupSummary backupDataDirectory(Database& db, const QString& dataDirectory,
                                  const QString& targetDirectory)
{
    refuseTheLiveBooks(db, dataDirectory, targetDirectory);
    if (!QDir().mkpath(targetDirectory))
        fail(QStringLiteral("Unable to create the backup directory '%1'.")
                 .arg(QDir::toNativeSeparators(targetDirectory)));
    BackupSummary summary;
    summary.removedLeftovers =
        copyDatabase(db, QDir(targetDirectory).filePath(QString::fromLatin1(DatabaseFileName)));
    summary.removedLeftovers << copyOtherFiles(dataDirectory, targetDirectory);
    return summary;
}

} // namespace store
