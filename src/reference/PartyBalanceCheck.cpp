/*
 * Builds the fault lines of the vendor and customer integrity checks. The balance and payment
 * checks run SQL the caller supplies and read its columns by position, while the two invoice
 * checks build their query through readInvoices from a PartyInvoiceTables. Every fault names its
 * party through partyText, which falls back to the stored key when the party row gives no number.
 */
#include "PartyBalanceCheck.h"

#include "Database.h"
#include "Money.h"
#include "Query.h"

namespace reference {

// An empty number, as the LEFT JOIN yields for a party that is gone, switches to the key: kind
// "Customer" with key 7 gives "Customer ID 7".
QString partyText(const store::Query& read, int idColumn, int numberColumn, const QString& kind)
{
    const QString number = read.text(numberColumn);
    if (number.isEmpty())
        return kind + u" ID " + QString::number(read.integer(idColumn));
    return kind + u' ' + number;
}

// Cases: balance 50 against documents 50 passes; balance 0 with documents 0 passes whether or not
// the row exists. Documents 30 with no balance row fail, and so does balance 40 against documents
// 50.
QStringList partyBalanceFaults(store::Database& db, const QString& sql, const QString& kind)
{
    QStringList faults;
    store::Query read = db.query(sql);
    while (read.next()) {
        const bool hasRow = read.boolean(2);
        const core::Money balance = read.money(3);
        const core::Money expected = read.money(4);
        if (balance == expected && (hasRow || expected.isZero()))
            continue;
        faults << partyText(read, 0, 1, kind) + u": balance " + balance.toPlainText() +
                      u", posted documents " + expected.toPlainText();
    }
    return faults;
}

namespace {

// The invoices as read by both checks: the party's key and number, the invoice's number, amount
// and owing, joined as `join` (after the party) says, in invoice order.
store::Query readInvoices(store::Database& db, const PartyInvoiceTables& tables,
                          const QString& join, const QString& where)
{
    const QString& key = tables.invoiceKey;
    // The party is LEFT JOINed, so an invoice whose party is gone still appears with an empty
    // number. `join` follows it, and `where` may use that join's alias.
    return db.query(u"SELECT I." + tables.partyKey + u", P." + tables.partyNumber +
                    u", I.InvoiceNo, coalesce(I.InvoiceAmount, 0), coalesce(I.Owing, 0) FROM " +
                    tables.invoiceTable + u" I LEFT JOIN " + tables.party + u" P ON P." +
                    tables.partyKey + u" = I." + tables.partyKey + u' ' + join + u" WHERE " +
                    where + u" ORDER BY I." + key);
}

} // namespace

QStringList invoicesWithoutVoucherFaults(store::Database& db, const PartyInvoiceTables& tables)
{
    const QString& key = tables.invoiceKey;
    // The derived table keeps one row per invoice key found in JV, so an invoice with several
    // vouchers is listed once. A posted invoice with no match has a null J key.
    store::Query read = readInvoices(db, tables,
                                     u"LEFT JOIN (SELECT DISTINCT " + key + u" FROM JV WHERE " +
                                         key + u" IS NOT NULL) J ON J." + key + u" = I." + key,
                                     u"I.Posted = 1 AND J." + key + u" IS NULL");
    QStringList faults;
    while (read.next())
        faults << tables.ledger + u" invoice " + read.text(2) + u" (" +
                      partyText(read, 0, 1, tables.party) +
                      u") is posted, but has no journal voucher.";
    return faults;
}

QStringList paymentsWithoutVoucherFaults(store::Database& db, const QString& sql,
                                         const QString& document, const QString& keyName)
{
    // The query must give the key in column 0 and the document number in column 1.
    store::Query read = db.query(sql);
    QStringList faults;
    while (read.next())
        faults << document + u' ' + read.text(1) + u" (" + keyName + u' ' +
                      QString::number(read.integer(0)) +
                      u") is posted, but has no journal voucher.";
    return faults;
}

QStringList invoicesOwingPastZeroFaults(store::Database& db, const PartyInvoiceTables& tables)
{
    // No extra join is needed, and nulls count as 0. For example, amount 100 with owing -5 is a
    // fault, amount -100 with owing -20 is not, and amount 0 with owing 3 is.
    store::Query read = readInvoices(
        db, tables, QString(),
        QStringLiteral("(coalesce(I.InvoiceAmount, 0) > 0 AND coalesce(I.Owing, 0) < 0) "
                       "OR (coalesce(I.InvoiceAmount, 0) < 0 AND coalesce(I.Owing, 0) > 0) "
                       "OR (coalesce(I.InvoiceAmount, 0) = 0 AND coalesce(I.Owing, 0) <> 0)"));
    QStringList faults;
    while (read.next())
        faults << tables.ledger + u" invoice " + read.text(2) + u" (" +
                      partyText(read, 0, 1, tables.party) + u") owes " +
                      read.money(4).toPlainText() + u" on an amount of " +
                      read.money(3).toPlainText() + u": paid beyond what it owed.";
    return faults;
}

} // namespace reference
