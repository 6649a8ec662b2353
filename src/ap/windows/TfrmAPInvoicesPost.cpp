#include "TfrmAPInvoicesPost.h"

#include "APInvoicePosting.h"
#include "APInvoices.h"
#include "APMessages.h"
#include "BusyCursor.h"
#include "JVPosting.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"
#include "TfrmAPInvoice.h"

namespace ap {

TfrmAPInvoicesPost::TfrmAPInvoicesPost(const ui::WindowContext& context, QWidget* parent)
    : TfrmAPInvoicesPost(context, countUnpostedAPInvoices(context.db), parent)
{}

TfrmAPInvoicesPost::TfrmAPInvoicesPost(const ui::WindowContext& context, int count, QWidget* parent)
    : gl::PostingDialog(context, QStringLiteral("frmAPInvoicesPost"),
                        QStringLiteral("Post AP Invoices"), messages::invoicesToBePosted(count),
                        count, parent)
{}

void TfrmAPInvoicesPost::runPosting()
{
    if (unpostedCount() == 0) {
        reject();
        return;
    }
    ui::MessagesBusyHandler busy(context().messages, this);
    gl::PostingResult result;
    {
        ui::BusyCursor cursor;
        result = postAPInvoices(context().db, busy, &progress(), TfrmAPInvoice::anyOpen(context()));
    }
    endRun(result);
}

bool TfrmAPInvoicesPost::execDialog(TfrmAPInvoicesPost& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

} // namespace ap
