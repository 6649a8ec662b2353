/*
 * Builds the cheque posting dialog from the shared posting dialog. The number of cheques waiting
 * is counted once, when the dialog is made, and sets both its message and its progress total. OK
 * runs postAPCheques over them all.
 */
#include "TfrmAPChequesPost.h"

#include "APChequePosting.h"
#include "APCheques.h"
#include "APMessages.h"
#include "DocumentWindows.h"
#include "JVPosting.h"

namespace ap {

TfrmAPChequesPost::TfrmAPChequesPost(const ui::WindowContext& context, QWidget* parent)
    : TfrmAPChequesPost(context, countChequesToPost(context.db), parent)
{}

TfrmAPChequesPost::TfrmAPChequesPost(const ui::WindowContext& context, int count, QWidget* parent)
    : gl::PostingDialog(
          context, QStringLiteral("frmAPChequesPost"), QStringLiteral("Post AP Cheques"),
          messages::chequesToBePosted(count), count,
          [context](store::BusyHandler& busy, gl::PostingProgress& progress) {
              // Whether a cheque window is open is checked when the run starts, not when the
              // dialog was made.
              return postAPCheques(context.db, busy, &progress, chequeWindowOpen(context));
          },
          parent)
{}

bool TfrmAPChequesPost::chequeWindowOpen(const ui::WindowContext& context)
{
    // With no document registry in the context, no window counts as open.
    return context.documents && context.documents->isOpen("ap::TfrmAPCheque");
}

} // namespace ap
