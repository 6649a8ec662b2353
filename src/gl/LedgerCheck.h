#pragma once

// What tamsel-cli check asks of the ledger: every voucher balances, its amount is its debit
// total, its history matches its lines and its Posted flag, and the account totals (GLActual)
// equal the history rows (GLHist) they were posted with.

#include <QStringList>

namespace store {
class Database;
}

namespace gl {

// One line per voucher whose lines do not total zero.
QStringList unbalancedVouchers(store::Database& db);
// One line per account, year and period whose total differs from its history.
QStringList totalsDifferingFromHistory(store::Database& db);
// One line per voucher whose GL history differs from what posting its lines writes: a posted
// voucher's history per account (and its reversal's), none at all for an unposted one.
QStringList historyDifferingFromVouchers(store::Database& db);
// One line per voucher whose JVAmount is not the total of its debit lines.
QStringList amountsDifferingFromDebits(store::Database& db);

} // namespace gl
