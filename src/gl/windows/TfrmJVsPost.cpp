/*
 * Builds the journal voucher posting dialog around the count of unposted vouchers; its run posts
 * them all. It is offered after other posting runs when the user passes the "JVs" check and
 * vouchers wait.
 */
#include "TfrmJVsPost.h"

#include "AccessChecker.h"
#include "GLMessages.h"
#include "JVPosting.h"
#include "JournalVouchers.h"
#include "Messages.h"
#include "TfrmJV.h"

namespace gl {

TfrmJVsPost::TfrmJVsPost(const ui::WindowContext& context, QWidget* parent)
    : TfrmJVsPost(context, countUnpostedJVs(context.db), parent)
{}

TfrmJVsPost::TfrmJVsPost(const ui::WindowContext& context, int count, QWidget* parent)
    : PostingDialog(
          context, QStringLiteral("frmJVsPost"), QStringLiteral("Post Journal Vouchers"),
          messages::jvsToBePosted(count), count,
          [context](store::BusyHandler& busy, PostingProgress& progress) {
              // Whether a voucher window is open is read when the run starts, not when the dialog
              // was built.
              return postJournalVouchers(context.db, busy, &progress, TfrmJV::anyOpen(context));
          },
          parent)
{}

void TfrmJVsPost::endRun(const PostingResult& result)
{
    if (result.outcome == PostingResult::Outcome::NothingToPost)
        reject();
    else
        PostingDialog::endRun(result);
}

bool TfrmJVsPost::offer(const ui::WindowContext& context, QWidget* parent, const Runner& runner)
{
    // With no access checker in the context, the check is skipped and the offer goes on.
    if (context.access &&
        !context.access->CheckAccess(QStringLiteral("JVs"), QStringLiteral("JVs")))
        return false;
    TfrmJVsPost dialog(context, parent);
    if (dialog.unpostedCount() == 0)
        return false;
    return runner(dialog);
}

} // namespace gl
