#pragma once

// The check of every finished statement: its lines lead from its opening to its closing balance,
// its matches do too and point at entries that exist and are posted (cheques and payments with
// their Reconciled mark), and no entry is matched twice. One line per fault.

#include <QStringList>

namespace store {
class Database;
}

namespace bank {

QStringList finishedStatementFaults(store::Database& db);

} // namespace bank
