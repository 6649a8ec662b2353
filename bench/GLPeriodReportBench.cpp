// The trial balance and the general ledger of one period on a book of posted vouchers, each to
// CSV and to PDF, from opening the books to the file on disk, against the ledger program
// (`ledger balance` to the period's end and `ledger register` of the period) on a journal in
// ledger's own format written from the same transactions. Prints the median of each over the
// runs and the ratios; ledger's side is left out when the program is not installed.
//
//   bench_gl_reports [--vouchers N] [--runs R] [--period P] [--require-faster]
// --require-faster: exit 1 when a Tamsel report takes longer than its ledger command.

#include "BenchSupport.h"
#include "CsvExport.h"
#include "Database.h"
#include "JVPosting.h"
#include "NeverBusy.h"
#include "PdfExport.h"
#include "Query.h"
#include "TableLocks.h"
#include "Transaction.h"
#include "TrptGeneralLedger.h"
#include "TrptTrialBalance.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {

// The chart has this many accounts, with IDs 1 to Accounts; each ID also picks the GLAccount
// number (1000 + id) that ledgerAccount reuses, so both sides name an account the same way.
constexpr int Accounts = 60;
// Every voucher is dated in this year, and tamselReport asks for a period of this same year, so
// the reported period always has vouchers.
constexpr int Year = 2026;

// Names an account for the ledger journal from its ID: ID 7 gives "Ledger:A1007", matching the
// GLAccount text "1007" written for that ID in the books.
QString ledgerAccount(int id)
{
    return QStringLiteral("Ledger:A%1").arg(1000 + id);
}

// Amounts are whole ten-thousandths; the journal gets the same core::Money value the books bind,
// as its plain text, so both sides sum the same figures.
QString ledgerAmount(qint64 tenThousandths)
{
    return core::Money::fromTenThousandths(tenThousandths).toPlainText();
}

