// Posts AP invoices of 3 lines through the posting run and the same work through plain sqlite3_*
// code (each invoice read again in a savepoint of its own, Posted set, the vendor's balance
// raised or created, JVCtl advanced, the voucher header and its lines converted into the home
// currency with the control and gain/loss lines), the same pragmas, a new books file with the
// same invoices for each side and run. Plain code runs twice: in the same groups as the run
// (250 invoices or 250 ms to a commit), and in the old form of one commit per invoice, to show
// the gain. Prints the median of each, the ratio to the grouped figure and the gain.
//
//   bench_ap_posting [--invoices N] [--runs R] [--max-ratio X] [--min-gain G] [--sample S]
//                  [--dir DIR]
// --dir: where the books files are made (default: the system's temporary directory); with
// synchronous=FULL the figures there are mostly the disk's flushes, on a RAM disk the code's.
// --max-ratio: exit 1 when the run takes more than X times the grouped plain figure;
// --min-gain: exit 1 when it is less than G times faster than one commit per invoice;
// --sample: one commit per invoice posts only the first S and its time is scaled to the count.

#include "APInvoicePosting.h"
#include "BenchSupport.h"
#include "Database.h"
#include "NeverBusy.h"
#include "Query.h"
#include "TableLocks.h"
#include "Transaction.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr char Description[] =
    "Posts AP invoices of 3 lines through the posting run and through plain sqlite3 code "
    "with the same durability; prints every run, the medians and the ratio.";

constexpr int LinesPerInvoice = 3;
constexpr int Accounts = 60;
constexpr int Vendors = 200;
constexpr int ControlAccount = 1;
constexpr int GainLossAccount = 2;
const QDate RunDate(2026, 6, 30);

// Books with a chart, two currencies (rate 0 and rate 1.37), vendors in both and `count`
// unposted invoices of three lines each.
QString booksWithInvoices(const QTemporaryDir& dir, int run, const char* kind, int count)
{
    const QString path =
        dir.filePath(QStringLiteral("%1-%2.sqlite").arg(QString::fromLatin1(kind)).arg(run));
    auto db = store::Database::create(path);
    store::Transaction transaction(*db);
    store::Query account =
        db->query(QStringLiteral("INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, "
                                 "AccountType) VALUES (?, ?, ?, 4)"));
    for (int id = 1; id <= Accounts; ++id) {
        account.bindInteger(1, id)
            .bindText(2, QString::number(1000 + id))
            .bindText(3, QStringLiteral("Account %1").arg(id));
        account.exec();
        account.reset();
    }
    db->execute(QStringLiteral(
        "INSERT INTO Currency (CurrencyID, CurrencyName, ExchangeRate, APGLAccountID, "
        "GainLossExchangeGLAccntID) VALUES (1, 'Home', 0, 1, NULL), (2, 'Away', 1.37, 1, 2)"));
    store::Query vendor = db->query(QStringLiteral(
        "INSERT INTO Vendor (VendorID, VendorNo, VendorName, CurrencyID) VALUES (?, ?, ?, ?)"));
    for (int v = 0; v < Vendors; ++v) {
        vendor.bindInteger(1, 10000 + v)
            .bindText(2, QString::number(1001 + v))
            .bindText(3, QStringLiteral("Vendor %1").arg(v))
            .bindInteger(4, 1 + v % 2);
        vendor.exec();
        vendor.reset();
    }
    store::Query invoice = db->query(
        QStringLiteral("INSERT INTO APInv (APInvoiceID, VendorID, InvoiceNo, InvoiceDate, DueDate, "
                       "InvoiceAmount, Owing, GLYear, GLPeriod, Posted) VALUES (?, ?, ?, ?, ?, ?, "
                       "?, 2026, ?, 0)"));
    store::Query line = db->query(QStringLiteral(
        "INSERT INTO APInvDet (APInvoiceID, Seq, GLAccountID, GLAmount) VALUES (?, ?, ?, ?)"));
    quint32 seed = 12345;
    for (int i = 1; i <= count; ++i) {
        const int period = 1 + i % 12;
        qint64 total = 0;
        for (int seq = 1; seq <= LinesPerInvoice; ++seq) {
            seed = seed * 1103515245u + 12345u;
            const qint64 amount = static_cast<qint64>(seed % 100000 + 1) * 100;
            total += amount;
            line.bindInteger(1, i).bindInteger(2, seq).bindInteger(3, 3 + (i + seq * 7) % 58);
            line.bindMoney(4, core::Money::fromTenThousandths(amount));
            line.exec();
            line.reset();
        }
        invoice.bindInteger(1, i)
            .bindInteger(2, 10000 + i % Vendors)
            .bindText(3, QStringLiteral("INV-%1").arg(i))
            .bindDate(4, QDate(2026, period, 1))
            .bindDate(5, QDate(2026, period, 28))
            .bindMoney(6, core::Money::fromTenThousandths(total))
            .bindMoney(7, core::Money::fromTenThousandths(total))
            .bindInteger(8, period);
        invoice.exec();
        invoice.reset();
    }
    transaction.commit();
    return path;
}

