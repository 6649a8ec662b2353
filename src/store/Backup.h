#pragma once
// The copy of a data directory: the database through SQLite's online backup (consistent while
// others work), written beside the target and renamed at the end so a failed copy leaves the
// previous one whole; then the other top-level files.

#include <QString>

namespace store {

class Database;

// Copies `db` and the other files of `dataDirectory` into `targetDirectory` (created when
// missing). Throws StoreError with the reason when the copy fails.
void backupDataDirectory(Database& db, const QString& dataDirectory,
                         const QString& targetDirectory);

} // namespace store
