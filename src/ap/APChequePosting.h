#pragma once

// AP cheque posting: every numbered, unposted cheque pays its invoices (paid, discount earned,
// owing), lowers its vendor's balance and becomes one journal voucher, each cheque whole or not at
// all in grouped commits, under JVCtl (exclusive), APCheq and VBalance (write locks) taken in that
// order. A cheque that would carry an invoice past zero owing is skipped and named.

#include "PostingRun.h"

#include <QString>

namespace ap {

gl::PostingResult postAPCheques(store::Database& db, store::BusyHandler& busy,
                                gl::PostingProgress* progress, bool chequeWindowOpen,
                                store::GroupLimits limits = {});

} // namespace ap
