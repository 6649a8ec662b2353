#pragma once

// Journal voucher posting: every unposted voucher into the account totals (GLActual) and the GL
// history (GLHist), each voucher whole or not at all, in grouped commits; and the unposting of
// one typed voucher.

#include "Company.h"
#include "JVRecords.h"
#include "PostingRun.h"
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

// The posting run: refuses to start while a voucher window is open on this workstation, then
// write-locks JV and GLActual (asking `busy` while they are held elsewhere). Never posts a voucher
// outside periods 1 to 12, one whose lines do not balance or hold no numbers, or one that already
// has history, so the ledger always balances and nothing is posted twice.
PostingResult postJournalVouchers(store::Database& db, store::BusyHandler& busy,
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

} // namespace gl
