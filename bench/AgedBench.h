#pragma once
// What the two aged trial balance benchmarks share: books of a tenth as many customers as
// invoices in three currencies, the report written to CSV, the plain query stepped through with
// its buckets summed, and the command line and runs. Each benchmark gives its invoices (and
// payments) and its plain query.

#include "BenchSupport.h"
#include "CsvExport.h"
#include "Database.h"
#include "PlainSqlite.h"
#include "Query.h"
#include "Transaction.h"
#include "TrptReceivables.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace bench::aged {

inline const QDate AsOf(2026, 6, 30);

// Writes the invoices (and what else the benchmark needs) into books that hold the customers.
using AddInvoices = std::function<void(store::Database& db, int invoices, int customers)>;

// Three currencies and a tenth as many customers as invoices, a third of them abroad; then the
// benchmark's own invoices.
inline QString booksWithInvoices(const QTemporaryDir& dir, int run, const char* kind, int invoices,
                                 const AddInvoices& addInvoices)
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
    addInvoices(*db, invoices, customers);
    transaction.commit();
    return path;
}

inline double throughReport(const QString& path, const QString& csv)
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

// Steps through every row of `sql`, whose column 8 names the bucket (0 to 3) and column 9 the
// home amount, summing the buckets; books that give nothing are a broken benchmark.
inline double throughPlainQuery(const QString& path, const char* sql)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = plain::open(path);
    sqlite3_stmt* read = plain::prepare(db, sql);
    qint64 buckets[4] = {0, 0, 0, 0};
    while (sqlite3_step(read) == SQLITE_ROW)
        buckets[sqlite3_column_int(read, 8)] += sqlite3_column_int64(read, 9);
    sqlite3_finalize(read);
    sqlite3_close(db);
    if (buckets[0] + buckets[1] + buckets[2] + buckets[3] == 0)
        std::exit(2);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

struct Definition {
    QString name;         // the program's name, for its scratch folder
    QString description;  // --help's first line
    QString invoicesHelp; // what --invoices counts
    std::function<QString(int invoices, int runs)> heading;
    AddInvoices addInvoices;
    const char* plainSql;
};

inline int runAgedBenchmark(int argc, char* argv[], const Definition& definition)
{
    QCoreApplication application(argc, argv);
    Arguments arguments(100000, 3);
    parseOptions(QCoreApplication::arguments(), definition.description,
                 {{QStringLiteral("--invoices"), QStringLiteral("N"), definition.invoicesHelp,
                   &arguments.count},
                  runsOption(arguments),
                  maxRatioOption(arguments, QStringLiteral("exit 1 above X times the plain query")),
                  directoryOption(arguments)});
    QTemporaryDir dir =
        arguments.directory.isEmpty()
            ? QTemporaryDir()
            : QTemporaryDir(arguments.directory + u'/' + definition.name + u"-XXXXXX");
    const QString csv = dir.filePath(QStringLiteral("aged.csv"));
    const Times times = timeAgainstPlain(
        arguments.runs,
        [&](int run, const char* side) {
            return booksWithInvoices(dir, run, side, arguments.count, definition.addInvoices);
        },
        [&](const QString& file) { return throughReport(file, csv); },
        [&](const QString& file) { return throughPlainQuery(file, definition.plainSql); });
    return reportAgainstPlain(definition.heading(arguments.count, arguments.runs),
                              "report to CSV:", "the report", times, arguments.maxRatio);
}

} // namespace bench::aged
