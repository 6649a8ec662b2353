#include "TfrmJVsPost.h"

#include "AccessChecker.h"
#include "BusyCursor.h"
#include "GLMessages.h"
#include "JVPosting.h"
#include "JournalVouchers.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"
#include "TfrmJV.h"

namespace gl {

TfrmJVsPost::TfrmJVsPost(const ui::WindowContext& context, QWidget* parent)
    : TfrmJVsPost(context, countUnpostedJVs(context.db), parent)
{}

TfrmJVsPost::TfrmJVsPost(const ui::WindowContext& context, int count, QWidget* parent)
    : PostingDialog(context, QStringLiteral("frmJVsPost"), QStringLiteral("Post Journal Vouchers"),
                    messages::jvsToBePosted(count), count, parent)
{}

void TfrmJVsPost::runPosting()
{
    if (unpostedCount() == 0) {
        reject();
        return;
    }
    ui::MessagesBusyHandler busy(context().messages, this);
    PostingResult result;
    {
        ui::BusyCursor cursor;
        result = postJournalVouchers(context().db, busy, &progress(), TfrmJV::anyOpen(context()));
    }
    switch (result.outcome) {
    case PostingResult::Outcome::Refused:
        refuse(result.message);
        return;
    case PostingResult::Outcome::Cancelled:
        // Cancelled part-way: what was committed stays posted, and the lists must show it.
        if (result.posted > 0)
            finish(QString());
        else
            reject();
        return;
    case PostingResult::Outcome::NothingToPost:
        reject();
        return;
    case PostingResult::Outcome::Done:
    case PostingResult::Outcome::Failed:
        finish(result.message);
        return;
    }
}

bool TfrmJVsPost::execDialog(TfrmJVsPost& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

bool TfrmJVsPost::offer(const ui::WindowContext& context, QWidget* parent, const Runner& runner)
{
    if (context.access &&
        !context.access->CheckAccess(QStringLiteral("JVs"), QStringLiteral("JVs")))
        return false;
    TfrmJVsPost dialog(context, parent);
    if (dialog.unpostedCount() == 0)
        return false;
    return runner(dialog);
}

} // namespace gl
