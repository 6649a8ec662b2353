/*
 * Builds the Post AR Payments dialog on the generic posting dialog. The public constructor counts
 * the payments waiting and passes the count on. The posting callback runs postARPayments with the
 * dialog's busy handler and progress.
 */
#include "TfrmARPaymentsPost.h"

#include "ARPaymentMessages.h"
#include "ARPaymentPosting.h"
#include "ARPayments.h"
#include "DocumentWindows.h"
#include "JVPosting.h"

namespace ar {

TfrmARPaymentsPost::TfrmARPaymentsPost(const ui::WindowContext& context, QWidget* parent)
    : TfrmARPaymentsPost(context, countPaymentsToPost(context.db), parent)
{}

TfrmARPaymentsPost::TfrmARPaymentsPost(const ui::WindowContext& context, int count, QWidget* parent)
    : gl::PostingDialog(
          context, QStringLiteral("frmARPaymentsPost"), QStringLiteral("Post AR Payments"),
          messages::paymentsToBePosted(count), count,
          [context](store::BusyHandler& busy, gl::PostingProgress& progress) {
              // The open-window check runs when posting starts, not when the dialog is built, so a
              // payment window opened in between still counts.
              return postARPayments(context.db, busy, &progress, paymentWindowOpen(context));
          },
          parent)
{}

bool TfrmARPaymentsPost::paymentWindowOpen(const ui::WindowContext& context)
{
    // With no document registry in the context, no payment window is reported open.
    return context.documents && context.documents->isOpen("ar::TfrmARPayment");
}

} // namespace ar
