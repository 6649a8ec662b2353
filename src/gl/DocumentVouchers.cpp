/*
 * Finds the vouchers that posting runs wrote for documents whose Posted mark is not set, matching
 * each JV row to its document by the kind's key column together with Source and TransType. A
 * single SQL builder serves both the runs' lookup, which is keyed by document, and the check's
 * report, which adds the document number and the party through a LEFT JOIN.
 */
#include "DocumentVouchers.h"

#include "Database.h"
#include "GLMessages.h"
#include "Query.h"

namespace gl {

namespace {

QString voucherText(qint64 jvNumber, core::GLPeriod period)
{
    // Example: JVNumber 7 in period 3 of 2026 gives "JV 7 (3/2026)".
    return QStringLiteral("JV %1 (%2/%3)").arg(jvNumber).arg(period.period).arg(period.year);
}

// Every voucher of the kind's Source and TransType whose document is not marked posted. JV has
// no index on the reference fields: one pass over it, whatever the number of documents.
QString vouchersOfUnpostedSql(const VoucheredKind& kind, const QString& moreColumns,
                              const QString& moreJoins)
{
    // coalesce counts a NULL Posted as not posted; ordering by key and then JVID lists each
    // document's vouchers in JVID order.
    return u"SELECT D." + kind.keyColumn + u", J.JVID, J.JVNumber, J.GLYear, J.GLPeriod" +
           moreColumns + u" FROM " + kind.table + u" D JOIN JV J ON J." + kind.keyColumn +
           u" = D." + kind.keyColumn + u" AND J.Source = ? AND J.TransType = ?" + moreJoins +
           u" WHERE coalesce(D.Posted, 0) = 0 ORDER BY D." + kind.keyColumn + u", J.JVID";
}

DocumentVoucher voucherFromRow(const store::Query& read)
{
    // Relies on the first five columns being key, JVID, JVNumber, GLYear, GLPeriod, as the builder
    // puts them.
    return DocumentVoucher{read.integer(0), read.integer(1), read.integer(2),
                           core::GLPeriod{read.toInt(3), read.toInt(4)}};
}

} // namespace

std::map<qint64, DocumentVoucher> earlierVouchers(store::Database& db, const VoucheredKind& kind)
{
    store::Query read = db.query(vouchersOfUnpostedSql(kind, QString(), QString()));
    read.bindText(1, kind.source).bindText(2, kind.transType);
    std::map<qint64, DocumentVoucher> vouchers;
    while (read.next())
        vouchers.emplace(read.integer(0), voucherFromRow(read));
    return vouchers;
}

QString alreadyHasVoucher(const DocumentVoucher& voucher)
{
    return messages::alreadyHasVoucher(voucherText(voucher.jvNumber, voucher.period));
}

QStringList unpostedDocumentsWithVoucher(store::Database& db)
{
    QStringList faults;
    for (const VoucheredKind* kind :
         {&APInvoiceVouchers, &APChequeVouchers, &ARInvoiceVouchers, &ARPaymentVouchers}) {
        const QString partyKey = kind->partyTable + u"ID";
        store::Query read = db.query(vouchersOfUnpostedSql(
            *kind,
            u", D." + kind->numberColumn + u", D." + partyKey + u", P." + kind->partyTable + u"No",
            u" LEFT JOIN " + kind->partyTable + u" P ON P." + partyKey + u" = D." + partyKey));
        read.bindText(1, kind->source).bindText(2, kind->transType);
        while (read.next()) {
            const DocumentVoucher voucher = voucherFromRow(read);
            // Column 7 is NULL when no party row matches or its number is empty in the store; the
            // party's ID from column 6 is shown instead.
            const QString party =
                read.isNull(7)
                    ? QString(kind->partyTable + u" ID " + QString::number(read.integer(6)))
                    : QString(kind->partyTable + u' ' + read.text(7));
            // One line per voucher, so a document with two vouchers is named twice.
            faults << kind->name + u' ' + read.text(5) + u" (" + party +
                          u") is not posted, but has journal voucher " +
                          voucherText(voucher.jvNumber, voucher.period) + u'.';
        }
    }
    return faults;
}

} // namespace gl
