#pragma once

// What tamsel-cli check asks of the ledger: every voucher balances, and the account totals
// (GLActual) equal the history rows (GLHist) they were posted with.

#include <QStringList>

namespace store {
class Database;
}

namespace gl {

// One line per voucher whose lines do not total zero.
QStringList unbalancedVouchers(store::Database& db);
// One line per account, year and period whose total differs from its history.
QStringList totalsDifferingFromHistory(store::Database& db);

} // namespace gl
