// The aged trial balance of 10,000 customers with 100,000 open invoices as of a past day, each
// invoice part paid by a posted payment dated before or after that day, written to CSV through the
// report, against one plain SQL query through sqlite3_* computing the same buckets (each invoice
// less what the payments dated on or before the day applied, its age to the day, the owing in one
// of four columns, the home amount) and stepping through every row. Prints every run, the
// medians, the spread and the ratio.
//
//   bench_aged_as_of [--invoices N] [--runs R] [--max-ratio X] [--dir DIR]

#include "AgedBench.h"

namespace {

// Ten invoices to a customer over the 200 days before the day, a third of the customers abroad;
// each invoice has one posted payment of a third of it, dated up to 60 days after the invoice, so
// that about a fifth of the payments fall after the day and do not count.
void addInvoices(store::Database& db, int invoices, int customers)
{
    store::Query invoice = db.query(QStringLiteral(
        "INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo, InvoiceDate, InvoiceAmount, Owing, "
        "NetDays, Posted) VALUES (?, ?, ?, ?, ?, ?, 30, ?)"));
    store::Query payment = db.query(QStringLiteral(
        "INSERT INTO ARPmt (PaymentID, ChequeNo, CustomerID, PaymentDate, ChequeAmount, Posted) "
        "VALUES (?, ?, ?, ?, ?, 1)"));
    store::Query applied = db.query(
        QStringLiteral("INSERT INTO ARInvPmt (PaymentID, Seq, ARInvoiceID, PaymentAmount) VALUES "
                       "(?, 1, ?, ?)"));
    quint32 seed = 4321;
    for (int i = 1; i <= invoices; ++i) {
        seed = seed * 1103515245u + 12345u;
        const qint64 amount = static_cast<qint64>(seed % 500000 + 100) * 100;
        const qint64 paid = amount / 3 / 100 * 100;
        const QDate date = bench::aged::AsOf.addDays(-static_cast<int>(seed % 200));
        const qint64 customerID = 20000 + i % customers;
        invoice.bindInteger(1, i)
            .bindInteger(2, customerID)
            .bindText(3, QString::number(100000 + i))
            .bindDate(4, date)
            .bindMoney(5, core::Money::fromTenThousandths(amount))
            .bindMoney(6, core::Money::fromTenThousandths(amount - paid))
            .bindBool(7, i % 7 != 0);
        invoice.exec();
        invoice.reset();
        payment.bindInteger(1, i)
            .bindText(2, QString::number(i))
            .bindInteger(3, customerID)
            .bindDate(4, date.addDays(static_cast<int>(seed / 7 % 60)))
            .bindMoney(5, core::Money::fromTenThousandths(paid));
        payment.exec();
        payment.reset();
        applied.bindInteger(1, i).bindInteger(2, i).bindMoney(
            3, core::Money::fromTenThousandths(paid));
        applied.exec();
        applied.reset();
    }
}

const char* const PlainSql =
    "SELECT CustomerNo, CustomerName, InvoiceNo, InvoiceDate, InvoiceAmount, Owing, Posted, "
    "Age, CASE WHEN Age > 90 THEN 3 WHEN Age > 60 THEN 2 WHEN Age <= 30 THEN 0 ELSE 1 END, "
    "CASE WHEN ExchangeRate > 0 THEN round(ExchangeRate * Owing / 100) * 100 ELSE Owing END "
    "FROM (SELECT C.CustomerNo, C.CustomerName, I.InvoiceNo, I.InvoiceDate, I.InvoiceAmount, "
    "I.InvoiceAmount - coalesce(S.Applied, 0) AS Owing, I.Posted, "
    "coalesce(I.ExchangeRate, Cu.ExchangeRate) AS ExchangeRate, "
    "CAST(julianday('2026-06-30') - julianday(I.InvoiceDate) AS INTEGER) AS Age "
    "FROM ARInv I INNER JOIN Customer C ON I.CustomerID = C.CustomerID "
    "INNER JOIN Currency Cu ON C.CurrencyID = Cu.CurrencyID LEFT JOIN (SELECT A.ARInvoiceID, "
    "sum(A.PaymentAmount) AS Applied FROM ARInvPmt A INNER JOIN ARPmt P ON P.PaymentID = "
    "A.PaymentID WHERE P.Posted = 1 AND P.PaymentDate <= '2026-06-30' GROUP BY A.ARInvoiceID) "
    "S ON S.ARInvoiceID = I.ARInvoiceID WHERE I.InvoiceDate <= '2026-06-30' "
    "AND I.InvoiceAmount - coalesce(S.Applied, 0) <> 0 "
    "ORDER BY upper(C.CustomerName), C.CustomerNo, I.InvoiceDate, I.InvoiceNo)";

} // namespace

int main(int argc, char* argv[])
{
    return bench::aged::runAgedBenchmark(
        argc, argv,
        {QStringLiteral("bench_aged_as_of"),
         QStringLiteral("The aged trial balance as of a past day, from the invoices and payments, "
                        "to CSV against one plain SQL query computing the same buckets."),
         QStringLiteral("open invoices (of a tenth as many customers), each part paid"),
         [](int invoices, int runs) {
             return QStringLiteral("aged trial balance as of %1 of %2 part-paid invoices to CSV, "
                                   "median of %3 runs")
                 .arg(bench::aged::AsOf.toString(Qt::ISODate))
                 .arg(invoices)
                 .arg(runs);
         },
         addInvoices, PlainSql});
}
