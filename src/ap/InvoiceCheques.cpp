/*
 * Lists each APInvChq application of one invoice with its cheque, reading a null cheque number as
 * none and null Posted or Void flags as false.
 */
#include "InvoiceCheques.h"

#include "Database.h"
#include "Query.h"

namespace ap {

std::vector<InvoiceChequeRow> chequesOfInvoice(store::Database& db, qint64 apInvoiceID)
{
    // Cheque ID breaks ties between cheques of the same date and number.
    store::Query read = db.query(QStringLiteral(
        "SELECT C.ChequeID, C.ChequeNo, C.ChequeDate, A.PaymentAmount, coalesce(C.Posted, 0), "
        "coalesce(C.Void, 0) FROM APInvChq A INNER JOIN APCheq C ON C.ChequeID = A.ChequeID "
        "WHERE A.APInvoiceID = ? ORDER BY C.ChequeDate, C.ChequeNo, C.ChequeID"));
    read.bindInteger(1, apInvoiceID);
    std::vector<InvoiceChequeRow> rows;
    while (read.next()) {
        InvoiceChequeRow row;
        row.chequeID = read.integer(0);
        if (!read.isNull(1))
            row.chequeNo = read.integer(1);
        row.chequeDate = read.date(2);
        row.paymentAmount = read.money(3);
        row.posted = read.boolean(4);
        row.isVoid = read.boolean(5);
        rows.push_back(row);
    }
    return rows;
}

} // namespace ap
