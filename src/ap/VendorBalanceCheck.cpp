#include "VendorBalanceCheck.h"

#include "Database.h"
#include "Money.h"
#include "PartyBalanceCheck.h"
#include "Query.h"

namespace ap {

namespace {

// Every vendor that has a balance row or a posted document, with both figures. Documents of a
// vendor that no longer exists still show, under its identifier.
const char* const BalancesSql = R"(
WITH Documents AS (
    SELECT VendorID, InvoiceAmount AS Amount FROM APInv WHERE Posted = 1
    UNION ALL
    SELECT VendorID, -DiscountAmount FROM APInv WHERE Posted = 1 AND DiscountTaken = 1
    UNION ALL
    SELECT VendorID, -ChequeAmount FROM APCheq WHERE Posted = 1 AND coalesce(Void, 0) = 0
),
Expected AS (
    SELECT VendorID, sum(coalesce(Amount, 0)) AS Amount FROM Documents GROUP BY VendorID
),
Vendors AS (
    SELECT VendorID FROM Expected UNION SELECT VendorID FROM VBalance
)
SELECT Vendors.VendorID, V.VendorNo, B.VendorID IS NOT NULL, coalesce(B.Balance, 0),
       coalesce(E.Amount, 0)
FROM Vendors
LEFT JOIN Vendor V ON V.VendorID = Vendors.VendorID
LEFT JOIN VBalance B ON B.VendorID = Vendors.VendorID
LEFT JOIN Expected E ON E.VendorID = Vendors.VendorID
ORDER BY Vendors.VendorID
)";

const QString Vendor = QStringLiteral("Vendor");

reference::PartyInvoiceTables invoiceTables()
{
    return {QStringLiteral("AP"),          QStringLiteral("APInv"),
            QStringLiteral("APInvoiceID"), Vendor,
            QStringLiteral("VendorID"),    QStringLiteral("VendorNo")};
}

} // namespace

QStringList checkVendorBalances(store::Database& db)
{
    return reference::partyBalanceFaults(db, QString::fromUtf8(BalancesSql), Vendor);
}

QStringList postedInvoicesWithoutVoucher(store::Database& db)
{
    // Every posted invoice has its voucher (of any amount); a cheque may be posted without one
    // when void, so the check is made per kind of document, not for all.
    return reference::invoicesWithoutVoucherFaults(db, invoiceTables());
}

QStringList postedChequesWithoutVoucher(store::Database& db)
{
    const QString sql = QStringLiteral(
        "SELECT C.ChequeID, C.ChequeNo FROM APCheq C "
        "LEFT JOIN (SELECT DISTINCT ChequeID FROM JV WHERE ChequeID IS NOT NULL) J "
        "ON J.ChequeID = C.ChequeID "
        "WHERE C.Posted = 1 AND coalesce(C.Void, 0) = 0 AND coalesce(C.ChequeAmount, 0) <> 0 "
        "AND J.ChequeID IS NULL ORDER BY C.ChequeID");
    return reference::paymentsWithoutVoucherFaults(db, sql, QStringLiteral("AP cheque"),
                                                   QStringLiteral("cheque ID"));
}

QStringList invoicesOwingPastZero(store::Database& db)
{
    return reference::invoicesOwingPastZeroFaults(db, invoiceTables());
}

} // namespace ap
