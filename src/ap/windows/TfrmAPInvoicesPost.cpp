/*
 * Builds the AP invoice posting dialog. The first constructor reads the unposted count once, when
 * the dialog is made, and passes it to the second.
 */
#include "TfrmAPInvoicesPost.h"

#include "APInvoicePosting.h"
#include "APInvoices.h"
#include "APMessages.h"
#include "JVPosting.h"
#include "TfrmAPInvoice.h"

namespace ap {

TfrmAPInvoicesPost::TfrmAPInvoicesPost(const ui::WindowContext& context, QWidget* parent)
    : TfrmAPInvoicesPost(context, countUnpostedAPInvoices(context.db), parent)
{}

TfrmAPInvoicesPost::TfrmAPInvoicesPost(const ui::WindowContext& context, int count, QWidget* parent)
    : gl::PostingDialog(
          context, QStringLiteral("frmAPInvoicesPost"), QStringLiteral("Post AP Invoices"),
          messages::invoicesToBePosted(count), count,
          [context](store::BusyHandler& busy, gl::PostingProgress& progress) {
              // Whether an invoice window is open is checked when the run starts, not at
              // construction, so a window opened after the dialog still counts.
              return postAPInvoices(context.db, busy, &progress, TfrmAPInvoice::anyOpen(context));
          },
          parent)
{}

} // namespace ap