double throughPostingRun(const QString& path, int expected)
{
    QElapsedTimer timer;
    timer.start();
    auto db = store::Database::open(path);
    bench::NeverBusy busy;
    const gl::PostingResult result = ap::postAPInvoices(*db, busy, nullptr, false, RunDate);
    if (result.posted != expected) {
        std::fprintf(stderr, "posted %d of %d: %s\n", result.posted, expected,
                     result.message.toUtf8().constData());
        std::exit(2);
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void mustBeOk(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(2);
    }
}

sqlite3_stmt* prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    mustBeOk(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), db);
    return statement;
}

void run(sqlite3* db, sqlite3_stmt* statement)
{
    int rc = sqlite3_step(statement);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement);
    mustBeOk(rc, db);
    sqlite3_reset(statement);
}

sqlite3_int64 firstInteger(sqlite3* db, sqlite3_stmt* statement, bool* found = nullptr)
{
    const int rc = sqlite3_step(statement);
    mustBeOk(rc, db);
    const bool hasRow = rc == SQLITE_ROW;
    const sqlite3_int64 value = hasRow ? sqlite3_column_int64(statement, 0) : 0;
    if (found)
        *found = hasRow;
    sqlite3_reset(statement);
    return value;
}

struct Invoice {
    sqlite3_int64 id;
    sqlite3_int64 vendorID;
    std::string invoiceNo;
    sqlite3_int64 amount;
    int year;
    int period;
    double rate;
};

// The same rounding as the run: halves away from zero on R x A x 100, in cents.
sqlite3_int64 converted(sqlite3_int64 amount, double rate)
{
    if (rate == 0 || rate == 1)
        return amount;
    const double cents = rate * (static_cast<double>(amount) / 10000) * 100;
    const double whole = std::trunc(cents);
    const double rounded = cents > 0 ? (std::trunc(cents + 0.5) > whole ? whole + 1 : whole)
                                     : (std::trunc(cents - 0.5) >= whole ? whole : whole - 1);
    return static_cast<sqlite3_int64>(std::llround(rounded / 100 * 10000));
}

qint64 milliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

enum class Commits { Grouped, PerInvoice };

