#pragma once

// The integrity check of customer balances: each CBalance row against the customer's posted
// documents (posted invoices, less what posted payments applied to them: paid, discount and
// write-off).

#include <QStringList>

namespace store {
class Database;
}

namespace ar {

// One line per fault, empty when every balance agrees.
QStringList checkCustomerBalances(store::Database& db);
// One line per posted AR invoice without the voucher its posting writes.
QStringList postedARInvoicesWithoutVoucher(store::Database& db);

} // namespace ar
