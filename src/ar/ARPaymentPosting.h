#pragma once

// AR payment posting: every unposted payment applies its allocations to its invoices (paid,
// discount, write-off, owing), lowers its customer's balance and becomes one journal voucher, each
// payment whole or not at all in grouped commits, under JVCtl (exclusive), ARPmt and CBalance
// (write locks) taken in that order. A payment that would carry an invoice past zero owing, pays
// a missing invoice or whose allocations do not total it is skipped and named.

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

namespace ar {

struct SkippedPayment {
    qint64 paymentID = 0;
    QString chequeNo;
    QString customerNo;
    QString reason;
};

struct ARPaymentPostingResult {
    enum class Outcome {
        Refused,       // a payment window is open: `message`
        Cancelled,     // a lock stayed busy and the user chose Cancel; `posted` stay posted
        NothingToPost, // the locks were had, but no unposted payment was left
        Done,          // every payment posted, or skipped and named in `message`
        Failed,        // a store failure stopped the run: `error`; earlier payments stay posted
    };
    Outcome outcome = Outcome::NothingToPost;
    int posted = 0; // committed payments only
    std::vector<SkippedPayment> skipped;
    QString message;
    std::optional<store::StoreError> error;

    bool locksObtained() const
    {
        return outcome == Outcome::NothingToPost || outcome == Outcome::Done ||
               outcome == Outcome::Failed;
    }
};

ARPaymentPostingResult postARPayments(store::Database& db, store::BusyHandler& busy,
                                      gl::PostingProgress* progress, bool paymentWindowOpen,
                                      store::GroupLimits limits = {});

// The closing message naming each skipped payment and why.
QString skippedPaymentsMessage(const std::vector<SkippedPayment>& skipped);

} // namespace ar
