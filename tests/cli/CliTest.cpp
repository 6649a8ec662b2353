/*
 * End-to-end checks of the command-line program: each test makes books in a temporary directory
 * with init, often with --sample, runs commands as a child process through cli(), and checks exit
 * codes, standard output and error, written files and the tables read directly through
 * store::Database. Exit codes follow one scheme: 0 success, 1 a refusal or failure of the work, 2
 * a command line that cannot be used, 3 a lock still busy after --wait. A separate lock-holder
 * process, or a lock taken in the test process, keeps tables, the books or a bank busy. Helpers
 * run a child under a file-size limit to act as a full disk, or kill it at numbered kill points to
 * show that init, backup and bank finish leave whole results. The bank tests share preparation
 * that imports the sample's statement, auto-matches it and, where needed, turns its service charge
 * into a posted voucher.
 */
#include "AgedChartRows.h"
#include "BankLock.h"
#include "CompanyRecord.h"
#include "DataLocation.h"
#include "Database.h"
#include "GLAccounts.h"
#include "GettingStarted.h"
#include "JournalVouchers.h"
#include "KilledRuns.h"
#include "LastKillPoint.h"
#include "PatientBusy.h"
#include "QtPrinters.h"
#include "Query.h"
#include "Reconciliation.h"
#include "SampleBankStatement.h"
#include "SchemaCheck.h"
#include "SchemaVersion.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <map>
#include <numeric>
#include <random>
#include <set>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Everything one run leaves: its exit code and the whole of standard output and standard error,
// each decoded as UTF-8.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// fileSizeLimit: the most the command may write to one file (ulimit -f), a full disk that
// strikes at a known byte; 0 for none.
CliRun cli(const QStringList& arguments, rlim_t fileSizeLimit = 0)
{
    QProcess process;
    // A limit of 0 leaves the child as it is.
    if (fileSizeLimit > 0) {
        // The modifier runs in the child after the fork and before the program starts, so the
        // signal and the limit affect that run only. The default SIGXFSZ disposition is restored
        // because an ignored signal survives exec; the exit code 1 expected under a limit then
        // shows the program handles SIGXFSZ itself.
        process.setChildProcessModifier([fileSizeLimit] {
            // As a user's shell leaves it: a write past the limit sends SIGXFSZ, which ends the
            // program unless it ignores the signal itself.
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            // Only the soft limit is lowered and the hard limit read back is kept, since an
            // unprivileged process may lower its soft limit but not raise the hard one.
            limit.rlim_cur = fileSizeLimit;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    process.start(QStringLiteral(TAMSEL_CLI_PATH), arguments);
    // Waits at most 60 seconds; both streams are then read whole.
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// SHA-256 of the whole file, or an empty array when it cannot be opened. Tests compare hashes from
// before and after a command to show it left a file byte for byte as it was.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

TEST(Cli, InitMakesBooksThatCheckAcceptsAndRefusesToOverwriteThem)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    // Plain init, without the sample.
    const CliRun init = cli({QStringLiteral("init"), data});
    ASSERT_EQ(init.exitCode, 0) << qPrintable(init.err);

    const CliRun check = cli({QStringLiteral("--data"), data, QStringLiteral("check")});
    EXPECT_EQ(check.exitCode, 0) << qPrintable(check.err);
    EXPECT_TRUE(check.out.contains(u"No problems found")) << qPrintable(check.out);

    {
        // The braces close this connection before the next run opens the same file.
        auto db = store::Database::open(store::databasePathIn(data));
        store::Query companies = db->query(QStringLiteral("SELECT count(*) FROM Company"));
        ASSERT_TRUE(companies.next());
        EXPECT_EQ(companies.integer(0), 0) << "new books hold no company yet";
    }

    // Hashed before the second init, so the refusal can be shown to leave the file untouched.
    const QByteArray before = fileHash(store::databasePathIn(data));
    const CliRun again = cli({QStringLiteral("init"), data});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(u"already exists")) << qPrintable(again.err);
    EXPECT_EQ(fileHash(store::databasePathIn(data)), before);
}

TEST(Cli, InitWithoutADirectoryMakesTheBooksInTheDataDirectory)
{
    QTemporaryDir dir;
    // Neither directory exists yet, so init must make both levels.
    const QString data = dir.filePath(QStringLiteral("Office/Books"));
    // With no directory after init, the directory given by --data is used.
    const CliRun init =
        cli({QStringLiteral("--data"), data, QStringLiteral("init"), QStringLiteral("--sample")});
    ASSERT_EQ(init.exitCode, 0) << qPrintable(init.err);
    EXPECT_TRUE(QFileInfo(store::databasePathIn(data)).isFile());
    EXPECT_EQ(cli({QStringLiteral("--data"), data, QStringLiteral("check")}).exitCode, 0);
}

namespace {

struct TypedVoucher {
    int period;
    std::vector<std::pair<const char*, qint64>> lines; // account number, cents (debits positive)
};

// Typed as a bookkeeper types them into the voucher window, the period question answered OK.
std::optional<core::Problem> typeVoucher(store::Database& db, const TypedVoucher& typed)
{
    // Without the company row the getting-started run writes, a problem named "no company" comes
    // back.
    const std::optional<company::Company> company = company::readCompany(db);
    if (!company)
        return core::Problem{QStringLiteral("no company"), QString()};
    // The voucher is made and then moved to the typed period, with its transaction date in the
    // middle of that period's month.
    gl::JournalVoucher voucher = gl::newJournalVoucher(db, *company, QDate(2026, 3, 1));
    voucher.header.glYear = 2026;
    voucher.header.glPeriod = typed.period;
    voucher.header.transDate = QDate(2026, typed.period, 15);
    for (const auto& [number, cents] : typed.lines) {
        // An account number not in the chart returns a problem carrying the number, so the failing
        // ASSERT shows which one.
        const auto account = gl::findAccountByNumber(db, QString::fromLatin1(number));
        if (!account)
            return core::Problem{QString::fromLatin1(number), QString()};
        // Cents times 100 gives ten-thousandths: 5,000.00 is 500000 cents and 50000000
        // ten-thousandths.
        voucher.lines.push_back(
            {0, account->glAccountID, core::Money::fromTenThousandths(cents * 100)});
    }
    // Each warning the save returns is accepted by its id and the save is tried again, as a user
    // pressing OK would. The first result without a warning ends the loop and returns its problem
    // or none.
    core::AcceptedWarnings accepted;
    for (;;) {
        const gl::JVSave saved =
            gl::saveJournalVoucher(db, *company, voucher, std::nullopt, QLocale::c(), accepted);
        if (!saved.warning)
            return saved.problem;
        accepted.insert(saved.warning->id);
    }
}

} // namespace

// A company set up by the getting-started wizard on books that init made: its balance sheet
// and income statement print revenue, liabilities, equity and a profit as positive figures, a
// loss as negative, and the balance sheet balances.
TEST(Cli, TheWizardsCompanyPrintsStatementsThatReadAsABookkeeperExpects)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    // Books without the sample, so the wizard below makes the only company.
    ASSERT_EQ(cli({QStringLiteral("init"), data}).exitCode, 0);
    {
        auto db = store::Database::open(store::databasePathIn(data));
        maintenance::GettingStartedEntry entry =
            maintenance::newGettingStartedEntry(QDate(2026, 1, 1));
        entry.companyName = QStringLiteral("Acme Ltd");
        entry.bankName = QStringLiteral("First Bank");
        // The wizard must finish without a problem; its chart supplies the account numbers the
        // vouchers use.
        ASSERT_EQ(maintenance::finishGettingStarted(*db, entry), std::nullopt);
        // January: the owner's 5,000.00, a sale of 1,000.00, rent of 300.00: a profit of 700.00.
        // February: rent of 500.00 and 150.00 of supplies on account: a loss of 650.00.
        const TypedVoucher vouchers[] = {
            {1, {{"1006", 500000}, {"3110", -500000}}}, {1, {{"1006", 100000}, {"4000", -100000}}},
            {1, {{"6000", 30000}, {"1006", -30000}}},   {2, {{"6000", 50000}, {"1006", -50000}}},
            {2, {{"5111", 15000}, {"2032", -15000}}},
        };
        // Worked: bank account 1006 ends at 5000.00 + 1000.00 - 300.00 - 500.00 = 5200.00. Income
        // to date is 1000.00 - 300.00 - 500.00 - 150.00 = 50.00.
        for (const TypedVoucher& voucher : vouchers)
            ASSERT_EQ(typeVoucher(*db, voucher), std::nullopt);
    }
    const auto run = [&](const QStringList& arguments) {
        return cli(QStringList{QStringLiteral("--data"), data} + arguments);
    };
    // The vouchers are posted before any statement runs; the figures below are those of the posted
    // vouchers.
    ASSERT_EQ(run({QStringLiteral("post"), QStringLiteral("jvs")}).exitCode, 0);
    // Runs one statement for one period into a CSV named after the period and returns its text, or
    // an empty string when no file was written. Calls for the same period write the same file in
    // turn.
    const auto statement = [&](const char* title, const char* period,
                               const QStringList& more = {}) {
        const QString out = dir.filePath(QString::fromLatin1(period) + u".csv");
        const CliRun report =
            run(QStringList{QStringLiteral("report"), QStringLiteral("statement"),
                            QStringLiteral("--statement"), QString::fromLatin1(title),
                            QStringLiteral("--period"), QString::fromLatin1(period),
                            QStringLiteral("--out"), out} +
                more);
        EXPECT_EQ(report.exitCode, 0) << qPrintable(report.err);
        QFile file(out);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // The period alone has 500.00 rent and 150.00 supplies, so 650.00 of expenses, no revenue and
    // a net of -650.00. The year to date nets 1000.00 - 950.00 = 50.00.
    EXPECT_EQ(statement("Income Statement", "2026-02"),
              QStringLiteral("Line Heading,Type,This Period,Year to Date\n"
                             "Revenue,Heading,,\n"
                             "Sales,Detail,0.00,1000.00\n"
                             "Cash Discounts,Detail,0.00,0.00\n"
                             "Total Revenue,Total,0.00,1000.00\n"
                             "Expenses,Heading,,\n"
                             "Cost of Goods Sold,Detail,0.00,0.00\n"
                             "Office and Operating,Detail,150.00,150.00\n"
                             "Occupancy,Detail,500.00,800.00\n"
                             "Other Expenses,Detail,0.00,0.00\n"
                             "Total Expenses,Total,650.00,950.00\n"
                             "Net Income,Total,-650.00,50.00\n"));
    // Assets of 5200.00 equal liabilities of 150.00 plus equity of 5000.00 + 50.00 = 5050.00.
    EXPECT_EQ(statement("Balance Sheet", "2026-02"),
              QStringLiteral("Line Heading,Type,Balance\n"
                             "Assets,Heading,\n"
                             "Bank,Detail,5200.00\n"
                             "Accounts Receivable,Detail,0.00\n"
                             "Inventory,Detail,0.00\n"
                             "Equipment,Detail,0.00\n"
                             "Total Assets,Total,5200.00\n"
                             "Liabilities,Heading,\n"
                             "Accumulated Depreciation,Detail,0.00\n"
                             "Accounts Payable,Detail,150.00\n"
                             "Taxes Payable,Detail,0.00\n"
                             "Total Liabilities,Total,150.00\n"
                             "Equity,Heading,\n"
                             "Proprietor's Capital,Detail,5000.00\n"
                             "Income This Year,Detail,50.00\n"
                             "Total Equity,Total,5050.00\n"
                             "Total Liabilities and Equity,Total,5200.00\n"));

    // With --chart, the same rows, then the total lines for each period of the year.
    const QString charted = statement("Income Statement", "2026-02", {QStringLiteral("--chart")});
    const QString plain = statement("Income Statement", "2026-02");
    // The plain rows come first, then an empty line (the plain text ends in a newline), then the
    // chart's header.
    ASSERT_TRUE(charted.startsWith(plain + u"\nCategory,Series,Value\n")) << qPrintable(charted);
    // mid(plain.size()) keeps only the chart part; the split drops the empty line.
    QStringList totals = charted.mid(plain.size()).split(u'\n', Qt::SkipEmptyParts);
    // The header plus twelve periods of three totals each: 1 + 36 = 37 rows.
    EXPECT_EQ(totals.size(), 1 + 12 * 3);
    // The first period's totals give the 700.00 profit, the second's the -650.00 loss.
    EXPECT_EQ(totals.mid(0, 7), QStringList({QStringLiteral("Category,Series,Value"),
                                             QStringLiteral("01/2026,Total Revenue,1000.00"),
                                             QStringLiteral("01/2026,Total Expenses,300.00"),
                                             QStringLiteral("01/2026,Net Income,700.00"),
                                             QStringLiteral("02/2026,Total Revenue,0.00"),
                                             QStringLiteral("02/2026,Total Expenses,650.00"),
                                             QStringLiteral("02/2026,Net Income,-650.00")}));
    // The last period holds no vouchers, so its net is 0.00.
    EXPECT_EQ(totals.last(), QStringLiteral("12/2026,Net Income,0.00"));
    // The trial balance has no chart: the option is refused with a message that names it.
    const CliRun refused =
        run({QStringLiteral("report"), QStringLiteral("trial-balance"), QStringLiteral("--period"),
             QStringLiteral("2026-02"), QStringLiteral("--chart"), QStringLiteral("--out"),
             dir.filePath(QStringLiteral("tb.pdf"))});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("--chart"))) << qPrintable(refused.err);

    // The books must still pass the check after all of this.
    const CliRun check = run({QStringLiteral("check")});
    EXPECT_EQ(check.exitCode, 0) << qPrintable(check.err);
}

TEST(Cli, InitSampleMakesTheSampleCompanyInTheCurrentYear)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    const CliRun init = cli({QStringLiteral("init"), QStringLiteral("--sample"), data});
    ASSERT_EQ(init.exitCode, 0) << qPrintable(init.err);
    auto db = store::Database::open(store::databasePathIn(data));
    store::Query company = db->query(
        QStringLiteral("SELECT CompanyName, FiscalYear, CurrencyName FROM Company "
                       "JOIN Currency ON Currency.CurrencyID = Company.DefaultCurrencyID"));
    ASSERT_TRUE(company.next());
    EXPECT_EQ(company.text(0), QStringLiteral("Sample Data"));
    // The sample's fiscal year follows the clock, so the expected year is read from the current
    // date.
    EXPECT_EQ(company.integer(1), QDate::currentDate().year());
    EXPECT_EQ(company.text(2), QStringLiteral("US Dollars"));
    store::Query counts = db->query(
        QStringLiteral("SELECT (SELECT count(*) FROM GLAccnt), (SELECT count(*) FROM Bank), "
                       "(SELECT Rate FROM Tax)"));
    ASSERT_TRUE(counts.next());
    // 44 accounts, per the message below; one bank for each currency.
    EXPECT_EQ(counts.integer(0), 44) << "the chart and the euro bank's account";
    EXPECT_EQ(counts.integer(1), 2) << "a bank per currency";
    // The tax rate comes back as a real, hence the double comparison.
    EXPECT_DOUBLE_EQ(counts.real(2), 7.0);
    // Two currencies, three vendors, and AP invoices from vendors of two different currencies.
    store::Query payables = db->query(QStringLiteral(
        "SELECT (SELECT count(*) FROM Currency), (SELECT count(*) FROM Vendor), "
        "(SELECT count(DISTINCT Vendor.CurrencyID) FROM APInv JOIN Vendor USING (VendorID))"));
    ASSERT_TRUE(payables.next());
    EXPECT_EQ(payables.integer(0), 2);
    EXPECT_EQ(payables.integer(1), 3);
    EXPECT_EQ(payables.integer(2), 2) << "invoices in both currencies";
}

TEST(Cli, PostJVsPostsTheSampleVouchersAndCheckFindsALedgerDamagedOnPurpose)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    const CliRun post =
        cli({QStringLiteral("--data"), data, QStringLiteral("post"), QStringLiteral("jvs")});
    ASSERT_EQ(post.exitCode, 0) << qPrintable(post.err);
    // The ten typed vouchers, those of the four posted AP invoices and the three posted cheques,
    // those of the three posted AR invoices and the two posted AR payments.
    EXPECT_TRUE(post.out.contains(u"Posted 22 journal voucher(s).")) << qPrintable(post.out);
    // A second run finds nothing left unposted.
    EXPECT_EQ(cli({QStringLiteral("--data"), data, QStringLiteral("post"), QStringLiteral("jvs")})
                  .out.trimmed(),
              QStringLiteral("No journal voucher(s) to post."));
    // The freshly posted books pass the check before they are damaged.
    const CliRun healthy = cli({QStringLiteral("--data"), data, QStringLiteral("check")});
    EXPECT_EQ(healthy.exitCode, 0) << qPrintable(healthy.err);

    {
        // Two direct edits. 100 ten-thousandths (0.01) are added to account 6000's Amount2, which
        // the message names as period 2. 10000 (1.00) is added to the first line of the
        // lowest-numbered voucher. The check must report four problems: the unbalanced voucher,
        // the total against its history, and two that the changed line causes.
        auto db = store::Database::open(store::databasePathIn(data));
        // A total that no longer matches its history, and a line that unbalances a voucher.
        db->execute(QStringLiteral(
            "UPDATE GLActual SET Amount2 = Amount2 + 100 WHERE GLAccountID = "
            "(SELECT GLAccountID FROM GLAccnt WHERE GLAccount = '6000');"
            "UPDATE JVDet SET GLAmount = GLAmount + 10000 WHERE JVID = (SELECT MIN(JVID) FROM JV) "
            "AND Seq = (SELECT MIN(Seq) FROM JVDet WHERE JVID = (SELECT MIN(JVID) FROM JV));"));
    }
    const CliRun damaged = cli({QStringLiteral("--data"), data, QStringLiteral("check")});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_TRUE(damaged.err.contains(u"does not balance: its lines total 1.00."))
        << qPrintable(damaged.err);
    // The fiscal year is the current one, so the message's year comes from the clock; 1800.00 +
    // 0.01 = 1800.01.
    EXPECT_TRUE(damaged.err.contains(u"Account 6000, period 2/" +
                                     QString::number(QDate::currentDate().year()) +
                                     u": the GL total 1800.01 differs from its history 1800.00."))
        << qPrintable(damaged.err);
    // The changed line no longer matches what was posted, nor the voucher's amount.
    EXPECT_TRUE(damaged.err.contains(u"is posted, but its GL history does not match its lines."))
        << qPrintable(damaged.err);
    EXPECT_TRUE(damaged.err.contains(u"differs from its debit total")) << qPrintable(damaged.err);
    EXPECT_TRUE(damaged.err.contains(u"4 problems found.")) << qPrintable(damaged.err);
}

