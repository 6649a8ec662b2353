#include "TfrmAPChequesPost.h"

#include "APChequePosting.h"
#include "APCheques.h"
#include "APMessages.h"
#include "BusyCursor.h"
#include "DocumentWindows.h"
#include "JVPosting.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"

namespace ap {

TfrmAPChequesPost::TfrmAPChequesPost(const ui::WindowContext& context, QWidget* parent)
    : TfrmAPChequesPost(context, countChequesToPost(context.db), parent)
{}

TfrmAPChequesPost::TfrmAPChequesPost(const ui::WindowContext& context, int count, QWidget* parent)
    : gl::PostingDialog(context, QStringLiteral("frmAPChequesPost"),
                        QStringLiteral("Post AP Cheques"), messages::chequesToBePosted(count),
                        count, parent)
{}

bool TfrmAPChequesPost::chequeWindowOpen(const ui::WindowContext& context)
{
    return context.documents && context.documents->isOpen("ap::TfrmAPCheque");
}

void TfrmAPChequesPost::runPosting()
{
    if (unpostedCount() == 0) {
        reject();
        return;
    }
    ui::MessagesBusyHandler busy(context().messages, this);
    gl::PostingResult result;
    {
        ui::BusyCursor cursor;
        result = postAPCheques(context().db, busy, &progress(), chequeWindowOpen(context()));
    }
    endRun(result);
}

bool TfrmAPChequesPost::execDialog(TfrmAPChequesPost& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

} // namespace ap
