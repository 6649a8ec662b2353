#pragma once

// The loop every document posting run makes once it holds its locks: each document in its own
// savepoint through store::PostingBatch, the progress stepped once per document, the refused ones
// handed back to be named, and how the run ended.

#include "PostingBatch.h"
#include "StoreError.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace store {
class BusyHandler;
class Database;
} // namespace store

namespace gl {

class PostingProgress;

struct DocumentRun {
    int committed = 0;      // documents written in committed groups
    bool stopped = false;   // a lock stayed busy or the store failed: `error` says which
    bool cancelled = false; // stopped on a lock the user gave up waiting for
    std::optional<store::StoreError> error;
};

// `write` posts the document of that identifier, reading it afresh (it may be called again after
// a busy lock); `refused` hears of each document rolled back with its reason, in run order.
DocumentRun postEachDocument(store::Database& db, store::BusyHandler& busy,
                             PostingProgress* progress, const std::vector<qint64>& ids,
                             store::GroupLimits limits,
                             const std::function<store::DocumentVerdict(qint64 id)>& write,
                             const std::function<void(qint64 id, const QString& reason)>& refused);

} // namespace gl