TEST(Cli, PackCompactsTheBooksAndWaitsForOthersToLeaveThem)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    const CliRun pack = cli({QStringLiteral("--data"), data, QStringLiteral("pack")});
    // Pack ends with 0 and leaves books the check accepts.
    EXPECT_EQ(pack.exitCode, 0) << qPrintable(pack.err);
    EXPECT_TRUE(pack.out.startsWith(u"Packed ")) << qPrintable(pack.out);
    EXPECT_EQ(cli({QStringLiteral("--data"), data, QStringLiteral("check")}).exitCode, 0);

    QProcess holder; // another workstation with the books open
    // The holder keeps Company open and prints "ready" once it does. Waiting for that line
    // guarantees the lock is held before pack starts.
    holder.start(QStringLiteral(LOCK_HOLDER_PATH),
                 {store::databasePathIn(data), QStringLiteral("open"), QStringLiteral("Company")});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("ready"));
    // With --wait 1, pack waits about a second for the others to leave, then gives up with exit
    // code 3.
    const CliRun busy = cli({QStringLiteral("--data"), data, QStringLiteral("--wait"),
                             QStringLiteral("1"), QStringLiteral("pack")});
    // The holder is ended by closing its standard input and is waited for, so the books are free
    // again before the directory goes.
    holder.closeWriteChannel();
    holder.waitForFinished();
    EXPECT_EQ(busy.exitCode, 3) << qPrintable(busy.err);
    EXPECT_TRUE(busy.err.contains(u"No one else can be using Tamsel Professional"))
        << qPrintable(busy.err);
}

// The sample's books, posted, as a previous version's data: every table comes across by name
// into other books, which check then accepts; a second import of a missing folder changes
// nothing.
TEST(Cli, ImportBringsAPreviousVersionsBooksAcrossWholeAndCheckAcceptsThem)
{
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("DataOld"));
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), old}).exitCode, 0);
    // The old books are posted, so the import carries journal history as well as documents.
    ASSERT_EQ(cli({QStringLiteral("--data"), old, QStringLiteral("post"), QStringLiteral("jvs")})
                  .exitCode,
              0);
    // The target books are new and empty.
    ASSERT_EQ(cli({QStringLiteral("init"), data}).exitCode, 0);

    const CliRun import = cli({QStringLiteral("--data"), data, QStringLiteral("import"), old});
    EXPECT_EQ(import.exitCode, 0) << qPrintable(import.err);
    // The message names the source and a folder under the data directory, starting
    // backup-before-import-, that keeps the books as they were.
    EXPECT_TRUE(import.out.startsWith(u"Data imported from " + old +
                                      u".\nThe books as they were "
                                      u"are kept in " +
                                      data + u"/backup-before-import-"))
        << qPrintable(import.out);
    const CliRun check = cli({QStringLiteral("--data"), data, QStringLiteral("check")});
    EXPECT_EQ(check.exitCode, 0) << qPrintable(check.err);

    auto before = store::Database::open(store::databasePathIn(old));
    auto after = store::Database::open(store::databasePathIn(data));
    // Each listed table must hold rows in the old books and the same count in the new ones.
    for (const char* table : {"GLAccnt", "GLHist", "GLActual", "JV", "JVDet", "Vendor", "APInv",
                              "Customer", "ARInv", "ARInvDet", "Item", "FStmtLin", "Company"}) {
        SCOPED_TRACE(table);
        const QString count = u"SELECT COUNT(*) FROM " + QString::fromLatin1(table);
        store::Query was = before->query(count);
        store::Query is = after->query(count);
        ASSERT_TRUE(was.next() && is.next());
        EXPECT_GT(was.integer(0), 0);
        EXPECT_EQ(is.integer(0), was.integer(0));
    }
    // The connection is closed before the file is hashed and the program runs against it again.
    after.reset();

    const QByteArray books = fileHash(store::databasePathIn(data));
    // A source folder that does not exist gives exit 1, the message asking for the old data, and
    // books byte for byte as before.
    const CliRun missing = cli({QStringLiteral("--data"), data, QStringLiteral("import"),
                                dir.filePath(QStringLiteral("Nowhere"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.startsWith(u"Error reading from data source...\n\nEnsure old data "
                                       u"has been copied to "))
        << qPrintable(missing.err);
    EXPECT_EQ(fileHash(store::databasePathIn(data)), books);
}

TEST(Cli, PostWaitsForABusyLockAndGivesUpWithExitCode3)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    QProcess holder;
    // The holder takes GLActual for writing, which posting needs before it can start.
    holder.start(
        QStringLiteral(LOCK_HOLDER_PATH),
        {store::databasePathIn(data), QStringLiteral("write"), QStringLiteral("GLActual")});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("ready"));
    const CliRun post = cli({QStringLiteral("--data"), data, QStringLiteral("--wait"),
                             QStringLiteral("1"), QStringLiteral("post"), QStringLiteral("jvs")});
    holder.closeWriteChannel();
    holder.waitForFinished();
    EXPECT_EQ(post.exitCode, 3) << qPrintable(post.err);
    // Exit 3 and the message naming the table.
    EXPECT_TRUE(post.err.contains(
        u"Unable to lock GL Actual table... this table is being updated by another job."))
        << qPrintable(post.err);
    auto db = store::Database::open(store::databasePathIn(data));
    // Not one voucher is posted, which also shows that the sample itself posts none.
    store::Query posted = db->query(QStringLiteral("SELECT count(*) FROM JV WHERE Posted = 1"));
    ASSERT_TRUE(posted.next());
    EXPECT_EQ(posted.integer(0), 0);
}

TEST(Cli, PostWaitsForATableFoundBusyPartWayAndGivesUpWithExitCode3)
{
    // run is the posting command, table the one held busy, and countPosted a query for how many
    // documents of that run are posted.
    struct Case {
        const char* run;
        const char* table;
        const char* countPosted;
    };
    // Each case holds a table the run reaches only part-way through its work: the history for
    // vouchers, and the voucher tables for AP invoices.
    const Case cases[] = {
        {"jvs", "GLHist", "SELECT count(*) FROM JV WHERE Posted = 1"},
        {"ap-invoices", "JV", "SELECT count(*) FROM APInv WHERE Posted = 1"},
        {"ap-invoices", "JVDet", "SELECT count(*) FROM APInv WHERE Posted = 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.run) + " " + c.table);
        // Fresh books per case, so that one case's posting cannot leave the next case nothing to
        // post.
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("Books"));
        ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
        const auto countPosted = [&] {
            auto db = store::Database::open(store::databasePathIn(data));
            store::Query posted = db->query(QString::fromLatin1(c.countPosted));
            return posted.next() ? posted.integer(0) : -1;
        };
        // The baseline is taken before the run, since the sample has posted some documents
        // already.
        const qint64 postedBefore = countPosted(); // the sample posts some documents itself
        QProcess holder;
        holder.start(
            QStringLiteral(LOCK_HOLDER_PATH),
            {store::databasePathIn(data), QStringLiteral("write"), QString::fromLatin1(c.table)});
        ASSERT_TRUE(holder.waitForReadyRead(10000));
        ASSERT_EQ(holder.readLine().trimmed(), QByteArray("ready"));
        const CliRun post =
            cli({QStringLiteral("--data"), data, QStringLiteral("--wait"), QStringLiteral("1"),
                 QStringLiteral("post"), QString::fromLatin1(c.run)});
        holder.closeWriteChannel();
        holder.waitForFinished();
        // The write-lock message names the table, and the posted count is unchanged: nothing of
        // the interrupted run stays.
        EXPECT_EQ(post.exitCode, 3) << qPrintable(post.err);
        EXPECT_TRUE(post.err.contains(QStringLiteral("Unable to write to the %1 table... this "
                                                     "table is being updated by another job.")
                                          .arg(QString::fromLatin1(c.table))))
            << qPrintable(post.err);
        EXPECT_EQ(countPosted(), postedBefore);
        // Once the lock is gone the same run posts everything and the books check.
        EXPECT_EQ(cli({QStringLiteral("--data"), data, QStringLiteral("post"),
                       QString::fromLatin1(c.run)})
                      .exitCode,
                  0);
        // The retried run and its books must both be sound.
        const CliRun check = cli({QStringLiteral("--data"), data, QStringLiteral("check")});
        EXPECT_EQ(check.exitCode, 0) << qPrintable(check.err);
    }
}

TEST(Cli, TheSamplesPayablesInTwoCurrenciesPostIntoBalancedVouchersThatCheckAccepts)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    const CliRun invoices = cli(
        {QStringLiteral("--data"), data, QStringLiteral("post"), QStringLiteral("ap-invoices")});
    ASSERT_EQ(invoices.exitCode, 0) << qPrintable(invoices.err);
    // February's two; January's were posted with the sample.
    EXPECT_TRUE(invoices.out.contains(u"Posted 2 AP invoice(s).")) << qPrintable(invoices.out);
    const CliRun vouchers =
        cli({QStringLiteral("--data"), data, QStringLiteral("post"), QStringLiteral("jvs")});
    // 24 vouchers: the 22 the sample holds plus the 2 from the invoices just posted.
    ASSERT_EQ(vouchers.exitCode, 0) << qPrintable(vouchers.err);
    // With the sample's own: its typed vouchers, its posted invoices, cheques and payments.
    EXPECT_TRUE(vouchers.out.contains(u"Posted 24 journal voucher(s)."))
        << qPrintable(vouchers.out);
    const CliRun check = cli({QStringLiteral("--data"), data, QStringLiteral("check")});
    EXPECT_EQ(check.exitCode, 0) << qPrintable(check.err);

    // The lines balance: 345.60 + 486.00 = 831.60 of expense against the -770.00 control line, and
    // -61.60 takes the 61.60 between them.
    auto db = store::Database::open(store::databasePathIn(data));
    // The euro vendor's invoice of 770.00: its lines converted at 1.08 (345.60 and 486.00), the
    // control line left at 770.00 in euros, and the gain/loss line taking the difference.
    store::Query lines = db->query(QStringLiteral(
        "SELECT GLAccnt.GLAccount, JVDet.GLAmount FROM JVDet "
        "JOIN GLAccnt ON GLAccnt.GLAccountID = JVDet.GLAccountID "
        "JOIN JV ON JV.JVID = JVDet.JVID JOIN APInv ON APInv.APInvoiceID = JV.APInvoiceID "
        "WHERE APInv.InvoiceNo = 'BV-1187' ORDER BY GLAccnt.GLAccount"));
    // Ordered by account number, so the list compares in a fixed order.
    QStringList found;
    while (lines.next())
        found << lines.text(0) + u' ' + lines.money(1).toPlainText();
    EXPECT_EQ(found, (QStringList{QStringLiteral("2034 -770.00"), QStringLiteral("5121 486.00"),
                                  QStringLiteral("5123 345.60"), QStringLiteral("9020 -61.60")}));
}

TEST(Cli, ReportWritesAListReportAsCsvOrPdfWithTheWindowsOrderAndFilter)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    const QString csv = dir.filePath(QStringLiteral("liabilities.csv"));
    // Type=2 keeps the liability accounts, sorted by name rather than by number.
    const CliRun accounts =
        cli({QStringLiteral("--data"), data, QStringLiteral("report"),
             QStringLiteral("gl-accounts"), QStringLiteral("--sort"), QStringLiteral("name"),
             QStringLiteral("--filter"), QStringLiteral("Type=2"), QStringLiteral("--out"), csv});
    ASSERT_EQ(accounts.exitCode, 0) << qPrintable(accounts.err);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6); // the header and the five liability accounts, by name
    // By name, Accounts Payable sorts before Accumulated Depreciation Equipment and Sales Tax
    // Payable comes last, although their numbers run in another order.
    EXPECT_TRUE(lines.at(1).startsWith(u"2032,Accounts Payable,")) << qPrintable(lines.at(1));
    EXPECT_TRUE(lines.at(2).startsWith(u"1821,Accumulated Depreciation Equipment,"))
        << qPrintable(lines.at(2));
    EXPECT_TRUE(lines.at(5).startsWith(u"2040,Sales Tax Payable,")) << qPrintable(lines.at(5));

    const QString pdf = dir.filePath(QStringLiteral("vouchers.pdf"));
    const CliRun vouchers = cli({QStringLiteral("--data"), data, QStringLiteral("report"),
                                 QStringLiteral("journal-vouchers"), QStringLiteral("--out"), pdf});
    ASSERT_EQ(vouchers.exitCode, 0) << qPrintable(vouchers.err);
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A PDF file begins with %PDF-; only that is checked.
    EXPECT_TRUE(written.read(5) == "%PDF-");

    // Each wrong report line is refused with exit 2 and a message containing the unknown report,
    // the unknown sort or, for a .txt output, FILE.pdf.
    const struct {
        QStringList arguments;
        QString error;
    } wrong[] = {
        {{QStringLiteral("payroll"), QStringLiteral("--out"), csv}, QStringLiteral("payroll")},
        {{QStringLiteral("gl-accounts"), QStringLiteral("--sort"), QStringLiteral("colour"),
          QStringLiteral("--out"), csv},
         QStringLiteral("colour")},
        {{QStringLiteral("gl-accounts"), QStringLiteral("--out"), dir.filePath("a.txt")},
         QStringLiteral("FILE.pdf")},
    };
    for (const auto& c : wrong) {
        const CliRun run = cli(
            QStringList{QStringLiteral("--data"), data, QStringLiteral("report")} + c.arguments);
        EXPECT_EQ(run.exitCode, 2) << qPrintable(c.arguments.join(u' '));
        EXPECT_TRUE(run.err.contains(c.error)) << qPrintable(run.err);
    }
}

TEST(Cli, CheckReportsDamagedAndForeignFilesAndChangesNothing)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), data}).exitCode, 0);
    const QString path = store::databasePathIn(data);
    {
        // Enough rows for several pages, then the last pages (the customers') overwritten.
        auto db = store::Database::open(path);
        // 400 customers with long names, each inserted by a statement of its own, so that the
        // table spans the last pages of the file.
        for (int i = 1; i <= 400; ++i) {
            store::Query insert = db->query(QStringLiteral(
                "INSERT INTO Customer (CustomerID, CustomerNo, CustomerName) VALUES (?, ?, ?)"));
            insert.bindInteger(1, i).bindText(2, QString::number(i));
            insert.bindText(3, QStringLiteral("Customer with a long name %1").arg(i));
            insert.exec();
        }
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    // The last four 4096-byte blocks of the file are overwritten with one filler byte.
    ASSERT_TRUE(file.seek(size - 4 * 4096));
    file.write(QByteArray(4 * 4096, '\x5a'));
    file.close();
    const QByteArray damaged = fileHash(path);

    // The check must fail, say something, and leave the damaged file exactly as it found it.
    const CliRun check = cli({QStringLiteral("--data"), data, QStringLiteral("check")});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_FALSE(check.err.trimmed().isEmpty());
    EXPECT_EQ(fileHash(path), damaged) << "check changed the file";

    // Not a database at all, and a database of some other program.
    const QString garbage = dir.filePath(QStringLiteral("Garbage"));
    // A directory whose books file is 8192 bytes of text, not a database at all.
    QDir().mkpath(garbage);
    QFile text(store::databasePathIn(garbage));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(8192, 'x'));
    text.close();
    const CliRun notDb = cli({QStringLiteral("--data"), garbage, QStringLiteral("check")});
    EXPECT_EQ(notDb.exitCode, 1);
    EXPECT_TRUE(notDb.err.contains(u"not a database")) << qPrintable(notDb.err);

    const QString foreign = dir.filePath(QStringLiteral("Foreign"));
    QDir().mkpath(foreign);
    {
        // ATTACH creates the named file as a new SQLite database whose only table is Notes. The
        // check then finds the program's tables missing, JVDet among them.
        auto db = store::Database::createScratch(dir.filePath(QStringLiteral("scratch.sqlite")));
        db->execute(u"ATTACH DATABASE '" + store::databasePathIn(foreign) +
                    u"' AS f; CREATE TABLE f.Notes (Text TEXT); DETACH f");
    }
    const QByteArray foreignBefore = fileHash(store::databasePathIn(foreign));
    const CliRun other = cli({QStringLiteral("--data"), foreign, QStringLiteral("check")});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_TRUE(other.err.contains(u"Table JVDet is missing.")) << qPrintable(other.err);
    EXPECT_EQ(fileHash(store::databasePathIn(foreign)), foreignBefore);
    // The check also leaves no lock file beside the foreign books.
    EXPECT_FALSE(QFile::exists(foreign + u"/Tamsel.lck")) << "check left a file behind";

    // A directory that does not exist: the books are not available.
    const CliRun missing = cli(
        {QStringLiteral("--data"), dir.filePath(QStringLiteral("None")), QStringLiteral("check")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(u"is not available.")) << qPrintable(missing.err);
}

