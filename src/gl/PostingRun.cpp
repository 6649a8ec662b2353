#include "PostingRun.h"

#include "JVPosting.h"

namespace gl {

DocumentRun postEachDocument(store::Database& db, store::BusyHandler& busy,
                             PostingProgress* progress, const std::vector<qint64>& ids,
                             store::GroupLimits limits,
                             const std::function<store::DocumentVerdict(qint64 id)>& write,
                             const std::function<void(qint64 id, const QString& reason)>& refused)
{
    if (progress)
        progress->start(static_cast<int>(ids.size()));
    store::PostingBatch batch(db, busy, std::move(limits));
    for (const qint64 id : ids) {
        const store::PostingBatch::Outcome outcome = batch.post([&] { return write(id); });
        if (outcome == store::PostingBatch::Outcome::Stopped)
            break;
        if (outcome == store::PostingBatch::Outcome::Skipped)
            refused(id, batch.skipReason());
        if (progress)
            progress->advance();
    }
    batch.finish();
    DocumentRun run;
    run.committed = batch.committed();
    run.stopped = batch.stopped();
    run.cancelled = batch.cancelled();
    run.error = batch.error();
    return run;
}

} // namespace gl
