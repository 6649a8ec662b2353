#pragma once

// Journal voucher posting: every unposted voucher into the account totals (GLActual) and the GL
// history (GLHist), each voucher in one transaction; and the unposting of one typed voucher.

#include "Company.h"
#include "JVRecords.h"
#include "Problem.h"
#include "StoreError.h"

#include <optional>
#include <vector>

namespace store {
class BusyHandler;
class Database;
} // namespace store

namespace gl {

class PostingProgress {
public:
    virtual ~PostingProgress() = default;
    virtual void start(int steps) = 0;
    virtual void advance() = 0;
};

struct JVPostingResult {
    enum class Outcome {
        NothingToPost,
        Refused,   // a voucher window is open: `message`
        Cancelled, // a lock stayed busy and the user chose Cancel; nothing was written
        Done,      // every voucher posted, or skipped and named in `message`
        Failed,    // a store failure stopped the run: `error`; earlier vouchers stay posted
    };
    Outcome outcome = Outcome::NothingToPost;
    int posted = 0;
    std::vector<JVHeader> skipped; // period not 1 to 12: never posted into a wrong column
    QString message;               // the closing message, empty when there is none
    std::optional<store::StoreError> error;
};

// The posting run: refuses to start while a voucher window is open on this workstation, then
// write-locks JV and GLActual (asking `busy` while they are held elsewhere).
JVPostingResult postJournalVouchers(store::Database& db, store::BusyHandler& busy,
                                    PostingProgress* progress, bool voucherWindowOpen);

struct JVUnpostResult {
    std::optional<core::Problem> problem; // refused, nothing changed
    bool cancelled = false;               // a lock stayed busy; nothing changed
};

// Undoes the posting of one typed voucher under the same locks as the run, in one transaction:
// its history rows removed (or offset when missing), its amounts taken off the totals, Posted
// cleared.
JVUnpostResult unpostJournalVoucher(store::Database& db, store::BusyHandler& busy, qint64 jvid,
                                    const company::Company& company);

// The run's closing message for vouchers that were skipped.
QString skippedVouchersMessage(const std::vector<JVHeader>& skipped);

} // namespace gl