TEST(Cli, BackupMakesACopyThatCheckAccepts)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), data}).exitCode, 0);

    // With no --to, the copy goes to a backup folder inside the data directory.
    const CliRun standard = cli({QStringLiteral("--data"), data, QStringLiteral("backup")});
    ASSERT_EQ(standard.exitCode, 0) << qPrintable(standard.err);
    EXPECT_TRUE(QFile::exists(data + u"/backup/Tamsel.sqlite"));

    const QString elsewhere = dir.filePath(QStringLiteral("Elsewhere"));
    const CliRun to = cli({QStringLiteral("--data"), data, QStringLiteral("backup"),
                           QStringLiteral("--to"), elsewhere});
    ASSERT_EQ(to.exitCode, 0) << qPrintable(to.err);
    // A backup directory can serve as books in its own right, and the check accepts it.
    const CliRun check = cli({QStringLiteral("--data"), elsewhere, QStringLiteral("check")});
    EXPECT_EQ(check.exitCode, 0) << qPrintable(check.err);
}

TEST(Cli, UsageAndBusyLocksHaveTheirExitCodes)
{
    const CliRun help = cli({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    // Help exits 0 and names these commands.
    for (const char* command : {"init", "check", "backup"})
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(command))) << command;
    // It reads on an 80-column terminal, however many reports there are.
    for (const QString& line : help.out.split(u'\n'))
        EXPECT_LE(line.size(), 80) << qPrintable(line);
    EXPECT_TRUE(help.out.contains(u"trial-balance")) << "every report is named";
    // No arguments, an unknown command and a wait that is not a number are all usage errors, exit
    // 2.
    EXPECT_EQ(cli({}).exitCode, 2);
    EXPECT_EQ(cli({QStringLiteral("frobnicate")}).exitCode, 2);
    EXPECT_EQ(
        cli({QStringLiteral("--wait"), QStringLiteral("soon"), QStringLiteral("check")}).exitCode,
        2);

    // Whole-data work elsewhere holds Company exclusively: the command waits, then gives up.
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), data}).exitCode, 0);
    // Another process holds Company exclusively; check waits about a second, then exits 3 naming
    // the table.
    QProcess holder;
    holder.start(
        QStringLiteral(LOCK_HOLDER_PATH),
        {store::databasePathIn(data), QStringLiteral("exclusive"), QStringLiteral("Company")});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("ready"));
    const CliRun busy = cli({QStringLiteral("--data"), data, QStringLiteral("--wait"),
                             QStringLiteral("1"), QStringLiteral("check")});
    EXPECT_EQ(busy.exitCode, 3);
    EXPECT_TRUE(busy.err.contains(u"Company")) << qPrintable(busy.err);
    holder.closeWriteChannel();
    holder.waitForFinished();
}

namespace {

// Files only, hidden ones included, sorted by name. Lists then compare in a fixed order, and
// leftovers whose names start with a dot are seen.
QStringList visibleAndHiddenFiles(const QString& directory)
{
    return QDir(directory).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The seed for the kill and shuffle tests, from the test support. The tests print it so that a run
// can be repeated.
unsigned seedOfRun()
{
    return testsupport::killSeedOfRun();
}

// Starts tamsel-cli so that it kills itself at its kill point `point`; true when it died there.
bool cliKilledAt(const QStringList& arguments, int point)
{
    // The support code starts the program so that it kills itself on reaching the given point. The
    // result says whether it died there.
    QProcess run;
    testsupport::startKilledAt(run, QStringLiteral(TAMSEL_CLI_PATH), arguments, point);
    run.waitForFinished(60000);
    return testsupport::diedAtItsKillPoint(run);
}

// Books of a few megabytes, so that a copy takes long enough to be killed in the middle.
void growBooks(const QString& data)
{
    // Everything happens in one transaction, so the 20000 inserts are committed once rather than
    // row by row.
    auto db = store::Database::open(store::databasePathIn(data));
    db->execute(QStringLiteral("BEGIN IMMEDIATE"));
    // Records need their company: new books get one.
    db->execute(QStringLiteral("INSERT INTO Company (CompanyNo, CompanyName) SELECT 1, 'Grown' "
                               "WHERE NOT EXISTS (SELECT 1 FROM Company)"));
    // Past the sample's own customers' identifiers and numbers.
    for (int i = 1; i <= 20000; ++i) {
        // Identifiers from 100001 and numbers G1 upward stay clear of the sample's customers.
        store::Query insert = db->query(QStringLiteral(
            "INSERT INTO Customer (CustomerID, CustomerNo, CustomerName) VALUES (?, ?, ?)"));
        insert.bindInteger(1, 100000 + i).bindText(2, u'G' + QString::number(i));
        insert.bindText(3, QStringLiteral("Customer number %1, a long name").arg(i));
        insert.exec();
    }
    db->execute(QStringLiteral("COMMIT"));
}

} // namespace

TEST(Cli, BackupRefusesTheDataDirectoryAndKeepsTheBooksMode)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    const QByteArray before = fileHash(store::databasePathIn(data));
    // data + "/./" names the data directory in another spelling; the backup must still see that it
    // holds the books and refuse.
    const CliRun live = cli({QStringLiteral("--data"), data, QStringLiteral("backup"),
                             QStringLiteral("--to"), data + u"/./"});
    EXPECT_EQ(live.exitCode, 1);
    // The message names the directory in its plain form, with the platform's separators.
    EXPECT_EQ(live.err.trimmed(), QString(u"'" + QDir::toNativeSeparators(data) +
                                          u"' holds the books themselves; a backup must go to "
                                          u"another directory."));
    EXPECT_EQ(fileHash(store::databasePathIn(data)), before);

    ::chmod(QFile::encodeName(store::databasePathIn(data)).constData(), 0600);
    // The books are made readable by their owner alone before the backup runs.
    ASSERT_EQ(cli({QStringLiteral("--data"), data, QStringLiteral("backup")}).exitCode, 0);
    // Value-initialised, so no field is left undefined.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(data + u"/backup/Tamsel.sqlite").constData(), &info), 0);
    // The mask keeps only the permission bits; the copy must carry the books' 0600.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the backup is readable by more than the books";
}

// A backup killed at seeded kill points while it replaces the previous one (the copy's commit, the
// copy whole beside its name, renamed, the other files after it): the previous backup, or the new
// one, is always there whole. Set TAMSEL_KILL_SEED to repeat a sequence.
TEST(Cli, AKilledBackupAlwaysLeavesAWholeBackup)
{
    // The seed is printed and recorded as a test property, so a failing sequence can be run again.
    const unsigned seed = seedOfRun();
    std::cout << "TAMSEL_KILL_SEED=" << seed << std::endl;
    RecordProperty("TAMSEL_KILL_SEED", std::to_string(seed));
    std::mt19937 random(seed);

    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), data}).exitCode, 0);
    // 20000 customers are added to the empty books init made.
    growBooks(data);
    const QString backup = dir.filePath(QStringLiteral("Backup"));
    const QStringList arguments{QStringLiteral("--data"), data, QStringLiteral("backup"),
                                QStringLiteral("--to"), backup};
    // A complete backup first, so that every kill has a whole previous backup to replace.
    ASSERT_EQ(cli(arguments).exitCode, 0);

    // Every backup of books alone passes six: four as SQLite commits the copy (its syncs and the
    // journal's deletion), then the copy whole beside its name, and renamed.
    std::uniform_int_distribution<int> point(1, 6);
    // Eight kills, each at a point drawn from 1 to 6. After each one the backup directory must
    // pass the check and hold every customer, whichever copy is in place.
    for (int kill = 0; kill < 8; ++kill) {
        const int at = point(random);
        SCOPED_TRACE("killed at point " + std::to_string(at));
        ASSERT_TRUE(cliKilledAt(arguments, at));
        const CliRun check = cli({QStringLiteral("--data"), backup, QStringLiteral("check")});
        ASSERT_EQ(check.exitCode, 0) << qPrintable(check.err);
        // The books are init's empty ones plus growBooks, so 20000 is the whole customer table of
        // either copy.
        auto copy = store::Database::open(store::databasePathIn(backup));
        store::Query customers = copy->query(QStringLiteral("SELECT count(*) FROM Customer"));
        ASSERT_TRUE(customers.next());
        EXPECT_EQ(customers.integer(0), 20000);
    }
}

// `init --sample` killed at seeded kill points (as it commits the tables, the sample, and once
// the books are whole beside their name) leaves either no books (and init then makes them) or the
// whole sample, never a part of it.
TEST(Cli, AKilledInitLeavesNoBooksOrTheWholeSample)
{
    const unsigned seed = seedOfRun();
    std::cout << "TAMSEL_KILL_SEED=" << seed << std::endl;
    RecordProperty("TAMSEL_KILL_SEED", std::to_string(seed));
    std::mt19937 random(seed);
    // Every init --sample passes over two hundred and fifty, a few for each of the sample's
    // transactions; the draw stays well inside them.
    std::uniform_int_distribution<int> point(1, 200);

    QTemporaryDir dir;
    for (int kill = 0; kill < 8; ++kill) {
        // A new directory for each kill, since a completed init would refuse the same directory
        // next time.
        const QString data = dir.filePath(QStringLiteral("Books%1").arg(kill));
        const int at = point(random);
        SCOPED_TRACE("killed at point " + std::to_string(at));
        ASSERT_TRUE(cliKilledAt({QStringLiteral("init"), QStringLiteral("--sample"), data}, at));
        // No books at all is an accepted outcome, and init must then make them in full.
        if (!QFile::exists(store::databasePathIn(data))) {
            const CliRun again = cli({QStringLiteral("init"), QStringLiteral("--sample"), data});
            ASSERT_EQ(again.exitCode, 0) << qPrintable(again.err);
        }
        const CliRun check = cli({QStringLiteral("--data"), data, QStringLiteral("check")});
        EXPECT_EQ(check.exitCode, 0) << qPrintable(check.err);
        auto db = store::Database::open(store::databasePathIn(data));
        store::Query whole = db->query(
            QStringLiteral("SELECT (SELECT count(*) FROM Company), (SELECT count(*) FROM Vendor), "
                           "(SELECT count(*) FROM APInv)"));
        ASSERT_TRUE(whole.next());
        // Whichever init made them, the books must hold the whole sample: one company, three
        // vendors, six AP invoices.
        EXPECT_EQ(whole.integer(0), 1);
        EXPECT_EQ(whole.integer(1), 3);
        EXPECT_EQ(whole.integer(2), 6);
    }
}

TEST(Cli, AFullDiskFailsTheReportOrBackupNamingTheFileAndLeavesThePreviousOne)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    // Grown books, so that a backup runs far past the 1024-byte limit.
    growBooks(data);
    const QString out = dir.filePath(QStringLiteral("Out"));
    QDir().mkpath(out);
    const QString backup = dir.filePath(QStringLiteral("Backup"));
    // A complete backup first, so a previous one exists to be kept.
    ASSERT_EQ(cli({QStringLiteral("--data"), data, QStringLiteral("backup"), QStringLiteral("--to"),
                   backup})
                  .exitCode,
              0);

    const struct {
        const char* name;
        QStringList arguments;
        QString file;
    } cases[] = {
        {"a PDF report",
         {QStringLiteral("report"), QStringLiteral("journal-vouchers"), QStringLiteral("--out"),
          out + u"/vouchers.pdf"},
         out + u"/vouchers.pdf"},
        {"a CSV report",
         {QStringLiteral("report"), QStringLiteral("gl-accounts"), QStringLiteral("--out"),
          out + u"/accounts.csv"},
         out + u"/accounts.csv"},
        {"a backup",
         {QStringLiteral("backup"), QStringLiteral("--to"), backup},
         backup + u"/Tamsel.sqlite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reports get a small previous file where none exists yet, so every case has one to
        // keep.
        if (!QFile::exists(c.file)) {
            QFile previous(c.file);
            ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
            previous.write("the previous file");
        }
        // The file's hash and its folder's listing, hidden files included, taken before the run.
        const QByteArray before = fileHash(c.file);
        const QStringList folderBefore = visibleAndHiddenFiles(QFileInfo(c.file).path());
        // 1024 bytes is the most the run may write to any one file.
        const CliRun run = cli(QStringList{QStringLiteral("--data"), data} + c.arguments, 1024);
        EXPECT_EQ(run.exitCode, 1) << qPrintable(run.out);
        // Exit 1, a message naming the file with the system's reason "File too large", and no
        // "Wrote" line.
        EXPECT_TRUE(run.err.contains(u"Unable to write '" + QDir::toNativeSeparators(c.file) +
                                     u"': File too large."))
            << qPrintable(run.err);
        EXPECT_FALSE(run.out.contains(u"Wrote")) << qPrintable(run.out);
        // The previous file is byte for byte as it was, and the folder has no file more or less:
        // nothing half written is left beside it.
        EXPECT_EQ(fileHash(c.file), before);
        EXPECT_EQ(visibleAndHiddenFiles(QFileInfo(c.file).path()), folderBefore);
    }
}

// Under a file-size limit (ulimit -f) a posting run that cannot write its journal stops as on a
// full disk, saying so, and leaves every document as it was.
TEST(Cli, AFileSizeLimitStopsAPostingRunAsAFullDisk)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    const auto posted = [&] {
        auto db = store::Database::open(store::databasePathIn(data));
        store::Query count =
            db->query(QStringLiteral("SELECT count(*) FROM APInv WHERE Posted = 1"));
        return count.next() ? count.integer(0) : -1;
    };
    // The AP invoices the sample posted itself.
    const qint64 before = posted();

    // 1024 bytes is too few for the run to write what it needs, so the posting fails.
    const CliRun run =
        cli({QStringLiteral("--data"), data, QStringLiteral("post"), QStringLiteral("ap-invoices")},
            1024);
    EXPECT_EQ(run.exitCode, 1) << qPrintable(run.out);
    // The database layer's full-disk message. The posted count is as before and the books still
    // pass the check.
    EXPECT_TRUE(run.err.contains(u"database or disk is full")) << qPrintable(run.err);
    EXPECT_EQ(posted(), before);
    const CliRun check = cli({QStringLiteral("--data"), data, QStringLiteral("check")});
    EXPECT_EQ(check.exitCode, 0) << qPrintable(check.err);
}

TEST(Cli, APeriodIsTakenOnlyByAReportForAPeriodAndOnlyWhenItIsOne)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    const QString csv = dir.filePath(QStringLiteral("out.csv"));
    // Each case is refused with exit 2, the message at the start of standard error, and no output
    // file. A period outside 1 to 12 or not in YYYY-PP form is refused, and so are --period and
    // --outstanding on a report that takes neither.
    const struct {
        const char* name;
        QStringList options;
        QString error;
    } cases[] = {
        {"a thirteenth period",
         {QStringLiteral("--period"), QStringLiteral("2024-13")},
         QStringLiteral("--period needs a year and a period 1 to 12 as YYYY-PP, not 2024-13.")},
        {"no period at all",
         {QStringLiteral("--period"), QStringLiteral("abc")},
         QStringLiteral("--period needs a year and a period 1 to 12 as YYYY-PP, not abc.")},
        {"period 0",
         {QStringLiteral("--period"), QStringLiteral("2024-0")},
         QStringLiteral("--period needs a year and a period 1 to 12 as YYYY-PP, not 2024-0.")},
        {"a list of every period",
         {QStringLiteral("--period"), QStringLiteral("2024-03")},
         QStringLiteral("The report journal-vouchers takes no --period.")},
        {"outstanding vouchers",
         {QStringLiteral("--outstanding")},
         QStringLiteral("The report journal-vouchers takes no --outstanding.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = cli(QStringList{QStringLiteral("--data"), data, QStringLiteral("report"),
                                           QStringLiteral("journal-vouchers")} +
                               c.options + QStringList{QStringLiteral("--out"), csv});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.startsWith(c.error)) << qPrintable(run.err);
        EXPECT_FALSE(QFile::exists(csv));
    }
    // A report without a sort order refuses --sort.
    const CliRun selection =
        cli({QStringLiteral("--data"), data, QStringLiteral("report"), QStringLiteral("taxes"),
             QStringLiteral("--sort"), QStringLiteral("name"), QStringLiteral("--out"), csv});
    EXPECT_EQ(selection.exitCode, 2);
    EXPECT_TRUE(selection.err.startsWith(u"The report taxes takes no --sort."))
        << qPrintable(selection.err);
}

