/*
 * Builds the post dialog on the shared posting dialog. The public constructor counts the invoices
 * waiting to post and then delegates, so one count feeds both the message and the posting dialog.
 */
#include "TfrmARInvoicesPost.h"

#include "ARInvoicePosting.h"
#include "ARMessages.h"
#include "JVPosting.h"
#include "TfrmARInvoice.h"

namespace ar {

TfrmARInvoicesPost::TfrmARInvoicesPost(const ui::WindowContext& context, QWidget* parent)
    : TfrmARInvoicesPost(context, countARInvoicesToPost(context.db), parent)
{}

TfrmARInvoicesPost::TfrmARInvoicesPost(const ui::WindowContext& context, int count, QWidget* parent)
    : gl::PostingDialog(
          context, QStringLiteral("frmARInvoicesPost"), QStringLiteral("Post AR Invoices"),
          messages::printedInvoicesToBePosted(count), count,
          [context](store::BusyHandler& busy, gl::PostingProgress& progress) {
              // Whether an invoice window is open is checked when the run starts, not when the
              // dialog is built.
              return postARInvoices(context.db, busy, &progress, TfrmARInvoice::anyOpen(context));
          },
          parent)
{}

} // namespace ar
