#pragma once
// Rewriting the books whole: every table copied without the space of its deleted rows into a
// file beside them, every index built afresh from its table's rows there (an index written out of
// order by another tool is mended), and the result copied over the books in one transaction, so
// the books are either wholly rewritten or left as they were.

namespace store {

class Database;

// The caller holds every table exclusively: nobody else may read or write meanwhile. Throws
// StoreError (a table the file cannot read back, a full disk, ...) with the books unchanged.
void rebuildDatabase(Database& db);

} // namespace store
