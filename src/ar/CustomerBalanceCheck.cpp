#include "CustomerBalanceCheck.h"

#include "Database.h"
#include "Money.h"
#include "Query.h"

namespace ar {

namespace {

// Every customer that has a balance row or a posted document, with both figures. A payment line
// whose invoice is gone counts nowhere, as its posting left it; documents of a customer that no
// longer exists still show, under its identifier.
const char* const BalancesSql = R"(
WITH Documents AS (
    SELECT CustomerID, InvoiceAmount AS Amount FROM ARInv WHERE Posted = 1
    UNION ALL
    SELECT P.CustomerID, -(coalesce(A.PaymentAmount, 0) + coalesce(A.DiscTakenAmount, 0) +
                           coalesce(A.WriteOffAmount, 0))
    FROM ARPmt P
    JOIN ARInvPmt A ON A.PaymentID = P.PaymentID
    JOIN ARInv I ON I.ARInvoiceID = A.ARInvoiceID
    WHERE P.Posted = 1
),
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
ORDER BY Customers.CustomerID
)";

QString customerText(const store::Query& read, int idColumn, int numberColumn)
{
    if (read.isNull(numberColumn))
        return u"Customer ID " + QString::number(read.integer(idColumn));
    return u"Customer " + read.text(numberColumn);
}

} // namespace

QStringList checkCustomerBalances(store::Database& db)
{
    QStringList faults;
    store::Query read = db.query(QString::fromUtf8(BalancesSql));
    while (read.next()) {
        const bool hasRow = read.boolean(2);
        const core::Money balance = read.money(3);
        const core::Money expected = read.money(4);
        if (balance == expected && (hasRow || expected.isZero()))
            continue;
        faults << customerText(read, 0, 1) + u": balance " + balance.toPlainText() +
                      u", posted documents " + expected.toPlainText();
    }
    return faults;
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

} // namespace ar
