// tamsel-cli's words, each with the command line that provokes it and its exit code: the first
// line of standard error is what a bookkeeper's script reads.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What one run leaves here: its exit code and only the first line of its standard error.
struct CliRun {
    int exitCode = -1;
    QString firstErrorLine;
};

// Starts the program under test from a path given at compile time and waits up to 60 seconds.
// Standard error is cut at its first newline; with no newline the whole text is kept.
CliRun cli(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(TAMSEL_CLI_PATH), arguments);
    process.waitForFinished(60000);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    return {process.exitCode(), err.section(u'\n', 0, 0)};
}

TEST(CliMessageTexts, EachMistakeIsNamedInTheseWords)
{
    // The temporary directory is removed when the test ends. It holds no books file of its own,
    // which the last case relies on.
    QTemporaryDir dir;
    const QString empty = dir.path();
    const QString books = QDir(dir.path()).filePath(QStringLiteral("Books"));
    // Sample books, so that a command that got past its arguments would find valid books. Only the
    // last case reaches the books, and it is pointed at the empty directory.
    ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), books}).exitCode, 0);
    const QString csv = QDir(dir.path()).filePath(QStringLiteral("out.csv"));
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("out.pdf"));

    // Each case gives the arguments, the exit code (2 for a command line that cannot be used, 1
    // for books that cannot be opened) and the exact first line of standard error.
    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
        QString text;
    } cases[] = {
        {"no command after the options",
         {QStringLiteral("--data"), books},
         2,
         QStringLiteral("No command given.")},
        {"nothing at all",
         {},
         2,
         QStringLiteral("Usage: tamsel-cli [--data DIR] [--wait SECONDS] COMMAND [OPTIONS]")},
        {"an unknown command",
         {QStringLiteral("balance")},
         2,
         QStringLiteral("Unknown command balance")},
        {"an unknown global option",
         {QStringLiteral("--colour"), QStringLiteral("red")},
         2,
         QStringLiteral("Unknown option --colour")},
        {"an option without its value",
         {QStringLiteral("--data")},
         2,
         QStringLiteral("--data needs a value.")},
        {"a wait that is no number",
         {QStringLiteral("--wait"), QStringLiteral("soon"), QStringLiteral("check")},
         2,
         QStringLiteral("--wait needs a number of seconds, not soon")},
        {"init with two directories",
         {QStringLiteral("init"), QStringLiteral("One"), QStringLiteral("Two")},
         2,
         QStringLiteral("init takes one data directory.")},
        {"post without what",
         {QStringLiteral("--data"), books, QStringLiteral("post")},
         2,
         QStringLiteral("post needs what to post: jvs, ap-invoices, ap-cheques, ar-invoices or "
                        "ar-payments.")},
        {"post of something unknown",
         {QStringLiteral("--data"), books, QStringLiteral("post"), QStringLiteral("budgets")},
         2,
         QStringLiteral("Nothing called budgets can be posted.")},
        {"an option given twice, of the command",
         {QStringLiteral("--data"), books, QStringLiteral("report"),
          QStringLiteral("journal-vouchers"), QStringLiteral("--out"), csv, QStringLiteral("--out"),
          csv + u".csv"},
         2,
         QStringLiteral("--out given twice.")},
        {"an option given twice, of a printing run",
         {QStringLiteral("--data"), books, QStringLiteral("print"), QStringLiteral("ar-invoices"),
          QStringLiteral("--out"), pdf, QStringLiteral("--out"), pdf},
         2,
         QStringLiteral("--out given twice.")},
        {"a global option given twice",
         {QStringLiteral("--data"), books, QStringLiteral("--data"), empty,
          QStringLiteral("check")},
         2,
         QStringLiteral("--data given twice.")},
        {"a switch given twice",
         {QStringLiteral("init"), QStringLiteral("--sample"), QStringLiteral("--sample"),
          QDir(dir.path()).filePath(QStringLiteral("Twice"))},
         2,
         QStringLiteral("--sample given twice.")},
        {"a minimum owing that is not a number",
         {QStringLiteral("--data"), books, QStringLiteral("report"),
          QStringLiteral("aged-trial-balance"), QStringLiteral("--min-owing"),
          QStringLiteral("nan"), QStringLiteral("--out"), csv},
         2,
         QStringLiteral("Min Owing must be between 0 and 100,000.00")},
        {"a minimum owing without end",
         {QStringLiteral("--data"), books, QStringLiteral("report"),
          QStringLiteral("aged-trial-balance"), QStringLiteral("--min-owing"),
          QStringLiteral("inf"), QStringLiteral("--out"), csv},
         2,
         QStringLiteral("Min Owing must be between 0 and 100,000.00")},
        {"books that are not there",
         {QStringLiteral("--data"), empty, QStringLiteral("check")},
         1,
         u"Database: '" + empty + u"' is not available."},
    };
    // The cases cover missing and unknown commands and options, values that are missing or not
    // numbers, and options given twice to the program, to a command and to a printing run. They
    // also cover a minimum owing of nan or inf, refused with the same range text as any
    // out-of-range number.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = cli(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.firstErrorLine.toStdString(), c.text.toStdString());
    }
    // Several cases name these output files; none may have created them, not even those refused
    // after --out was read.
    EXPECT_FALSE(QFile::exists(csv));
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
