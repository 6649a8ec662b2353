#include "TfrmARPaymentsPost.h"

#include "ARPaymentMessages.h"
#include "ARPaymentPosting.h"
#include "ARPayments.h"
#include "BusyCursor.h"
#include "DocumentWindows.h"
#include "JVPosting.h"
#include "MessagesBusyHandler.h"

namespace ar {

TfrmARPaymentsPost::TfrmARPaymentsPost(const ui::WindowContext& context, QWidget* parent)
    : TfrmARPaymentsPost(context, countPaymentsToPost(context.db), parent)
{}

TfrmARPaymentsPost::TfrmARPaymentsPost(const ui::WindowContext& context, int count, QWidget* parent)
    : gl::PostingDialog(context, QStringLiteral("frmARPaymentsPost"),
                        QStringLiteral("Post AR Payments"), messages::paymentsToBePosted(count),
                        count, parent)
{}

bool TfrmARPaymentsPost::paymentWindowOpen(const ui::WindowContext& context)
{
    return context.documents && context.documents->isOpen("ar::TfrmARPayment");
}

void TfrmARPaymentsPost::runPosting()
{
    if (unpostedCount() == 0) {
        reject();
        return;
    }
    ui::MessagesBusyHandler busy(context().messages, this);
    gl::PostingResult result;
    {
        ui::BusyCursor cursor;
        result = postARPayments(context().db, busy, &progress(), paymentWindowOpen(context()));
    }
    endRun(result);
}

bool TfrmARPaymentsPost::execDialog(TfrmARPaymentsPost& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

} // namespace ar
