// The aged trial balance of 10,000 customers with 100,000 open invoices in three currencies,
// written to CSV through the report, against one plain SQL query through sqlite3_* computing the
// same buckets (age to the as-of date, the owing in one of four columns, the domestic amount)
// and stepping through every row. Prints the median of each and the ratio.
//
//   bench_aged_trial_balance [--invoices N] [--runs R] [--max-ratio X] [--dir DIR]

#include "AgedBench.h"

namespace {

// Ten invoices to a customer, dated over the last 200 days.
void addInvoices(store::Database& db, int invoices, int customers)
{
    store::Query invoice = db.query(QStringLiteral(
        "INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo, InvoiceDate, InvoiceAmount, Owing, "
        "NetDays, Posted) VALUES (?, ?, ?, ?, ?, ?, 30, ?)"));
    quint32 seed = 4321;
    for (int i = 1; i <= invoices; ++i) {
        seed = seed * 1103515245u + 12345u;
        const qint64 amount = static_cast<qint64>(seed % 500000 + 100) * 100;
        invoice.bindInteger(1, i)
            .bindInteger(2, 20000 + i % customers)
            .bindText(3, QString::number(100000 + i))
            .bindDate(4, bench::aged::AsOf.addDays(-static_cast<int>(seed % 200)))
            .bindMoney(5, core::Money::fromTenThousandths(amount))
            .bindMoney(6, core::Money::fromTenThousandths(amount - amount / 3 / 100 * 100))
            .bindBool(7, i % 7 != 0);
        invoice.exec();
        invoice.reset();
    }
}

const char* const PlainSql =
    "SELECT CustomerNo, CustomerName, InvoiceNo, InvoiceDate, InvoiceAmount, Owing, Posted, "
    "Age, CASE WHEN Age > 90 THEN 3 WHEN Age > 60 THEN 2 WHEN Age <= 30 THEN 0 ELSE 1 END, "
    "CASE WHEN ExchangeRate > 0 THEN round(ExchangeRate * Owing / 100) * 100 ELSE Owing END "
    "FROM (SELECT C.CustomerNo, C.CustomerName, I.InvoiceNo, I.InvoiceDate, I.InvoiceAmount, "
    "I.Owing, I.Posted, Cu.ExchangeRate, CAST(julianday('2026-06-30') - "
    "julianday(I.InvoiceDate) AS INTEGER) AS Age "
    "FROM ARInv I INNER JOIN Customer C ON I.CustomerID = C.CustomerID "
    "INNER JOIN Currency Cu ON C.CurrencyID = Cu.CurrencyID WHERE I.Owing <> 0 "
    "ORDER BY upper(C.CustomerName), C.CustomerNo, I.InvoiceDate, I.InvoiceNo)";

} // namespace

int main(int argc, char* argv[])
{
    return bench::aged::runAgedBenchmark(
        argc, argv,
        {QStringLiteral("bench_aged_trial_balance"),
         QStringLiteral("The aged trial balance to CSV against one plain SQL query computing the "
                        "same buckets."),
         QStringLiteral("open invoices (of a tenth as many customers)"),
         [](int invoices, int runs) {
             return QStringLiteral("aged trial balance of %1 open invoices to CSV, median of %2 "
                                   "runs")
                 .arg(invoices)
                 .arg(runs);
         },
         addInvoices, PlainSql});
}