TEST(Cli, TheAgedListsCountAsOfADayOrAPeriodEndAndRefuseWhatTheyDoNotTake)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    // Posted first, so that the aged reports have posted entries to age.
    ASSERT_EQ(cli({QStringLiteral("--data"), data, QStringLiteral("post"), QStringLiteral("jvs")})
                  .exitCode,
              0);
    const QString csv = dir.filePath(QStringLiteral("out.csv"));
    const QString year = QString::number(QDate::currentDate().year());
    // Removes the CSV before each run, so a file from an earlier run can never pass for this run's
    // output.
    const auto report = [&](const QStringList& arguments) {
        QFile::remove(csv);
        return cli(QStringList{QStringLiteral("--data"), data, QStringLiteral("report")} +
                   arguments + QStringList{QStringLiteral("--out"), csv});
    };
    // The CSV's text, or an empty string when the run wrote no file.
    const auto written = [&] {
        QFile file(csv);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // Aged as of the end of the year's twelfth period by due date; the header gains the Due and
    // Not yet due columns.
    const CliRun period =
        report({QStringLiteral("aged-trial-balance"), QStringLiteral("--period"), year + u"-12",
                QStringLiteral("--by"), QStringLiteral("due-date")});
    ASSERT_EQ(period.exitCode, 0) << qPrintable(period.err);
    EXPECT_TRUE(written().startsWith(u"Customer,Invoice no.,Amount,Date,Due,Owing,Not yet due,"))
        << qPrintable(written());
    // Payables as of the year's last day, posted entries only.
    const CliRun payables = report({QStringLiteral("aged-payables"), QStringLiteral("--as-of"),
                                    year + u"-12-31", QStringLiteral("--posted-only")});
    ASSERT_EQ(payables.exitCode, 0) << qPrintable(payables.err);
    EXPECT_TRUE(written().startsWith(u"Vendor,Invoice no.,Amount,Date,Owing,Current,"))
        << qPrintable(written());
    // A statement with history needs a start date; here it is the first day of the year.
    const CliRun history = report({QStringLiteral("ar-statements"), QStringLiteral("--history"),
                                   QStringLiteral("--from"), year + u"-01-01",
                                   QStringLiteral("--as-of"), year + u"-12-31"});
    ASSERT_EQ(history.exitCode, 0) << qPrintable(history.err);
    EXPECT_TRUE(written().contains(u"Opening balance")) << qPrintable(written());

    // Each refusal gives exit 2, the message at the start of standard error, and no file. The
    // cases are a history without --from, --by with anything but due-date, options a report does
    // not take, and --as-of together with --period.
    const struct {
        QStringList arguments;
        QString error;
    } refused[] = {
        {{QStringLiteral("ar-statements"), QStringLiteral("--history")},
         QStringLiteral("--history needs --from YYYY-MM-DD.")},
        {{QStringLiteral("aged-trial-balance"), QStringLiteral("--by"), QStringLiteral("week")},
         QStringLiteral("--by takes due-date, not week.")},
        {{QStringLiteral("aged-trial-balance"), QStringLiteral("--history"),
          QStringLiteral("--from"), year + u"-01-01"},
         QStringLiteral("The report aged-trial-balance takes no --history.")},
        {{QStringLiteral("aged-payables"), QStringLiteral("--as-of"), year + u"-01-31",
          QStringLiteral("--period"), year + u"-01"},
         QStringLiteral("Give either --as-of or --period, not both.")},
        {{QStringLiteral("open-payables"), QStringLiteral("--posted-only")},
         QStringLiteral("The report open-payables takes no --posted-only.")},
        {{QStringLiteral("aged-payables"), QStringLiteral("--customer"), QStringLiteral("C1")},
         QStringLiteral("The report aged-payables takes no --customer.")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
        const CliRun run = report(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.startsWith(c.error)) << qPrintable(run.err);
        EXPECT_FALSE(QFile::exists(csv));
    }
}

// --chart on the aged lists: their CSV is the report's rows, then the chart's figures, which are
// the report's totals line column for column; the lists' kin that have no chart refuse it.
TEST(Cli, TheAgedListsChartTheirTotalsLineAndTheirKinRefuseTheChart)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    // Both invoice kinds are posted, so both aged lists have something owing.
    for (const char* documents : {"ap-invoices", "ar-invoices"})
        ASSERT_EQ(cli({QStringLiteral("--data"), data, QStringLiteral("post"),
                       QString::fromLatin1(documents)})
                      .exitCode,
                  0);
    const QString csv = dir.filePath(QStringLiteral("out.csv"));
    // Removes the CSV first, expects exit 0, and returns the file's text or an empty string.
    const auto report = [&](const QStringList& arguments) {
        QFile::remove(csv);
        const CliRun run =
            cli(QStringList{QStringLiteral("--data"), data, QStringLiteral("report")} + arguments +
                QStringList{QStringLiteral("--out"), csv});
        EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
        QFile file(csv);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // chartedColumns: 4 aged columns by date, 5 by due date, which adds one.
    const struct {
        QStringList arguments;
        int chartedColumns;
    } charts[] = {
        {{QStringLiteral("aged-trial-balance")}, 4},
        {{QStringLiteral("aged-trial-balance"), QStringLiteral("--by"), QStringLiteral("due-date")},
         5},
        {{QStringLiteral("aged-payables")}, 4},
        {{QStringLiteral("aged-payables"), QStringLiteral("--by"), QStringLiteral("due-date")}, 5},
    };
    for (const auto& c : charts) {
        SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
        // splitAgedChartCsv separates the report's own rows, the chart's figures and the report's
        // totals line, column by column.
        const testsupport::AgedChartCsv charted = testsupport::splitAgedChartCsv(
            report(c.arguments + QStringList{QStringLiteral("--chart")}));
        // With --chart the report rows are exactly those of a run without it, and the chart's
        // figures equal the totals line.
        EXPECT_EQ(charted.rows, report(c.arguments));
        EXPECT_EQ(charted.charted.size(), c.chartedColumns);
        EXPECT_EQ(charted.charted, charted.totals);
        // At least one figure is not 0.00, so two all-zero lists could not pass.
        EXPECT_NE(charted.totals.filter(QStringLiteral(",0.00")).size(), charted.totals.size())
            << "the sample owes something";
    }

    // The statement and history reports have no chart: exit 2, the message, and no file.
    for (const char* name : {"ar-statements", "ar-history", "open-payables", "ap-history"}) {
        SCOPED_TRACE(name);
        QFile::remove(csv);
        const CliRun refused = cli({QStringLiteral("--data"), data, QStringLiteral("report"),
                                    QString::fromLatin1(name), QStringLiteral("--chart"),
                                    QStringLiteral("--out"), csv});
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_TRUE(refused.err.startsWith(QStringLiteral("The report ") +
                                           QString::fromLatin1(name) +
                                           QStringLiteral(" takes no --chart.")))
            << qPrintable(refused.err);
        EXPECT_FALSE(QFile::exists(csv));
    }
}

TEST(Cli, TheSamplesStatementsBalanceAndItsYearEndCarriesAndClosesTheYear)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    const QString year = QString::number(QDate::currentDate().year());
    const QString period = year + QStringLiteral("-12");
    // Runs the program on these books.
    const auto run = [&](const QStringList& arguments) {
        return cli(QStringList{QStringLiteral("--data"), data} + arguments);
    };
    // A file's whole text as UTF-8, or an empty string when it cannot be read.
    const auto fileText = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };

    // Unposted documents of the year stand in the way.
    const CliRun refused = run({QStringLiteral("year-end")});
    // Year-end is refused first because of the unposted vouchers, with exactly this text.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, QStringLiteral("Unable to run year-end...\nUnposted JVs exist for "
                                          "year to be closed\n"));

    // AP invoices are posted first; then the waiting cheque is printed and posted, and finally
    // every voucher these made.
    ASSERT_EQ(run({QStringLiteral("post"), QStringLiteral("ap-invoices")}).exitCode, 0);
    // The sample's cheque waiting to be printed: printed as 1002 and posted.
    ASSERT_EQ(run({QStringLiteral("print"), QStringLiteral("ap-cheques"), QStringLiteral("--bank"),
                   QStringLiteral("Sample Bank"), QStringLiteral("--first-number"),
                   QStringLiteral("1002"), QStringLiteral("--out"),
                   dir.filePath(QStringLiteral("cheque.pdf"))})
                  .exitCode,
              0);
    // Cheques, then every voucher, so the bank's balance includes them all.
    ASSERT_EQ(run({QStringLiteral("post"), QStringLiteral("ap-cheques")}).exitCode, 0);
    ASSERT_EQ(run({QStringLiteral("post"), QStringLiteral("jvs")}).exitCode, 0);

    const QString sheet = dir.filePath(QStringLiteral("sheet.csv"));
    const CliRun statement =
        run({QStringLiteral("report"), QStringLiteral("statement"), QStringLiteral("--statement"),
             QStringLiteral("Balance Sheet"), QStringLiteral("--period"), period,
             QStringLiteral("--out"), sheet});
    ASSERT_EQ(statement.exitCode, 0) << qPrintable(statement.err);
    // Worked: 25000.00 - 3905.70 = 21094.30. Less the cheques 186.40 + 147.60 + 147.60 + 213.90 =
    // 695.50 gives 20398.80; plus 726.68 + 136.32 = 863.00 gives 21261.80. Total assets: 21261.80
    // + 249.00 - 457.50 = 21053.30.
    const QString text = fileText(sheet);
    // The owner's 25,000.00 less the vouchers' net 3,905.70 (rent, salaries, insurance, taxes,
    // telephone and supplies less the card sales paid in) and the cheques' 186.40, 147.60 twice
    // and 213.90, with the customer's 726.68 and 136.32 (741.51 and 139.10 less their discounts;
    // the euro payment is not posted yet); besides the bank, the euro invoice's 249.00 owing and
    // the 457.50 of stock sold. The sheet balances.
    EXPECT_TRUE(text.contains(u"\nBank,Detail,21261.80\n")) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"\nTotal Assets,Total,21053.30\n")) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"\nTotal Liabilities and Equity,Total,21053.30\n"))
        << qPrintable(text);

    const QString trial = dir.filePath(QStringLiteral("trial.csv"));
    ASSERT_EQ(run({QStringLiteral("report"), QStringLiteral("trial-balance"),
                   QStringLiteral("--period"), period, QStringLiteral("--out"), trial})
                  .exitCode,
              0);
    // The trial balance row carrying 21261.80 in its second amount column is the same bank
    // balance.
    EXPECT_TRUE(fileText(trial).contains(u",Asset,0.00,21261.80,0.00,0.00\n"))
        << qPrintable(fileText(trial));
    // A report by period refuses to run without --period: exit 2.
    const CliRun withoutPeriod =
        run({QStringLiteral("report"), QStringLiteral("general-ledger"), QStringLiteral("--out"),
             dir.filePath(QStringLiteral("gl.pdf"))});
    EXPECT_EQ(withoutPeriod.exitCode, 2);
    EXPECT_TRUE(withoutPeriod.err.contains(u"The report general-ledger needs --period YYYY-PP."))
        << qPrintable(withoutPeriod.err);

    // The sample's AR invoices are refused too while unposted; once the unprinted ones are
    // printed they are all posted with their vouchers and the year end goes on.
    const CliRun arRefused = run({QStringLiteral("year-end")});
    // With the vouchers posted, the next refusal is for the unposted AR invoices.
    EXPECT_EQ(arRefused.exitCode, 1);
    EXPECT_EQ(arRefused.err, QStringLiteral("Unable to run year-end...\nUnposted AR invoices "
                                            "exist for year to be closed\n"));
    const CliRun arPrinted =
        run({QStringLiteral("print"), QStringLiteral("ar-invoices"), QStringLiteral("--out"),
             dir.filePath(QStringLiteral("invoices.pdf"))});
    // Printing marks the invoices printed, which lets the posting run take them.
    ASSERT_EQ(arPrinted.exitCode, 0) << qPrintable(arPrinted.err);
    // The two unprinted item invoices and the two the sample made from its time sheets.
    EXPECT_EQ(arPrinted.out, QStringLiteral("Printed 4 invoice(s); 4 marked printed.\n"));
    const CliRun arPosted = run({QStringLiteral("post"), QStringLiteral("ar-invoices")});
    ASSERT_EQ(arPosted.exitCode, 0) << qPrintable(arPosted.err);
    // Those four; the sample posted the two it had printed itself.
    EXPECT_EQ(arPosted.out, QStringLiteral("Posted 4 AR invoice(s).\n"));
    // The sample's payment left for the user; then every voucher.
    const CliRun paymentPosted = run({QStringLiteral("post"), QStringLiteral("ar-payments")});
    ASSERT_EQ(paymentPosted.exitCode, 0) << qPrintable(paymentPosted.err);
    EXPECT_EQ(paymentPosted.out, QStringLiteral("Posted 1 AR payment(s).\n"));
    // Every voucher the invoices and the payment made is posted before the year is closed.
    ASSERT_EQ(run({QStringLiteral("post"), QStringLiteral("jvs")}).exitCode, 0);

    // --close closes the year and moves the books on to the next one.
    const CliRun yearEnd = run({QStringLiteral("year-end"), QStringLiteral("--close")});
    ASSERT_EQ(yearEnd.exitCode, 0) << qPrintable(yearEnd.err);
    {
        auto db = store::Database::open(store::databasePathIn(data));
        // Account 1006's opening balance in the next year, with the company's fiscal year, which
        // must have moved on by one.
        store::Query carried = db->query(QStringLiteral(
            "SELECT a.OpeningBal, (SELECT FiscalYear FROM Company) FROM GLActual a JOIN GLAccnt "
            "g USING (GLAccountID) WHERE g.GLAccount = '1006' AND a.GLYear = ?"));
        carried.bindInteger(1, year.toInt() + 1);
        ASSERT_TRUE(carried.next());
        // 212618000 ten-thousandths is 21261.80, the bank balance of the sheet above, carried into
        // the new year.
        EXPECT_EQ(carried.money(0), core::Money::fromTenThousandths(212618000));
        EXPECT_EQ(carried.integer(1), year.toInt() + 1);
    }
    const CliRun check = run({QStringLiteral("check")});
    EXPECT_EQ(check.exitCode, 0) << qPrintable(check.out + check.err);
}

TEST(Cli, ChequeRunPrintAndPostPayTheSamplesInvoicesOnce)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    const auto run = [&](QStringList arguments) {
        return cli(QStringList{QStringLiteral("--data"), data} + arguments);
    };
    // The invoices are posted so that the cheque run can pay them.
    ASSERT_EQ(run({QStringLiteral("post"), QStringLiteral("ap-invoices")}).exitCode, 0);
    const QString year = QString::number(QDate::currentDate().year());
    // A run for US Dollar invoices due by the year's end, with cheques dated and posted in the
    // year's third period.
    const QStringList chequeRun = {QStringLiteral("cheque-run"),
                                   QStringLiteral("--currency"),
                                   QStringLiteral("US Dollars"),
                                   QStringLiteral("--due"),
                                   year + u"-12-31",
                                   QStringLiteral("--date"),
                                   year + u"-03-05",
                                   QStringLiteral("--period"),
                                   year + u"-03"};
    const CliRun first = run(chequeRun);
    ASSERT_EQ(first.exitCode, 0) << qPrintable(first.err);
    // OSD-4529 alone: the sample paid OSD-4471 and has a cheque waiting for CPL-2601.
    EXPECT_EQ(first.out.trimmed(), QStringLiteral("1 cheque(s) were created."));
    // The same run again makes none, since the invoice now has its cheque.
    EXPECT_EQ(run(chequeRun).out.trimmed(), QStringLiteral("0 cheque(s) were created."));

    // The sample's cheque 1001 holds that number on the bank.
    const QString pdf = dir.filePath(QStringLiteral("cheques.pdf"));
    // Starting at 1001 is refused because the sample's cheque holds that number on the bank.
    const CliRun inUse =
        run({QStringLiteral("print"), QStringLiteral("ap-cheques"), QStringLiteral("--bank"),
             QStringLiteral("Sample Bank"), QStringLiteral("--first-number"),
             QStringLiteral("1001"), QStringLiteral("--out"), pdf});
    EXPECT_EQ(inUse.exitCode, 1);
    EXPECT_TRUE(inUse.err.contains(u"Cheque no(s). 1001 already used for this bank."))
        << qPrintable(inUse.err);

    // A file that cannot be written numbers nothing.
    const QStringList print = {QStringLiteral("print"),          QStringLiteral("ap-cheques"),
                               QStringLiteral("--bank"),         QStringLiteral("Sample Bank"),
                               QStringLiteral("--first-number"), QStringLiteral("1002"),
                               QStringLiteral("--out")};
    // An output file in a folder that does not exist gives exit 1 and numbers no cheque, so there
    // is nothing to post.
    const CliRun failed = run(print + QStringList{dir.filePath(QStringLiteral("no/such.pdf"))});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains(u"No cheque was numbered.")) << qPrintable(failed.err);
    EXPECT_EQ(run({QStringLiteral("post"), QStringLiteral("ap-cheques")}).out.trimmed(),
              QStringLiteral("No AP cheque(s) to post."));

    // Numbered from 1002: the sample's waiting cheque and the one just made take 1002 and 1003, so
    // the next number is 1004.
    const CliRun printed = run(print + QStringList{pdf});
    ASSERT_EQ(printed.exitCode, 0) << qPrintable(printed.err);
    EXPECT_EQ(printed.out.trimmed(),
              QStringLiteral("Printed 2 cheque(s); the next number is 1004."));
    EXPECT_TRUE(QFile(pdf).size() > 0);
    // Printing again from the same number finds nothing left to number.
    EXPECT_EQ(run(print + QStringList{pdf}).out.trimmed(),
              QStringLiteral("0 cheque(s) to be printed"));

    // Both are posted and the check passes.
    const CliRun posted = run({QStringLiteral("post"), QStringLiteral("ap-cheques")});
    ASSERT_EQ(posted.exitCode, 0) << qPrintable(posted.err);
    EXPECT_EQ(posted.out.trimmed(), QStringLiteral("Posted 2 AP cheque(s)."));
    const CliRun check = run({QStringLiteral("check")});
    EXPECT_EQ(check.exitCode, 0) << qPrintable(check.err);
    auto db = store::Database::open(store::databasePathIn(data));
    // No invoice of any vendor except the one excluded by name is still owing.
    store::Query owing =
        db->query(QStringLiteral("SELECT count(*) FROM APInv I JOIN Vendor V USING (VendorID) "
                                 "WHERE V.VendorName <> 'Bergmann Verlag GmbH' AND I.Owing <> 0"));
    ASSERT_TRUE(owing.next());
    EXPECT_EQ(owing.integer(0), 0);
}

