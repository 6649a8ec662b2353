#pragma once
// Rewriting the books whole: every table and index copied without the space of deleted rows into
// a file beside them, every index there proved to hold exactly what its table's rows call for or
// else built afresh from them (an index another tool left out of order or out of step is mended),
// and that file put in the books' place in one rename, so the books are either wholly rewritten or
// left as they were.

#include <QString>
#include <QStringList>

namespace store {

class Database;

// The caller holds every table exclusively: nobody else may read or write meanwhile. Throws
// StoreError (a table the file cannot read back, a unique key held twice, a full disk, ...) with
// the books unchanged.
//
// The rewrite is the books' check as well as their repair: copying reads every page of every
// table and index, so a damaged one stops it before anything changes, and every index is compared
// with its table's rows, entry for entry. The database's full check looks a row up in each index
// one by one, which costs three times the whole rewrite; `tamsel-cli check` runs it whenever
// wanted.
void rebuildDatabase(Database& db);

// The faults of the indexes of `db`: one that does not hold exactly the entries its table's rows
// call for, one whose entries are out of its order (where this code can follow the order), or a
// unique one that holds a key twice. Reads only, in a scan of each table and each
// index: the database's full check finds the same at several times the cost.
QStringList indexFaults(Database& db);

// Books made whole in a file beside the live ones (the import fills a new file there) put in
// their place: written to disk, given the books' permissions, and renamed over them, the
// connection opened again on them. Afterwards the books hold exactly what the scratch file held,
// or, after a StoreError, what they held before. The caller has nobody else in the books and no
// statement open; the scratch file is gone once it has taken their place.
void replaceBooks(Database& db, const QString& scratchPath);

} // namespace store
