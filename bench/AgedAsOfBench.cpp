// The aged trial balance of 10,000 customers with 100,000 open invoices as of a past day, each
// invoice part paid by a posted payment dated before or after that day, written to CSV through the
// report, against one plain SQL query through sqlite3_* computing the same buckets (each invoice
// less what the payments dated on or before the day applied, its age to the day, the owing in one
// of four columns, the home amount) and stepping through every row. Prints every run, the
// medians, the spread and the ratio.
//
//   bench_aged_as_of [--invoices N] [--runs R] [--max-ratio X] [--dir DIR]

#include "BenchSupport.h"
#include "CsvExport.h"
#include "Database.h"
#include "PlainSqlite.h"
#include "Query.h"
#include "Transaction.h"
#include "TrptReceivables.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

const QDate AsOf(2026, 6, 30);

// Ten invoices to a customer over the 200 days before the day, a third of the customers abroad;
// each invoice has one posted payment of a third of it, dated up to 60 days after the invoice, so
// that about a fifth of the payments fall after the day and do not count.
QString booksWithInvoices(const QTemporaryDir& dir, int run, const char* kind, int invoices)
{
    const QString path =
        dir.filePath(QStringLiteral("%1-%2.sqlite").arg(QString::fromLatin1(kind)).arg(run));
    auto db = store::Database::create(path);
    store::Transaction transaction(*db);
    db->execute(
        QStringLiteral("INSERT INTO Currency (CurrencyID, CurrencyName, ExchangeRate) VALUES "
                       "(1, 'Home', 0), (2, 'Away', 1.37), (3, 'Far', 0.61)"));
    store::Query customer = db->query(QStringLiteral(
        "INSERT INTO Customer (CustomerID, CustomerNo, CustomerName, CurrencyID) VALUES "
        "(?, ?, ?, ?)"));
    const int customers = std::max(1, invoices / 10);
    for (int c = 0; c < customers; ++c) {
        customer.bindInteger(1, 20000 + c)
            .bindText(2, QStringLiteral("C%1").arg(c))
            .bindText(3, QStringLiteral("Customer %1").arg((c * 7919) % customers))
            .bindInteger(4, 1 + c % 3);
        customer.exec();
        customer.reset();
    }
    store::Query invoice = db->query(QStringLiteral(
        "INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo, InvoiceDate, InvoiceAmount, Owing, "
        "NetDays, Posted) VALUES (?, ?, ?, ?, ?, ?, 30, ?)"));
    store::Query payment = db->query(QStringLiteral(
        "INSERT INTO ARPmt (PaymentID, ChequeNo, CustomerID, PaymentDate, ChequeAmount, Posted) "
        "VALUES (?, ?, ?, ?, ?, 1)"));
    store::Query applied = db->query(
        QStringLiteral("INSERT INTO ARInvPmt (PaymentID, Seq, ARInvoiceID, PaymentAmount) VALUES "
                       "(?, 1, ?, ?)"));
    quint32 seed = 4321;
    for (int i = 1; i <= invoices; ++i) {
        seed = seed * 1103515245u + 12345u;
        const qint64 amount = static_cast<qint64>(seed % 500000 + 100) * 100;
        const qint64 paid = amount / 3 / 100 * 100;
        const QDate date = AsOf.addDays(-static_cast<int>(seed % 200));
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
    transaction.commit();
    return path;
}

double throughReport(const QString& path, const QString& csv)
{
    QElapsedTimer timer;
    timer.start();
    auto db = store::Database::open(path);
    ar::ReceivablesReportOptions options;
    options.selection.asOf = AsOf;
    const auto report = ar::buildAgedTrialBalanceReport(*db, options);
    QString error;
    if (!reports::writeCsv(*report, csv, &error)) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        std::exit(2);
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double throughPlainQuery(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = bench::plain::open(path);
    sqlite3_stmt* read = bench::plain::prepare(
        db,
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
        "ORDER BY upper(C.CustomerName), C.CustomerNo, I.InvoiceDate, I.InvoiceNo)");
    qint64 buckets[4] = {0, 0, 0, 0};
    while (sqlite3_step(read) == SQLITE_ROW)
        buckets[sqlite3_column_int(read, 8)] += sqlite3_column_int64(read, 9);
    sqlite3_finalize(read);
    sqlite3_close(db);
    if (buckets[0] + buckets[1] + buckets[2] + buckets[3] == 0)
        std::exit(2);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    bench::Arguments arguments(100000, 3);
    bench::parseOptions(
        QCoreApplication::arguments(),
        QStringLiteral("The aged trial balance as of a past day, from the invoices and payments, "
                       "to CSV against one plain SQL query computing the same buckets."),
        {{QStringLiteral("--invoices"), QStringLiteral("N"),
          QStringLiteral("open invoices (of a tenth as many customers), each part paid"),
          &arguments.count},
         bench::runsOption(arguments),
         bench::maxRatioOption(arguments, QStringLiteral("exit 1 above X times the plain query")),
         bench::directoryOption(arguments)});
    QTemporaryDir dir =
        arguments.directory.isEmpty()
            ? QTemporaryDir()
            : QTemporaryDir(arguments.directory + QStringLiteral("/bench_aged_as_of-XXXXXX"));
    const QString csv = dir.filePath(QStringLiteral("aged.csv"));
    const bench::Times times = bench::timeAgainstPlain(
        arguments.runs,
        [&](int run, const char* side) {
            return booksWithInvoices(dir, run, side, arguments.count);
        },
        [&](const QString& file) { return throughReport(file, csv); }, throughPlainQuery);
    return bench::reportAgainstPlain(
        QStringLiteral("aged trial balance as of %1 of %2 part-paid invoices to CSV, median of %3 "
                       "runs")
            .arg(AsOf.toString(Qt::ISODate))
            .arg(arguments.count)
            .arg(arguments.runs),
        "report to CSV:", "the report", times, arguments.maxRatio);
}
