// Inserts ledger rows (GLHist) through the store and the same rows through plain sqlite3_* code:
// one prepared insert, one transaction around all rows, the same pragmas, a new books file for
// each run. Prints the median of each and their ratio.
//
//   bench_store_insert [--rows N] [--runs R] [--max-ratio X]
// --max-ratio: exit 1 when the store takes more than X times the plain figure.

#include "BenchSupport.h"
#include "DataLocation.h"
#include "Database.h"
#include "Money.h"
#include "Query.h"
#include "Transaction.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Builds one fixed list of ledger rows and times inserting it into a new books file, once through
// the store's Database, Transaction and Query and once through raw sqlite3 calls with one prepared
// insert and one transaction. bench::timeAgainstPlain runs both sides the chosen number of times,
// asking freshBooks for a new file each time, and reportAgainstPlain prints the medians and the
// ratio and returns the exit code. Each row carries its values twice: as Qt types for the store,
// and as UTF-8 and ISO text for the plain side. The text conversion is done in makeRows, before
// any timer starts.
struct LedgerRow {
    qint64 accountId;
    int year;
    int period;
    QString source;
    QString transType;
    qint64 jvNumber;
    QDate transDate;
    core::Money amount;
    QString description;
    qint64 vendorId;
    qint64 invoiceId;
    // The same values as the plain code receives them.
    std::string sourceUtf8, transTypeUtf8, dateText, descriptionUtf8;
};

