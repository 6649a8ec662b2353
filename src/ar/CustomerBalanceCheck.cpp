/*
 * Supplies the customer side of the integrity checks by feeding customer-specific SQL and table
 * names to the shared party checks. The balance query works out, for each customer, what its
 * posted documents say the balance should be. It returns that figure alongside the stored CBalance
 * row, and the shared check turns any disagreement into fault lines. The voucher and owing checks
 * are run the same way over the ARInv and ARPmt tables.
 */
#include "CustomerBalanceCheck.h"

#include "Database.h"
#include "Money.h"
#include "PartyBalanceCheck.h"
#include "Query.h"

namespace ar {

namespace {

// What posted invoices add to a customer's balance.
const char* const PostedInvoicesSql =
    "SELECT CustomerID, InvoiceAmount AS Amount FROM ARInv WHERE Posted = 1";

// What posted payments take off it: every allocation's payment, discount and write-off.
const char* const PostedPaymentsSql =
    "SELECT P.CustomerID, -(coalesce(A.PaymentAmount, 0) + coalesce(A.DiscTakenAmount, 0) + "
    "coalesce(A.WriteOffAmount, 0)) FROM ARInvPmt A INNER JOIN ARPmt P ON P.PaymentID = "
    "A.PaymentID WHERE P.Posted = 1";

// Documents adds each posted invoice amount and subtracts each posted allocation's payment,
// discount and write-off; Expected sums them per customer. For example, an invoice of 100 with a
// payment of 60 and a discount of 2 expects 38. The Customers union keeps both a customer with a
// CBalance row but no posted documents and one with documents but no row. A missing row comes out
// as a false flag with balance 0.
QString balancesSql()
{
    return u"WITH Documents AS (" + QString::fromLatin1(PostedInvoicesSql) + u" UNION ALL " +
           QString::fromLatin1(PostedPaymentsSql) + uR"(),
Expected AS (
    SELECT CustomerID, sum(coalesce(Amount, 0)) AS Amount FROM Documents GROUP BY CustomerID
),
Customers AS (
    SELECT CustomerID FROM Expected UNION SELECT CustomerID FROM CBalance
)
SELECT Customers.CustomerID, C.CustomerNo, B.CustomerID IS NOT NULL, coalesce(B.Balance, 0),
       coalesce(E.Amount, 0)
FROM Customers
LEFT JOIN Customer C ON C.CustomerID = Customers.CustomerID
LEFT JOIN CBalance B ON B.CustomerID = Customers.CustomerID
LEFT JOIN Expected E ON E.CustomerID = Customers.CustomerID
ORDER BY Customers.CustomerID)";
}

// The names the shared invoice checks are given, in order: the prefix, the invoice table and its
// key, then the party table, its key and its number column.
reference::PartyInvoiceTables invoiceTables()
{
    return {QStringLiteral("AR"),       QStringLiteral("ARInv"),      QStringLiteral("ARInvoiceID"),
            QStringLiteral("Customer"), QStringLiteral("CustomerID"), QStringLiteral("CustomerNo")};
}

} // namespace

QStringList checkCustomerBalances(store::Database& db)
{
    // A payment of nothing leaves a row of 0: posting writes the row whatever it adds.
    return reference::partyBalanceFaults(db, balancesSql(), QStringLiteral("Customer"));
}

QStringList postedARInvoicesWithoutVoucher(store::Database& db)
{
    return reference::invoicesWithoutVoucherFaults(db, invoiceTables());
}

QStringList postedPaymentsWithoutVoucher(store::Database& db)
{
    // DISTINCT keeps a payment with several vouchers to one joined row. A posted payment is only
    // reported when it has no JV row but has a non-zero cheque amount or an allocation with a
    // non-zero payment, discount or write-off.
    const QString sql = QStringLiteral(
        "SELECT P.PaymentID, P.ChequeNo FROM ARPmt P "
        "LEFT JOIN (SELECT DISTINCT PaymentID FROM JV WHERE PaymentID IS NOT NULL) J "
        "ON J.PaymentID = P.PaymentID "
        "WHERE P.Posted = 1 AND J.PaymentID IS NULL AND (coalesce(P.ChequeAmount, 0) <> 0 OR "
        "EXISTS (SELECT 1 FROM ARInvPmt A WHERE A.PaymentID = P.PaymentID AND "
        "(coalesce(A.DiscTakenAmount, 0) <> 0 OR coalesce(A.WriteOffAmount, 0) <> 0 OR "
        "coalesce(A.PaymentAmount, 0) <> 0))) ORDER BY P.PaymentID");
    return reference::paymentsWithoutVoucherFaults(db, sql, QStringLiteral("AR payment"),
                                                   QStringLiteral("payment ID"));
}

QStringList arInvoicesOwingPastZero(store::Database& db)
{
    return reference::invoicesOwingPastZeroFaults(db, invoiceTables());
}

} // namespace ar
