#pragma once
// Grouped commits for every posting run: each document in a SAVEPOINT of its own, documents
// committed in groups (a few hundred, or about a quarter of a second), so a run pays one durable
// commit per group and still lets other workstations in between groups.

#include "StoreError.h"

#include <QString>

#include <functional>
#include <optional>

namespace store {

class BusyHandler;
class Database;
class Transaction;

struct GroupLimits {
    int documents = 250;
    qint64 milliseconds = 250;
    // Milliseconds from any fixed start; empty: the steady clock. Tests count groups with theirs.
    std::function<qint64()> clock;
};

// A writer's answer for its document.
struct DocumentVerdict {
    enum class Kind { Written, NotDue, Refused };
    Kind kind = Kind::Written;
    QString reason; // Refused: why, as the run names it

    static DocumentVerdict written() { return {}; }
    // Posted or removed meanwhile by another workstation: passed over without a word.
    static DocumentVerdict notDue() { return {Kind::NotDue, QString()}; }
    static DocumentVerdict refused(const QString& why) { return {Kind::Refused, why}; }
};

class PostingBatch {
public:
    enum class Outcome {
        Written, // kept in the group being written (committed with it)
        NotDue,  // rolled back, passed over
        Skipped, // rolled back and to be named: skipReason()
        Stopped, // the run must stop: a lock stayed busy (cancelled()) or the store failed
    };

    PostingBatch(Database& db, BusyHandler& busy, GroupLimits limits = {});
    ~PostingBatch(); // rolls back a group still open
    PostingBatch(const PostingBatch&) = delete;
    PostingBatch& operator=(const PostingBatch&) = delete;

    // Runs `write` for one document inside its own savepoint, opening a group when none is open.
    // A refusal or a failed write rolls back that document alone. A busy lock commits what the
    // group holds, asks `busy`, and on Retry writes the document again in a new group, so the
    // writer must read the document afresh each time it is called.
    Outcome post(const std::function<DocumentVerdict()>& write);
    // Commits the last group; false when the run stopped.
    bool finish();

    QString skipReason() const { return m_skipReason; }
    int committed() const { return m_committed; } // documents written in committed groups
    int groupsCommitted() const { return m_groups; }
    bool stopped() const { return m_stopped; }
    bool cancelled() const { return m_cancelled; } // stopped on a lock that stayed busy
    // Why the run stopped: the store's failure, or the busy lock's message.
    const std::optional<StoreError>& error() const { return m_error; }

private:
    bool untilNotBusy(const std::function<void()>& step);
    bool openGroup();
    bool commitGroup();
    void closeGroupIfDue();
    void rollBackDocument();
    void fail(const StoreError& error);
    void cancel(const StoreError& error);
    qint64 now() const;

    Database& m_db;
    BusyHandler& m_busy;
    GroupLimits m_limits;
    std::unique_ptr<Transaction> m_group;
    qint64 m_groupStart = 0;
    int m_inGroup = 0; // documents handled in the open group
    int m_pending = 0; // documents written in the open group
    int m_committed = 0;
    int m_groups = 0;
    bool m_stopped = false;
    bool m_cancelled = false;
    QString m_skipReason;
    std::optional<StoreError> m_error;
};

} // namespace store
