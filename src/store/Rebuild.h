#pragma once
// Rewriting the books whole: every table copied without the space of its deleted rows into a
// file beside them, every index built afresh from its table's rows there (an index written out of
// order by another tool is mended), and the result copied over the books in one transaction, so
// the books are either wholly rewritten or left as they were.

#include <QString>

namespace store {

class Database;

// The caller holds every table exclusively: nobody else may read or write meanwhile. Throws
// StoreError (a table the file cannot read back, a full disk, ...) with the books unchanged.
void rebuildDatabase(Database& db);

// Books made whole in a file beside the live ones (the import fills a new file there) put in
// their place in one write transaction over the books: afterwards the books hold exactly what
// the scratch file held, or, after a StoreError, what they held before. The caller has nobody
// else in the books; the scratch file stays for the caller to remove.
void replaceBooks(Database& db, const QString& scratchPath);

} // namespace store
