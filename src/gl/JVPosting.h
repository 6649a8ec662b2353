#pragma once

// Journal voucher posting: every unposted voucher into the account totals (GLActual) and the GL
// history (GLHist), each voucher whole or not at all, in grouped commits; and the unposting of
// one typed voucher.

#include "Company.h"
#include "JVRecords.h"
#include "PostingBatch.h"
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

// A voucher the run passed over, and why: the heading of its group in the closing message.
struct SkippedVoucher {
    JVHeader header;
    QString reason;
};

struct JVPostingResult {
    enum class Outcome {
        NothingToPost,
        Refused,   // a voucher window is open: `message`
        Cancelled, // a lock stayed busy and the user chose Cancel; `posted` vouchers stay posted
        Done,      // every voucher posted, or skipped and named in `message`
        Failed,    // a store failure stopped the run: `error`; `posted` vouchers stay posted
    };
    Outcome outcome = Outcome::NothingToPost;
    int posted = 0; // committed vouchers only
    std::vector<SkippedVoucher> skipped;
    QString message; // the closing message, empty when there is none
    std::optional<store::StoreError> error;
};

// The posting run: refuses to start while a voucher window is open on this workstation, then
// write-locks JV and GLActual (asking `busy` while they are held elsewhere). Never posts a voucher
// outside periods 1 to 12, one whose lines do not balance or hold no numbers, or one that already
// has history, so the ledger always balances and nothing is posted twice.
JVPostingResult postJournalVouchers(store::Database& db, store::BusyHandler& busy,
                                    PostingProgress* progress, bool voucherWindowOpen,
                                    store::GroupLimits limits = {});

struct JVUnpostResult {
    std::optional<core::Problem> problem; // refused, nothing changed
    bool cancelled = false;               // a lock stayed busy; nothing changed
};

// Undoes the posting of one typed voucher under the same locks as the run, in one transaction:
// its history rows removed (or offset when missing), its amounts taken off the totals, Posted
// cleared.
JVUnpostResult unpostJournalVoucher(store::Database& db, store::BusyHandler& busy, qint64 jvid,
                                    const company::Company& company);

// The run's closing message for vouchers that were skipped: one group per reason.
QString skippedVouchersMessage(const std::vector<SkippedVoucher>& skipped);

} // namespace gl
