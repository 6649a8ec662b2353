#pragma once
// The copy of a data directory: the database through SQLite's online backup (consistent while
// others work), written beside the target with the books' file mode, checked, synced and renamed
// over the previous copy, so a failed, unsound or killed copy leaves that one whole; then the
// other top-level files. The books themselves are only read.

#include <QString>
#include <QStringList>

namespace store {

class Database;

struct BackupSummary {
    // Files aside that killed backups left in the target and this one removed, for the caller
    // to say so.
    QStringList removedLeftovers;
};

// Copies `db` and the other files of `dataDirectory` into `targetDirectory` (created when
// missing). Throws StoreError with the reason when the copy fails or fails the database's
// check, and refuses a target that holds the live books.
BackupSummary backupDataDirectory(Database& db, const QString& dataDirectory,
                                  const QString& targetDirectory);

} // namespace store
