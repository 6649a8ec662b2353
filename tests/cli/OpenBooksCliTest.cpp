// A bookkeeper's script in the sqlite3 shell adds an account and changes an invoice of the
// sample company; the program then reads, posts and checks those books as its own.

#include "DataLocation.h"
#include "Database.h"
#include "Query.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One run's outcome; exitCode stays -1 only if the result is built without running a program.
struct ProcessRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Feeds input on stdin when given, then closes the write channel either way so a program reading
// stdin sees end of input instead of waiting for more. The 60-second wait's result is not checked;
// the exit code and output are read whatever it returns.
ProcessRun runProgram(const QString& program, const QStringList& arguments,
                      const QByteArray& input = {})
{
    QProcess process;
    process.start(program, arguments);
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

ProcessRun cli(const QStringList& arguments)
{
    return runProgram(QStringLiteral(TAMSEL_CLI_PATH), arguments);
}

const char* const BookkeepersScript = R"sql(
BEGIN;
INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType)
    SELECT max(GLAccountID) + 1, '6150', 'Repairs by hand', 4 FROM GLAccnt;
UPDATE APInvDet
    SET GLAccountID = (SELECT GLAccountID FROM GLAccnt WHERE GLAccount = '6150'),
        GLAmount = 500000
    WHERE APInvoiceID = (SELECT APInvoiceID FROM APInv WHERE InvoiceNo = 'OSD-4529') AND Seq = 2;
UPDATE APInv
    SET InvoiceNo = 'OSD-4529A', InvoiceAmount = 1487500,
        Owing = 1487500 - COALESCE(PaidAmount, 0) - COALESCE(DiscountAmount, 0)
    WHERE InvoiceNo = 'OSD-4529';
COMMIT;
)sql";

} // namespace

TEST(OpenBooks, SampleBooksWrittenByTheSqliteShellArePostedAndChecked)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    ASSERT_FALSE(shell.isEmpty()) << "sqlite3 is not installed (scripts/setup installs it)";
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    // The shell's script relies on the sample company's invoice OSD-4529, so the books are made
    // with --sample.
    const ProcessRun init = cli({QStringLiteral("init"), QStringLiteral("--sample"), data});
    ASSERT_EQ(init.exitCode, 0) << qPrintable(init.err);

    // -bail makes the shell stop at the first failing statement and exit nonzero, so a broken
    // script fails here, not later.
    const ProcessRun script =
        runProgram(shell, {QStringLiteral("-bail"), store::databasePathIn(data)},
                   QByteArray(BookkeepersScript));
    ASSERT_EQ(script.exitCode, 0) << qPrintable(script.err);
    // Any message on stderr, even with exit code 0, counts as a failed script.
    ASSERT_EQ(script.err, QString());

    const ProcessRun invoices = cli(
        {QStringLiteral("--data"), data, QStringLiteral("post"), QStringLiteral("ap-invoices")});
    EXPECT_EQ(invoices.exitCode, 0) << qPrintable(invoices.err);
    const ProcessRun vouchers =
        cli({QStringLiteral("--data"), data, QStringLiteral("post"), QStringLiteral("jvs")});
    EXPECT_EQ(vouchers.exitCode, 0) << qPrintable(vouchers.err);
    const ProcessRun check = cli({QStringLiteral("--data"), data, QStringLiteral("check")});
    EXPECT_EQ(check.exitCode, 0) << qPrintable(check.err);
    EXPECT_TRUE(check.out.contains(u"No problems found")) << qPrintable(check.out);

    // The changed invoice (in the home currency) went into the ledger as the script left it, on
    // the new account.
    auto db = store::Database::open(store::databasePathIn(data));
    // Column 1 sums every ledger amount on account 6150, which only the script's moved line uses,
    // so it must equal that line's 500000.
    store::Query posted = db->query(
        QStringLiteral("SELECT I.Posted, (SELECT SUM(H.Amount) FROM GLHist H JOIN GLAccnt A "
                       "ON A.GLAccountID = H.GLAccountID WHERE A.GLAccount = '6150') "
                       "FROM APInv I WHERE I.InvoiceNo = 'OSD-4529A'"));
    ASSERT_TRUE(posted.next());
    EXPECT_TRUE(posted.boolean(0));
    EXPECT_EQ(posted.integer(1), 500000);
    // COALESCE counts a null Posted as unposted, so no voucher may be left by the jvs run.
    store::Query unposted =
        db->query(QStringLiteral("SELECT count(*) FROM JV WHERE COALESCE(Posted, 0) = 0"));
    ASSERT_TRUE(unposted.next());
    EXPECT_EQ(unposted.integer(0), 0);
}
