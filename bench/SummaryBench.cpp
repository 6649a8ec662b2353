// The summary's figures on books of 100,000 posted vouchers (each through the bank) and 100,000
// open invoices of 10,000 customers, worked out by the summary's rules (the bank book's balance,
// the receivables aged by due date, the payables by due date, the year from the trial balance,
// the unbilled time and the documents waiting), against the shortest plain SQL queries through
// sqlite3_* that give the same figures. Prints every run, the medians, the spread and the ratio.
//
//   bench_summary [--vouchers N] [--runs R] [--max-ratio X] [--dir DIR]

#include "BenchSupport.h"
#include "Database.h"
#include "PlainSqlite.h"
#include "Query.h"
#include "Summary.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// Builds books of the given size for each side and run, then times summary::computeSummary, which
// opens the books and works out the summary's figures, against a fixed list of aggregate queries
// run through raw sqlite3. bench::timeAgainstPlain drives the runs with makeBooks as the file
// factory, and reportAgainstPlain prints the results and sets the exit code from --max-ratio.
// Today is the fixed reporting date. The SQL in makeBooks and in PlainQueries writes the same date
// as the literal '2026-06-30', so if this value changes, both strings must change with it for the
// ages to agree.
const QDate Today(2026, 6, 30);

// The home currency, a bank on its ledger account, revenue and expense accounts with budgets,
// `count` posted vouchers (the bank against revenue or an expense, a line each way), their
// totals per account and period for this year and last, `count` open invoices of a tenth as
// many customers over the 200 days before today, a tenth as many open payables, time not yet
// billed and a few documents waiting.
QString makeBooks(const QTemporaryDir& dir, int run, const char* side, int count)
{
    // Side and run in the name give every timed pass a file of its own.
    const QString path = dir.filePath(
        QStringLiteral("summary-%1-%2.sqlite").arg(QString::fromLatin1(side)).arg(run));
    auto db = store::Database::create(path);
    // All inserts share one transaction and a single commit at the end, so building large books
    // stays quick and is never timed.
    store::Transaction transaction(*db);
    // Company period 2026/6 matches the request's period. The account types 1 to 4 are what the
    // plain year query filters on (3 and 4). The bank sits on account 1, which is where the cash
    // query joins.
    db->execute(QStringLiteral(
        "INSERT INTO Currency (CurrencyID, CurrencyName, ExchangeRate) VALUES (1, 'Home', 0);"
        "INSERT INTO Company (CompanyNo, CompanyName, FiscalYear, DefaultPeriodYYYY, "
        "DefaultPeriodPP, DefaultCurrencyID) VALUES (1, 'Bench', 2026, 2026, 6, 1);"
        "INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType) VALUES "
        "(1, '1000', 'Bank', 1), (2, '1200', 'Receivables', 1), (3, '2000', 'Payables', 2), "
        "(4, '4000', 'Sales', 3), (5, '5000', 'Rent', 4), (6, '5100', 'Wages', 4);"
        "INSERT INTO Bank (BankID, BankName, CurrencyID, BankGLAccountID) VALUES "
        "(1, 'Main', 1, 1);"));
    // Voucher i falls in year 2025 + i % 2 and period 1 + i % 12. Both of its lines carry the same
    // amount with opposite signs, so every voucher nets to zero. For i = 13: year 2026, period 2,
    // date 2026-02-15, amount 1000000 + (13 % 997) × 100 = 1001300; since 13 % 3 = 1, the bank
    // gets −1001300 and account 5 gets +1001300. GLActual then sums GLHist per account and year
    // into the 12 period columns. GLBudget copies those actuals for accounts above 3 as budgets.
    // The last voucher, number count, stays unposted so it counts as waiting.
    db->execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n LIMIT %1) "
            "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, Source, TransType, TransDate, "
            "TransDescription, JVAmount, Posted) SELECT i, 2025 + i %% 2, 1 + i %% 12, i, 'GL', "
            "'JV', printf('%%d-%%02d-15', 2025 + i %% 2, 1 + i %% 12), 'Voucher ' || i, "
            "1000000 + i %% 997 * 100, 1 FROM n;"
            "INSERT INTO GLHist (GLAccountID, GLYear, GLPeriod, Source, TransType, JVNumber, "
            "TransDate, Amount, TransDescription) SELECT 1, GLYear, GLPeriod, 'GL', 'JV', "
            "JVNumber, "
            "TransDate, CASE WHEN JVID %% 3 = 0 THEN JVAmount ELSE -JVAmount END, TransDescription "
            "FROM JV;"
            "INSERT INTO GLHist (GLAccountID, GLYear, GLPeriod, Source, TransType, JVNumber, "
            "TransDate, Amount, TransDescription) SELECT 4 + JVID %% 3, GLYear, GLPeriod, 'GL', "
            "'JV', JVNumber, TransDate, CASE WHEN JVID %% 3 = 0 THEN -JVAmount ELSE JVAmount END, "
            "TransDescription FROM JV;"
            "INSERT INTO GLActual (GLAccountID, GLYear, ActualBudget, OpeningBal, Amount1, "
            "Amount2, Amount3, Amount4, Amount5, Amount6, Amount7, Amount8, Amount9, Amount10, "
            "Amount11, Amount12) SELECT GLAccountID, GLYear, 'A', 0, "
            "sum(CASE GLPeriod WHEN 1 THEN Amount END), sum(CASE GLPeriod WHEN 2 THEN Amount END), "
            "sum(CASE GLPeriod WHEN 3 THEN Amount END), sum(CASE GLPeriod WHEN 4 THEN Amount END), "
            "sum(CASE GLPeriod WHEN 5 THEN Amount END), sum(CASE GLPeriod WHEN 6 THEN Amount END), "
            "sum(CASE GLPeriod WHEN 7 THEN Amount END), sum(CASE GLPeriod WHEN 8 THEN Amount END), "
            "sum(CASE GLPeriod WHEN 9 THEN Amount END), sum(CASE GLPeriod WHEN 10 THEN Amount "
            "END), "
            "sum(CASE GLPeriod WHEN 11 THEN Amount END), "
            "sum(CASE GLPeriod WHEN 12 THEN Amount END) FROM GLHist GROUP BY GLAccountID, GLYear;"
            "INSERT INTO GLBudget (GLAccountID, GLYear, ActualBudget, OpeningBal, Amount1, "
            "Amount2, Amount3, Amount4, Amount5, Amount6, Amount7, Amount8, Amount9, Amount10, "
            "Amount11, Amount12) SELECT GLAccountID, GLYear, 'B', 0, Amount1, Amount2, Amount3, "
            "Amount4, Amount5, Amount6, Amount7, Amount8, Amount9, Amount10, Amount11, Amount12 "
            "FROM GLActual WHERE GLAccountID > 3;"
            "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, Source, TransType, Posted) VALUES "
            "(%1, 2026, 6, %1, 'GL', 'JV', 0);")
            .arg(count)
            .replace(QStringLiteral("%%"), QStringLiteral("%")));
    // At least one customer, so the `% %2` in the SQL never divides by zero; 5 vouchers still give
    // 1 customer.
    const int customers = std::max(1, count / 10);
    // Here %1 is count + 1, so the series makes invoices 0..count and the extra unposted one takes
    // id count + 1. Invoice i is dated (i × 7) % 200 days before today with 30 net days: i = 30
    // lands 10 days back, on 2026-06-20, and is not yet due. The payables fall 0 to 59 days back
    // and are due 30 days later. The 200 time sheets have no InvoiceNo, so they count as unbilled
    // time.
    db->execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n LIMIT %2) "
            "INSERT INTO Customer (CustomerID, CustomerNo, CustomerName, CurrencyID, NetDays) "
            "SELECT 20000 + i, 'C' || i, 'Customer ' || (i * 7919 %% %2), 1, 30 FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n LIMIT %1) "
            "INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo, InvoiceDate, InvoiceAmount, "
            "Owing, NetDays, Posted, Printed) SELECT i, 20000 + i %% %2, 100000 + i, "
            "date('2026-06-30', '-' || (i * 7 %% 200) || ' days'), 10000 + i %% 4999 * 100, "
            "10000 + i %% 4999 * 100, 30, 1, 1 FROM n;"
            "INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo, InvoiceDate, InvoiceAmount, "
            "Owing, NetDays, Posted, Printed) VALUES (%1, 20000, 'W1', '2026-06-29', 50000, "
            "50000, 30, 0, 1);"
            "INSERT INTO Vendor (VendorID, VendorNo, VendorName, CurrencyID) VALUES "
            "(10000, 'V1', 'Vendor', 1);"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n LIMIT %2) "
            "INSERT INTO APInv (APInvoiceID, VendorID, InvoiceNo, InvoiceDate, DueDate, "
            "InvoiceAmount, Owing, Posted) SELECT i, 10000, 'P' || i, "
            "date('2026-06-30', '-' || (i %% 60) || ' days'), "
            "date('2026-06-30', '-' || (i %% 60) || ' days', '+30 days'), 20000 + i %% 97 * 100, "
            "20000 + i %% 97 * 100, 1 FROM n;"
            "INSERT INTO TaskType (TaskTypeID, TypeName, Rate) VALUES (1, 'Work', 850000);"
            "INSERT INTO Job (JobID, JobName, CustomerID) VALUES (1, 'Job', 20000);"
            "INSERT INTO Task (TaskID, JobID, LineNo, TaskName, TaskTypeID) VALUES "
            "(1, 1, 1, 'Task', 1);"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n LIMIT 200) "
            "INSERT INTO TimeSht (CustomerID, JobID, TaskID, EmployeeID, WorkDate, Hours) "
            "SELECT 20000, 1, 1, 1, date('2026-06-30', '-' || (i %% 30) || ' days'), 1.5 FROM n;")
            .arg(count + 1)
            .arg(customers)
            .replace(QStringLiteral("%%"), QStringLiteral("%")));
    // Only after this commit is the file complete for the timed side to open.
    transaction.commit();
    return path;
}

