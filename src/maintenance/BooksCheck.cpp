/*
 * Runs two whole-book checks in SQL and returns each fault as a line of text, or nothing when the
 * books pass. companyRowMissing looks for data in every table except Company and Users when
 * Company is empty. documentsWithoutTheirParty walks the Parties table, one query per document
 * kind, for documents whose vendor or customer key matches no row.
 */
#include "BooksCheck.h"

#include "Database.h"
#include "Query.h"
#include "Schema.h"

namespace maintenance {

namespace {

// Table and column names filled into the query; each party key is the same column name in both the
// document table and the party table.
struct PartyOfDocuments {
    const char* document; // "AP invoice"
    const char* table;
    const char* key;
    const char* number; // the number users know it by
    const char* party;  // "vendor"
    const char* partyTable;
    const char* partyKey;
};

const PartyOfDocuments Parties[] = {
    {"AP invoice", "APInv", "APInvoiceID", "InvoiceNo", "vendor", "Vendor", "VendorID"},
    {"AP cheque", "APCheq", "ChequeID", "ChequeNo", "vendor", "Vendor", "VendorID"},
    {"AR invoice", "ARInv", "ARInvoiceID", "InvoiceNo", "customer", "Customer", "CustomerID"},
    {"AR payment", "ARPmt", "PaymentID", "ChequeNo", "customer", "Customer", "CustomerID"},
};

} // namespace

QStringList companyRowMissing(store::Database& db)
{
    store::Query company = db.query(QStringLiteral("SELECT count(*) FROM Company"));
    // Any company row passes at once, before any other table is read.
    if (company.next() && company.integer(0) > 0)
        return {};
    QStringList holding;
    for (const store::TableDef& table : store::allTables()) {
        const QString name = QString::fromLatin1(table.name);
        if (name == u"Company" || name == u"Users")
            continue;
        // EXISTS stops at the first row, so a large table costs no full count.
        store::Query rows = db.query(u"SELECT EXISTS (SELECT 1 FROM \"" + name + u"\")");
        if (rows.next() && rows.integer(0) != 0)
            holding << name;
    }
    if (holding.isEmpty())
        return {};
    return {u"The books have no company row, though they hold records (" +
            holding.join(QStringLiteral(", ")) + u")."};
}

QStringList documentsWithoutTheirParty(store::Database& db)
{
    QStringList faults;
    for (const PartyOfDocuments& kind : Parties) {
        // A document whose party key is NULL also matches, since P.key = NULL is never true; the
        // loop reports it as naming no party.
        const QString sql =
            QStringLiteral("SELECT D.%2, D.%3, D.%4 FROM %1 D WHERE NOT EXISTS (SELECT 1 FROM %5 "
                           "P WHERE P.%6 = D.%4) ORDER BY D.%2")
                .arg(QLatin1String(kind.table), QLatin1String(kind.key), QLatin1String(kind.number),
                     QLatin1String(kind.partyKey), QLatin1String(kind.partyTable),
                     QLatin1String(kind.partyKey));
        store::Query read = db.query(sql);
        while (read.next()) {
            // The line reads like "AP invoice 1043 (APInvoiceID 7)".
            const QString document =
                QLatin1String(kind.document) + u' ' +
                (read.isNull(1) ? QStringLiteral("without a number") : read.text(1)) + u" (" +
                QLatin1String(kind.key) + u' ' + QString::number(read.integer(0)) + u')';
            const QString party = QLatin1String(kind.party);
            if (read.isNull(2))
                faults << document + u" names no " + party + u'.';
            else
                faults << document + u" names " + party + u" ID " +
                              QString::number(read.integer(2)) + u", which is not in " +
                              QLatin1String(kind.partyTable) + u'.';
        }
    }
    return faults;
}

} // namespace maintenance
