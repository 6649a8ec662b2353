/*
 * This code holds helpers for the payment document lists. They build SQL filter and party column
 * text and read those columns back. They also flip a document's Reconciled mark and map documents
 * to finished bank statements.
 */
#include "PaymentDocuments.h"

#include "Database.h"
#include "DocumentVouchers.h"
#include "Query.h"
#include "StoreError.h"
#include "Transaction.h"

namespace gl {

QString postedAndCurrencyConditions(const DocumentListFilter& filter, const QString& document,
                                    const QString& party)
{
    // Each condition starts with AND, so the caller's query must already have a WHERE. A NULL
    // Posted counts as unposted.
    QString sql;
    if (filter.posted != DocumentPostedFilter::All)
        sql += u" AND coalesce(" + document + u".Posted, 0) = " +
               (filter.posted == DocumentPostedFilter::Yes ? u'1' : u'0');
    if (filter.currencyID)
        sql += u" AND " + party + u".CurrencyID = " + QString::number(*filter.currencyID);
    return sql;
}

QString listedPartyColumns(const QString& party, const QString& partyTable)
{
    // This yields five columns, in the order readListedParty reads them from `first`. With
    // partyTable "Vendor" they are VendorNo, VendorName, CurrencyID, Phone and EMail.
    return party + u'.' + partyTable + u"No, " + party + u'.' + partyTable + u"Name, " + party +
           u".CurrencyID, " + party + u".Phone, " + party + u".EMail";
}

void readListedParty(const store::Query& read, int first, QString& number, QString& name,
                     PartyContact& contact)
{
    number = read.text(first);
    name = read.text(first + 1);
    contact.currencyID = read.toInt(first + 2);
    contact.phone = read.text(first + 3);
    contact.eMail = read.text(first + 4);
}

void toggleReconciled(store::Database& db, const VoucheredKind& documents, qint64 id)
{
    store::Transaction transaction(db);
    // 1 - coalesce turns NULL or 0 into 1 and 1 into 0. If no row is updated, the document was
    // deleted, and the throw comes before the commit.
    store::Query update = db.query(u"UPDATE " + documents.table +
                                   u" SET Reconciled = 1 - coalesce(Reconciled, 0) WHERE " +
                                   documents.keyColumn + u" = ?");
    update.bindInteger(1, id);
    if (update.exec() == 0)
        throw store::StoreError::rowDeleted();
    transaction.commit();
}

std::map<qint64, qint64> reconciledByStatement(store::Database& db, const VoucheredKind& documents)
{
    store::Query read = db.query(u"SELECT M." + documents.keyColumn +
                                 u", M.BankStmtID FROM BankMatch M INNER JOIN BankStmt S ON "
                                 u"S.BankStmtID = M.BankStmtID WHERE S.Finished = 1 AND M." +
                                 documents.keyColumn + u" IS NOT NULL");
    std::map<qint64, qint64> statements;
    // A document matched on several finished statements keeps the first row read, because emplace
    // does not replace an existing key.
    while (read.next())
        statements.emplace(read.integer(0), read.integer(1));
    return statements;
}

QString periodText(const PaymentDocumentHead& document)
{
    // A period and year of 0 give an empty text; otherwise the result is like "3/1998".
    if (document.glPeriod == 0 && document.glYear == 0)
        return QString();
    return QString::number(document.glPeriod) + u'/' + QString::number(document.glYear);
}

} // namespace gl
