#pragma once

// AR invoice posting: every printed, unposted invoice becomes one journal voucher in the home
// currency and is added to its customer's balance, each invoice whole or not at all in grouped
// commits, under JVCtl (exclusive), ARInv and CBalance (write locks) taken in that order.

#include "PostingRun.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace ar {

// Posted, but without the cost of some of its inventory lines: their items have no unit cost for
// their type's costing method.
struct UncostedARInvoice {
    qint64 arInvoiceID = 0;
    QString invoiceNo;
    QString customerNo;
    QStringList itemNos;
};

// Printed invoices not posted yet: what a run would take.
int countARInvoicesToPost(store::Database& db);

// The run: refused while an invoice window is open on this workstation. Each invoice is read again
// inside its own savepoint and posted only when it is still printed and unposted, so two
// workstations never post one invoice twice; an invoice whose accounts are gone or whose lines and
// taxes do not make its amount is skipped and named, and so is one posted before whose Posted mark
// was cleared since (it has its voucher). An invoice posted with an inventory line of no cost is
// named in the notice. `runDate` is the vouchers' date.
gl::PostingResult postARInvoices(store::Database& db, store::BusyHandler& busy,
                                 gl::PostingProgress* progress, bool invoiceWindowOpen,
                                 const QDate& runDate = QDate::currentDate(),
                                 store::GroupLimits limits = {});

// The closing notice naming each invoice posted without the cost of an inventory item, and the
// items.
QString uncostedARInvoicesNotice(const std::vector<UncostedARInvoice>& uncosted);

} // namespace ar
