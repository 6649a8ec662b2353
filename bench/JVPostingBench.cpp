// Posts journal vouchers of 2 to 5 lines through the posting run and the same work through plain
// sqlite3_* code (each voucher read again in a savepoint of its own, its history looked for,
// Posted set, one GLHist row per line, each amount into its GLActual period column, the row
// created when missing), with the same pragmas and a new books file with the same vouchers for
// each side and run. Plain code runs twice: in the same groups as the run (250 vouchers or
// 250 ms to a commit), and in the old form of one commit per voucher, to show the gain. Prints
// the median of each, the ratio to the grouped figure and the gain over the per-voucher one.
//
//   bench_jv_posting [--vouchers N] [--runs R] [--max-ratio X] [--min-gain G] [--sample S]
//                  [--dir DIR]
// --dir: where the books files are made (default: the system's temporary directory); with
// synchronous=FULL the figures there are mostly the disk's flushes, on a RAM disk the code's.
// --max-ratio: exit 1 when the run takes more than X times the grouped plain figure;
// --min-gain: exit 1 when it is less than G times faster than one commit per voucher;
// --sample: one commit per voucher posts only the first S and its time is scaled to the count.

#include "BenchSupport.h"
#include "Database.h"
#include "JVPosting.h"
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
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr char Description[] =
    "Posts journal vouchers of 2 to 5 lines through the posting run and through plain sqlite3 code "
    "with the same durability; prints every run, the medians and the ratio.";

// A voucher has 2 to 5 lines, by its place.
int linesOf(int voucher)
{
    return 2 + voucher % 4;
}
constexpr int Accounts = 60;

