#pragma once
// The copy of a data directory: the database through SQLite's online backup (consistent while
// others work), written beside the target with the books' file mode, synced and renamed over the
// previous copy, so a failed or killed copy leaves that one whole; then the other top-level files.

#include <QString>

namespace store {

class Database;

// Copies `db` and the other files of `dataDirectory` into `targetDirectory` (created when
// missing). Throws StoreError with the reason when the copy fails, and refuses a target that
// holds the live books.
void backupDataDirectory(Database& db, const QString& dataDirectory,
                         const QString& targetDirectory);

} // namespace store