// The period and today match the company's default period and the dates written into the plain
// queries.
summary::SummaryRequest request()
{
    summary::SummaryRequest figures;
    figures.period = core::GLPeriod{2026, 6};
    figures.today = Today;
    return figures;
}

// The timer covers the open as well as the computation, so both sides pay their own connection
// set-up.
double throughSummary(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    auto db = store::Database::open(path);
    const summary::Summary figures = summary::computeSummary(*db, request(), summary::everyRight);
    // If any of these three figures is zero, the books or the rules did not match, and the timing
    // would measure nothing. The process ends with 2 so no figure is reported.
    if (figures.receivables->total.isZero() || figures.cash->total.isZero() ||
        figures.year->revenueToDate.isZero()) {
        std::fprintf(stderr, "the summary found nothing: a broken benchmark\n");
        std::exit(2);
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The same figures by the shortest queries: sums by bucket and by type, no rows read one by one.
const char* const PlainQueries[] = {
    // cash
    "SELECT B.BankID, sum(H.Amount) FROM Bank B INNER JOIN GLHist H ON "
    "H.GLAccountID = B.BankGLAccountID GROUP BY B.BankID",
    // receivables by due date, and the five largest overdue customers
    "SELECT CASE WHEN D < 0 THEN 0 WHEN D <= 30 THEN 1 WHEN D <= 60 THEN 2 WHEN D <= 90 THEN 3 "
    "ELSE 4 END, sum(Owing) FROM (SELECT julianday('2026-06-30') - julianday(InvoiceDate) - "
    "coalesce(NetDays, 0) AS D, Owing FROM ARInv WHERE Owing <> 0) GROUP BY 1",
    "SELECT CustomerID, sum(Owing) FROM ARInv WHERE Owing <> 0 AND julianday('2026-06-30') - "
    "julianday(InvoiceDate) - coalesce(NetDays, 0) >= 0 GROUP BY CustomerID ORDER BY 2 DESC "
    "LIMIT 5",
    // payables by due date, cheques to post
    "SELECT sum(CASE WHEN DueDate < '2026-06-30' THEN Owing END), sum(CASE WHEN DueDate BETWEEN "
    "'2026-06-30' AND '2026-07-07' THEN Owing END), sum(CASE WHEN DueDate BETWEEN '2026-06-30' "
    "AND '2026-07-30' THEN Owing END) FROM APInv WHERE Owing <> 0",
    "SELECT count(*) FROM APCheq WHERE coalesce(Posted, 0) = 0 AND ChequeNo IS NOT NULL",
    // the year: actual and budget of revenue and expenses per period, this year and last
    "SELECT A.GLYear, G.AccountType, sum(Amount1), sum(Amount2), sum(Amount3), sum(Amount4), "
    "sum(Amount5), sum(Amount6), sum(Amount7), sum(Amount8), sum(Amount9), sum(Amount10), "
    "sum(Amount11), sum(Amount12) FROM GLActual A INNER JOIN GLAccnt G ON "
    "G.GLAccountID = A.GLAccountID WHERE A.GLYear IN (2025, 2026) AND G.AccountType IN (3, 4) "
    "GROUP BY A.GLYear, G.AccountType",
    "SELECT G.AccountType, sum(Amount1), sum(Amount2), sum(Amount3), sum(Amount4), "
    "sum(Amount5), sum(Amount6), sum(Amount7), sum(Amount8), sum(Amount9), sum(Amount10), "
    "sum(Amount11), sum(Amount12) FROM GLBudget B INNER JOIN GLAccnt G ON "
    "G.GLAccountID = B.GLAccountID WHERE B.GLYear = 2026 AND G.AccountType IN (3, 4) "
    "GROUP BY G.AccountType",
    // unbilled time
    "SELECT T.CustomerID, sum(T.Hours), sum(T.Hours * coalesce(K.RateOverride, TT.Rate)) FROM "
    "TimeSht T INNER JOIN Task K ON K.TaskID = T.TaskID INNER JOIN TaskType TT ON "
    "TT.TaskTypeID = K.TaskTypeID WHERE T.InvoiceNo IS NULL AND T.WorkDate <= '2026-06-30' "
    "GROUP BY T.CustomerID",
    // work waiting
    "SELECT count(*) FROM JV WHERE coalesce(Posted, 0) = 0",
    "SELECT count(*) FROM APInv WHERE coalesce(Posted, 0) = 0",
    "SELECT count(*) FROM ARInv WHERE coalesce(Posted, 0) = 0 AND coalesce(Printed, 0) = 1",
    "SELECT count(*) FROM ARPmt WHERE coalesce(Posted, 0) = 0",
};

// Every statement is prepared, stepped to the end and finalized in turn, so the plain side pays
// for a prepare per query, as code without cached statements would.
double throughPlainQueries(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = bench::plain::open(path);
    sqlite3_int64 seen = 0;
    for (const char* sql : PlainQueries) {
        sqlite3_stmt* read = bench::plain::prepare(db, sql);
        // Adding up the second column makes the loop use every row it reads.
        while (sqlite3_step(read) == SQLITE_ROW)
            seen += sqlite3_column_int64(read, 1);
        sqlite3_finalize(read);
    }
    sqlite3_close(db);
    // A zero sum means the queries found nothing, so the run ends with 2 instead of reporting a
    // time.
    if (seen == 0)
        std::exit(2);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

// The defaults are 100000 vouchers and 3 runs; --dir moves the working files to a chosen disk.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    bench::Arguments arguments(100000, 3);
    bench::parseOptions(
        QCoreApplication::arguments(),
        QStringLiteral("The summary's figures against the shortest plain SQL queries for the "
                       "same figures."),
        {{QStringLiteral("--vouchers"), QStringLiteral("N"),
          QStringLiteral("posted vouchers, and as many open invoices (of a tenth as many "
                         "customers)"),
          &arguments.count},
         bench::runsOption(arguments),
         bench::maxRatioOption(arguments, QStringLiteral("exit 1 above X times the plain queries")),
         bench::directoryOption(arguments)});
    // With --dir, the temporary directory is made under it from the XXXXXX template; without it,
    // Qt's default temporary location is used. Either way the directory is removed when dir goes
    // out of scope.
    QTemporaryDir dir = arguments.directory.isEmpty()
                            ? QTemporaryDir()
                            : QTemporaryDir(arguments.directory + u"/bench_summary-XXXXXX");
    // Each side of each run gets books of its own from makeBooks, so neither side reads pages the
    // other has just written.
    const bench::Times times = bench::timeAgainstPlain(
        arguments.runs,
        [&](int run, const char* side) { return makeBooks(dir, run, side, arguments.count); },
        throughSummary, throughPlainQueries);
    return bench::reportAgainstPlain(
        QStringLiteral("the summary's figures of %1 posted vouchers and %1 open invoices, median "
                       "of %2 runs")
            .arg(arguments.count)
            .arg(arguments.runs),
        "summary:", "the summary", times, arguments.maxRatio);
}
