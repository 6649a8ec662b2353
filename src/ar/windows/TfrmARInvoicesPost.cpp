#include "TfrmARInvoicesPost.h"

#include "ARInvoicePosting.h"
#include "ARMessages.h"
#include "BusyCursor.h"
#include "JVPosting.h"
#include "MessagesBusyHandler.h"
#include "TfrmARInvoice.h"

namespace ar {

TfrmARInvoicesPost::TfrmARInvoicesPost(const ui::WindowContext& context, QWidget* parent)
    : TfrmARInvoicesPost(context, countARInvoicesToPost(context.db), parent)
{}

TfrmARInvoicesPost::TfrmARInvoicesPost(const ui::WindowContext& context, int count, QWidget* parent)
    : gl::PostingDialog(context, QStringLiteral("frmARInvoicesPost"),
                        QStringLiteral("Post AR Invoices"),
                        messages::printedInvoicesToBePosted(count), count, parent)
{}

void TfrmARInvoicesPost::runPosting()
{
    if (unpostedCount() == 0) {
        reject();
        return;
    }
    ui::MessagesBusyHandler busy(context().messages, this);
    gl::PostingResult result;
    {
        ui::BusyCursor cursor;
        result = postARInvoices(context().db, busy, &progress(), TfrmARInvoice::anyOpen(context()));
    }
    endRun(result);
}

bool TfrmARInvoicesPost::execDialog(TfrmARInvoicesPost& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

} // namespace ar
