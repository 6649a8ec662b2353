#pragma once

// AR payment posting: every unposted payment applies its allocations to its invoices (paid,
// discount, write-off, owing), lowers its customer's balance and becomes one journal voucher, each
// payment whole or not at all in grouped commits, under JVCtl (exclusive), ARPmt and CBalance
// (write locks) taken in that order. A payment that would carry an invoice past zero owing, pays
// a missing invoice or whose allocations do not total it is skipped and named.

#include "PostingRun.h"

#include <QString>

namespace ar {

gl::PostingResult postARPayments(store::Database& db, store::BusyHandler& busy,
                                 gl::PostingProgress* progress, bool paymentWindowOpen,
                                 store::GroupLimits limits = {});

} // namespace ar
