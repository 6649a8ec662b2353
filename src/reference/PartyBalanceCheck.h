#pragma once

// What the integrity checks of vendors and customers share: how a party is named in a fault, the
// comparison of each balance row with the posted documents it should add up to, and the checks of
// one ledger's invoices (each posted one with its voucher, none paid beyond what it owed).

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

// Where one ledger keeps its invoices and their parties.
struct PartyInvoiceTables {
    QString ledger;       // "AP": a fault names "AP invoice 17"
    QString invoiceTable; // "APInv"
    QString invoiceKey;   // "APInvoiceID", also the voucher's column
    QString party;        // "Vendor": the party's table, and "Vendor 1001" in a fault
    QString partyKey;     // "VendorID"
    QString partyNumber;  // "VendorNo"
};

// One line per posted invoice without the voucher its posting writes, in invoice order.
QStringList invoicesWithoutVoucherFaults(store::Database& db, const PartyInvoiceTables& tables);
// One line per payment `sql` reads (its key, then its number) as posted without a voucher:
// "AP cheque 12 (cheque ID 3) is posted, but has no journal voucher." for the document "AP
// cheque" and its key's name "cheque ID".
QStringList paymentsWithoutVoucherFaults(store::Database& db, const QString& sql,
                                         const QString& document, const QString& keyName);
// One line per invoice whose owing has the other sign than its amount (or owes anything on an
// amount of 0): paid beyond what it owed.
QStringList invoicesOwingPastZeroFaults(store::Database& db, const PartyInvoiceTables& tables);

} // namespace reference
