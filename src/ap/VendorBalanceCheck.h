#pragma once

// The integrity check of vendor balances: each VBalance row against the vendor's posted
// documents (posted invoices, less posted cheques that are not void and the discounts taken).

#include <QStringList>

namespace store {
class Database;
}

namespace ap {

// One line per fault, empty when every balance agrees.
QStringList checkVendorBalances(store::Database& db);
// One line per posted AP invoice without the voucher its posting writes.
QStringList postedInvoicesWithoutVoucher(store::Database& db);
// One line per posted AP cheque with an amount but no voucher.
QStringList postedChequesWithoutVoucher(store::Database& db);
// One line per invoice whose owing has the other sign than its amount: paid beyond what it owed.
QStringList invoicesOwingPastZero(store::Database& db);

} // namespace ap
