#pragma once

// What the integrity check of vendors' and customers' balances shares: how a party is named in
// a fault, and the comparison of each balance row with the posted documents it should add up to.

#include <QString>
#include <QStringList>

namespace store {
class Database;
class Query;
} // namespace store

namespace reference {

// "Vendor 1001", or "Vendor ID 10004" when the row gives no number (the party is gone).
QString partyText(const store::Query& read, int idColumn, int numberColumn, const QString& kind);

// `sql` reads per party: key, number, whether a balance row exists, its balance and the sum of
// the posted documents. A fault for each party whose balance differs from its documents, or
// that has documents but no balance row; a row of 0 without documents is no fault, since
// posting writes the row whatever it adds.
QStringList partyBalanceFaults(store::Database& db, const QString& sql, const QString& kind);

} // namespace reference