// Books with a chart of accounts and `count` unposted, balanced vouchers.
QString booksWithVouchers(const QTemporaryDir& dir, int run, const char* kind, int count)
{
    const QString path =
        dir.filePath(QStringLiteral("%1-%2.sqlite").arg(QString::fromLatin1(kind)).arg(run));
    auto db = store::Database::create(path);
    store::Transaction transaction(*db);
    store::Query account =
        db->query(QStringLiteral("INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, "
                                 "AccountType) VALUES (?, ?, ?, 1)"));
    for (int id = 1; id <= Accounts; ++id) {
        account.bindInteger(1, id)
            .bindText(2, QString::number(1000 + id))
            .bindText(3, QStringLiteral("Account %1").arg(id));
        account.exec();
    }
    store::Query header = db->query(QStringLiteral(
        "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, Source, TransType, TransDate, "
        "TransDescription, JVAmount, Posted, AutoReverse) VALUES (?, 2026, ?, ?, 'GL', 'JV', ?, ?, "
        "?, 0, 0)"));
    store::Query line = db->query(
        QStringLiteral("INSERT INTO JVDet (JVID, Seq, GLAccountID, GLAmount) VALUES (?, ?, ?, ?)"));
    quint32 seed = 12345;
    for (int v = 0; v < count; ++v) {
        const int period = 1 + v % 12;
        qint64 total = 0;
        const int lines = linesOf(v);
        for (int seq = 1; seq < lines; ++seq) {
            seed = seed * 1103515245u + 12345u;
            const qint64 amount = static_cast<qint64>(seed % 100000 + 1) * 100;
            total += amount;
            line.bindInteger(1, v).bindInteger(2, seq).bindInteger(3, 1 + (v + seq * 7) % Accounts);
            line.bindMoney(4, core::Money::fromTenThousandths(amount));
            line.exec();
        }
        line.bindInteger(1, v).bindInteger(2, lines).bindInteger(3, 1 + v % Accounts);
        line.bindMoney(4, core::Money::fromTenThousandths(-total));
        line.exec();
        header.bindInteger(1, v)
            .bindInteger(2, period)
            .bindInteger(3, 1001 + v / 12)
            .bindDate(4, QDate(2026, period, 1 + v % 28))
            .bindText(5, QStringLiteral("Accrual %1").arg(v))
            .bindMoney(6, core::Money::fromTenThousandths(total));
        header.exec();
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
    const gl::PostingResult result = gl::postJournalVouchers(*db, busy, nullptr, false);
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

struct Header {
    int year, period;
    sqlite3_int64 jvNumber;
    std::string source, transType, date, description;
};

std::string columnText(sqlite3_stmt* statement, int column)
{
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

qint64 milliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

enum class Commits { Grouped, PerVoucher };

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
    sqlite3_stmt* unposted =
        prepare(db, "SELECT JVID FROM JV WHERE coalesce(Posted, 0) = 0 ORDER BY JVID");
    while (sqlite3_step(unposted) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int64(unposted, 0));
    sqlite3_finalize(unposted);
    const double all = static_cast<double>(ids.size());
    if (sample > 0 && static_cast<size_t>(sample) < ids.size())
        ids.resize(static_cast<size_t>(sample));
    const double scale = ids.empty() ? 1.0 : all / static_cast<double>(ids.size());

    sqlite3_stmt* begin = prepare(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* commit = prepare(db, "COMMIT");
    sqlite3_stmt* savepoint = prepare(db, "SAVEPOINT document");
    sqlite3_stmt* release = prepare(db, "RELEASE document");
    sqlite3_stmt* read = prepare(
        db, "SELECT GLYear, GLPeriod, JVNumber, Source, TransType, TransDate, TransDescription, "
            "JVAmount, coalesce(Posted, 0) FROM JV WHERE JVID = ?");
    sqlite3_stmt* posted = prepare(db, "UPDATE JV SET Posted = 1 WHERE JVID = ?");
    sqlite3_stmt* lines =
        prepare(db, "SELECT GLAccountID, GLAmount FROM JVDet WHERE JVID = ? ORDER BY Seq");
    sqlite3_stmt* historyExists =
        prepare(db, "SELECT 1 FROM GLHist WHERE GLAccountID = ? AND GLYear = ? AND GLPeriod = ? "
                    "AND Source IS ? AND TransType IS ? AND JVNumber = ?");
    sqlite3_stmt* history = prepare(
        db, "INSERT INTO GLHist (GLAccountID, GLYear, GLPeriod, Source, TransType, JVNumber, "
            "TransDate, Amount, TransDescription, VendorID, APInvoiceID, ChequeID, CustomerID, "
            "ARInvoiceID, PaymentID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0)");
    std::vector<sqlite3_stmt*> updates;
    std::vector<sqlite3_stmt*> inserts;
    for (int p = 1; p <= 12; ++p) {
        const std::string column = "Amount" + std::to_string(p);
        updates.push_back(prepare(db, "UPDATE GLActual SET " + column + " = coalesce(" + column +
                                          ", 0) + ? WHERE GLAccountID = ? AND GLYear = ?"));
        inserts.push_back(prepare(db, "INSERT INTO GLActual (GLAccountID, GLYear, ActualBudget, " +
                                          column + ") VALUES (?, ?, 'A', ?)"));
    }

    std::vector<std::pair<sqlite3_int64, sqlite3_int64>> voucherLines;
    int inGroup = 0;
    qint64 groupStart = milliseconds();
    if (commits == Commits::Grouped)
        run(db, begin);
    for (const sqlite3_int64 jvid : ids) {
        if (commits == Commits::PerVoucher)
            run(db, begin);
        run(db, savepoint);
        sqlite3_bind_int64(read, 1, jvid);
        mustBeOk(sqlite3_step(read), db);
        const Header h{
            sqlite3_column_int(read, 0), sqlite3_column_int(read, 1), sqlite3_column_int64(read, 2),
            columnText(read, 3),         columnText(read, 4),         columnText(read, 5),
            columnText(read, 6)};
        sqlite3_reset(read);
        sqlite3_bind_int64(lines, 1, jvid);
        voucherLines.clear();
        sqlite3_int64 total = 0;
        while (sqlite3_step(lines) == SQLITE_ROW) {
            voucherLines.emplace_back(sqlite3_column_int64(lines, 0),
                                      sqlite3_column_int64(lines, 1));
            total += voucherLines.back().second;
        }
        sqlite3_reset(lines);
        if (total != 0)
            std::exit(2);
        for (const auto& [account, amount] : voucherLines) {
            sqlite3_bind_int64(historyExists, 1, account);
            sqlite3_bind_int(historyExists, 2, h.year);
            sqlite3_bind_int(historyExists, 3, h.period);
            sqlite3_bind_text(historyExists, 4, h.source.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(historyExists, 5, h.transType.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(historyExists, 6, h.jvNumber);
            if (sqlite3_step(historyExists) == SQLITE_ROW)
                std::exit(2);
            sqlite3_reset(historyExists);
        }
        sqlite3_bind_int64(posted, 1, jvid);
        run(db, posted);
        for (const auto& [account, amount] : voucherLines) {
            sqlite3_bind_int64(history, 1, account);
            sqlite3_bind_int(history, 2, h.year);
            sqlite3_bind_int(history, 3, h.period);
            sqlite3_bind_text(history, 4, h.source.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(history, 5, h.transType.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(history, 6, h.jvNumber);
            sqlite3_bind_text(history, 7, h.date.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(history, 8, amount);
            sqlite3_bind_text(history, 9, h.description.c_str(), -1, SQLITE_TRANSIENT);
            run(db, history);
        }
        sqlite3_stmt* update = updates[static_cast<size_t>(h.period - 1)];
        sqlite3_stmt* insert = inserts[static_cast<size_t>(h.period - 1)];
        for (const auto& [account, amount] : voucherLines) {
            sqlite3_bind_int64(update, 1, amount);
            sqlite3_bind_int64(update, 2, account);
            sqlite3_bind_int(update, 3, h.year);
            run(db, update);
            if (sqlite3_changes(db) == 0) {
                sqlite3_bind_int64(insert, 1, account);
                sqlite3_bind_int(insert, 2, h.year);
                sqlite3_bind_int64(insert, 3, amount);
                run(db, insert);
            }
        }
        run(db, release);
        if (commits == Commits::PerVoucher) {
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
         {begin, commit, savepoint, release, read, posted, lines, historyExists, history})
        sqlite3_finalize(statement);
    for (size_t p = 0; p < updates.size(); ++p) {
        sqlite3_finalize(updates[p]);
        sqlite3_finalize(inserts[p]);
    }
    sqlite3_close(db);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6 * scale;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    bench::Arguments arguments(20000, 3);
    bench::parseOptions(QCoreApplication::arguments(), QString::fromUtf8(Description),
                        bench::postingOptions(arguments, QStringLiteral("--vouchers"),
                                              QStringLiteral("journal vouchers to post")));
    QTemporaryDir dir =
        arguments.directory.isEmpty()
            ? QTemporaryDir()
            : QTemporaryDir(arguments.directory + QStringLiteral("/bench_jv_posting-XXXXXX"));
    const int vouchers = arguments.count;
    const std::vector<bench::Side> sides = {
        {"posting run:",
         [&](const QString& file) {
             return throughPostingRun(file, vouchers);
         }},
        {"plain sqlite, grouped:",
         [&](const QString& file) {
             return throughPlainSqlite(file, Commits::Grouped);
         }},
        {"plain sqlite, per voucher:",
         [&](const QString& file) {
             return throughPlainSqlite(file, Commits::PerVoucher, arguments.sample);
         }},
    };
    const auto times = bench::timeSides(
        arguments.runs,
        [&](int run, const char* side) { return booksWithVouchers(dir, run, side, vouchers); },
        sides);
    return bench::reportSides(QStringLiteral("post %1 journal vouchers of 2 to 5 lines, median of "
                                             "%2 runs")
                                  .arg(vouchers)
                                  .arg(arguments.runs),
                              sides, times, arguments.maxRatio, arguments.minGain);
}
