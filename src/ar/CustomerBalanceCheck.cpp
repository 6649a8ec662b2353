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

QString customerText(const store::Query& read, int idColumn, int numberColumn)
{
    return reference::partyText(read, idColumn, numberColumn, QStringLiteral("Customer"));
}

} // namespace

QStringList checkCustomerBalances(store::Database& db)
{
    // A payment of nothing leaves a row of 0: posting writes the row whatever it adds.
    return reference::partyBalanceFaults(db, balancesSql(), QStringLiteral("Customer"));
}

QStringList postedARInvoicesWithoutVoucher(store::Database& db)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT I.CustomerID, C.CustomerNo, I.InvoiceNo FROM ARInv I "
        "LEFT JOIN Customer C ON C.CustomerID = I.CustomerID "
        "LEFT JOIN (SELECT DISTINCT ARInvoiceID FROM JV WHERE ARInvoiceID IS NOT NULL) J "
        "ON J.ARInvoiceID = I.ARInvoiceID "
        "WHERE I.Posted = 1 AND J.ARInvoiceID IS NULL ORDER BY I.ARInvoiceID"));
    QStringList faults;
    while (read.next())
        faults << u"AR invoice " + read.text(2) + u" (" + customerText(read, 0, 1) +
                      u") is posted, but has no journal voucher.";
    return faults;
}

QStringList postedPaymentsWithoutVoucher(store::Database& db)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT P.PaymentID, P.ChequeNo FROM ARPmt P "
        "LEFT JOIN (SELECT DISTINCT PaymentID FROM JV WHERE PaymentID IS NOT NULL) J "
        "ON J.PaymentID = P.PaymentID "
        "WHERE P.Posted = 1 AND J.PaymentID IS NULL AND (coalesce(P.ChequeAmount, 0) <> 0 OR "
        "EXISTS (SELECT 1 FROM ARInvPmt A WHERE A.PaymentID = P.PaymentID AND "
        "(coalesce(A.DiscTakenAmount, 0) <> 0 OR coalesce(A.WriteOffAmount, 0) <> 0 OR "
        "coalesce(A.PaymentAmount, 0) <> 0))) ORDER BY P.PaymentID"));
    QStringList faults;
    while (read.next())
        faults << u"AR payment " + read.text(1) + u" (payment ID " +
                      QString::number(read.integer(0)) +
                      u") is posted, but has no journal voucher.";
    return faults;
}

QStringList arInvoicesOwingPastZero(store::Database& db)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT I.CustomerID, C.CustomerNo, I.InvoiceNo, coalesce(I.InvoiceAmount, 0), "
        "coalesce(I.Owing, 0) FROM ARInv I LEFT JOIN Customer C ON C.CustomerID = I.CustomerID "
        "WHERE (coalesce(I.InvoiceAmount, 0) > 0 AND coalesce(I.Owing, 0) < 0) "
        "OR (coalesce(I.InvoiceAmount, 0) < 0 AND coalesce(I.Owing, 0) > 0) "
        "OR (coalesce(I.InvoiceAmount, 0) = 0 AND coalesce(I.Owing, 0) <> 0) "
        "ORDER BY I.ARInvoiceID"));
    QStringList faults;
    while (read.next())
        faults << u"AR invoice " + read.text(2) + u" (" + customerText(read, 0, 1) + u") owes " +
                      read.money(4).toPlainText() + u" on an amount of " +
                      read.money(3).toPlainText() + u": paid beyond what it owed.";
    return faults;
}

} // namespace ar
