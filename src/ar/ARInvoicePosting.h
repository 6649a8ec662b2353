#pragma once

// AR invoice posting: every printed, unposted invoice becomes one journal voucher in the home
// currency and is added to its customer's balance, each invoice whole or not at all in grouped
// commits, under JVCtl (exclusive), ARInv and CBalance (write locks) taken in that order.

#include "PostingBatch.h"
#include "StoreError.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace gl {
class PostingProgress;
}
namespace store {
class BusyHandler;
class Database;
} // namespace store

namespace ar {

struct SkippedARInvoice {
    qint64 arInvoiceID = 0;
    QString invoiceNo;
    QString customerNo;
    QString reason;
};

// Posted, but without the cost of some of its inventory lines: their items have no unit cost for
// their type's costing method.
struct UncostedARInvoice {
    qint64 arInvoiceID = 0;
    QString invoiceNo;
    QString customerNo;
    QStringList itemNos;
};

struct ARPostingResult {
    enum class Outcome {
        Refused,       // an invoice window is open: `message`
        Cancelled,     // a lock stayed busy and the user chose Cancel; `posted` stay posted
        NothingToPost, // the locks were had, but no printed, unposted invoice was left
        Done,          // every invoice posted, or skipped and named in `message`
        Failed,        // a store failure stopped the run: `error`; earlier invoices stay posted
    };
    Outcome outcome = Outcome::NothingToPost;
    int posted = 0; // committed invoices only
    std::vector<SkippedARInvoice> skipped;
    QString message;                         // the closing message, empty when there is none
    std::vector<UncostedARInvoice> uncosted; // posted, in run order
    QString notice; // names `uncosted`, empty when there is none: not a refusal
    std::optional<store::StoreError> error;

    // The dialog closes with OK (and journal-voucher posting is offered) once the locks were had.
    bool locksObtained() const
    {
        return outcome == Outcome::NothingToPost || outcome == Outcome::Done ||
               outcome == Outcome::Failed;
    }
};

// Printed invoices not posted yet: what a run would take.
int countARInvoicesToPost(store::Database& db);

// The run: refused while an invoice window is open on this workstation. Each invoice is read again
// inside its own savepoint and posted only when it is still printed and unposted, so two
// workstations never post one invoice twice; an invoice whose accounts are gone or whose lines and
// taxes do not make its amount is skipped and named, and so is one posted before whose Posted mark
// was cleared since (it has its voucher). An invoice posted with an inventory line of no cost is
// named in the notice. `runDate` is the vouchers' date.
ARPostingResult postARInvoices(store::Database& db, store::BusyHandler& busy,
                               gl::PostingProgress* progress, bool invoiceWindowOpen,
                               const QDate& runDate = QDate::currentDate(),
                               store::GroupLimits limits = {});

// The closing message naming each skipped invoice and why.
QString skippedARInvoicesMessage(const std::vector<SkippedARInvoice>& skipped);
// The closing notice naming each invoice posted without the cost of an inventory item, and the
// items.
QString uncostedARInvoicesNotice(const std::vector<UncostedARInvoice>& uncosted);

} // namespace ar