TEST(Cli, PrintARInvoicesMarksTheUnprintedOnceTheFileIsWholeAndAReprintNothing)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    const auto run = [&](const QStringList& arguments) {
        return cli(QStringList{QStringLiteral("--data"), data} + arguments);
    };
    const QString pdf = dir.filePath(QStringLiteral("invoice.pdf"));
    const QStringList print = {QStringLiteral("print"), QStringLiteral("ar-invoices")};

    // The sample's 10001 is printed already: a reprint.
    const CliRun reprint =
        run(print + QStringList{QStringLiteral("--invoice"), QStringLiteral("10001"),
                                QStringLiteral("--out"), pdf});
    // Invoice 10001 is printed already; it prints again but is not marked a second time.
    EXPECT_EQ(reprint.exitCode, 0) << qPrintable(reprint.err);
    EXPECT_EQ(reprint.out, QStringLiteral("Printed 1 invoice(s); 0 marked printed.\n"));
    EXPECT_GT(QFileInfo(pdf).size(), 0);

    const CliRun missing =
        run(print + QStringList{QStringLiteral("--invoice"), QStringLiteral("999"),
                                QStringLiteral("--out"), pdf});
    EXPECT_EQ(missing.exitCode, 1);
    // An invoice number that does not exist: exit 1 and exactly this text.
    EXPECT_EQ(missing.err, QStringLiteral("Invoice '999' not found\n"));

    // A file that cannot be written marks nothing; the posting run then finds none printed (the
    // sample posted its two printed ones).
    const CliRun unwritable =
        run(print + QStringList{QStringLiteral("--out"),
                                dir.filePath(QStringLiteral("no/such/dir/invoices.pdf"))});
    // The file cannot be written, so no invoice is marked printed and the posting run finds none
    // to take.
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.err.endsWith(u"No invoice was marked printed.\n"))
        << qPrintable(unwritable.err);
    const CliRun posted = run({QStringLiteral("post"), QStringLiteral("ar-invoices")});
    EXPECT_EQ(posted.out, QStringLiteral("No AR invoice(s) to post.\n"));

    // The sample's two unprinted item invoices and its two invoices from time.
    const CliRun all = run(print + QStringList{QStringLiteral("--out"), pdf});
    // Four printed and marked. A second run finds none left to print, and the four are then
    // posted.
    EXPECT_EQ(all.out, QStringLiteral("Printed 4 invoice(s); 4 marked printed.\n"));
    EXPECT_EQ(run(print + QStringList{QStringLiteral("--out"), pdf}).out,
              QStringLiteral("0 invoice(s) to be printed\n"));
    EXPECT_EQ(run({QStringLiteral("post"), QStringLiteral("ar-invoices")}).out,
              QStringLiteral("Posted 4 AR invoice(s).\n"));
    EXPECT_EQ(run({QStringLiteral("check")}).exitCode, 0);
}

// Time sheets and the time reports
// The employee reports take dates and an employee, the customer ones a customer; each says
// which option it does not take. The CSV names the employee on every line.
TEST(Cli, TimeReportsTakeTheirDatesAndSelection)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    {
        auto db = store::Database::open(store::databasePathIn(data));
        // Two employees (71 and 72), job 71 for the customer with the lowest identifier, and three
        // time sheets: two of employee 71 in one month and one of employee 72 in the next.
        db->execute(QStringLiteral(
            "INSERT INTO Employee (EmployeeID, EmployeeName) VALUES (71, 'Ann Lee'), "
            "(72, 'Bob Roy');"
            "INSERT INTO Job (JobID, JobName, CustomerID, Authorized) "
            "SELECT 71, 'Website', MIN(CustomerID), 1 FROM Customer;"
            "INSERT INTO TimeSht (CustomerID, JobID, TaskID, EmployeeID, WorkDate, Hours) "
            "SELECT CustomerID, 71, 0, 71, '2026-05-04', 2.5 FROM Job WHERE JobID = 71;"
            "INSERT INTO TimeSht (CustomerID, JobID, TaskID, EmployeeID, WorkDate, Hours) "
            "SELECT CustomerID, 71, 0, 71, '2026-05-05', 1.25 FROM Job WHERE JobID = 71;"
            "INSERT INTO TimeSht (CustomerID, JobID, TaskID, EmployeeID, WorkDate, Hours) "
            "SELECT CustomerID, 71, 0, 72, '2026-06-01', 4 FROM Job WHERE JobID = 71;"));
    }
    const QString csv = dir.filePath(QStringLiteral("time.csv"));
    const auto report = [&](const QStringList& options) {
        return cli(QStringList{QStringLiteral("--data"), data, QStringLiteral("report")} + options +
                   QStringList{QStringLiteral("--out"), csv});
    };
    // The range covers only the month of employee 71's sheets, so the other sheet is left out.
    const CliRun may = report({QStringLiteral("employee-time-summary"), QStringLiteral("--from"),
                               QStringLiteral("2026-05-01"), QStringLiteral("--to"),
                               QStringLiteral("2026-05-31")});
    ASSERT_EQ(may.exitCode, 0) << qPrintable(may.err);
    QFile written(csv);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // One line per sheet, each naming the employee, with the hours as stored (2.5 and 1.25).
    EXPECT_EQ(
        QString::fromUtf8(written.readAll()),
        QStringLiteral("Employee,Date,Hours\nAnn Lee,2026-05-04,2.5\nAnn Lee,2026-05-05,1.25\n"));
    written.close();

    // Each refusal gives exit 2, even the employee that is not found, the message at the start,
    // and no file.
    const struct {
        const char* name;
        QStringList options;
        QString error;
    } refused[] = {
        {"the job status report has no dates",
         {QStringLiteral("job-status-report"), QStringLiteral("--from"),
          QStringLiteral("2026-05-01")},
         QStringLiteral("The report job-status-report takes no --from.")},
        {"the employee reports take no customer",
         {QStringLiteral("employee-time-detail"), QStringLiteral("--customer"),
          QStringLiteral("1")},
         QStringLiteral("The report employee-time-detail takes no --customer.")},
        {"the customer reports take no employee",
         {QStringLiteral("customer-time-summary"), QStringLiteral("--employee"),
          QStringLiteral("71")},
         QStringLiteral("The report customer-time-summary takes no --employee.")},
        {"an employee that is not there",
         {QStringLiteral("employee-time-summary"), QStringLiteral("--employee"),
          QStringLiteral("99")},
         QStringLiteral("Employee '99' not found")},
        {"a date that is no date",
         {QStringLiteral("employee-time-summary"), QStringLiteral("--to"),
          QStringLiteral("31/05/2026")},
         QStringLiteral("--to needs a date as YYYY-MM-DD, not 31/05/2026.")},
        {"the list reports take no dates",
         {QStringLiteral("time-sheets"), QStringLiteral("--from"), QStringLiteral("2026-05-01")},
         QStringLiteral("The report time-sheets takes no --from.")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        QFile::remove(csv);
        const CliRun run = report(c.options);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.startsWith(c.error)) << qPrintable(run.err);
        EXPECT_FALSE(QFile::exists(csv));
    }
}

TEST(Cli, InvoiceTimeBillsTheSamplesUnbilledHalfOnceAndCheckFindsAStampWithoutItsInvoice)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    const auto run = [&](const QStringList& arguments) {
        return cli(QStringList{QStringLiteral("--data"), data} + arguments);
    };
    const QString year = QString::number(QDate::currentDate().year());
    // Bills the time worked up to the cutoff, with invoices dated the day after and posted in
    // period 3.
    const QStringList invoiceTime = {QStringLiteral("invoice-time"),
                                     QStringLiteral("--cutoff"),
                                     year + u"-03-31",
                                     QStringLiteral("--date"),
                                     year + u"-04-01",
                                     QStringLiteral("--period"),
                                     year + u"-03"};
    // Opens the books for one query and returns the first column of the first row, or -1.
    const auto count = [&](const char* sql) {
        auto db = store::Database::open(store::databasePathIn(data));
        store::Query read = db->query(QString::fromLatin1(sql));
        return read.next() ? read.integer(0) : -1;
    };
    // The sample billed the first half of March itself.
    EXPECT_EQ(count("SELECT count(*) FROM ARInv WHERE TimeInvoice = 1"), 2);
    // Sheets without an invoice number are the ones not billed yet.
    const qint64 unbilled = count("SELECT count(*) FROM TimeSht WHERE InvoiceNo IS NULL");
    EXPECT_GT(unbilled, 0);

    // An unknown customer gives exit 1; a missing --cutoff is a usage error, exit 2.
    const CliRun unknown =
        run(invoiceTime + QStringList{QStringLiteral("--customer"), QStringLiteral("9999")});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err, QStringLiteral("Customer no. '9999' not found\n"));
    const CliRun noCutOff = run({QStringLiteral("invoice-time"), QStringLiteral("--date"),
                                 year + u"-04-01", QStringLiteral("--period"), year + u"-03"});
    EXPECT_EQ(noCutOff.exitCode, 2);
    EXPECT_TRUE(noCutOff.err.startsWith(u"invoice-time needs --cutoff."))
        << qPrintable(noCutOff.err);

    // The first run bills everything left in two invoices and stamps every sheet; the second run
    // finds nothing.
    const CliRun first = run(invoiceTime);
    ASSERT_EQ(first.exitCode, 0) << qPrintable(first.err);
    EXPECT_EQ(first.out, QStringLiteral("2 invoice(s) were created.\n"));
    EXPECT_EQ(count("SELECT count(*) FROM TimeSht WHERE InvoiceNo IS NULL"), 0);
    EXPECT_EQ(run(invoiceTime).out, QStringLiteral("0 invoice(s) were created.\n"));
    EXPECT_EQ(run({QStringLiteral("check")}).exitCode, 0);

    {
        auto db = store::Database::open(store::databasePathIn(data));
        // The lowest sheet is stamped with an invoice number no invoice has, and the check must
        // name it.
        db->execute(QStringLiteral("UPDATE TimeSht SET InvoiceNo = '99999' WHERE TimeSheetID = "
                                   "(SELECT min(TimeSheetID) FROM TimeSht)"));
    }
    const CliRun check = run({QStringLiteral("check")});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(check.err.contains(u"1 time sheet(s) billed on invoice 99999, which does not "
                                   u"exist\n"))
        << qPrintable(check.err);
}

// A document whose Posted mark was cleared after posting (a tool, a restore, a hand edit) still
// has its voucher: its run refuses it and names it, so it is never counted twice, and check names
// it for each kind of document.
TEST(Cli, ADocumentWhosePostedMarkWasClearedIsRefusedByItsRunAndNamedByCheck)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    const auto run = [&](const QStringList& arguments) {
        return cli(QStringList{QStringLiteral("--data"), data} + arguments);
    };
    // run is the posting command and name how the check calls a document. table, key and number
    // give the document's table, its key and the number users see. source and transType find its
    // voucher, and party is the vendor or customer table.
    struct Kind {
        const char* run;
        const char* name; // as check names one
        const char* table;
        const char* key;
        const char* source;
        const char* transType;
        const char* number;
        const char* party;
    };
    const Kind kinds[] = {
        {"ap-invoices", "AP invoice", "APInv", "APInvoiceID", "AP", "Inv", "InvoiceNo", "Vendor"},
        {"ap-cheques", "AP cheque", "APCheq", "ChequeID", "AP", "Chq", "ChequeNo", "Vendor"},
        {"ar-invoices", "AR invoice", "ARInv", "ARInvoiceID", "AR", "Inv", "InvoiceNo", "Customer"},
        {"ar-payments", "AR payment", "ARPmt", "PaymentID", "AR", "Pmt", "ChequeNo", "Customer"},
    };
    // The document's key and the two lines expected for it: the posting run's refusal and the
    // check's finding.
    struct Reset {
        qint64 key = 0;
        QString ranText;   // the run's line for it
        QString checkText; // check's
    };
    std::vector<Reset> resets;
    {
        // For each kind, the lowest-keyed posted document that has its voucher, found by key,
        // source and type, together with its number, its party's number and the voucher's number,
        // period and year.
        auto db = store::Database::open(store::databasePathIn(data));
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(kind.run);
            // The first posted document of the kind, with its voucher and its party's number.
            store::Query first = db->query(
                QStringLiteral("SELECT D.%1, D.%2, P.%3No, J.JVNumber, J.GLPeriod, J.GLYear "
                               "FROM %4 D JOIN JV J ON J.%1 = D.%1 AND J.Source = '%5' AND "
                               "J.TransType = '%6' JOIN %3 P ON P.%3ID = D.%3ID "
                               "WHERE D.Posted = 1 ORDER BY D.%1 LIMIT 1")
                    .arg(QLatin1String(kind.key), QLatin1String(kind.number),
                         QLatin1String(kind.party), QLatin1String(kind.table),
                         QLatin1String(kind.source), QLatin1String(kind.transType)));
            ASSERT_TRUE(first.next()) << "the sample posts one of each kind";
            // Written as the voucher list shows it: the number, then period/year.
            const QString voucher = QStringLiteral("JV %1 (%2/%3)")
                                        .arg(first.integer(3))
                                        .arg(first.integer(4))
                                        .arg(first.integer(5));
            resets.push_back(Reset{first.integer(0),
                                   first.text(1) + u" (" + first.text(2) +
                                       u"): it already has its journal voucher, " + voucher,
                                   QLatin1String(kind.name) + u' ' + first.text(1) + u" (" +
                                       QLatin1String(kind.party) + u' ' + first.text(2) +
                                       u") is not posted, but has journal voucher " + voucher +
                                       u'.'});
            // Only the Posted mark is cleared; the voucher and its history stay.
            store::Query reset =
                db->query(QStringLiteral("UPDATE %1 SET Posted = 0 WHERE %2 = ?")
                              .arg(QLatin1String(kind.table), QLatin1String(kind.key)));
            reset.bindInteger(1, resets.back().key);
            reset.exec();
        }
    }

    // The check must name all four documents, each on a full line.
    const CliRun check = run({QStringLiteral("check")});
    EXPECT_EQ(check.exitCode, 1);
    for (const Reset& reset : resets)
        EXPECT_TRUE(check.err.contains(reset.checkText + u'\n'))
            << qPrintable(reset.checkText) << '\n'
            << qPrintable(check.err);

    // kinds and resets are in the same order, so index i pairs each run with its document.
    for (size_t i = 0; i < std::size(kinds); ++i) {
        const Kind& kind = kinds[i];
        SCOPED_TRACE(kind.run);
        const CliRun posted = run({QStringLiteral("post"), QLatin1String(kind.run)});
        // Each run refuses with exit 1 and names its document.
        EXPECT_EQ(posted.exitCode, 1) << qPrintable(posted.out + posted.err);
        EXPECT_TRUE(posted.err.contains(resets[i].ranText + u'\n'))
            << qPrintable(resets[i].ranText) << '\n'
            << qPrintable(posted.err);
        auto db = store::Database::open(store::databasePathIn(data));
        // The document stays unposted and still has exactly one voucher: the run made no second
        // one.
        store::Query state = db->query(
            QStringLiteral("SELECT coalesce(D.Posted, 0), (SELECT count(*) FROM JV WHERE JV.%1 = "
                           "D.%1) FROM %2 D WHERE D.%1 = ?")
                .arg(QLatin1String(kind.key), QLatin1String(kind.table)));
        state.bindInteger(1, resets[i].key);
        ASSERT_TRUE(state.next());
        EXPECT_EQ(state.integer(0), 0) << "left unposted";
        EXPECT_EQ(state.integer(1), 1) << "no second voucher";
    }
}

// An invoice that sells stock whose item has no cost posts without its cost of goods sold: the
// run says so on standard error, and still succeeds.
TEST(Cli, PostARInvoicesNamesAnInvoicePostedWithoutItsStocksCostAndSucceeds)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    {
        // The sample's filing cabinet (item 1001) loses its average cost; 10004 sells four.
        auto db = store::Database::open(store::databasePathIn(data));
        // Invoice 10004 is marked printed so that the posting run takes it.
        db->execute(QStringLiteral("UPDATE Item SET WgtAvgCost = NULL WHERE ItemNo = '1001';"
                                   "UPDATE ARInv SET Printed = 1 WHERE InvoiceNo = '10004'"));
    }
    const CliRun posted = cli(
        {QStringLiteral("--data"), data, QStringLiteral("post"), QStringLiteral("ar-invoices")});
    // The run succeeds and posts one invoice. Standard error names each invoice, a number in
    // parentheses, and the item that had no cost.
    EXPECT_EQ(posted.exitCode, 0);
    EXPECT_EQ(posted.out, QStringLiteral("Posted 1 AR invoice(s).\n"));
    EXPECT_EQ(posted.err,
              QStringLiteral("Invoice(s) posted with no cost of goods sold for these inventory "
                             "items: they have no unit cost for their item type's costing method."
                             "\n10004 (1002): 1001\n"));
}

// What an import from empty files once left, and files that are not the program's: check names
// each.
TEST(Cli, CheckNamesRecordsWithoutTheirCompanyVendorOrCustomerAndAForeignFile)
{
    const struct {
        const char* name;
        const char* sql;
        QString fault;
    } cases[] = {
        {"vendors gone", "DELETE FROM Vendor", QStringLiteral(", which is not in Vendor.")},
        {"customers gone", "DELETE FROM Customer", QStringLiteral(", which is not in Customer.")},
        {"the company row gone", "DELETE FROM Company",
         QStringLiteral("The books have no company row, though they hold records (JVDet, ")},
        {"another program's file", "PRAGMA application_id=0",
         QStringLiteral("The file is not marked as the books of a Tamsel Professional company: "
                        "its application_id is 0, not 1414745420.")},
    };
    // Each case damages fresh sample books through a direct connection; the check must then fail
    // with its line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("Books"));
        ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
        {
            store::Database::OpenOptions options;
            options.companyBooks = false;
            auto db = store::Database::open(store::databasePathIn(data), options);
            db->execute(QString::fromUtf8(c.sql));
        }
        const CliRun check = cli({QStringLiteral("--data"), data, QStringLiteral("check")});
        EXPECT_EQ(check.exitCode, 1);
        EXPECT_TRUE(check.err.contains(c.fault)) << qPrintable(check.err);
    }
}

// A backup copies the books; it does not change them, not even to upgrade an older layout.
TEST(Cli, BackupLeavesBooksOfAnOlderLayoutAsTheyAre)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    QDir().mkpath(data);
    const QString path = store::databasePathIn(data);
    {
        // The schema of the first layout, read from a file named at compile time and loaded into a
        // new database.
        QFile layout(QStringLiteral(BOOKS_VERSION1_SQL));
        ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
        auto db = store::Database::createScratch(path);
        db->execute(QString::fromUtf8(layout.readAll()));
        // Marked as the program's books at user_version 1, an older layout.
        db->execute(QStringLiteral("INSERT INTO Company (CompanyNo, CompanyName) VALUES (1, "
                                   "'Version One'); PRAGMA application_id=%1; PRAGMA "
                                   "user_version=1")
                        .arg(store::ApplicationId));
    }
    const QByteArray before = fileHash(path);
    const CliRun backup = cli({QStringLiteral("--data"), data, QStringLiteral("backup")});
    ASSERT_EQ(backup.exitCode, 0) << qPrintable(backup.err);
    // The backup leaves the books' bytes unchanged.
    EXPECT_EQ(fileHash(path), before) << "the books were changed by their backup";

    // The copy is opened read-only, so checking it cannot change it either.
    store::Database::OpenOptions options;
    options.readOnly = true;
    options.companyBooks = false;
    auto copy = store::Database::open(data + u"/backup/Tamsel.sqlite", options);
    // The integrity check finds nothing, and the company name is copied as written.
    EXPECT_EQ(store::checkIntegrity(*copy), QStringList());
    store::Query company = copy->query(QStringLiteral("SELECT CompanyName FROM Company"));
    ASSERT_TRUE(company.next());
    EXPECT_EQ(company.text(0), QStringLiteral("Version One"));
}

