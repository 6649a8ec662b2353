#pragma once

// What every document posting run shares: the refusal while its window is open, the locks taken
// in order before anything is read, the loop that posts each document in its own savepoint through
// store::PostingBatch (the progress stepped once per document, the refused ones named), and one
// result for every kind of document.

#include "Money.h"
#include "PostingBatch.h"
#include "Query.h"
#include "StoreError.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace store {
class BusyHandler;
class Database;
class TableLocks;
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

// A document the run passed over, and why.
struct SkippedDocument {
    qint64 id = 0;
    QString documentNo; // as the closing message names it
    QString detail;     // named in brackets after it: the vendor or customer, a voucher's period
    QString reason;
};

struct PostingResult {
    enum class Outcome {
        NothingToPost, // the locks were had, but no document was due
        Refused,       // the documents' window is open: `message`
        Cancelled,     // a lock stayed busy and the user chose Cancel; `posted` stay posted
        Done,          // every document posted, or skipped and named in `message`
        Failed,        // a store failure stopped the run: `error`; `posted` stay posted
    };
    Outcome outcome = Outcome::NothingToPost;
    int posted = 0; // committed documents only
    std::vector<SkippedDocument> skipped;
    QString message; // the closing message, empty when there is none
    QString notice;  // documents posted that deserve a look, empty when none: not a refusal
    std::optional<store::StoreError> error;

    // The dialog closes with OK (and journal-voucher posting is offered) once the locks were had.
    bool locksObtained() const
    {
        return outcome == Outcome::NothingToPost || outcome == Outcome::Done ||
               outcome == Outcome::Failed;
    }
};

// A table a run write-locks, and what the user is told while another workstation holds it.
struct TableToLock {
    QString table;
    QString busyMessage;
};

// The locks of a run, taken in this order: JVCtl opened exclusive first when `jvControl`, then
// each table write-locked. False on Cancel, with no table of `tables` left locked.
bool lockForPosting(store::TableLocks& locks, store::BusyHandler& busy, bool jvControl,
                    const std::vector<TableToLock>& tables);

// One kind of document a run posts. Its members are asked in this order, all under the locks.
class DocumentPosting {
public:
    virtual ~DocumentPosting() = default;
    // The documents due, in run order; none ends the run with NothingToPost.
    virtual std::vector<qint64> due(store::Database& db) = 0;
    // What every document needs (rates, accounts, prepared statements), read once.
    virtual void prepare(store::Database& db) = 0;
    // One document inside its savepoint, read again there; `named` is filled as soon as it is
    // known, so that a refusal can name it.
    virtual store::DocumentVerdict write(qint64 id, SkippedDocument& named) = 0;
    // The closing message naming each skipped document and why, empty when none was.
    virtual QString skippedMessage(const std::vector<SkippedDocument>& skipped) const = 0;
    // After the loop, unless the store failed: what was posted yet deserves a look.
    virtual QString notice(store::Database& db)
    {
        (void)db;
        return {};
    }
};

struct PostingRunSetup {
    bool windowOpen = false; // refused at once with `windowOpenMessage`
    QString windowOpenMessage;
    bool jvControl = true;
    std::vector<TableToLock> tables;
    store::GroupLimits limits;
};

// The whole run: refused while the window is open, Cancelled when a lock is not had; a store
// failure anywhere ends it Failed with what was committed before staying posted.
PostingResult runPosting(store::Database& db, store::BusyHandler& busy, PostingProgress* progress,
                         PostingRunSetup setup, DocumentPosting& posting);

// "<heading>\r<no> (<detail>): <reason>..." for each skipped document, empty when none was.
QString skippedDocumentsMessage(const QString& heading,
                                const std::vector<SkippedDocument>& skipped);

// The documents a run takes: the first column of `sql`, in its order.
std::vector<qint64> documentIDs(store::Database& db, const QString& sql);

// Sets the Posted mark of one document of `table` by its `key`, prepared once for the run.
class PostedMark {
public:
    PostedMark(store::Database& db, const QString& table, const QString& key);
    // False when the document is posted already (another workstation was first): it is then left
    // alone.
    bool set(qint64 id);

private:
    store::Query m_mark;
};

// Adds to a party's row of a balance table (VBalance by VendorID, CBalance by CustomerID), the
// row made when there is none yet.
class BalanceWriter {
public:
    BalanceWriter(store::Database& db, const QString& table, const QString& key);
    void add(qint64 id, core::Money amount);

private:
    store::Query m_add;
    store::Query m_insert;
};

} // namespace gl
