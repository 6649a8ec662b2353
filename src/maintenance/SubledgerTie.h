#pragma once

// The receivables and payables tied to the ledger: for every account a posted AR or AP voucher's
// control line uses, at the end of each period of the fiscal year, the posted documents in their
// own currency against the account's balance (the year's opening balance and the period totals).
// The accounts are read from the vouchers, since currencies may share one and a currency's
// account may change after posting.

#include "AgedDocuments.h"

#include <QStringList>

#include <vector>

namespace store {
class Database;
}

namespace maintenance {

// One line per account and period whose documents and balance differ, naming both; one per
// account whose opening balance is not the last year's closing one (a year end out of date); and
// where anything differs, the vouchers entered by hand on the accounts that differ.
QStringList subledgersDifferingFromLedger(store::Database& db);

// The same comparison over movements already read, for a fiscal year.
QStringList controlAccountDifferences(store::Database& db,
                                      const std::vector<reference::ControlMovement>& movements,
                                      int fiscalYear);

} // namespace maintenance