// An init killed part-way leaves its books aside, with their journal and lock file; the next init
// in that directory removes them and says so. Books aside that a running init holds stay.
TEST(Cli, InitRemovesWhatKilledInitsLeft)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    QDir().mkpath(data);
    // Three leftovers of a killed init that share one name part, and one unrelated hidden file
    // with a similar prefix.
    for (const char* name : {".Tamsel-k3x9.sqlite", ".Tamsel-k3x9.sqlite-journal",
                             ".Tamsel-k3x9.lck", ".Tamsel-other.txt"}) {
        QFile file(QDir(data).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left over");
    }
    const CliRun init = cli({QStringLiteral("init"), data});
    ASSERT_EQ(init.exitCode, 0) << qPrintable(init.err);
    // The three are removed and listed on the first line. The unrelated file stays, and the new
    // books are made beside it.
    EXPECT_TRUE(init.out.startsWith(
        u"Removed what an init that was cut short left behind: .Tamsel-k3x9.sqlite, "
        u".Tamsel-k3x9.sqlite-journal, .Tamsel-k3x9.lck.\n"))
        << qPrintable(init.out);
    EXPECT_EQ(visibleAndHiddenFiles(data),
              (QStringList{QStringLiteral(".Tamsel-other.txt"), QStringLiteral("Tamsel.sqlite")}));
}

// A report killed while it was written leaves its file aside; the next report to the same file
// removes it and says so.
TEST(Cli, AReportRemovesWhatKilledReportsToItsFileLeft)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    {
        // The sample's filing cabinet (item 1001) loses its average cost; 10004 sells four.
        auto db = store::Database::open(store::databasePathIn(data));
        db->execute(QStringLiteral("UPDATE Item SET WgtAvgCost = NULL WHERE ItemNo = '1001';"
                                   "UPDATE ARInv SET Printed = 1 WHERE InvoiceNo = '10004'"));
    }
    const CliRun posted = cli(
        {QStringLiteral("--data"), data, QStringLiteral("post"), QStringLiteral("ar-invoices")});
    EXPECT_EQ(posted.exitCode, 0);
    EXPECT_EQ(posted.out, QStringLiteral("Posted 1 AR invoice(s).\n"));
    EXPECT_EQ(posted.err,
              QStringLiteral("Invoice(s) posted with no cost of goods sold for these inventory "
                             "items: they have no unit cost for their item type's costing method."
                             "\n10004 (1002): 1001\n"));
    // The report writes vendors.csv; leftovers named after both vendors.csv and vendors.pdf lie
    // beside it.
    const QString out = dir.filePath(QStringLiteral("vendors.csv"));
    for (const char* name : {".vendors.csv.k3x9.part", ".vendors.pdf.k3x9.part"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half a report");
    }
    // Only the leftover named after the file being written is removed; the PDF's stays.
    const CliRun report = cli({QStringLiteral("--data"), data, QStringLiteral("report"),
                               QStringLiteral("vendors"), QStringLiteral("--out"), out});
    ASSERT_EQ(report.exitCode, 0) << qPrintable(report.err);
    EXPECT_TRUE(report.out.startsWith(
        u"Removed what a report that was cut short left behind: .vendors.csv.k3x9.part.\n"))
        << qPrintable(report.out);
    EXPECT_EQ(
        visibleAndHiddenFiles(dir.path()),
        (QStringList{QStringLiteral(".vendors.pdf.k3x9.part"), QStringLiteral("vendors.csv")}));
}

// Backups killed before their copy took its name leave the copy beside it, as large as the
// books, and the journal of its commit when the kill came in the middle of that: sixteen of them
// once filled a disk. Each backup removes what earlier ones left and no live backup holds, and
// says so.
TEST(Cli, WhatKilledBackupsLeftIsRemovedByTheNextOne)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    const QString backup = dir.filePath(QStringLiteral("Backup"));
    const QStringList arguments{QStringLiteral("--data"), data, QStringLiteral("backup"),
                                QStringLiteral("--to"), backup};
    // A complete backup first.
    ASSERT_EQ(cli(arguments).exitCode, 0);

    // Points 1 to 4 fall in SQLite's commit of the copy, 5 once it is whole beside its name.
    QStringList left;
    // A kill at point 5 leaves the whole copy beside its name. A kill at point 2, inside the
    // copy's commit, leaves its journal too.
    for (const int point : {5, 2}) {
        SCOPED_TRACE("killed at point " + std::to_string(point));
        ASSERT_TRUE(cliKilledAt(arguments, point));
        // Everything in the backup folder except the backup itself.
        QStringList now = visibleAndHiddenFiles(backup);
        now.removeAll(QStringLiteral("Tamsel.sqlite"));
        ASSERT_FALSE(now.isEmpty()) << "the killed backup left its copy";
        for (const QString& name : now) {
            EXPECT_TRUE(name.startsWith(u".Tamsel.sqlite.") &&
                        (name.endsWith(u".part") || name.endsWith(u".part-journal")))
                << qPrintable(name);
            // What the first kill left must be gone once the second run has started, so each run
            // clears earlier leftovers before making its own copy.
            EXPECT_FALSE(left.contains(name)) << "what the kill before left is gone";
        }
        left = now;
    }
    const CliRun next = cli(arguments);
    ASSERT_EQ(next.exitCode, 0) << qPrintable(next.err);
    // The next backup names what it removed, in the name order the sorted listing gives, then
    // where it backed up to.
    EXPECT_EQ(next.out, u"Removed what a backup that was cut short left behind: " +
                            left.join(QStringLiteral(", ")) + u".\nBacked up to " + backup +
                            u".\n");
    // Only the backup is left.
    EXPECT_EQ(visibleAndHiddenFiles(backup), QStringList{QStringLiteral("Tamsel.sqlite")});
}

namespace {

// The sample's books with February's statement of its bank imported and matched as far as
// auto-match goes, the service charge made a voucher by its rule and posted: ready to finish.
struct SampleReconciliation {
    QString data;
    QString bankName;
    // -1 until the import makes statement 0.
    qint64 statement = -1;
};

// Opens the books for one query and returns the first column of its first row, or -1 when there is
// none. It serves for counts and single values alike.
qint64 reconciledCount(const QString& data, const char* sql)
{
    auto db = store::Database::open(store::databasePathIn(data));
    store::Query read = db->query(QString::fromLatin1(sql));
    return read.next() ? read.integer(0) : -1;
}

// The sample's February statement imported and auto-matched: the service charge (its last line)
// is left.
void importAndMatchSample(const QTemporaryDir& dir, SampleReconciliation& made)
{
    // The sample's books, in a folder of the temporary directory.
    made.data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), made.data}).exitCode, 0);
    maintenance::SampleBankStatement statement;
    {
        auto db = store::Database::open(store::databasePathIn(made.data));
        // The statement is generated for the current year from the books themselves, with its file
        // name, bank and opening balance.
        statement = maintenance::sampleBankStatement(*db, QDate::currentDate().year());
    }
    made.bankName = statement.bankName;
    // The sample's vouchers, which the statement holds too, are posted first.
    const CliRun vouchers =
        cli({QStringLiteral("--data"), made.data, QStringLiteral("post"), QStringLiteral("jvs")});
    ASSERT_EQ(vouchers.exitCode, 0) << qPrintable(vouchers.err);
    const QString file = dir.filePath(statement.fileName);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(statement.ofx);
    out.close();
    // Imports into the sample's bank, with the statement's own opening balance typed.
    const QStringList import{QStringLiteral("--data"),
                             made.data,
                             QStringLiteral("bank"),
                             QStringLiteral("import"),
                             QStringLiteral("--bank"),
                             made.bankName,
                             QStringLiteral("--opening"),
                             statement.openingBal.toPlainText(),
                             file};
    const CliRun imported = cli(import);
    ASSERT_EQ(imported.exitCode, 0) << qPrintable(imported.err);
    // Statements are numbered from 0, so the first import makes statement 0.
    EXPECT_EQ(imported.out, QStringLiteral("Imported 13 line(s) into statement 0.\n"));
    made.statement = 0;
    // The same import again adds nothing and reports all 13 lines as held.
    const CliRun again = cli(import);
    ASSERT_EQ(again.exitCode, 0) << qPrintable(again.err);
    EXPECT_EQ(again.out, QStringLiteral("Nothing new: the bank holds every line of the file "
                                        "already.\n13 line(s) of the file were held already.\n"));

    const QStringList bank{QStringLiteral("--data"), made.data, QStringLiteral("bank")};
    const CliRun matched =
        cli(bank + QStringList{QStringLiteral("match"), QStringLiteral("--bank"), made.bankName});
    ASSERT_EQ(matched.exitCode, 0) << qPrintable(matched.err);
    EXPECT_TRUE(matched.out.contains(u"Statement 0: matched 12 line(s), left 1.\n"))
        << qPrintable(matched.out);
    EXPECT_TRUE(matched.out.contains(u"  matched line 1 (")) << qPrintable(matched.out);
    // Entries named as the lists show them: cheques and payments by their numbers, vouchers by
    // the voucher list's number.
    for (const char* named : {") to cheque 998\n", ") to cheque 999\n", ") to cheque 1001\n",
                              ") to payment 4410, payment 4411\n", ") to JV "}) {
        EXPECT_TRUE(matched.out.contains(QString::fromLatin1(named))) << named << '\n'
                                                                      << qPrintable(matched.out);
    }
    // No entry is named by a row identifier.
    EXPECT_FALSE(matched.out.contains(u"(ID ")) << qPrintable(matched.out);
    EXPECT_TRUE(matched.out.contains(QRegularExpression(
        QStringLiteral("  left line 13 \\(\\d{4}-02-\\d\\d -12.50 Monthly service charge\\)"))))
        << qPrintable(matched.out);

    const QStringList finish{QStringLiteral("finish"), QStringLiteral("--bank"), made.bankName};
    // Finish is refused while the statement is 12.50 short.
    const CliRun early = cli(bank + finish);
    EXPECT_EQ(early.exitCode, 1);
    EXPECT_EQ(early.err,
              QStringLiteral("The difference is -12.50, not 0.00: the statement cannot be "
                             "finished.\n"));
}

void prepareSampleReconciliation(const QTemporaryDir& dir, SampleReconciliation& made)
{
    // A fatal failure inside the helper returns from the helper only, so the caller must check for
    // it.
    importAndMatchSample(dir, made);
    if (testing::Test::HasFatalFailure())
        return;
    {
        auto db = store::Database::open(store::databasePathIn(made.data));
        // The lowest-numbered account with Bank in its name that is not itself a bank's account;
        // it takes the charges.
        store::Query charges = db->query(
            QStringLiteral("SELECT GLAccountID FROM GLAccnt WHERE AccountName LIKE '%Bank%' AND "
                           "GLAccountID NOT IN (SELECT BankGLAccountID FROM Bank) ORDER BY "
                           "GLAccount LIMIT 1"));
        ASSERT_TRUE(charges.next()) << "an account for the bank's charges";
        // A rule naming that account for "service charge". voucherFromLine below gets no account
        // and relies on the rule.
        bank::saveBankRule(*db, std::nullopt, QStringLiteral("service charge"), charges.toInt(0));
        testsupport::PatientBusy busy;
        auto lock = bank::BankLock::take(*db, 1, made.bankName, busy);
        ASSERT_TRUE(lock);
        const bank::LineVoucher voucher = bank::voucherFromLine(
            *db, *lock, *company::readCompany(*db), made.statement, 13, std::nullopt, QLocale::c());
        ASSERT_FALSE(voucher.problem) << qPrintable(voucher.problem->message);
    }
    // The new voucher is posted once the connection and lock are gone, which lets Finish balance.
    const CliRun posted =
        cli({QStringLiteral("--data"), made.data, QStringLiteral("post"), QStringLiteral("jvs")});
    ASSERT_EQ(posted.exitCode, 0) << qPrintable(posted.err);
}

} // namespace

