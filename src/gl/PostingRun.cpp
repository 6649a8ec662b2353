/*
 * Posts a list of documents one by one through store::PostingBatch after the run's locks are
 * taken, and gathers one PostingResult for any kind of document. runPosting refuses while the
 * window is open, calls lockForPosting, then postAll, which asks the DocumentPosting for its due
 * documents, prepares it once and hands postEachDocument a write closure. Refusals reach the
 * result through a SkippedDocument that the write closure fills and the refused closure completes.
 * PostedMark and BalanceWriter are prepared statements a DocumentPosting can reuse for each
 * document of the run.
 */
#include "PostingRun.h"

#include "AllocateJV.h"
#include "Database.h"
#include "JVPosting.h"
#include "TableLocks.h"

namespace gl {

DocumentRun postEachDocument(store::Database& db, store::BusyHandler& busy,
                             PostingProgress* progress, const std::vector<qint64>& ids,
                             store::GroupLimits limits,
                             const std::function<store::DocumentVerdict(qint64 id)>& write,
                             const std::function<void(qint64 id, const QString& reason)>& refused)
{
    // The progress learns the full count before the first document, so it can show how far the run
    // has got.
    if (progress)
        progress->start(static_cast<int>(ids.size()));
    store::PostingBatch batch(db, busy, std::move(limits));
    for (const qint64 id : ids) {
        // The closure may be run more than once for the same id when a lock is busy, so `write`
        // must read the document afresh each time.
        const store::PostingBatch::Outcome outcome = batch.post([&] { return write(id); });
        // A stop ends the loop at once: later ids are never tried, and groups already committed
        // stay committed.
        if (outcome == store::PostingBatch::Outcome::Stopped)
            break;
        // The reason is asked of the batch right after that id's post, so it belongs to this
        // document.
        if (outcome == store::PostingBatch::Outcome::Skipped)
            refused(id, batch.skipReason());
        // Posted and refused documents both step the progress, so it ends at the count given to
        // start unless the run stopped.
        if (progress)
            progress->advance();
    }
    // finish is called even after a stop, and the counts are only read after it.
    batch.finish();
    DocumentRun run;
    run.committed = batch.committed();
    run.stopped = batch.stopped();
    run.cancelled = batch.cancelled();
    run.error = batch.error();
    return run;
}

bool lockForPosting(store::TableLocks& locks, store::BusyHandler& busy, bool jvControl,
                    const std::vector<TableToLock>& tables)
{
    if (jvControl && !openJVControl(locks, busy))
        return false;
    // Tables are locked in list order; when one stays busy, those of `tables` locked before it are
    // unlocked in turn, so none of them is left locked.
    for (size_t taken = 0; taken < tables.size(); ++taken) {
        if (!locks.writeLock(tables[taken].table, tables[taken].busyMessage, busy)) {
            for (size_t held = 0; held < taken; ++held)
                locks.writeUnlock(tables[held].table);
            return false;
        }
    }
    return true;
}

namespace {

void postAll(store::Database& db, store::BusyHandler& busy, PostingProgress* progress,
             store::GroupLimits limits, DocumentPosting& posting, PostingResult& result)
{
    const std::vector<qint64> ids = posting.due(db);
    if (ids.empty())
        return;
    posting.prepare(db);
    SkippedDocument named;
    const DocumentRun run = postEachDocument(
        db, busy, progress, ids, std::move(limits),
        [&](qint64 id) {
            // Reset before every attempt so that a refusal never carries the number or detail of
            // the document before; `write` fills it as soon as it knows them.
            named = SkippedDocument{id, QString(), QString(), QString()};
            return posting.write(id, named);
        },
        [&](qint64, const QString& reason) {
            // The refused closure runs right after the post of the same id, so `named` still
            // describes that document.
            named.reason = reason;
            result.skipped.push_back(named);
        });
    // Only documents in committed groups count, also when the run stopped.
    result.posted = run.committed;
    // A store that failed is not asked again; a lock given up on leaves a store that answers.
    if (!run.stopped || run.cancelled)
        result.notice = posting.notice(db);
    // A stop is Cancelled when the user gave up on a lock, otherwise Failed; either way the
    // skipped message is not built.
    if (run.stopped) {
        result.outcome =
            run.cancelled ? PostingResult::Outcome::Cancelled : PostingResult::Outcome::Failed;
        result.error = run.error;
        result.message = run.error->message();
        return;
    }
    result.outcome = PostingResult::Outcome::Done;
    result.message = posting.skippedMessage(result.skipped);
}

} // namespace

PostingResult runPosting(store::Database& db, store::BusyHandler& busy, PostingProgress* progress,
                         PostingRunSetup setup, DocumentPosting& posting)
{
    PostingResult result;
    // Checked before any lock is taken, so a refused run holds nothing.
    if (setup.windowOpen) {
        result.outcome = PostingResult::Outcome::Refused;
        result.message = setup.windowOpenMessage;
        return result;
    }
    store::TableLocks locks(db);
    if (!lockForPosting(locks, busy, setup.jvControl, setup.tables)) {
        result.outcome = PostingResult::Outcome::Cancelled;
        return result;
    }
    // A StoreError thrown by due, prepare, notice or anything else in postAll ends the run Failed;
    // counts already set in `result` are kept.
    try {
        postAll(db, busy, progress, std::move(setup.limits), posting, result);
    } catch (const store::StoreError& error) {
        result.outcome = PostingResult::Outcome::Failed;
        result.error = error;
        result.message = error.message();
    }
    return result;
}

// With heading "Not posted" and one document "1001" for "V100" refused with "no rate", the text is
// "Not posted\r1001 (V100): no rate".
QString skippedDocumentsMessage(const QString& heading, const std::vector<SkippedDocument>& skipped)
{
    if (skipped.empty())
        return {};
    QString text = heading;
    for (const SkippedDocument& document : skipped)
        text += u"\r" + document.documentNo + u" (" + document.detail + u"): " + document.reason;
    return text;
}

std::vector<qint64> documentIDs(store::Database& db, const QString& sql)
{
    store::Query read = db.query(sql);
    std::vector<qint64> ids;
    while (read.next())
        ids.push_back(read.integer(0));
    return ids;
}

// The Posted condition makes the update touch no row when the document is posted already, which is
// how set reports false.
PostedMark::PostedMark(store::Database& db, const QString& table, const QString& key)
    : m_mark(db.query(u"UPDATE " + table + u" SET Posted = 1 WHERE " + key +
                      u" = ? AND coalesce(Posted, 0) = 0"))
{}

bool PostedMark::set(qint64 id)
{
    m_mark.bindInteger(1, id);
    const bool changed = m_mark.exec() > 0;
    // Reset after each run so the one prepared statement can be bound again for the next id.
    m_mark.reset();
    return changed;
}

BalanceWriter::BalanceWriter(store::Database& db, const QString& table, const QString& key)
    : m_add(db.query(u"UPDATE " + table + u" SET Balance = coalesce(Balance, 0) + ? WHERE " + key +
                     u" = ?"))
    , m_insert(db.query(u"INSERT INTO " + table + u" (" + key + u", Balance) VALUES (?, ?)"))
{}

// The update is tried first and the insert only when it changed no row: add(7, 50) with no row for
// 7 inserts Balance 50, and a later add(7, 20) makes it 70.
void BalanceWriter::add(qint64 id, core::Money amount)
{
    m_add.bindMoney(1, amount).bindInteger(2, id);
    const bool updated = m_add.exec() > 0;
    m_add.reset();
    if (updated)
        return;
    m_insert.bindInteger(1, id).bindMoney(2, amount);
    m_insert.exec();
    m_insert.reset();
}

} // namespace gl