// `sample` > 0: only the first `sample` documents are posted and the time is scaled to all.
double throughPlainSqlite(const QString& path, Commits commits, int sample = 0)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    mustBeOk(
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
        db);
    sqlite3_busy_timeout(db, 5000);
    mustBeOk(sqlite3_exec(db,
                          "PRAGMA foreign_keys=ON; PRAGMA journal_mode=DELETE; "
                          "PRAGMA synchronous=FULL",
                          nullptr, nullptr, nullptr),
             db);
    std::vector<sqlite3_int64> ids;
    sqlite3_stmt* unposted = prepare(
        db, "SELECT APInvoiceID FROM APInv WHERE coalesce(Posted, 0) = 0 ORDER BY APInvoiceID");
    while (sqlite3_step(unposted) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int64(unposted, 0));
    sqlite3_finalize(unposted);
    const double all = static_cast<double>(ids.size());
    if (sample > 0 && static_cast<size_t>(sample) < ids.size())
        ids.resize(static_cast<size_t>(sample));
    const double scale = ids.empty() ? 1.0 : all / static_cast<double>(ids.size());
    std::map<int, double> rates;
    sqlite3_stmt* currencies = prepare(db, "SELECT CurrencyID, ExchangeRate FROM Currency");
    while (sqlite3_step(currencies) == SQLITE_ROW)
        rates[sqlite3_column_int(currencies, 0)] = sqlite3_column_double(currencies, 1);
    sqlite3_finalize(currencies);

    sqlite3_stmt* begin = prepare(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* commit = prepare(db, "COMMIT");
    sqlite3_stmt* savepoint = prepare(db, "SAVEPOINT document");
    sqlite3_stmt* release = prepare(db, "RELEASE document");
    sqlite3_stmt* read =
        prepare(db, "SELECT I.VendorID, I.InvoiceNo, I.InvoiceAmount, I.GLYear, I.GLPeriod, "
                    "coalesce(I.Posted, 0), V.VendorID, V.CurrencyID, V.VendorNo FROM APInv I "
                    "LEFT JOIN Vendor V ON I.VendorID = V.VendorID WHERE I.APInvoiceID = ?");
    sqlite3_stmt* lines = prepare(
        db, "SELECT Seq, GLAccountID, GLAmount FROM APInvDet WHERE APInvoiceID = ? ORDER BY Seq");
    sqlite3_stmt* posted = prepare(
        db, "UPDATE APInv SET Posted = 1 WHERE APInvoiceID = ? AND coalesce(Posted, 0) = 0");
    sqlite3_stmt* addBalance =
        prepare(db, "UPDATE VBalance SET Balance = coalesce(Balance, 0) + ? WHERE VendorID = ?");
    sqlite3_stmt* newBalance =
        prepare(db, "INSERT INTO VBalance (VendorID, Balance) VALUES (?, ?)");
    sqlite3_stmt* control = prepare(db, "SELECT rowid, NextJVID, NextJVNumber FROM JVCtl");
    sqlite3_stmt* newControl =
        prepare(db, "INSERT INTO JVCtl (NextJVID, NextJVNumber) VALUES (0, 0)");
    sqlite3_stmt* maxJVID = prepare(db, "SELECT max(JVID) FROM JV");
    sqlite3_stmt* used =
        prepare(db, "SELECT 1 FROM JV WHERE GLYear = ? AND GLPeriod = ? AND JVNumber = ? LIMIT 1");
    sqlite3_stmt* saveControl =
        prepare(db, "UPDATE JVCtl SET NextJVID = ?, NextJVNumber = ? WHERE rowid = ?");
    sqlite3_stmt* header = prepare(
        db, "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, Source, TransType, TransDate, "
            "TransDescription, VendorID, APInvoiceID, JVAmount, Posted, AutoReverse) "
            "VALUES (?, ?, ?, ?, 'AP', 'Inv', '2026-06-30', ?, ?, ?, ?, 0, 0)");
    sqlite3_stmt* jvLine =
        prepare(db, "INSERT INTO JVDet (JVID, Seq, GLAccountID, GLAmount) VALUES (?, ?, ?, ?)");

    struct Line {
        int seq;
        int account;
        sqlite3_int64 amount;
    };
    std::vector<Line> voucher;
    int inGroup = 0;
    qint64 groupStart = milliseconds();
    if (commits == Commits::Grouped)
        run(db, begin);
    for (const sqlite3_int64 id : ids) {
        if (commits == Commits::PerInvoice)
            run(db, begin);
        run(db, savepoint);
        sqlite3_bind_int64(read, 1, id);
        mustBeOk(sqlite3_step(read), db);
        const Invoice invoice{id,
                              sqlite3_column_int64(read, 0),
                              reinterpret_cast<const char*>(sqlite3_column_text(read, 1)),
                              sqlite3_column_int64(read, 2),
                              sqlite3_column_int(read, 3),
                              sqlite3_column_int(read, 4),
                              rates[sqlite3_column_int(read, 7)]};
        sqlite3_reset(read);
        sqlite3_bind_int64(lines, 1, invoice.id);
        voucher.clear();
        sqlite3_int64 difference = 0;
        while (sqlite3_step(lines) == SQLITE_ROW) {
            const sqlite3_int64 amount = sqlite3_column_int64(lines, 2);
            const sqlite3_int64 home = converted(amount, invoice.rate);
            difference += home - amount;
            voucher.push_back(
                Line{sqlite3_column_int(lines, 0), sqlite3_column_int(lines, 1), home});
        }
        sqlite3_reset(lines);
        const int last = voucher.empty() ? 0 : voucher.back().seq;
        voucher.push_back(Line{last + 1, ControlAccount, -invoice.amount});
        if (difference != 0)
            voucher.push_back(Line{last + 2, GainLossAccount, -difference});

        sqlite3_bind_int64(posted, 1, invoice.id);
        run(db, posted);
        sqlite3_bind_int64(addBalance, 1, invoice.amount);
        sqlite3_bind_int64(addBalance, 2, invoice.vendorID);
        run(db, addBalance);
        if (sqlite3_changes(db) == 0) {
            sqlite3_bind_int64(newBalance, 1, invoice.vendorID);
            sqlite3_bind_int64(newBalance, 2, invoice.amount);
            run(db, newBalance);
        }

        mustBeOk(sqlite3_step(control), db);
        const bool found = sqlite3_data_count(control) > 0;
        sqlite3_int64 rowid = found ? sqlite3_column_int64(control, 0) : 0;
        sqlite3_int64 nextJVID = found ? sqlite3_column_int64(control, 1) : 0;
        sqlite3_int64 nextNumber = found ? sqlite3_column_int64(control, 2) : 0;
        sqlite3_reset(control);
        if (!found) {
            run(db, newControl);
            rowid = sqlite3_last_insert_rowid(db);
        }
        // As AllocateJV: JVID continues after the largest one when the control row is behind.
        mustBeOk(sqlite3_step(maxJVID), db);
        const bool anyVoucher = sqlite3_column_type(maxJVID, 0) != SQLITE_NULL;
        const sqlite3_int64 largest = sqlite3_column_int64(maxJVID, 0);
        sqlite3_reset(maxJVID);
        const sqlite3_int64 jvid = anyVoucher && largest >= nextJVID ? largest + 1 : nextJVID;
        sqlite3_int64 number = nextNumber < 1001 || nextNumber > 10'000'000 ? 1001 : nextNumber;
        for (;;) {
            sqlite3_bind_int(used, 1, invoice.year);
            sqlite3_bind_int(used, 2, invoice.period);
            sqlite3_bind_int64(used, 3, number);
            bool taken = false;
            firstInteger(db, used, &taken);
            if (!taken)
                break;
            number = number >= 10'000'000 ? 1001 : number + 1;
        }
        sqlite3_bind_int64(saveControl, 1, jvid + 1);
        sqlite3_bind_int64(saveControl, 2, number + 1);
        sqlite3_bind_int64(saveControl, 3, rowid);
        run(db, saveControl);

        sqlite3_int64 debits = 0;
        for (const Line& l : voucher)
            debits += l.amount > 0 ? l.amount : 0;
        const std::string description = "AP Invoice " + invoice.invoiceNo;
        sqlite3_bind_int64(header, 1, jvid);
        sqlite3_bind_int(header, 2, invoice.year);
        sqlite3_bind_int(header, 3, invoice.period);
        sqlite3_bind_int64(header, 4, number);
        sqlite3_bind_text(header, 5, description.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(header, 6, invoice.vendorID);
        sqlite3_bind_int64(header, 7, invoice.id);
        sqlite3_bind_int64(header, 8, debits);
        run(db, header);
        for (const Line& l : voucher) {
            sqlite3_bind_int64(jvLine, 1, jvid);
            sqlite3_bind_int(jvLine, 2, l.seq);
            sqlite3_bind_int(jvLine, 3, l.account);
            sqlite3_bind_int64(jvLine, 4, l.amount);
            run(db, jvLine);
        }
        run(db, release);
        if (commits == Commits::PerInvoice) {
            run(db, commit);
        } else if (++inGroup >= 250 || milliseconds() - groupStart >= 250) {
            run(db, commit);
            run(db, begin);
            inGroup = 0;
            groupStart = milliseconds();
        }
    }
    if (commits == Commits::Grouped)
        run(db, commit);
    for (sqlite3_stmt* statement :
         {begin, commit, savepoint, release, read, lines, posted, addBalance, newBalance, control,
          newControl, maxJVID, used, saveControl, header, jvLine})
        sqlite3_finalize(statement);
    sqlite3_close(db);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6 * scale;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    bench::Arguments arguments(10000, 3);
    bench::parseOptions(QCoreApplication::arguments(), QString::fromUtf8(Description),
                        bench::postingOptions(arguments, QStringLiteral("--invoices"),
                                              QStringLiteral("AP invoices to post")));
    QTemporaryDir dir =
        arguments.directory.isEmpty()
            ? QTemporaryDir()
            : QTemporaryDir(arguments.directory + QStringLiteral("/bench_ap_posting-XXXXXX"));
    const int invoices = arguments.count;
    const std::vector<bench::Side> sides = {
        {"posting run:",
         [&](const QString& file) {
             return throughPostingRun(file, invoices);
         }},
        {"plain sqlite, grouped:",
         [&](const QString& file) {
             return throughPlainSqlite(file, Commits::Grouped);
         }},
        {"plain sqlite, per invoice:",
         [&](const QString& file) {
             return throughPlainSqlite(file, Commits::PerInvoice, arguments.sample);
         }},
    };
    const auto times = bench::timeSides(
        arguments.runs,
        [&](int run, const char* side) { return booksWithInvoices(dir, run, side, invoices); },
        sides);
    return bench::reportSides(QStringLiteral("post %1 AP invoices of %2 lines, median of %3 runs")
                                  .arg(invoices)
                                  .arg(LinesPerInvoice)
                                  .arg(arguments.runs),
                              sides, times, arguments.maxRatio, arguments.minGain);
}
