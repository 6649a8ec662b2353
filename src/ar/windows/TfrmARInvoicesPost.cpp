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
    ARPostingResult result;
    {
        ui::BusyCursor cursor;
        result = postARInvoices(context().db, busy, &progress(), TfrmARInvoice::anyOpen(context()));
    }
    switch (result.outcome) {
    case ARPostingResult::Outcome::Refused:
        refuse(result.message);
        return;
    case ARPostingResult::Outcome::Cancelled:
        // Cancelled part-way: what was committed stays posted, and the lists must show it.
        if (result.posted > 0)
            finish(QString(), result.notice);
        else
            reject();
        return;
    case ARPostingResult::Outcome::NothingToPost:
    case ARPostingResult::Outcome::Done:
    case ARPostingResult::Outcome::Failed:
        finish(result.message, result.notice);
        return;
    }
}

bool TfrmARInvoicesPost::execDialog(TfrmARInvoicesPost& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

} // namespace ar
