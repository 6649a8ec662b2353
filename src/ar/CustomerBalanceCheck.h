#pragma once

// The integrity checks of customer balances and documents for `tamsel-cli check`: each CBalance
// row against the customer's posted documents, posted invoices and payments with their vouchers,
// and no invoice paid beyond what it owed.

#include <QStringList>

namespace store {
class Database;
}

namespace ar {

// One line per customer whose CBalance differs from its posted invoices less what its posted
// payments applied (payments, discounts and write-offs); empty when every balance agrees.
QStringList checkCustomerBalances(store::Database& db);
// One line per posted AR invoice without the voucher its posting writes.
QStringList postedARInvoicesWithoutVoucher(store::Database& db);
// One line per posted payment that moved money but has no voucher (a payment of nothing has none).
QStringList postedPaymentsWithoutVoucher(store::Database& db);
// One line per AR invoice whose owing has the other sign than its amount.
QStringList arInvoicesOwingPastZero(store::Database& db);

} // namespace ar