// Returns the same rows on every call with the same count, because the generator always starts
// from seed 12345; every run and both sides insert identical data. Row i = 290 gets account 1 +
// 290 % 60 = 51, period 1 + 2 % 12 = 3, day 1 + 290 % 28 = 11, voucher 1001 + 96 = 1097. Every
// three consecutive rows share a voucher and an invoice number.
std::vector<LedgerRow> makeRows(int count)
{
    std::vector<LedgerRow> rows;
    rows.reserve(static_cast<size_t>(count));
    quint32 seed = 12345;
    for (int i = 0; i < count; ++i) {
        // A linear congruential step; quint32 arithmetic wraps modulo 2^32, so the sequence is the
        // same on every platform.
        seed = seed * 1103515245u + 12345u;
        LedgerRow row;
        row.accountId = 1 + i % 60;
        row.year = 2026;
        row.period = 1 + (i / 97) % 12;
        row.source = QStringLiteral("AP");
        row.transType = QStringLiteral("Inv");
        row.jvNumber = 1001 + i / 3;
        // Periods run 1 to 12 and days 1 to 28, so every date is valid in every month.
        row.transDate = QDate(2026, row.period, 1 + i % 28);
        // seed % 2000000 − 1000000 lies in −1000000..999999, and times 100 it becomes whole cents
        // in ten-thousandths, from −10000.00 to 9999.99.
        row.amount =
            core::Money::fromTenThousandths((static_cast<qint64>(seed % 2000000) - 1000000) * 100);
        row.description = QStringLiteral("Invoice %1 Acme Supplies").arg(10000 + i / 3);
        row.vendorId = 10000 + i % 200;
        row.invoiceId = 1 + i / 3;
        row.sourceUtf8 = row.source.toStdString();
        row.transTypeUtf8 = row.transType.toStdString();
        // The plain side binds the date as ISO text (yyyy-MM-dd); the store side binds the QDate.
        row.dateText = row.transDate.toString(Qt::ISODate).toStdString();
        row.descriptionUtf8 = row.description.toStdString();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Both sides prepare this exact text, so any difference in time comes from the code around the
// statement. The 11 placeholders match the bind indices used on both sides.
const char* const InsertSql =
    "INSERT INTO GLHist (GLAccountID, GLYear, GLPeriod, Source, TransType, JVNumber, TransDate, "
    "Amount, TransDescription, VendorID, APInvoiceID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The file name holds the side and the run, so neither side ever inserts into a file the other
// side has already filled. The handle that create returns is dropped at once, which leaves only
// the schema on disk.
QString freshBooks(const QTemporaryDir& dir, int run, const char* kind)
{
    const QString path =
        dir.filePath(QStringLiteral("%1-%2.sqlite").arg(QString::fromLatin1(kind)).arg(run));
    store::Database::create(path); // the program's own schema, closed again
    return path;
}

double throughStore(const QString& path, const std::vector<LedgerRow>& rows)
{
    QElapsedTimer timer;
    timer.start();
    auto db = store::Database::open(path);
    store::Transaction transaction(*db);
    store::Query insert = db->query(QString::fromLatin1(InsertSql));
    for (const LedgerRow& row : rows) {
        insert.bindInteger(1, row.accountId);
        insert.bindInteger(2, row.year);
        insert.bindInteger(3, row.period);
        insert.bindText(4, row.source);
        insert.bindText(5, row.transType);
        insert.bindInteger(6, row.jvNumber);
        insert.bindDate(7, row.transDate);
        insert.bindMoney(8, row.amount);
        insert.bindText(9, row.description);
        insert.bindInteger(10, row.vendorId);
        insert.bindInteger(11, row.invoiceId);
        insert.exec();
    }
    transaction.commit();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Accepts only OK, DONE and ROW. Any other code prints SQLite's message and ends the process with
// 2, so a failed insert never turns into a reported time.
void mustBeOk(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(2);
    }
}

double throughPlainSqlite(const QString& path, const std::vector<LedgerRow>& rows)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    // Opens without SQLITE_OPEN_CREATE, so the file must already exist with its schema, as
    // freshBooks makes it.
    mustBeOk(
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
        db);
    sqlite3_busy_timeout(db, 5000);
    mustBeOk(sqlite3_exec(db,
                          "PRAGMA foreign_keys=ON; PRAGMA journal_mode=DELETE; "
                          "PRAGMA synchronous=FULL; BEGIN IMMEDIATE",
                          nullptr, nullptr, nullptr),
             db);
    sqlite3_stmt* insert = nullptr;
    mustBeOk(sqlite3_prepare_v2(db, InsertSql, -1, &insert, nullptr), db);
    for (const LedgerRow& row : rows) {
        sqlite3_bind_int64(insert, 1, row.accountId);
        sqlite3_bind_int64(insert, 2, row.year);
        sqlite3_bind_int64(insert, 3, row.period);
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so the row's strings need not
        // outlive the step.
        sqlite3_bind_text(insert, 4, row.sourceUtf8.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, row.transTypeUtf8.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 6, row.jvNumber);
        sqlite3_bind_text(insert, 7, row.dateText.c_str(), -1, SQLITE_TRANSIENT);
        // The amount goes in as its integer count of ten-thousandths, so no floating point touches
        // the stored value.
        sqlite3_bind_int64(insert, 8, row.amount.tenThousandths());
        sqlite3_bind_text(insert, 9, row.descriptionUtf8.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 10, row.vendorId);
        sqlite3_bind_int64(insert, 11, row.invoiceId);
        mustBeOk(sqlite3_step(insert), db);
        // The reset lets the statement run again. The old bindings stay, but each of the 11 is
        // rebound on the next pass.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    mustBeOk(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

// The defaults are 100000 rows and 5 runs. The rows are built once, outside every timer, and
// shared by all runs of both sides.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    bench::Arguments arguments(100000, 5);
    bench::parseOptions(
        QCoreApplication::arguments(),
        QStringLiteral("Inserts ledger rows through the store and through plain sqlite3 code."),
        {{QStringLiteral("--rows"), QStringLiteral("N"), QStringLiteral("ledger rows to insert"),
          &arguments.count},
         bench::runsOption(arguments),
         bench::maxRatioOption(arguments,
                               QStringLiteral("exit 1 above X times the plain figure"))});
    const std::vector<LedgerRow> rows = makeRows(arguments.count);
    QTemporaryDir dir;
    const bench::Times times = bench::timeAgainstPlain(
        arguments.runs, [&](int run, const char* side) { return freshBooks(dir, run, side); },
        [&](const QString& file) { return throughStore(file, rows); },
        [&](const QString& file) { return throughPlainSqlite(file, rows); });
    return bench::reportAgainstPlain(QStringLiteral("insert %1 ledger rows, median of %2 runs")
                                         .arg(arguments.count)
                                         .arg(arguments.runs),
                                     "store:", "the store", times, arguments.maxRatio);
}
