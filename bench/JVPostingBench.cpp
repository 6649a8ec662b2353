// Posts journal vouchers of 2 to 5 lines through the posting run and through the shortest plain
// sqlite3_* code leaving the same rows: the vouchers due and their lines read once, then per
// voucher in a savepoint of its own Posted set, one GLHist row per line and each amount into its
// GLActual period column (the rows already there known from one read), in the run's groups (250
// vouchers or 250 ms to a commit) with the same pragmas, on a new books file with the same vouchers
// for each side and run. The rows of JV, JVDet, GLHist and GLActual are compared after the first
// run. Prints every run, the medians, the spreads and the ratio.
//
//   bench_jv_posting [--vouchers N] [--runs R] [--max-ratio X] [--dir DIR] [--sync-cost S]
// --dir: where the books files are made (default: the system's temporary directory); with
// synchronous=FULL the figures there hold the disk's flushes, on a RAM disk they are the code's.
// --max-ratio: exit 1 when the run takes more than X times the plain figure;
// --sync-cost: also time plain code committing each of the first S vouchers, scaled to all and
// printed as the disk's sync cost (not judged).

#include "Database.h"
#include "JVPosting.h"
#include "PostingBench.h"
#include "Query.h"
#include "TableLocks.h"

#include <sqlite3.h>

#include <set>
#include <string>
#include <vector>

namespace {

using bench::posting::Commits;
using bench::posting::Line;

// A voucher has 2 to 5 lines, by its place.
int linesOf(int voucher)
{
    return 2 + voucher % 4;
}
constexpr int Accounts = 60;

// Books with a chart of accounts and `count` unposted, balanced vouchers.
void fillBooks(store::Database& db, int count)
{
    bench::posting::insertAccounts(db, Accounts, 1);
    store::Query header = db.query(QStringLiteral(
        "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, Source, TransType, TransDate, "
        "TransDescription, JVAmount, Posted, AutoReverse) VALUES (?, 2026, ?, ?, 'GL', 'JV', ?, ?, "
        "?, 0, 0)"));
    store::Query line = db.query(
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
}

struct Voucher {
    sqlite3_int64 jvid = 0;
    int year = 0;
    int period = 0;
    sqlite3_int64 number = 0;
    std::string source, transType, date, description;
    std::vector<Line> lines;
};

// The vouchers due with their lines, in one read.
std::vector<Voucher> vouchersDue(sqlite3* db, int most)
{
    return bench::posting::documentsDue<Voucher>(
        db,
        "SELECT JV.JVID, GLYear, GLPeriod, JVNumber, Source, TransType, TransDate, "
        "TransDescription, GLAccountID, GLAmount FROM JV JOIN JVDet ON JVDet.JVID = JV.JVID "
        "WHERE coalesce(Posted, 0) = 0 ORDER BY JV.JVID, Seq",
        most,
        [](sqlite3_stmt* read) {
            return Voucher{sqlite3_column_int64(read, 0),
                           sqlite3_column_int(read, 1),
                           sqlite3_column_int(read, 2),
                           sqlite3_column_int64(read, 3),
                           bench::posting::columnText(read, 4),
                           bench::posting::columnText(read, 5),
                           bench::posting::columnText(read, 6),
                           bench::posting::columnText(read, 7),
                           {}};
        },
        [&](Voucher& voucher, sqlite3_stmt* read) {
            voucher.lines.push_back({sqlite3_column_int(read, 8), sqlite3_column_int64(read, 9)});
        });
}

void throughPlainSqlite(const QString& path, Commits commits, int sample)
{
    using bench::plain::run;
    using bench::posting::bindText;
    sqlite3* db = bench::plain::open(path);
    {
        const std::vector<Voucher> vouchers = vouchersDue(db, sample);
        bench::posting::Statements statements(db);
        sqlite3_stmt* posted = statements("UPDATE JV SET Posted = 1 WHERE JVID = ?");
        sqlite3_stmt* history = statements(
            "INSERT INTO GLHist (GLAccountID, GLYear, GLPeriod, Source, TransType, JVNumber, "
            "TransDate, Amount, TransDescription) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // The accounts' rows of a year are known from one read: a total is an UPDATE or an
        // INSERT, never one tried before the other.
        std::set<std::pair<int, int>> rows;
        sqlite3_stmt* known = statements("SELECT GLAccountID, GLYear FROM GLActual");
        while (sqlite3_step(known) == SQLITE_ROW)
            rows.insert({sqlite3_column_int(known, 0), sqlite3_column_int(known, 1)});
        std::vector<sqlite3_stmt*> updates;
        std::vector<sqlite3_stmt*> inserts;
        for (int p = 1; p <= 12; ++p) {
            const std::string column = "Amount" + std::to_string(p);
            updates.push_back(statements("UPDATE GLActual SET " + column + " = coalesce(" + column +
                                         ", 0) + ? WHERE GLAccountID = ? AND GLYear = ?"));
            inserts.push_back(statements("INSERT INTO GLActual (GLAccountID, GLYear, "
                                         "ActualBudget, " +
                                         column + ") VALUES (?, ?, 'A', ?)"));
        }
        bench::posting::Groups groups(db, commits == Commits::EachDocument);
        for (const Voucher& voucher : vouchers) {
            groups.beginDocument();
            sqlite3_bind_int64(posted, 1, voucher.jvid);
            run(db, posted);
            sqlite3_bind_int(history, 2, voucher.year);
            sqlite3_bind_int(history, 3, voucher.period);
            bindText(history, 4, voucher.source);
            bindText(history, 5, voucher.transType);
            sqlite3_bind_int64(history, 6, voucher.number);
            bindText(history, 7, voucher.date);
            bindText(history, 9, voucher.description);
            const size_t column = static_cast<size_t>(voucher.period - 1);
            for (const Line& line : voucher.lines) {
                sqlite3_bind_int(history, 1, line.account);
                sqlite3_bind_int64(history, 8, line.amount);
                run(db, history);
                const bool update = !rows.insert({line.account, voucher.year}).second;
                sqlite3_stmt* total = update ? updates[column] : inserts[column];
                sqlite3_bind_int64(total, update ? 1 : 3, line.amount);
                sqlite3_bind_int(total, update ? 2 : 1, line.account);
                sqlite3_bind_int(total, update ? 3 : 2, voucher.year);
                run(db, total);
            }
            groups.endDocument();
        }
        groups.finish();
    }
    sqlite3_close(db);
}

} // namespace

int main(int argc, char* argv[])
{
    bench::posting::Definition definition;
    definition.documents = QStringLiteral("journal vouchers of 2 to 5 lines");
    definition.countOption = QStringLiteral("--vouchers");
    definition.countHelp = QStringLiteral("journal vouchers to post");
    definition.defaultCount = 20000;
    definition.folderName = QStringLiteral("bench_jv_posting");
    definition.books = fillBooks;
    definition.run = [](store::Database& db, store::BusyHandler& busy) {
        return gl::postJournalVouchers(db, busy, nullptr, false);
    };
    definition.plain = throughPlainSqlite;
    definition.compared = {{"JV", {}}, {"JVDet", {}}, {"GLHist", {"GLHistID"}}, {"GLActual", {}}};
    return bench::posting::runPostingBenchmark(argc, argv, definition);
}
