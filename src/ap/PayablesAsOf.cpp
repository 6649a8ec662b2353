/*
 * Reconstructs payables as of a count date from the documents. agedPayables runs one query joining
 * each invoice to its posted, non-void cheque applications, one row per invoice and application.
 * It walks the rows grouped by vendor and invoice, turning each counted invoice into what it still
 * owes and summing what uncounted invoices were paid into the vendor's unapplied credit.
 * discountTakenBy decides which application took an invoice's discount, both there and in
 * payableMovements.
 */
#include "PayablesAsOf.h"

#include "Database.h"
#include "DocumentVouchers.h"
#include "MoneySigns.h"
#include "PartyReportRows.h"
#include "Query.h"

#include <map>

namespace ap {

namespace {

using reference::AgedDocument;
using reference::AsOfCount;

// A posted cheque's applications in voucher order, with whether the count takes the cheque.
QString applicationsSql(const AsOfCount& count)
{
    // With postedVouchersOnly, a cheque counts only when its posted voucher key is found, so the
    // join to those keys is added.
    QString voucherJoin;
    if (count.postedVouchersOnly())
        voucherJoin = u" LEFT JOIN (" +
                      reference::postedVoucherKeysSql(gl::APChequeVouchers, count) +
                      u") PC ON PC.DocumentID = C.ChequeID";
    // VoucherOrder is the lowest JVID of the cheque's AP cheque vouchers, giving the order its
    // applications were posted in; it is null for a cheque without one.
    return u"SELECT A.APInvoiceID, C.ChequeID, C.ChequeDate, A.PaymentAmount, CASE WHEN " +
           reference::countedSql(count, QStringLiteral("C.ChequeDate"), QStringLiteral("C.Posted"),
                                 QStringLiteral("PC.DocumentID")) +
           u" THEN 1 ELSE 0 END AS Counted, JQ.JVID AS VoucherOrder FROM APInvChq A INNER JOIN "
           u"APCheq C ON C.ChequeID = A.ChequeID" +
           voucherJoin +
           u" LEFT JOIN (SELECT ChequeID, min(JVID) AS JVID FROM JV WHERE Source = 'AP' AND "
           u"TransType = 'Chq' AND ChequeID IS NOT NULL GROUP BY ChequeID) JQ ON JQ.ChequeID = "
           u"C.ChequeID WHERE coalesce(C.Posted, 0) = 1 AND coalesce(C.Void, 0) = 0";
}

QString agedSql(const AgedPayablesSelection& selection)
{
    const AsOfCount& count = selection.count;
    QString voucherJoin;
    if (count.postedVouchersOnly())
        voucherJoin = u" LEFT JOIN (" +
                      reference::postedVoucherKeysSql(gl::APInvoiceVouchers, count) +
                      u") PI ON PI.DocumentID = I.APInvoiceID";
    // Columns: 0-2 vendor, 3-6 invoice, 7 whether the invoice counts, 8 Posted, 9 rate, 10-12
    // discount, 13 invoice ID, 14-17 the application and whether it counts. The left join leaves
    // 14-17 null for an invoice with no application, and the order keeps each vendor's and each
    // invoice's rows together, applications in voucher order.
    return u"SELECT V.VendorID, V.VendorNo, V.VendorName, I.InvoiceNo, I.InvoiceDate, I.DueDate, "
           u"I.InvoiceAmount, CASE WHEN " +
           reference::countedSql(count, QStringLiteral("I.InvoiceDate"), std::nullopt,
                                 QStringLiteral("PI.DocumentID")) +
           u" THEN 1 ELSE 0 END, coalesce(I.Posted, 0), Cu.ExchangeRate, I.DiscountAmount, "
           u"I.DiscountDate, coalesce(I.DiscountTaken, 0), I.APInvoiceID, Q.ChequeID, "
           u"Q.ChequeDate, Q.PaymentAmount, Q.Counted FROM APInv I INNER JOIN Vendor V ON "
           u"I.VendorID = V.VendorID INNER JOIN Currency Cu ON V.CurrencyID = Cu.CurrencyID" +
           voucherJoin + u" LEFT JOIN (" + applicationsSql(count) +
           u") Q ON Q.APInvoiceID = I.APInvoiceID WHERE 1 = 1" +
           reference::partySelectionSql(QStringLiteral("V"), QStringLiteral("VendorID"),
                                        selection.currencyID, selection.vendorID) +
           u" ORDER BY upper(V.VendorName), V.VendorNo, V.VendorID, I.InvoiceDate, I.InvoiceNo, "
           u"I.APInvoiceID, Q.VoucherOrder, Q.ChequeID";
}

// An invoice as read with its cheques.
struct InvoiceRead {
    AgedDocument row;
    bool counted = false;
    core::Money discountAmount;
    QDate discountDate;
    bool discountTaken = false;
    std::vector<ChequeApplication> applications;
    std::vector<bool> applicationCounted;

