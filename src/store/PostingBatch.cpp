#include "PostingBatch.h"

#include "BusyRetry.h"
#include "Database.h"
#include "KillPoints.h"
#include "TableLocks.h"
#include "Transaction.h"

#include <chrono>

namespace store {

namespace {

const QString Savepoint = QStringLiteral("SAVEPOINT document");
const QString Release = QStringLiteral("RELEASE document");
const QString RollbackTo = QStringLiteral("ROLLBACK TO document");

} // namespace

PostingBatch::PostingBatch(Database& db, BusyHandler& busy, GroupLimits limits)
    : m_db(db)
    , m_busy(busy)
    , m_limits(std::move(limits))
{}

PostingBatch::~PostingBatch() = default;

qint64 PostingBatch::now() const
{
    if (m_limits.clock)
        return m_limits.clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void PostingBatch::fail(const StoreError& error)
{
    m_error = error;
    m_stopped = true;
    m_pending = 0;
    m_inGroup = 0;
    m_group.reset(); // rolls the group back
}

void PostingBatch::cancel(const StoreError& error)
{
    fail(error);
    m_cancelled = true;
}

// Runs `step` again while the books are busy and the handler says Retry; a Cancel or a store
// failure ends the run as cancel() and fail() say.
bool PostingBatch::untilNotBusy(const std::function<void()>& step)
{
    std::optional<StoreError> lastBusy;
    try {
        const bool had = retryWhileBusy(m_busy, [&] {
            try {
                step();
            } catch (const StoreError& error) {
                if (error.isBusy())
                    lastBusy = error;
                throw;
            }
        });
        if (!had) {
            cancel(*lastBusy);
            return false;
        }
    } catch (const StoreError& error) {
        fail(error);
        return false;
    }
    return true;
}

bool PostingBatch::openGroup()
{
    if (!untilNotBusy([&] { m_group = std::make_unique<Transaction>(m_db); }))
        return false;
    m_groupStart = now();
    m_inGroup = 0;
    m_pending = 0;
    return true;
}

bool PostingBatch::commitGroup()
{
    core::killPoint(); // the whole group written, none of it committed
    // A busy COMMIT leaves the transaction open, so it can simply be tried again.
    if (!untilNotBusy([&] { m_group->commit(); }))
        return false;
    core::killPoint(); // committed, the run not yet told
    m_group.reset();
    m_committed += m_pending;
    ++m_groups;
    m_pending = 0;
    m_inGroup = 0;
    return true;
}

void PostingBatch::closeGroupIfDue()
{
    ++m_inGroup;
    if (m_inGroup >= m_limits.documents || now() - m_groupStart >= m_limits.milliseconds)
        commitGroup();
}

void PostingBatch::rollBackDocument()
{
    m_db.execute(RollbackTo);
    m_db.execute(Release);
}

PostingBatch::Outcome PostingBatch::post(const std::function<DocumentVerdict()>& write)
{
    m_skipReason.clear();
    for (;;) {
        if (m_stopped || (!m_group && !openGroup()))
            return Outcome::Stopped;
        try {
            m_db.execute(Savepoint);
            const DocumentVerdict verdict = write();
            core::killPoint(); // the document written inside its savepoint, or refused
            if (verdict.kind == DocumentVerdict::Kind::Written) {
                m_db.execute(Release);
                ++m_pending;
                closeGroupIfDue();
                return m_stopped ? Outcome::Stopped : Outcome::Written;
            }
            rollBackDocument();
            closeGroupIfDue();
            if (m_stopped)
                return Outcome::Stopped;
            if (verdict.kind == DocumentVerdict::Kind::NotDue)
                return Outcome::NotDue;
            m_skipReason = verdict.reason;
            return Outcome::Skipped;
        } catch (const StoreError& error) {
            // SQLite may have ended the transaction itself (a full disk, no memory): the whole
            // group is gone then, whatever the error says.
            if (error.isStoreFailure() || !m_db.inTransaction()) {
                fail(error);
                return Outcome::Stopped;
            }
            try {
                rollBackDocument();
            } catch (const StoreError& rollbackError) {
                fail(rollbackError);
                return Outcome::Stopped;
            }
            if (!error.isBusy()) {
                // The document's own writes failed (a constraint, a check): it alone is skipped.
                m_skipReason = error.message();
                closeGroupIfDue();
                return m_stopped ? Outcome::Stopped : Outcome::Skipped;
            }
            // Another job holds a table this document writes: keep what is written, let the
            // locks go while the question is asked, and write the document again on Retry.
            if (!commitGroup())
                return Outcome::Stopped;
            if (m_busy.onBusy(error.message()) == BusyAnswer::Cancel) {
                cancel(error);
                return Outcome::Stopped;
            }
        }
    }
}

bool PostingBatch::finish()
{
    if (m_stopped)
        return false;
    if (m_group)
        return commitGroup();
    return true;
}

} // namespace store
