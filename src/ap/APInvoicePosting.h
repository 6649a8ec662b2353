#pragma once

// AP invoice posting: every unposted invoice becomes one journal voucher in the home currency
// and is added to its vendor's balance, each invoice whole or not at all in grouped commits,
// under JVCtl (exclusive), APInv and VBalance (write locks) taken in that order.

#include "PostingRun.h"

#include <QDate>
#include <QString>

namespace ap {

// The run: refused while an invoice window is open on this workstation; the invoices, the
// currencies' rates and accounts and the chart are read once the locks are held, so an invoice
// another workstation posted meanwhile is never posted twice. `runDate` is the vouchers' date.
gl::PostingResult postAPInvoices(store::Database& db, store::BusyHandler& busy,
                                 gl::PostingProgress* progress, bool invoiceWindowOpen,
                                 const QDate& runDate = QDate::currentDate(),
                                 store::GroupLimits limits = {});

} // namespace ap
