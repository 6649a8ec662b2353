#pragma once

// AP cheque posting: every numbered, unposted cheque pays its invoices (paid, discount earned,
// owing), lowers its vendor's balance and becomes one journal voucher, each cheque whole or not at
// all in grouped commits, under JVCtl (exclusive), APCheq and VBalance (write locks) taken in that
// order. A cheque that would carry an invoice past zero owing is skipped and named.

#include "PostingBatch.h"
#include "StoreError.h"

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

struct SkippedCheque {
    qint64 chequeID = 0;
    QString chequeNo;
    QString vendorNo;
    QString reason;
};

struct APChequePostingResult {
    enum class Outcome {
        Refused,       // a cheque window is open: `message`
        Cancelled,     // a lock stayed busy and the user chose Cancel; `posted` stay posted
        NothingToPost, // the locks were had, but no numbered unposted cheque was left
        Done,          // every cheque posted, or skipped and named in `message`
        Failed,        // a store failure stopped the run: `error`; earlier cheques stay posted
    };
    Outcome outcome = Outcome::NothingToPost;
    int posted = 0; // committed cheques only, void ones included
    std::vector<SkippedCheque> skipped;
    QString message;
    std::optional<store::StoreError> error;

    bool locksObtained() const
    {
        return outcome == Outcome::NothingToPost || outcome == Outcome::Done ||
               outcome == Outcome::Failed;
    }
};

APChequePostingResult postAPCheques(store::Database& db, store::BusyHandler& busy,
                                    gl::PostingProgress* progress, bool chequeWindowOpen,
                                    store::GroupLimits limits = {});

// The closing message naming each skipped cheque and why.
QString skippedChequesMessage(const std::vector<SkippedCheque>& skipped);

// An invoice's owing has gone past zero when it has the other sign than the invoice amount (any
// owing at all on an invoice of zero).
bool owingPastZero(qint64 invoiceAmount, qint64 owing);

} // namespace ap