    // What counts against it: the counted payments and the discount when its cheque counts.
    core::Money settled() const
    {
        core::Money total;
        for (size_t at = 0; at < applications.size(); ++at) {
            if (applicationCounted[at])
                total += applications[at].payment;
        }
        // Example: an invoice of 100 with a discount of 2, paid 50 by a counted cheque and 48 by
        // one that took the discount but does not count yet, has settled 50; once the second
        // counts, 100.
        const std::optional<size_t> taker =
            discountTakenBy(applications, row.amount, discountAmount, discountDate, discountTaken);
        if (taker && applicationCounted[*taker])
            total += discountAmount;
        return total;
    }
};

} // namespace

std::optional<size_t> discountTakenBy(const std::vector<ChequeApplication>& applications,
                                      core::Money invoiceAmount, core::Money discountAmount,
                                      const QDate& discountDate, bool discountTaken)
{
    // A discount not marked taken, of zero, or without a date is never attributed.
    if (!discountTaken || discountAmount.isZero() || !discountDate.isValid())
        return std::nullopt;
    core::Money paid;
    for (size_t at = 0; at < applications.size(); ++at) {
        // Payments are summed in voucher order up to this one, whatever their dates. Example:
        // invoice 100, discount 2: a first cheque of 50 gives 52, not enough; a second of 48,
        // dated on or before the discount date, brings 98 + 2 = 100 and takes the discount when
        // settlesInvoice holds for those amounts.
        paid += applications[at].payment;
        if (applications[at].chequeDate <= discountDate &&
            core::settlesInvoice(invoiceAmount, paid + discountAmount))
            return at;
    }
    return std::nullopt;
}

std::vector<AgedDocument> agedPayables(store::Database& db, const AgedPayablesSelection& selection)
{
    store::Query read = db.query(agedSql(selection));
    std::vector<AgedDocument> rows;
    // Walk state: the invoice being gathered, the vendor's running unapplied credit, and the
    // vendor's template row and rate, which the lambdas below flush.
    std::optional<InvoiceRead> invoice;
    qint64 invoiceID = -1;
    core::Money credit;
    AgedDocument party;
    bool started = false;
    std::optional<double> partyRate;
    // Emits the vendor's unapplied row from the template, with no document number or dates, when
    // credit is nonzero, then clears it.
    const auto addCredit = [&] {
        if (credit.isZero())
            return;
        AgedDocument row = party;
        row.unapplied = true;
        row.posted = true;
        row.owing = credit;
        row.exchangeRate = partyRate;
        row.domestic = reference::domesticAmount(credit, partyRate);
        rows.push_back(std::move(row));
        credit = core::Money();
    };
    const auto finishInvoice = [&] {
        if (!invoice)
            return;
        const core::Money settled = invoice->settled();
        // An invoice that does not count yet may have cheques that do: their payments become
        // credit, so a counted cheque of 30 on it gives an unapplied row owing -30.
        if (!invoice->counted) {
            credit -= settled;
        } else {
            AgedDocument& row = invoice->row;
            row.owing = row.amount - settled;
            row.domestic = reference::domesticAmount(row.owing, row.exchangeRate);
            // A counted invoice settled to zero leaves no row.
            if (!row.owing.isZero())
                rows.push_back(std::move(row));
        }
        invoice.reset();
    };
    while (read.next()) {
        const qint64 id = read.integer(13);
        // The previous invoice is finished before the vendor check, so its credit joins its own
        // vendor before that vendor's credit row is emitted.
        if (!invoice || id != invoiceID) {
            finishInvoice();
            const qint64 vendorID = read.integer(0);
            if (!started || party.partyID != vendorID) {
                addCredit();
                started = true;
                party = AgedDocument();
                party.partyID = vendorID;
                party.partyNo = read.text(1);
                party.partyName = read.text(2);
                // The currency's rate is read once per vendor; a null rate stays absent.
                partyRate = read.isNull(9) ? std::nullopt : std::optional(read.real(9));
            }
            invoiceID = id;
            invoice.emplace();
            AgedDocument& row = invoice->row;
            row.partyID = vendorID;
            row.partyNo = party.partyNo;
            row.partyName = party.partyName;
            row.documentNo = read.text(3);
            row.date = read.date(4);
            row.dueDate = read.date(5);
            row.amount = read.money(6);
            row.posted = read.boolean(8);
            row.exchangeRate = partyRate;
            invoice->counted = read.boolean(7);
            invoice->discountAmount = read.money(10);
            invoice->discountDate = read.date(11);
            invoice->discountTaken = read.boolean(12);
        }
        if (!read.isNull(14)) {
            invoice->applications.push_back({read.integer(14), read.date(15), read.money(16)});
            invoice->applicationCounted.push_back(read.boolean(17));
        }
    }
    // The last invoice and the last vendor's credit are flushed in the same order as inside the
    // loop.
    finishInvoice();
    addCredit();
    reference::ageDocuments(rows, selection.count.date, selection.byDueDate);
    reference::keepPartiesOverMinimums(rows, selection.minOwing, selection.minDaysOld,
                                       selection.count.date);
    return rows;
}

std::vector<reference::ControlMovement> payableMovements(store::Database& db)
{
    // The discount each cheque took, from every posted cheque's applications in voucher order.
    std::map<qint64, core::Money> discounts;
    {
        // Reads every posted, non-void application, whatever its date, of invoices marked as
        // having taken a discount, each invoice's applications together and in voucher order.
        store::Query read =
            db.query(u"SELECT I.InvoiceAmount, I.DiscountAmount, I.DiscountDate, "
                     u"coalesce(I.DiscountTaken, 0), I.APInvoiceID, Q.ChequeID, Q.ChequeDate, "
                     u"Q.PaymentAmount FROM APInv I INNER JOIN (" +
                     applicationsSql(AsOfCount{QDate(9999, 12, 31), std::nullopt, false}) +
                     u") Q ON Q.APInvoiceID = I.APInvoiceID WHERE coalesce(I.DiscountTaken, 0) = 1 "
                     u"ORDER BY I.APInvoiceID, Q.VoucherOrder, Q.ChequeID");
        std::vector<ChequeApplication> applications;
        qint64 invoiceID = -1;
        core::Money amount, discount;
        QDate discountDate;
        // Passes true since the query already keeps only invoices that took the discount; the
        // first call, with nothing gathered, attributes nothing.
        const auto attribute = [&] {
            if (const auto taker =
                    discountTakenBy(applications, amount, discount, discountDate, true))
                discounts[applications[*taker].chequeID] += discount;
            applications.clear();
        };
        while (read.next()) {
            if (read.integer(4) != invoiceID) {
                attribute();
                invoiceID = read.integer(4);
                amount = read.money(0);
                discount = read.money(1);
                discountDate = read.date(2);
            }
            applications.push_back({read.integer(5), read.date(6), read.money(7)});
        }
        attribute();
    }
    store::Query read = db.query(QStringLiteral(
        "SELECT J.GLYear * 100 + J.GLPeriod, D.GLAccountID, -I.InvoiceAmount, NULL FROM JV J "
        "INNER JOIN APInv I ON I.APInvoiceID = J.APInvoiceID INNER JOIN JVDet D ON D.JVID = J.JVID "
        "WHERE J.Source = 'AP' AND J.TransType = 'Inv' AND coalesce(J.Posted, 0) = 1 "
        "AND D.Seq = (SELECT max(X.Seq) FROM JVDet X WHERE X.JVID = J.JVID "
        "AND X.GLAmount = -I.InvoiceAmount) "
        "UNION ALL SELECT J.GLYear * 100 + J.GLPeriod, D.GLAccountID, S.Paid, J.ChequeID "
        "FROM JV J INNER JOIN (SELECT ChequeID, sum(coalesce(PaymentAmount, 0)) AS Paid FROM "
        "APInvChq GROUP BY ChequeID) S ON S.ChequeID = J.ChequeID INNER JOIN APCheq C ON "
        "C.ChequeID = J.ChequeID AND coalesce(C.Void, 0) = 0 INNER JOIN JVDet D ON D.JVID = "
        "J.JVID AND D.Seq = 1 WHERE J.Source = 'AP' AND J.TransType = 'Chq' AND "
        "coalesce(J.Posted, 0) = 1"));
    std::vector<reference::ControlMovement> movements;
    while (read.next()) {
        core::Money amount = read.money(2);
        if (!read.isNull(3)) {
            // Example: a cheque paying 98 that took a discount of 2 moves the account by 100.
            const auto taken = discounts.find(read.integer(3));
            if (taken != discounts.end())
                amount += taken->second;
        }
        movements.push_back({read.toInt(0), read.toInt(1), amount});
    }
    return movements;
}

} // namespace ap
