/*
 * Reads the rows of two AP reports from APInv, APCheq, Vendor and Currency, narrowed by the same
 * party selection. openPayables maps each invoice with a nonzero Owing, converting it to the home
 * currency at the currency's rate. apHistory builds a union of a period's invoices and cheques and
 * leaves reading and grouping them to readPartyHistory.
 */
#include "PayablesReports.h"

#include "Database.h"
#include "PartyReportRows.h"
#include "Query.h"

namespace ap {

namespace {

QString selectionSql(const PayablesSelection& selection)
{
    return reference::partySelectionSql(QStringLiteral("V"), QStringLiteral("VendorID"),
                                        selection.currencyID, selection.vendorID);
}

} // namespace

std::vector<OpenPayable> openPayables(store::Database& db, const PayablesSelection& selection)
{
    store::Query read = db.query(
        u"SELECT V.VendorNo, V.VendorName, I.InvoiceNo, I.InvoiceDate, I.InvoiceAmount, I.Owing, "
        u"I.DueDate, coalesce(I.Posted, 0), I.PaidAmount, I.DiscountAmount, I.DiscountDate, "
        u"C.ExchangeRate FROM APInv I INNER JOIN Vendor V ON I.VendorID = V.VendorID "
        u"INNER JOIN Currency C ON V.CurrencyID = C.CurrencyID WHERE coalesce(I.Owing, 0) <> 0" +
        selectionSql(selection) +
        u" ORDER BY upper(V.VendorName), V.VendorNo, I.InvoiceDate, I.InvoiceNo");
    std::vector<OpenPayable> rows;
    while (read.next()) {
        OpenPayable row;
        row.vendorNo = read.text(0);
        row.vendorName = read.text(1);
        row.invoiceNo = read.text(2);
        row.invoiceDate = read.date(3);
        row.invoiceAmount = read.money(4);
        row.owing = read.money(5);
        row.dueDate = read.date(6);
        row.posted = read.boolean(7);
        // Null paid and discount amounts stay absent rather than becoming zero.
        row.paidAmount = read.optionalMoney(8);
        row.discountAmount = read.optionalMoney(9);
        row.discountDate = read.date(10);
        // A null rate stays absent and is passed so to domesticAmount.
        if (!read.isNull(11))
            row.exchangeRate = read.real(11);
        row.domestic = reference::domesticAmount(row.owing, row.exchangeRate);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<VendorHistory> apHistory(store::Database& db, const PayablesSelection& selection,
                                     core::GLPeriod period)
{
    // The year and period placeholders appear once in each half of the union. Cheques sort after
    // invoices and by their integer ChequeNo rather than the text Number, so cheque 9 comes before
    // cheque 10, which would sort first as text.
    return reference::readPartyHistory(
        db,
        u"SELECT V.VendorNo, V.VendorName, D.IsCheque, D.Number, D.Date, D.Amount FROM ("
        u"SELECT VendorID, 0 AS IsCheque, InvoiceNo AS Number, InvoiceDate AS Date, "
        u"InvoiceAmount AS Amount, NULL AS ChequeNo FROM APInv WHERE GLYear = ? AND GLPeriod = ? "
        u"UNION ALL SELECT VendorID, 1, CAST(ChequeNo AS TEXT), ChequeDate, ChequeAmount, ChequeNo "
        u"FROM APCheq WHERE GLYear = ? AND GLPeriod = ?) D "
        u"INNER JOIN Vendor V ON V.VendorID = D.VendorID WHERE 1 = 1" +
            selectionSql(selection) +
            u" ORDER BY upper(V.VendorName), V.VendorNo, V.VendorID, D.IsCheque, D.ChequeNo, "
            u"D.Number",
        period);
}

} // namespace ap