// Books of `count` vouchers of 2 to 5 lines over the twelve periods, posted through the posting
// run, and the same transactions as a ledger journal.
void makeBooks(const QString& books, const QString& journalPath, int count)
{
    // The journal is opened with Truncate, so a file left at this path is replaced rather than
    // appended to.
    auto db = store::Database::create(books);
    QFile journalFile(journalPath);
    journalFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QTextStream journal(&journalFile);
    {
        // The accounts and vouchers are committed at the end of this block, before the posting run
        // below opens its own work on the same books.
        store::Transaction transaction(*db);
        db->execute(QStringLiteral(
            "INSERT INTO Company (CompanyNo, CompanyName, FiscalYear) VALUES (1, 'Bench', 2026)"));
        store::Query account =
            db->query(QStringLiteral("INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, "
                                     "AccountType) VALUES (?, ?, ?, ?)"));
        for (int id = 1; id <= Accounts; ++id) {
            // AccountType cycles 1 to 4 over the IDs: ID 1 gets 2, ID 3 gets 4, ID 4 gets 1.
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
        // A fixed seed makes every build write the same amounts, and the books and the journal
        // take each amount from the same step of the sequence.
        quint32 seed = 12345;
        for (int v = 0; v < count; ++v) {
            // Vouchers cycle through the twelve periods; the day 1 + v % 28 is valid in every
            // month. Voucher 13 falls in period 2 on day 14.
            const int period = 1 + v % 12;
            const QDate date(Year, period, 1 + v % 28);
            const QString description = QStringLiteral("Accrual %1").arg(v);
            journal << date.toString(QStringLiteral("yyyy/MM/dd")) << ' ' << description << '\n';
            // Line counts cycle 2, 3, 4, 5: voucher 0 has 2 lines, voucher 3 has 5.
            const int lines = 2 + v % 4;
            qint64 total = 0;
            for (int seq = 1; seq <= lines; ++seq) {
                qint64 amount = 0;
                // The last line goes to account 1 + v % Accounts for minus the other lines' sum,
                // so every voucher balances to zero in the books and in the journal.
                int accountID = 1 + v % Accounts;
                if (seq < lines) {
                    seed = seed * 1103515245u + 12345u;
                    // Each earlier amount is 100 to 10,000,000 ten-thousandths in steps of 100,
                    // that is 0.01 to 1,000.00.
                    amount = static_cast<qint64>(seed % 100000 + 1) * 100;
                    total += amount;
                    accountID = 1 + (v + seq * 7) % Accounts;
                } else {
                    amount = -total;
                }
                line.bindInteger(1, v).bindInteger(2, seq).bindInteger(3, accountID);
                line.bindMoney(4, core::Money::fromTenThousandths(amount));
                line.exec();
                // The four spaces of indent, and the two spaces between the account and the
                // amount, are what ledger's format needs to read a posting.
                journal << "    " << ledgerAccount(accountID) << "  " << ledgerAmount(amount)
                        << '\n';
            }
            // A blank line ends the transaction in the journal.
            journal << '\n';
            // JVNumber is 1001 + v / 12, so the twelve vouchers v = 0 to 11 share number 1001, one
            // in each period.
            header.bindInteger(1, v)
                .bindInteger(2, Year)
                .bindInteger(3, period)
                .bindInteger(4, 1001 + v / 12)
                .bindDate(5, date)
                .bindText(6, description)
                .bindMoney(7, core::Money::fromTenThousandths(total));
            // JVAmount holds the sum of the positive lines, not of the balancing line.
            header.exec();
        }
        transaction.commit();
    }
    bench::NeverBusy busy;
    // The books are posted through the program's own posting run, so the reports read GLHist and
    // GLActual rows as that run leaves them.
    const gl::PostingResult posted = gl::postJournalVouchers(*db, busy, nullptr, false);
    // A shortfall would make the two sides report different transactions, so the bench stops with
    // exit 2 rather than print figures.
    if (posted.posted != count) {
        std::fprintf(stderr, "posted %d of %d vouchers\n", posted.posted, count);
        std::exit(2);
    }
}

double elapsedMs(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

using Build = std::function<std::unique_ptr<reports::Report>(store::Database&,
                                                             const gl::PeriodReportOptions&)>;

// What `tamsel-cli report ... --period --out FILE` does after parsing its options.
double tamselReport(const QString& books, const Build& build, int period, const QString& out)
{
    // The timer starts before the books are opened, so each figure holds the open, the report's
    // build and the file's write.
    QElapsedTimer timer;
    timer.start();
    store::Database::OpenOptions openOptions;
    openOptions.readOnly = true;
    auto db = store::Database::open(books, openOptions);
    gl::PeriodReportOptions options;
    options.period = core::GLPeriod{Year, period};
    // A fixed locale keeps the report's formatting the same on every machine.
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    const std::unique_ptr<reports::Report> report = build(*db, options);
    QString error;
    // The output's suffix picks the format: a path ending in ".pdf" is written as PDF, any other
    // as CSV.
    const bool written = out.endsWith(u".pdf") ? reports::exportPdf(*report, out, &error)
                                               : reports::writeCsv(*report, out, &error);
    if (!written) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        std::exit(2);
    }
    return elapsedMs(timer);
}

double ledgerCommand(const QString& ledger, const QStringList& arguments, const QString& out)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    // Standard output goes to a file, so ledger's figure also holds writing its result to disk, as
    // Tamsel's does.
    process.setStandardOutputFile(out);
    process.start(ledger, arguments);
    // waitForFinished(-1) waits with no timeout; a failure to finish or a non-zero exit stops the
    // bench with exit 2.
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "ledger failed: %s\n", process.readAllStandardError().constData());
        std::exit(2);
    }
    return elapsedMs(timer);
}

// Prints every run under `label` and returns the median.
double medianOf(const char* label, int runs, const std::function<double()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(run());
    bench::printRuns(label, times, 16);
    return bench::median(times);
}

} // namespace

