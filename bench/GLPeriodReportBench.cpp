// The trial balance and the general ledger of one period on a book of posted vouchers, each as
// `tamsel-cli report trial-balance|general-ledger --period ... --out FILE.csv|FILE.pdf`, against
// `ledger` and `hledger` (balance to the period's end, register of the period) on a journal in
// their format written from the same transactions. Every side is a whole new process, timed from
// its start to its exit, with its peak memory (the child's ru_maxrss); the sides take turns in
// each run. Prints every run, the medians, the spreads and the ratios; a peer that is not
// installed is left out.
//
//   bench_gl_reports [--vouchers N] [--runs R] [--period P] [--require-faster]
// --require-faster: exit 1 when a Tamsel report takes longer than a peer's command.

#include "BenchSupport.h"
#include "DataLocation.h"
#include "Database.h"
#include "JVPosting.h"
#include "NeverBusy.h"
#include "Query.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <vector>

extern char** environ;

namespace {

constexpr int Accounts = 60;
constexpr int Year = 2026;

QString ledgerAccount(int id)
{
    return QStringLiteral("Ledger:A%1").arg(1000 + id);
}

QString ledgerAmount(qint64 tenThousandths)
{
    return core::Money::fromTenThousandths(tenThousandths).toPlainText();
}

// Books of `count` vouchers of 2 to 5 lines over the twelve periods, posted through the posting
// run, and the same transactions as a ledger journal.
void makeBooks(const QString& books, const QString& journalPath, int count)
{
    auto db = store::Database::create(books);
    QFile journalFile(journalPath);
    journalFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QTextStream journal(&journalFile);
    {
        store::Transaction transaction(*db);
        db->execute(QStringLiteral(
            "INSERT INTO Company (CompanyNo, CompanyName, FiscalYear) VALUES (1, 'Bench', 2026)"));
        store::Query account =
            db->query(QStringLiteral("INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, "
                                     "AccountType) VALUES (?, ?, ?, ?)"));
        for (int id = 1; id <= Accounts; ++id) {
            account.bindInteger(1, id)
                .bindText(2, QString::number(1000 + id))
                .bindText(3, QStringLiteral("Account %1").arg(id))
                .bindInteger(4, 1 + id % 4);
            account.exec();
        }
        store::Query header = db->query(QStringLiteral(
            "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, Source, TransType, TransDate, "
            "TransDescription, JVAmount, Posted, AutoReverse) VALUES (?, ?, ?, ?, 'GL', 'JV', ?, "
            "?, ?, 0, 0)"));
        store::Query line = db->query(QStringLiteral(
            "INSERT INTO JVDet (JVID, Seq, GLAccountID, GLAmount) VALUES (?, ?, ?, ?)"));
        quint32 seed = 12345;
        for (int v = 0; v < count; ++v) {
            const int period = 1 + v % 12;
            const QDate date(Year, period, 1 + v % 28);
            const QString description = QStringLiteral("Accrual %1").arg(v);
            journal << date.toString(QStringLiteral("yyyy/MM/dd")) << ' ' << description << '\n';
            const int lines = 2 + v % 4;
            qint64 total = 0;
            for (int seq = 1; seq <= lines; ++seq) {
                qint64 amount = 0;
                int accountID = 1 + v % Accounts;
                if (seq < lines) {
                    seed = seed * 1103515245u + 12345u;
                    amount = static_cast<qint64>(seed % 100000 + 1) * 100;
                    total += amount;
                    accountID = 1 + (v + seq * 7) % Accounts;
                } else {
                    amount = -total;
                }
                line.bindInteger(1, v).bindInteger(2, seq).bindInteger(3, accountID);
                line.bindMoney(4, core::Money::fromTenThousandths(amount));
                line.exec();
                journal << "    " << ledgerAccount(accountID) << "  " << ledgerAmount(amount)
                        << '\n';
            }
            journal << '\n';
            header.bindInteger(1, v)
                .bindInteger(2, Year)
                .bindInteger(3, period)
                .bindInteger(4, 1001 + v / 12)
                .bindDate(5, date)
                .bindText(6, description)
                .bindMoney(7, core::Money::fromTenThousandths(total));
            header.exec();
        }
        transaction.commit();
    }
    bench::NeverBusy busy;
    const gl::PostingResult posted = gl::postJournalVouchers(*db, busy, nullptr, false);
    if (posted.posted != count) {
        std::fprintf(stderr, "posted %d of %d vouchers\n", posted.posted, count);
        std::exit(2);
    }
}

// One run of a whole process: its time from start to exit and its peak resident memory.
struct ProcessRun {
    double ms = 0;
    double peakMB = 0;
};

// Runs `program` with `arguments`, its standard output into `out`; exits 2 when it fails.
ProcessRun runProcess(const QString& program, const QStringList& arguments, const QString& out)
{
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, QFile::encodeName(out).constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QElapsedTimer timer;
    timer.start();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (spawned != 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", words.front().constData());
        std::exit(2);
    }
    return {static_cast<double>(timer.nsecsElapsed()) / 1e6,
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// A command timed as a process, with what it is called in the figures.
struct Side {
    QByteArray label; // "Tamsel to CSV:"
    QString program;
    QStringList arguments;
    QString out;
};

// Each run takes every side once, starting with a different one each time.
std::vector<std::vector<ProcessRun>> timeSides(int runs, const std::vector<Side>& sides)
{
    std::vector<std::vector<ProcessRun>> results(sides.size());
    for (int run = 0; run < runs; ++run) {
        for (size_t step = 0; step < sides.size(); ++step) {
            const size_t side = (step + static_cast<size_t>(run)) % sides.size();
            results[side].push_back(
                runProcess(sides[side].program, sides[side].arguments, sides[side].out));
        }
    }
    return results;
}

} // namespace

int main(int argc, char* argv[])
{
    bench::Arguments parsed(100000, 3);
    int period = 6;
    bool requireFaster = false;
    bench::parseOptions(
        argc, argv,
        QStringLiteral("The trial balance and the general ledger of one period by tamsel-cli "
                       "against ledger and hledger on the same transactions, each a whole "
                       "process, with its peak memory."),
        {{QStringLiteral("--vouchers"), QStringLiteral("N"), QStringLiteral("posted vouchers"),
          &parsed.count},
         bench::runsOption(parsed),
         {QStringLiteral("--period"), QStringLiteral("P"), QStringLiteral("the period reported"),
          &period},
         {QStringLiteral("--require-faster"), QString(),
          QStringLiteral("exit 1 when a Tamsel report is slower than a peer's command"),
          &requireFaster}});
    QCoreApplication application(argc, argv);
    if (period < 1 || period > 12) {
        std::fprintf(stderr, "--period takes 1 to 12\n");
        return 2;
    }
    const QString cli =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tamsel-cli"));
    if (!QFile::exists(cli)) {
        std::fprintf(stderr, "%s is not built\n", QFile::encodeName(cli).constData());
        return 2;
    }

    QTemporaryDir dir;
    const QString journal = dir.filePath(QStringLiteral("books.ledger"));
    makeBooks(store::databasePathIn(dir.path()), journal, parsed.count);

    const QString month = QStringLiteral("%1/%2").arg(Year).arg(period, 2, 10, QLatin1Char('0'));
    const QString tamselPeriod =
        QStringLiteral("%1-%2").arg(Year).arg(period, 2, 10, QLatin1Char('0'));
    const QString nextMonth = QDate(Year, period, 1).addMonths(1).toString(u"yyyy/MM/dd");
    struct Peer {
        const char* name;
        QString program;
    };
    std::vector<Peer> peers;
    for (const char* name : {"ledger", "hledger"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (program.isEmpty())
            std::printf("%s is not installed: left out\n", name);
        else
            peers.push_back({name, program});
    }
    struct Report {
        const char* name;    // "trial balance"
        QString cliName;     // "trial-balance"
        QStringList command; // the peers' command and its period
    };
    const Report reports[] = {
        {"trial balance",
         QStringLiteral("trial-balance"),
         {QStringLiteral("balance"), QStringLiteral("--end"), nextMonth}},
        {"general ledger",
         QStringLiteral("general-ledger"),
         {QStringLiteral("register"), QStringLiteral("--period"), month}},
    };
    std::printf("%d posted vouchers, period %s, %d runs; each side a new process\n", parsed.count,
                month.toLocal8Bit().constData(), parsed.runs);
    int verdict = 0;
    for (const Report& report : reports) {
        std::vector<Side> sides;
        for (const char* extension : {"csv", "pdf"}) {
            sides.push_back(
                {QByteArray("Tamsel to ") + QByteArray(extension).toUpper() + ':',
                 cli,
                 {QStringLiteral("--data"), dir.path(), QStringLiteral("report"), report.cliName,
                  QStringLiteral("--period"), tamselPeriod, QStringLiteral("--out"),
                  dir.filePath(QStringLiteral("r.") + QLatin1String(extension))},
                 dir.filePath(QStringLiteral("tamsel.txt"))});
        }
        for (const Peer& peer : peers)
            sides.push_back({QByteArray(peer.name) + ' ' + report.command.first().toLatin1() + ':',
                             peer.program,
                             QStringList{QStringLiteral("-f"), journal} + report.command,
                             dir.filePath(QStringLiteral("peer.txt"))});
        const auto results = timeSides(parsed.runs, sides);
        std::printf("%s\n", report.name);
        std::vector<double> medians;
        for (size_t side = 0; side < sides.size(); ++side) {
            std::vector<double> times;
            std::vector<double> memory;
            for (const ProcessRun& run : results[side]) {
                times.push_back(run.ms);
                memory.push_back(run.peakMB);
            }
            bench::printRuns(sides[side].label.constData(), times, 22);
            std::printf("  %-22s %10.1f MB peak (median)\n", "", bench::median(memory));
            medians.push_back(bench::median(times));
        }
        for (size_t peer = 2; peer < sides.size(); ++peer) {
            std::printf("  ratio to %-13s CSV %.3f, PDF %.3f\n", sides[peer].label.constData(),
                        medians[0] / medians[peer], medians[1] / medians[peer]);
            if (requireFaster && (medians[0] >= medians[peer] || medians[1] >= medians[peer])) {
                std::printf("  Tamsel is not faster than %s on the %s\n",
                            sides[peer].label.constData(), report.name);
                verdict = 1;
            }
        }
    }
    return verdict;
}