TEST(Cli, BankImportMatchAndFinishReconcileTheSamplesFebruaryAndCheckAcceptsIt)
{
    QTemporaryDir dir;
    SampleReconciliation sample;
    prepareSampleReconciliation(dir, sample);
    if (HasFatalFailure())
        return;
    const CliRun finished =
        cli({QStringLiteral("--data"), sample.data, QStringLiteral("bank"),
             QStringLiteral("finish"), QStringLiteral("--bank"), sample.bankName});
    // Finish reconciles the three cheques and two payments the statement matched.
    ASSERT_EQ(finished.exitCode, 0) << qPrintable(finished.err);
    EXPECT_EQ(finished.out, u"Finished statement 0 of " + sample.bankName + u".\n");
    EXPECT_EQ(reconciledCount(sample.data, "SELECT count(*) FROM APCheq WHERE Reconciled = 1"), 3);
    EXPECT_EQ(reconciledCount(sample.data, "SELECT count(*) FROM ARPmt WHERE Reconciled = 1"), 2);
    const CliRun check = cli({QStringLiteral("--data"), sample.data, QStringLiteral("check")});
    EXPECT_EQ(check.exitCode, 0) << qPrintable(check.err);

    // The finished statement reprinted: its rows as CSV, its pages as PDF.
    for (const char* out : {"reconciliation.csv", "reconciliation.pdf"}) {
        // The finished statement as a report, both as CSV and as PDF.
        const QString file = dir.filePath(QString::fromLatin1(out));
        const CliRun report = cli({QStringLiteral("--data"), sample.data, QStringLiteral("report"),
                                   QStringLiteral("bank-reconciliation"), QStringLiteral("--bank"),
                                   sample.bankName, QStringLiteral("--statement"),
                                   QStringLiteral("0"), QStringLiteral("--out"), file});
        ASSERT_EQ(report.exitCode, 0) << out << ": " << qPrintable(report.err);
        EXPECT_GT(QFileInfo(file).size(), 0) << out;
    }
    QFile csv(dir.filePath(QStringLiteral("reconciliation.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Thirteen lines, all matched; January's entries, before the first statement, are
    // outstanding.
    ASSERT_EQ(rows.size(), 16) << qPrintable(rows.join(u'\n'));
    // The deposit row names both payments, the charge row its voucher, and the entries dated
    // before the statement are outstanding.
    EXPECT_TRUE(rows.at(7).startsWith(u"Statement,") &&
                rows.at(7).contains(u"payment 4410, payment 4411"))
        << qPrintable(rows.join(u'\n'));
    EXPECT_TRUE(rows.at(13).contains(u"Monthly service charge") && rows.at(13).contains(u"JV "))
        << qPrintable(rows.join(u'\n'));
    EXPECT_TRUE(rows.at(14).startsWith(u"Outstanding,") && rows.at(14).contains(u"-01-"))
        << qPrintable(rows.join(u'\n'));
    // The banks report takes no --bank: exit 2.
    EXPECT_EQ(cli({QStringLiteral("--data"), sample.data, QStringLiteral("report"),
                   QStringLiteral("banks"), QStringLiteral("--bank"), sample.bankName,
                   QStringLiteral("--out"), dir.filePath(QStringLiteral("banks.csv"))})
                  .exitCode,
              2)
        << "a report that takes no bank";

    // A finished statement whose cheque loses its mark is named by the check.
    {
        auto db = store::Database::open(store::databasePathIn(sample.data));
        db->execute(QStringLiteral("UPDATE APCheq SET Reconciled = 0"));
    }
    const CliRun damaged = cli({QStringLiteral("--data"), sample.data, QStringLiteral("check")});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_TRUE(damaged.err.contains(u"Bank statement 0, line 2: the matched cheque ID"))
        << qPrintable(damaged.err);
}

// New sample books come with their bank's February statement in a folder of the data directory,
// and the command that imports it, opening balance and all, as init prints it.
TEST(Cli, InitSampleWritesItsBanksStatementAndHowToImportIt)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    const CliRun init = cli({QStringLiteral("init"), QStringLiteral("--sample"), data});
    ASSERT_EQ(init.exitCode, 0) << qPrintable(init.err);
    maintenance::SampleBankStatement expected;
    {
        auto db = store::Database::open(store::databasePathIn(data));
        expected = maintenance::sampleBankStatement(*db, QDate::currentDate().year());
    }
    // The file must be in a Statements folder inside the data directory, byte for byte the
    // generated statement.
    const QString path = QDir(data).filePath(u"Statements/" + expected.fileName);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(init.out);
    EXPECT_EQ(file.readAll(), expected.ofx);
    EXPECT_TRUE(visibleAndHiddenFiles(data).filter(QStringLiteral(".ofx")).isEmpty())
        << "a folder of its own, which the backup of the books' files leaves alone";

    // Captures the data directory, bank name, opening balance and file. Quoted values are taken
    // between double quotes, the amount up to the next space.
    static const QRegularExpression command(QStringLiteral(
        "\n  tamsel-cli --data \"([^\"]+)\" bank import --bank \"([^\"]+)\" --opening (\\S+) "
        "\"([^\"]+)\"\n"));
    const QRegularExpressionMatch printed = command.match(init.out);
    ASSERT_TRUE(printed.hasMatch()) << qPrintable(init.out);
    // The command as printed works from any folder: it names the books.
    EXPECT_EQ(QDir::fromNativeSeparators(printed.captured(1)), QDir::cleanPath(data));
    EXPECT_EQ(printed.captured(2), expected.bankName);
    EXPECT_EQ(printed.captured(3), expected.openingBal.toPlainText());
    EXPECT_EQ(QDir::fromNativeSeparators(printed.captured(4)), path);
    // The captured command, run as printed, imports all 13 lines.
    const CliRun imported =
        cli({QStringLiteral("--data"), printed.captured(1), QStringLiteral("bank"),
             QStringLiteral("import"), QStringLiteral("--bank"), printed.captured(2),
             QStringLiteral("--opening"), printed.captured(3), printed.captured(4)});
    ASSERT_EQ(imported.exitCode, 0) << qPrintable(imported.err);
    EXPECT_EQ(imported.out, QStringLiteral("Imported 13 line(s) into statement 0.\n"));
}

namespace {

// The sample's statement file split into what comes before its lines, its lines (one OFX
// transaction each) and what follows them, so that the lines can be put in another order.
struct StatementFileParts {
    QString head;
    QStringList transactions;
    QString tail;
};

StatementFileParts statementFileParts(const QByteArray& ofx)
{
    // Read as Latin-1, each byte becomes one character, so toLatin1 on writing gives back the same
    // bytes.
    const QString text = QString::fromLatin1(ofx);
    const qsizetype first = text.indexOf(QStringLiteral("<STMTTRN>"));
    const qsizetype end = text.indexOf(QStringLiteral("</BANKTRANLIST>"));
    // head runs up to the first transaction, tail from the end of the transaction list.
    StatementFileParts parts{text.left(first), {}, text.mid(end)};
    const QString closing = QStringLiteral("</STMTTRN>\n");
    // Split on the closing tag with its newline, which is added back to each piece; the empty
    // piece after the last transaction is skipped.
    for (const QString& transaction :
         text.mid(first, end - first).split(closing, Qt::SkipEmptyParts))
        parts.transactions << transaction + closing;
    return parts;
}

// The entries the sample's statement says a line stands for, by its FITID: CHQ-ChequeID,
// DEP-PaymentID-PaymentID..., JV-JVID-Seq; none for the bank's own fee.
std::set<bank::EntryRef> entriesOfFitId(const QString& fitId)
{
    const QStringList parts = fitId.split(u'-');
    std::set<bank::EntryRef> entries;
    if (parts.first() == u"CHQ")
        entries.insert({bank::EntryKind::Cheque, parts.at(1).toLongLong(), 0});
    if (parts.first() == u"DEP") {
        for (const QString& payment : parts.mid(1))
            entries.insert({bank::EntryKind::Payment, payment.toLongLong(), 0});
    }
    if (parts.first() == u"JV")
        entries.insert(
            {bank::EntryKind::VoucherLine, parts.at(1).toLongLong(), parts.at(2).toInt()});
    return entries;
}

// lines counts every line of the statement, matched those with any match, and wrong names the
// matched lines whose entries are not those their FITID gives.
struct MatchCount {
    int lines = 0;
    int matched = 0;
    QStringList wrong; // "line N: FITID"
};

// The matches of statement 0 against what the lines' FITIDs say.
MatchCount matchesAgainstFitIds(const QString& data)
{
    auto db = store::Database::open(store::databasePathIn(data));
    // All matches of statement 0, grouped by line sequence, so a line matched to several entries
    // compares as one set.
    std::map<int, std::set<bank::EntryRef>> byLine;
    for (const bank::StatementMatch& match : bank::statementMatches(*db, 0))
        byLine[match.seq].insert(match.entry);
    MatchCount count;
    for (const bank::StoredLine& line : bank::statementLines(*db, 0)) {
        ++count.lines;
        const auto found = byLine.find(line.seq);
        // Unmatched lines are counted but not judged.
        if (found == byLine.end())
            continue;
        ++count.matched;
        if (found->second != entriesOfFitId(line.bankLineID))
            count.wrong << QStringLiteral("line %1: %2").arg(line.seq).arg(line.bankLineID);
    }
    return count;
}

void copyBooks(const QString& from, const QString& to)
{
    // Copies every file of the ready books, hidden ones included, into a new directory. A failed
    // copy ends the helper with a fatal failure that the caller checks.
    ASSERT_TRUE(QDir().mkpath(to));
    for (const QString& file : visibleAndHiddenFiles(from))
        ASSERT_TRUE(QFile::copy(QDir(from).filePath(file), QDir(to).filePath(file)))
            << file.toStdString();
}

} // namespace

// The sample's February on its bank (cheques, two of one amount to one vendor on one day; a
// deposit of two payments; the owner's salary twice at one amount; card sales; the bank's service
// charge): auto-match matches at least 90 % of the lines and none wrongly, in the file's order and
// with its lines shuffled (the seeds printed); then a line is taken off and matched again by hand,
// the charge becomes a voucher, Finish comes at 0.00 and the check passes.
TEST(Cli, BankAutoMatchReconcilesTheSamplesFebruaryWhateverTheOrderOfTheFilesLines)
{
    const unsigned firstSeed = seedOfRun();
    QTemporaryDir dir;
    const QString ready = dir.filePath(QStringLiteral("Ready"));
    // The ready books are made once, with the sample's vouchers posted; each round copies them.
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), ready}).exitCode, 0);
    ASSERT_EQ(cli({QStringLiteral("--data"), ready, QStringLiteral("post"), QStringLiteral("jvs")})
                  .exitCode,
              0);
    maintenance::SampleBankStatement statement;
    {
        auto db = store::Database::open(store::databasePathIn(ready));
        statement = maintenance::sampleBankStatement(*db, QDate::currentDate().year());
    }
    // Head, thirteen transactions and tail, so that the transactions can be reordered.
    const StatementFileParts parts = statementFileParts(statement.ofx);
    ASSERT_EQ(parts.transactions.size(), 13);

    QString data;
    // Round 0 keeps the file's order; rounds 1 to 3 shuffle with seeds that follow on from the
    // first, each printed.
    for (unsigned round = 0; round < 4; ++round) {
        const unsigned seed = firstSeed + round;
        std::cout << "TAMSEL_SHUFFLE_SEED=" << seed << (round == 0 ? " (the file's order)" : "")
                  << std::endl;
        SCOPED_TRACE("seed " + std::to_string(seed));
        QStringList transactions = parts.transactions;
        std::mt19937 random(seed);
        if (round > 0)
            std::shuffle(transactions.begin(), transactions.end(), random);
        data = dir.filePath(QStringLiteral("Books%1").arg(round));
        copyBooks(ready, data);
        if (HasFatalFailure())
            return;
        const QString file = dir.filePath(QStringLiteral("feb%1.ofx").arg(round));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The reordered file is written back as Latin-1, as it was read.
        out.write((parts.head + transactions.join(QString()) + parts.tail).toLatin1());
        out.close();
        const CliRun imported =
            cli({QStringLiteral("--data"), data, QStringLiteral("bank"), QStringLiteral("import"),
                 QStringLiteral("--bank"), statement.bankName, QStringLiteral("--opening"),
                 statement.openingBal.toPlainText(), file});
        ASSERT_EQ(imported.exitCode, 0) << qPrintable(imported.err);
        const CliRun matched =
            cli({QStringLiteral("--data"), data, QStringLiteral("bank"), QStringLiteral("match"),
                 QStringLiteral("--bank"), statement.bankName});
        ASSERT_EQ(matched.exitCode, 0) << qPrintable(matched.err);

        const MatchCount count = matchesAgainstFitIds(data);
        std::cout << "  auto-match: " << count.matched << " of " << count.lines << " lines, "
                  << count.wrong.size() << " wrong" << std::endl;
        EXPECT_EQ(count.lines, 13);
        // At least 90 %. With 13 lines, 12 × 10 = 120 reaches 13 × 9 = 117 but 11 × 10 = 110 does
        // not, so at most one line may be left.
        EXPECT_GE(count.matched * 10, count.lines * 9) << qPrintable(matched.out);
        // No line may be matched to entries its FITID does not name.
        EXPECT_EQ(count.wrong, QStringList()) << qPrintable(matched.out);
    }

    // By hand, on the last books: the line of cheque 998 taken off and matched again.
    const QStringList bank{QStringLiteral("--data"), data, QStringLiteral("bank")};
    int chequeLine = 0;
    int feeLine = 0;
    {
        auto db = store::Database::open(store::databasePathIn(data));
        // On the last round's books: the cheque 998 line is found by its reference and the fee's
        // line by its FITID prefix. Sequences start at 1, so 0 means not found.
        for (const bank::StoredLine& line : bank::statementLines(*db, 0)) {
            if (line.reference == u"998")
                chequeLine = line.seq;
            if (line.bankLineID.startsWith(u"FEE-"))
                feeLine = line.seq;
        }
    }
    ASSERT_GT(chequeLine, 0);
    ASSERT_GT(feeLine, 0);
    const QString chequeSeq = QString::number(chequeLine);
    const CliRun unmatched =
        cli(bank + QStringList{QStringLiteral("unmatch"), QStringLiteral("--bank"),
                               statement.bankName, QStringLiteral("--line"), chequeSeq});
    ASSERT_EQ(unmatched.exitCode, 0) << qPrintable(unmatched.err);
    EXPECT_TRUE(
        unmatched.out.startsWith(u"Statement 0: line " + chequeSeq + u" is no longer matched.\n"))
        << qPrintable(unmatched.out);
    // The same cheque is matched again by hand, named by kind and number, and the matches still
    // agree with the FITIDs.
    const CliRun byHand =
        cli(bank + QStringList{QStringLiteral("match"), QStringLiteral("--bank"),
                               statement.bankName, QStringLiteral("--line"), chequeSeq,
                               QStringLiteral("--entry"), QStringLiteral("Cheque 998")});
    ASSERT_EQ(byHand.exitCode, 0) << qPrintable(byHand.err);
    EXPECT_TRUE(
        byHand.out.startsWith(u"Statement 0: matched line " + chequeSeq + u" to cheque 998.\n"))
        << qPrintable(byHand.out);
    EXPECT_EQ(matchesAgainstFitIds(data).wrong, QStringList());

    // The fee's line becomes a voucher to account 5115 and is posted, so Finish can balance.
    const CliRun voucher = cli(
        bank + QStringList{QStringLiteral("voucher"), QStringLiteral("--bank"), statement.bankName,
                           QStringLiteral("--line"), QString::number(feeLine),
                           QStringLiteral("--account"), QStringLiteral("5115")});
    ASSERT_EQ(voucher.exitCode, 0) << qPrintable(voucher.err);
    ASSERT_EQ(cli({QStringLiteral("--data"), data, QStringLiteral("post"), QStringLiteral("jvs")})
                  .exitCode,
              0);
    const CliRun finished = cli(
        bank + QStringList{QStringLiteral("finish"), QStringLiteral("--bank"), statement.bankName});
    ASSERT_EQ(finished.exitCode, 0) << qPrintable(finished.err);
    // Thirteen lines, one of them matched to two payments, make 14 match rows.
    EXPECT_EQ(reconciledCount(data, "SELECT count(*) FROM BankMatch"), 14)
        << "thirteen lines, one of them a deposit of two payments";
    const CliRun check = cli({QStringLiteral("--data"), data, QStringLiteral("check")});
    EXPECT_EQ(check.exitCode, 0) << qPrintable(check.err);
}

// A statement file of two accounts is refused until --account names the bank's; then only that
// account's statement is kept.
TEST(Cli, BankImportOfAFileOfSeveralAccountsKeepsTheOneNamed)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    const QStringList import{QStringLiteral("--data"), data,
                             QStringLiteral("bank"),   QStringLiteral("import"),
                             QStringLiteral("--bank"), QStringLiteral("Euro Account")};
    // An MT940 fixture holding statements of two accounts.
    const QString file = QStringLiteral(BANK_FIXTURES "/mt940-kesselbank.sta");
    // Without --account the import is refused, and the message names both accounts.
    const CliRun refused = cli(import + QStringList{file});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err,
              QStringLiteral("The file holds the statements of several accounts "
                             "(12345678/5407324931, 12345678/5407324999).\nChoose the account of "
                             "this bank.\n"));
    // With --account only that account's two lines are imported; 2500000 ten-thousandths is
    // 250.00, i.e. 300.00 in and 50.00 out.
    const CliRun imported = cli(import + QStringList{QStringLiteral("--account"),
                                                     QStringLiteral("12345678/5407324999"), file});
    ASSERT_EQ(imported.exitCode, 0) << qPrintable(imported.err);
    EXPECT_EQ(imported.out, QStringLiteral("Imported 2 line(s) into statement 0.\n"));
    EXPECT_EQ(reconciledCount(data, "SELECT sum(Amount) FROM BankStmtLine"), 2500000)
        << "300.00 paid in, 50.00 out";
}

// `bank layout` sets a bank's CSV column layout key by key, prints it back, refuses what a layout
// cannot take, and the layout saved reads the bank's CSV file.
TEST(Cli, BankLayoutSavesTheColumnsThatReadTheBanksCsvFile)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    const QStringList layout{QStringLiteral("--data"), data,
                             QStringLiteral("bank"),   QStringLiteral("layout"),
                             QStringLiteral("--bank"), QStringLiteral("Euro Account")};
    const QString set = QStringLiteral("--set");
    // Each refusal gives its exit code and the start of standard error. The code is 1 for a bank
    // without a layout or a layout with no amount column, and 2 for a malformed setting.
    const struct {
        QStringList arguments;
        int exitCode;
        const char* err;
    } refusals[] = {
        {{}, 1, "The bank has no CSV column layout yet.\n"},
        {{set, QStringLiteral("date-column=0")},
         2,
         "date-column needs a column number from 1, not '0'.\n"},
        {{set, QStringLiteral("delimiter=;;")}, 2, "delimiter needs one character, not ';;'.\n"},
        {{set, QStringLiteral("amounts=both")},
         2,
         "amounts is signed, debit-credit or indicator, not 'both'.\n"},
        {{set, QStringLiteral("colour=red")},
         2,
         "'colour=red' is not a setting of a column layout: key=value, the key one of encoding, "},
        {{set, QStringLiteral("date-column=1")}, 1, "The column layout names no amount column.\n"},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun refused = cli(layout + c.arguments);
        EXPECT_EQ(refused.exitCode, c.exitCode) << qPrintable(refused.err);
        EXPECT_TRUE(refused.err.startsWith(QString::fromUtf8(c.err))) << qPrintable(refused.err);
    }
    // None of the refusals saved a layout.
    EXPECT_EQ(reconciledCount(data, "SELECT count(*) FROM BankCsvLayout"), 0)
        << "a refused layout is not saved";

    QStringList tarnwick;
    // A debit-credit layout: two header rows, dates with two-digit years, comma thousands, and the
    // bank-id, text, debit, credit and balance columns.
    for (const char* setting :
         {"header-rows=2", "date-format=dd/MM/yy", "thousands-separator=,", "amounts=debit-credit",
          "bank-id-column=2", "text-column=3", "debit-column=4", "credit-column=5",
          "balance-column=6", "currency=GBP"})
        tarnwick << set << QString::fromLatin1(setting);
    const CliRun saved = cli(layout + tarnwick);
    ASSERT_EQ(saved.exitCode, 0) << qPrintable(saved.err);
    EXPECT_TRUE(saved.out.startsWith(u"Saved the CSV column layout of Euro Account:\n"))
        << qPrintable(saved.out);
    const CliRun shown = cli(layout);
    ASSERT_EQ(shown.exitCode, 0) << qPrintable(shown.err);
    // Printing it back also shows settings left unset: the default delimiter and an empty
    // amount-column.
    for (const char* line :
         {"\ndelimiter=,\n", "\nheader-rows=2\n", "\namounts=debit-credit\n", "\namount-column=\n",
          "\ndebit-column=4\n", "\nthousands-separator=,\n", "\ncurrency=GBP\n"})
        EXPECT_TRUE(shown.out.contains(QString::fromLatin1(line))) << line << qPrintable(shown.out);

    // The saved layout reads the fixture's 4 lines.
    const CliRun imported =
        cli({QStringLiteral("--data"), data, QStringLiteral("bank"), QStringLiteral("import"),
             QStringLiteral("--bank"), QStringLiteral("Euro Account"),
             QStringLiteral(BANK_FIXTURES "/csv-tarnwick-debit-credit.csv")});
    ASSERT_EQ(imported.exitCode, 0) << qPrintable(imported.err);
    EXPECT_EQ(imported.out, QStringLiteral("Imported 4 line(s) into statement 0.\n"));
}