int main(int argc, char* argv[])
{
    // Set before the QGuiApplication is constructed, so the PDF export runs with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Defaults: 100000 vouchers and 3 runs, unless the options change them.
    bench::Arguments parsed(100000, 3);
    int period = 6;
    bool requireFaster = false;
    bench::parseOptions(
        QCoreApplication::arguments(),
        QStringLiteral("The trial balance and the general ledger of one period against ledger on "
                       "the same transactions."),
        {{QStringLiteral("--vouchers"), QStringLiteral("N"), QStringLiteral("posted vouchers"),
          &parsed.count},
         bench::runsOption(parsed),
         {QStringLiteral("--period"), QStringLiteral("P"), QStringLiteral("the period reported"),
          &period},
         {QStringLiteral("--require-faster"), QString(),
          QStringLiteral("exit 1 when a Tamsel report is slower than its peer"), &requireFaster}});

    QTemporaryDir dir;
    const QString books = dir.filePath(QStringLiteral("Tamsel.sqlite"));
    const QString journal = dir.filePath(QStringLiteral("books.ledger"));
    makeBooks(books, journal, parsed.count);
    // findExecutable returns an empty string when ledger is not on the PATH; the loop then skips
    // ledger's side.
    const QString ledger = QStandardPaths::findExecutable(QStringLiteral("ledger"));

    // Period 6 gives "2026/06", the form ledger's --period reads as that month.
    const QString month = QStringLiteral("%1/%2").arg(Year).arg(period, 2, 10, QLatin1Char('0'));
    // Period 6 gives "2026/07/01"; ledger's --end takes transactions before that date, so the
    // balance runs to the end of the period.
    const QString nextMonth = QDate(Year, period, 1).addMonths(1).toString(u"yyyy/MM/dd");
    struct Pair {
        const char* name;
        Build build;
        QStringList ledgerArguments;
    };
    const Pair pairs[] = {
        {"trial balance",
         [](store::Database& db, const gl::PeriodReportOptions& options) {
             return std::unique_ptr<reports::Report>(gl::buildTrialBalanceReport(db, options));
         },
         {QStringLiteral("-f"), journal, QStringLiteral("balance"), QStringLiteral("--end"),
          nextMonth}},
        {"general ledger",
         [](store::Database& db, const gl::PeriodReportOptions& options) {
             return std::unique_ptr<reports::Report>(gl::buildGeneralLedgerReport(db, options));
         },
         {QStringLiteral("-f"), journal, QStringLiteral("register"), QStringLiteral("--period"),
          month}},
    };
    std::printf("%d posted vouchers, period %s, median of %d runs\n", parsed.count,
                month.toLocal8Bit().constData(), parsed.runs);
    // Stays 0 unless --require-faster is given and a report loses to ledger.
    int verdict = 0;
    for (const Pair& pair : pairs) {
        std::printf("%s\n", pair.name);
        const double csv = medianOf("Tamsel to CSV:", parsed.runs, [&] {
            return tamselReport(books, pair.build, period, dir.filePath(QStringLiteral("r.csv")));
        });
        const double pdf = medianOf("Tamsel to PDF:", parsed.runs, [&] {
            return tamselReport(books, pair.build, period, dir.filePath(QStringLiteral("r.pdf")));
        });
        if (ledger.isEmpty()) {
            std::printf("  ledger:           not installed, left out\n");
            // With no ledger there is no ratio, and the verdict is left as it is, so this case
            // never fails the bench.
            continue;
        }
        const double theirs =
            medianOf(pair.ledgerArguments[2] == u"balance" ? "ledger balance:" : "ledger register:",
                     parsed.runs, [&] {
                         return ledgerCommand(ledger, pair.ledgerArguments,
                                              dir.filePath(QStringLiteral("ledger.txt")));
                     });
        // A ratio above 1 means the Tamsel report took longer than the ledger command.
        std::printf("  ratio CSV:        %9.3f\n  ratio PDF:        %9.3f\n", csv / theirs,
                    pdf / theirs);
        // A tie counts as not faster, and either format losing sets the verdict.
        if (requireFaster && (csv >= theirs || pdf >= theirs)) {
            std::printf("  Tamsel is not faster than ledger on the %s\n", pair.name);
            verdict = 1;
        }
    }
    return verdict;
}
