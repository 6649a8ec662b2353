#pragma once

// Checks of the books as a whole that no posting rule keeps: a company row for books that hold
// records, and documents whose vendor or customer is there. Books an import made from a source
// that lacked a table (an empty Company.csv or Vendor.csv) fail them.

#include <QStringList>

namespace store {
class Database;
}

namespace maintenance {

// One line when the Company table is empty while other tables hold rows (new books and books
// whose sample data was deleted hold none yet but their users).
QStringList companyRowMissing(store::Database& db);
// One line per AP invoice or cheque whose vendor, and per AR invoice or payment whose customer,
// is not in the books.
QStringList documentsWithoutTheirParty(store::Database& db);

} // namespace maintenance