// `bank match` by hand and `bank unmatch` refuse as the window does, each with its exit code.
TEST(Cli, BankMatchByHandRefusesWhatTheWindowRefuses)
{
    QTemporaryDir dir;
    SampleReconciliation sample;
    importAndMatchSample(dir, sample);
    if (HasFatalFailure())
        return;
    const QStringList bank{QStringLiteral("--data"), sample.data, QStringLiteral("bank")};
    // Runs a bank command on the sample's bank with more arguments.
    const auto run = [&](const char* command, const QStringList& more) {
        return cli(
            bank +
            QStringList{QString::fromLatin1(command), QStringLiteral("--bank"), sample.bankName} +
            more);
    };
    const QString line = QStringLiteral("--line");
    const QString entry = QStringLiteral("--entry");
    const struct {
        const char* command;
        QStringList arguments;
        int exitCode;
        const char* err;
    } refusals[] = {
        {"match",
         {entry, QStringLiteral("cheque 998")},
         2,
         "bank match --entry needs --line: the statement line the entries stand for."},
        {"match",
         {line, QStringLiteral("13")},
         2,
         "bank match --line needs --entry: the book entry the line stands for."},
        {"match",
         {line, QStringLiteral("x"), entry, QStringLiteral("cheque 998")},
         2,
         "--line needs a line number of the statement, not x"},
        {"unmatch", {}, 2, "bank needs --line."},
        {"match",
         {line, QStringLiteral("13"), entry, QStringLiteral("cheque 998")},
         1,
         "The bank has no unmatched book entry 'cheque 998'."},
        {"match",
         {line, QStringLiteral("13"), entry, QStringLiteral("cheque 4410")},
         1,
         "The bank has no unmatched book entry 'cheque 4410'."},
        {"match",
         {line, QStringLiteral("14"), entry, QStringLiteral("cheque 998")},
         1,
         "The bank has no unmatched book entry 'cheque 998'."},
        {"unmatch", {line, QStringLiteral("13")}, 1, "The statement line is not matched."},
        {"unmatch", {line, QStringLiteral("14")}, 1, "The statement has no line 14."},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(std::string(c.command) + ' ' + c.arguments.join(u' ').toStdString());
        const CliRun refused = run(c.command, c.arguments);
        EXPECT_EQ(refused.exitCode, c.exitCode) << qPrintable(refused.err);
        EXPECT_TRUE(refused.err.startsWith(QString::fromUtf8(c.err))) << qPrintable(refused.err);
    }

    // Cheque 998's line freed: matching a matched line, or the entry twice, is refused.
    int chequeLine = 0;
    {
        auto db = store::Database::open(store::databasePathIn(sample.data));
        for (const bank::StoredLine& each : bank::statementLines(*db, 0)) {
            if (each.reference == u"998")
                chequeLine = each.seq;
        }
    }
    ASSERT_GT(chequeLine, 0);
    const QString seq = QString::number(chequeLine);
    // The cheque's line is freed first, so the refusals below concern the line and the doubled
    // entry, not a cheque already taken.
    ASSERT_EQ(run("unmatch", {line, seq}).exitCode, 0);
    const CliRun matchedLine =
        run("match", {line, QStringLiteral("1"), entry, QStringLiteral("cheque 998")});
    EXPECT_EQ(matchedLine.exitCode, 1);
    EXPECT_EQ(matchedLine.err, QStringLiteral("Line 1 is matched already.\n"));
    // The same entry twice in one match is refused.
    const CliRun twice = run("match", {line, seq, entry, QStringLiteral("cheque 998"), entry,
                                       QStringLiteral("cheque 998")});
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_EQ(twice.err,
              QStringLiteral("The cheque 998 is not an unmatched entry of this bank.\n"));
    // Auto-match left 13 match rows (the deposit has two); freeing the cheque's line takes one
    // away, giving 12.
    EXPECT_EQ(reconciledCount(sample.data, "SELECT count(*) FROM BankMatch"), 12)
        << "a refused match writes nothing";
    // An entry named by kind in capitals and its row identifier is taken too; the output still
    // names it by number.
    const CliRun byId = run("match", {line, seq, entry, QStringLiteral("CHEQUE (ID 2)")});
    ASSERT_EQ(byId.exitCode, 0) << qPrintable(byId.err);
    EXPECT_TRUE(byId.out.startsWith(u"Statement 0: matched line " + seq + u" to cheque 998.\n"))
        << qPrintable(byId.out);
}

// The service charge left by auto-match made a voucher by `bank voucher` (its account typed, the
// refusals on the way), then the statement finished and `bank reopen` taking its marks off.
TEST(Cli, BankVoucherMakesTheLeftLineAVoucherAndReopenTakesTheFinishBack)
{
    QTemporaryDir dir;
    SampleReconciliation sample;
    importAndMatchSample(dir, sample);
    if (HasFatalFailure())
        return;
    QString charges;
    {
        // The same choice of charges account as the preparation helper's, but no rule is saved
        // here.
        auto db = store::Database::open(store::databasePathIn(sample.data));
        store::Query read = db->query(
            QStringLiteral("SELECT GLAccount FROM GLAccnt WHERE AccountName LIKE '%Bank%' AND "
                           "GLAccountID NOT IN (SELECT BankGLAccountID FROM Bank) ORDER BY "
                           "GLAccount LIMIT 1"));
        ASSERT_TRUE(read.next()) << "an account for the bank's charges";
        charges = read.text(0);
    }
    const QStringList bank{QStringLiteral("--data"), sample.data, QStringLiteral("bank")};
    const auto voucher = [&](const QStringList& more) {
        return cli(
            bank +
            QStringList{QStringLiteral("voucher"), QStringLiteral("--bank"), sample.bankName} +
            more);
    };
    // Exit 2 for a missing or non-numeric line. Exit 1 for an unknown account, a line no rule
    // covers, a matched line, and a line that does not exist.
    const struct {
        QStringList arguments;
        int exitCode;
        const char* err;
    } refusals[] = {
        {{}, 2, "bank needs --line."},
        {{QStringLiteral("--line"), QStringLiteral("five")},
         2,
         "--line needs a line number of the statement, not five"},
        {{QStringLiteral("--line"), QStringLiteral("13"), QStringLiteral("--account"),
          QStringLiteral("99999")},
         1,
         "GL Account '99999' not found"},
        {{QStringLiteral("--line"), QStringLiteral("13")},
         1,
         "No rule names an account for line 13.\nChoose the GL account."},
        {{QStringLiteral("--line"), QStringLiteral("1"), QStringLiteral("--account"), charges},
         1,
         "Line 1 is matched already."},
        {{QStringLiteral("--line"), QStringLiteral("14"), QStringLiteral("--account"), charges},
         1,
         "The statement has no line 14."},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun run = voucher(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << qPrintable(run.err);
        EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(c.err))) << qPrintable(run.err);
    }
    // The sample's vouchers are all posted, so no unposted voucher shows that the refusals made
    // none.
    EXPECT_EQ(reconciledCount(sample.data, "SELECT count(*) FROM JV WHERE coalesce(Posted, 0) = 0"),
              0)
        << "a refused voucher writes nothing";

    // The output names the voucher by its JVNumber; it is the only unposted voucher.
    const CliRun made = voucher(
        {QStringLiteral("--line"), QStringLiteral("13"), QStringLiteral("--account"), charges});
    ASSERT_EQ(made.exitCode, 0) << qPrintable(made.err);
    // Named by the number the voucher list shows, not by its row's identifier.
    EXPECT_EQ(made.out.section(u',', 0, 0),
              QStringLiteral("Line 13 is now journal voucher ") +
                  QString::number(reconciledCount(
                      sample.data, "SELECT JVNumber FROM JV WHERE coalesce(Posted, 0) = 0")))
        << qPrintable(made.out);
    // 125000 ten-thousandths is 12.50 on the charges account, still unposted.
    EXPECT_EQ(reconciledCount(sample.data,
                              "SELECT count(*) FROM JV J INNER JOIN JVDet D ON D.JVID = J.JVID "
                              "WHERE coalesce(J.Posted, 0) = 0 AND D.GLAmount = 125000"),
              1)
        << "12.50 to the charges account, unposted";
    ASSERT_EQ(
        cli({QStringLiteral("--data"), sample.data, QStringLiteral("post"), QStringLiteral("jvs")})
            .exitCode,
        0);
    const QStringList finish{QStringLiteral("finish"), QStringLiteral("--bank"), sample.bankName};
    // Posted, then finished: three cheques are reconciled.
    ASSERT_EQ(cli(bank + finish).exitCode, 0);
    ASSERT_EQ(reconciledCount(sample.data, "SELECT count(*) FROM APCheq WHERE Reconciled = 1"), 3);

    const QStringList reopen{QStringLiteral("reopen"), QStringLiteral("--bank"), sample.bankName};
    // Reopen takes every reconciled mark off, a second reopen finds no finished statement, and
    // Finish works again.
    const CliRun reopened = cli(bank + reopen);
    ASSERT_EQ(reopened.exitCode, 0) << qPrintable(reopened.err);
    EXPECT_EQ(reopened.out, u"Reopened statement 0 of " + sample.bankName + u".\n");
    EXPECT_EQ(reconciledCount(sample.data, "SELECT count(*) FROM APCheq WHERE Reconciled = 1"), 0);
    EXPECT_EQ(reconciledCount(sample.data, "SELECT count(*) FROM ARPmt WHERE Reconciled = 1"), 0);
    const CliRun again = cli(bank + reopen);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.err, QStringLiteral("The bank has no finished statement.\n"));
    EXPECT_EQ(cli(bank + finish).exitCode, 0) << "finished again as it was";
}

// `bank finish` killed at each of its kill points, in a seeded order (before its marks are
// committed, at each step of SQLite's commit, and once it is done), leaves the statement finished
// with every mark set or unfinished with none; the books pass the check either way.
TEST(Cli, AKilledBankFinishLeavesEveryMarkOrNone)
{
    const unsigned seed = seedOfRun();
    std::cout << "TAMSEL_KILL_SEED=" << seed << std::endl;
    RecordProperty("TAMSEL_KILL_SEED", std::to_string(seed));
    std::mt19937 random(seed);

    QTemporaryDir dir;
    SampleReconciliation sample;
    prepareSampleReconciliation(dir, sample);
    if (HasFatalFailure())
        return;
    // A copy of the books just before Finish, for every kill to start from.
    const QString books = store::databasePathIn(sample.data);
    const QString ready = dir.filePath(QStringLiteral("ready.sqlite"));
    ASSERT_TRUE(QFile::copy(books, ready));
    // The journal is removed with the books; a hot journal left by a kill would otherwise be
    // rolled back into the restored copy on the next open.
    const auto restore = [&] {
        QFile::remove(books);
        QFile::remove(books + u"-journal");
        return QFile::copy(ready, books);
    };
    const QStringList finish{QStringLiteral("--data"), sample.data,
                             QStringLiteral("bank"),   QStringLiteral("finish"),
                             QStringLiteral("--bank"), sample.bankName};
    // lastKillPoint finds the last kill point a Finish run reaches, and the books are restored
    // before each try.
    const int last = testsupport::lastKillPoint([&](int point) {
        EXPECT_TRUE(restore());
        return cliKilledAt(finish, point);
    });
    ASSERT_GE(last, 3) << "the points inside Finish and SQLite's commit";
    // Points 1 to last, in a seeded random order.
    std::vector<int> points(static_cast<size_t>(last));
    std::iota(points.begin(), points.end(), 1);
    std::shuffle(points.begin(), points.end(), random);

    int finishedRuns = 0;
    for (const int at : points) {
        SCOPED_TRACE("killed at point " + std::to_string(at) + " of " + std::to_string(last));
        ASSERT_TRUE(restore());
        ASSERT_TRUE(cliKilledAt(finish, at));
        const CliRun check = cli({QStringLiteral("--data"), sample.data, QStringLiteral("check")});
        // Whatever the point, the books pass the check. Either Finished is 1 with all five marks
        // (three cheques, two payments), or it is not and there are none.
        ASSERT_EQ(check.exitCode, 0) << qPrintable(check.err);
        const qint64 finished =
            reconciledCount(sample.data, "SELECT Finished FROM BankStmt WHERE BankStmtID = 0");
        const qint64 marks = reconciledCount(
            sample.data, "SELECT (SELECT count(*) FROM APCheq WHERE Reconciled = 1) + "
                         "(SELECT count(*) FROM ARPmt WHERE Reconciled = 1)");
        EXPECT_EQ(marks, finished == 1 ? 5 : 0) << "finished: " << finished;
        finishedRuns += finished == 1 ? 1 : 0;
    }
    // At least one run was killed after the commit and at least one before it.
    EXPECT_GE(finishedRuns, 1) << "a kill once the commit is done leaves it finished";
    EXPECT_LT(finishedRuns, last) << "a kill before the commit leaves it unfinished";
}

// The bank commands' wrong usage, a bank that is not there, a file that says nothing about its
// balances, and a bank that another workstation is reconciling: each with its exit code.
TEST(Cli, BankCommandsRefuseWithTheirExitCodes)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    // The sample's statement, written to a file for the import cases.
    const QString file = dir.filePath(QStringLiteral("feb.ofx"));
    QString bankName;
    {
        auto db = store::Database::open(store::databasePathIn(data));
        const maintenance::SampleBankStatement statement =
            maintenance::sampleBankStatement(*db, QDate::currentDate().year());
        bankName = statement.bankName;
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(statement.ofx);
    }
    // --wait 1 on every case, so that the busy case below gives up after about a second.
    const QStringList bank{QStringLiteral("--data"), data, QStringLiteral("--wait"),
                           QStringLiteral("1"), QStringLiteral("bank")};
    // Exit 2 for a bank command line that cannot be used. Exit 1 for a bank that is not there, an
    // import with no opening balance to start from, and a finish with no open statement.
    const struct {
        QStringList arguments;
        int exitCode;
        const char* err; // the start of what standard error says
    } cases[] = {
        {{}, 2, "bank needs what to do: import, match or finish."},
        {{QStringLiteral("reconcile"), QStringLiteral("--bank"), bankName},
         2,
         "bank cannot reconcile."},
        {{QStringLiteral("match")}, 2, "bank needs --bank."},
        {{QStringLiteral("import"), QStringLiteral("--bank"), bankName},
         2,
         "bank import takes one statement file."},
        {{QStringLiteral("import"), QStringLiteral("--bank"), bankName, QStringLiteral("--opening"),
          QStringLiteral("12,5"), file},
         2,
         "--opening needs an amount such as -1234.56, not 12,5"},
        {{QStringLiteral("match"), QStringLiteral("--bank"), QStringLiteral("No Such Bank")},
         1,
         "Bank 'No Such Bank' not found"},
        {{QStringLiteral("import"), QStringLiteral("--bank"), bankName, file},
         1,
         "The file gives no opening balance and the bank has no statement before it.\nType the "
         "opening balance."},
        {{QStringLiteral("finish"), QStringLiteral("--bank"), bankName},
         1,
         "The bank has no statement that is not finished."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun run = cli(bank + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << qPrintable(run.err);
        EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(c.err))) << qPrintable(run.err);
    }

    // Another workstation reconciles the bank: the command waits, then gives up with its message.
    auto db = store::Database::open(store::databasePathIn(data));
    // The lock is taken in the test process itself and held to the end of the test while the
    // command runs.
    testsupport::PatientBusy patient;
    const auto held = bank::BankLock::take(*db, 1, bankName, patient);
    ASSERT_TRUE(held);
    const CliRun busy =
        cli(bank + QStringList{QStringLiteral("match"), QStringLiteral("--bank"), bankName});
    // Exit 3 and the message naming the bank.
    EXPECT_EQ(busy.exitCode, 3);
    EXPECT_TRUE(busy.err.contains(u"Unable to lock bank '" + bankName +
                                  u"'... this bank is being reconciled by another job."))
        << qPrintable(busy.err);
}

TEST(Cli, ReportSummaryWritesItsFiguresAsCsvOrAPageOfPdfAndTiesToTheAgedTrialBalance)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
    ASSERT_EQ(cli({QStringLiteral("--data"), data, QStringLiteral("post"), QStringLiteral("jvs")})
                  .exitCode,
              0);
    // Removes the output first, then runs the report to that file.
    const auto report = [&](const QStringList& arguments, const QString& out) {
        QFile::remove(out);
        return cli(QStringList{QStringLiteral("--data"), data, QStringLiteral("report")} +
                   arguments + QStringList{QStringLiteral("--out"), out});
    };
    // The file's non-empty lines, or none when it cannot be read.
    const auto lines = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                   : QStringList();
    };
    const QString csv = dir.filePath(QStringLiteral("summary.csv"));
    const QString aged = dir.filePath(QStringLiteral("aged.csv"));

    // The books' own period is this month: the receivables aged as of today by due date.
    const CliRun summary = report({QStringLiteral("summary")}, csv);
    ASSERT_EQ(summary.exitCode, 0) << qPrintable(summary.err);
    const QStringList figures = lines(csv);
    ASSERT_FALSE(figures.isEmpty());
    EXPECT_EQ(figures.first(), QStringLiteral("Tile,Label,Value"));
    ASSERT_EQ(report({QStringLiteral("aged-trial-balance"), QStringLiteral("--by"),
                      QStringLiteral("due-date")},
                     aged)
                  .exitCode,
              0);
    // The aged trial balance's Report Totals row; its sixth field is the amount the summary's
    // receivables total must equal.
    QString agedTotal;
    for (const QString& line : lines(aged)) {
        if (line.startsWith(u"Report Totals"))
            agedTotal = line.section(u',', 5, 5);
    }
    ASSERT_FALSE(agedTotal.isEmpty());
    EXPECT_TRUE(figures.contains(QStringLiteral("Receivables,Total,") + agedTotal))
        << qPrintable(figures.join(u'\n'));

    // One currency: its bank alone.
    ASSERT_EQ(
        report({QStringLiteral("summary"), QStringLiteral("--currency"), QStringLiteral("euros")},
               csv)
            .exitCode,
        0);
    // With one currency, the cash tile holds that currency's bank and a total.
    int cashLines = 0;
    for (const QString& line : lines(csv))
        cashLines += line.startsWith(u"Cash,") ? 1 : 0;
    EXPECT_EQ(cashLines, 2) << "the euro bank and the total";

    const QString pdf = dir.filePath(QStringLiteral("summary.pdf"));
    // The same report as one PDF page, for this month as its period.
    const CliRun page = report({QStringLiteral("summary"), QStringLiteral("--period"),
                                QDate::currentDate().toString(QStringLiteral("yyyy-MM"))},
                               pdf);
    ASSERT_EQ(page.exitCode, 0) << qPrintable(page.err);
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5) == "%PDF-");

    // Refused with exit 2 and no file: options the summary does not take, and a currency not in
    // the books.
    const struct {
        QStringList arguments;
        QString error;
    } refused[] = {
        {{QStringLiteral("summary"), QStringLiteral("--customer"), QStringLiteral("C1")},
         QStringLiteral("The report summary takes no --customer.")},
        {{QStringLiteral("summary"), QStringLiteral("--currency"), QStringLiteral("Pesos")},
         QStringLiteral("There is no currency called Pesos.")},
        {{QStringLiteral("summary"), QStringLiteral("--as-of"), QStringLiteral("2026-01-31")},
         QStringLiteral("The report summary takes no --as-of.")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
        const CliRun run = report(c.arguments, csv);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.startsWith(c.error)) << qPrintable(run.err);
        EXPECT_FALSE(QFile::exists(csv));
    }
}
