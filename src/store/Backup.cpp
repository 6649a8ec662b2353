#include "Backup.h"

#include "Database.h"
#include "SqliteErrors.h"
#include "StoreError.h"

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace store {

namespace {

[[noreturn]] void fail(const QString& message)
{
    throw StoreError(StoreError::Kind::Other, message);
}

void copyDatabase(Database& db, const QString& target)
{
    const QString partial = target + QStringLiteral(".partial");
    QFile::remove(partial);
    guarded([&] {
        SQLite::Database copy(QFile::encodeName(partial).toStdString(),
                              SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        SQLite::Backup backup(copy, db.connection());
        // Every page in one step gives a consistent snapshot; another writer may keep the
        // file busy for a moment.
        int rc = backup.executeStep(-1);
        for (int attempt = 0; (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && attempt < 50;
             ++attempt) {
            QThread::msleep(100);
            rc = backup.executeStep(-1);
        }
        if (rc != SQLITE_DONE)
            fail(QStringLiteral("The database stayed busy; no backup was made."));
        copy.exec("PRAGMA journal_mode=DELETE");
    });
    QFile::remove(target);
    if (!QFile::rename(partial, target))
        fail(QStringLiteral("Unable to write the backup '%1'.").arg(target));
}

bool belongsToDatabase(const QString& fileName)
{
    return fileName.startsWith(QStringLiteral("Tamsel.sqlite")) ||
           fileName == QStringLiteral("Tamsel.lck");
}

void copyOtherFiles(const QString& dataDirectory, const QString& targetDirectory)
{
    const QDir source(dataDirectory);
    const QFileInfoList files = source.entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        if (belongsToDatabase(file.fileName()))
            continue;
        const QString target = QDir(targetDirectory).filePath(file.fileName());
        const QString partial = target + QStringLiteral(".partial");
        QFile::remove(partial);
        if (!QFile::copy(file.filePath(), partial))
            fail(QStringLiteral("Unable to copy '%1' to '%2'.").arg(file.filePath(), target));
        QFile::remove(target);
        if (!QFile::rename(partial, target))
            fail(QStringLiteral("Unable to write '%1'.").arg(target));
    }
}

} // namespace

void backupDataDirectory(Database& db, const QString& dataDirectory, const QString& targetDirectory)
{
    if (!QDir().mkpath(targetDirectory))
        fail(QStringLiteral("Unable to create the backup directory '%1'.").arg(targetDirectory));
    copyDatabase(db, QDir(targetDirectory).filePath(QString::fromLatin1(DatabaseFileName)));
    copyOtherFiles(dataDirectory, targetDirectory);
}

} // namespace store
