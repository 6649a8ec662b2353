#pragma once

// AP invoice posting: every unposted invoice becomes one journal voucher in the home currency
// and is added to its vendor's balance, each invoice whole or not at all in grouped commits,
// under JVCtl (exclusive), APInv and VBalance (write locks) taken in that order.

#include "PostingBatch.h"
#include "StoreError.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace gl {
class PostingProgress;
}
namespace store {
class BusyHandler;
class Database;
} // namespace store

namespace ap {

struct SkippedInvoice {
    qint64 apInvoiceID = 0;
    QString invoiceNo;
    QString vendorNo;
    QString reason;
};

struct APPostingResult {
    enum class Outcome {
        Refused,       // an invoice window is open: `message`
        Cancelled,     // a lock stayed busy and the user chose Cancel; `posted` stay posted
        NothingToPost, // the locks were had, but no unposted invoice was left
        Done,          // every invoice posted, or skipped and named in `message`
        Failed,        // a store failure stopped the run: `error`; earlier invoices stay posted
    };
    Outcome outcome = Outcome::NothingToPost;
    int posted = 0; // committed invoices only
    std::vector<SkippedInvoice> skipped;
    QString message; // the closing message, empty when there is none
    std::optional<store::StoreError> error;

    // The dialog closes with OK (and journal-voucher posting is offered) once the locks were had.
    bool locksObtained() const
    {
        return outcome == Outcome::NothingToPost || outcome == Outcome::Done ||
               outcome == Outcome::Failed;
    }
};

// The run: refused while an invoice window is open on this workstation; the invoices, the
// currencies' rates and accounts and the chart are read once the locks are held, so an invoice
// another workstation posted meanwhile is never posted twice. `runDate` is the vouchers' date.
APPostingResult postAPInvoices(store::Database& db, store::BusyHandler& busy,
                               gl::PostingProgress* progress, bool invoiceWindowOpen,
                               const QDate& runDate = QDate::currentDate(),
                               store::GroupLimits limits = {});

// The closing message naming each skipped invoice and why.
QString skippedInvoicesMessage(const std::vector<SkippedInvoice>& skipped);

} // namespace ap
