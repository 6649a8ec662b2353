// A workstation that dies in the middle of a year end: the process is killed at seeded kill
// points among the balances it writes. After each kill every next-year opening balance must be
// as it was before the run (none carried), and tamsel-cli check must pass; a last run then
// carries every one. Set TAMSEL_KILL_SEED to repeat a failing sequence.

#include "GLBooks.h"
#include "JVPosting.h"
#include "KilledRuns.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <random>

using namespace Qt::StringLiterals;

namespace {

constexpr int Accounts = 60;
constexpr int Kills = 8;

// Every next-year OpeningBal by account, NULL read as a value of its own.
std::map<qint64, QString> openings(gltest::GLBooks& books)
{
    store::Query read = books.db().query(
        u"SELECT GLAccountID, OpeningBal FROM GLActual WHERE GLYear = 2027 ORDER BY 1"_s);
    std::map<qint64, QString> result;
    while (read.next())
        result[read.integer(0)] = read.isNull(1) ? u"NULL"_s : read.money(1).toPlainText();
    return result;
}

// killAt: the kill point where the process dies (the balance written), 0 for none. -1 when it
// died there.
int runProcess(const QString& database, int killAt, QString* output = nullptr)
{
    QProcess process;
    const QString program = QStringLiteral(YEAR_END_PROCESS_PATH);
    if (killAt > 0)
        testsupport::startKilledAt(process, program, {database}, killAt);
    else
        process.start(program, {database});
    process.waitForFinished(60000);
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    return process.exitStatus() == QProcess::CrashExit ? -1 : process.exitCode();
}

QString tamselCliCheck(const QString& dataDirectory, int* exitCode)
{
    QProcess check;
    check.start(QStringLiteral(TAMSEL_CLI_PATH),
                {QStringLiteral("--data"), dataDirectory, QStringLiteral("check")});
    check.waitForFinished(60000);
    *exitCode = check.exitCode();
    return QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError());
}

} // namespace

TEST(KilledYearEnd, LeavesEveryBalanceCarriedOrNone)
{
    const unsigned seed = testsupport::killSeedOfRun();
    std::cout << "TAMSEL_KILL_SEED=" << seed << std::endl;
    gltest::GLBooks books;
    // Accounts of every type, each ending 2026 at 0: an opening balance and one posted voucher
    // line that takes it away, in pairs that balance. Half of them have 2027 rows that hold
    // the balances of an earlier run.
    books.db().execute(u"DELETE FROM GLAccnt"_s);
    std::vector<gl::JVLine> lines;
    for (int id = 1; id <= Accounts; ++id) {
        const int type = id == 1 ? 5 : 1 + id % 4;
        const qint64 amount = (id % 2 ? 1 : -1) * 10000 * (((id + 1) / 2) * 37 % 1000 + 1);
        books.db().execute(
            u"INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType) VALUES "
            "(%1, '%2', 'Account %1', %3);"
            "INSERT INTO GLActual (GLAccountID, GLYear, ActualBudget, OpeningBal) "
            "VALUES (%1, 2026, 'A', %4)"_s.arg(id)
                .arg(1000 + id)
                .arg(type)
                .arg(amount));
        lines.push_back(gl::JVLine{id, id, core::Money::fromTenThousandths(-amount)});
        if (id % 2 == 0)
            books.db().execute(u"INSERT INTO GLActual (GLAccountID, GLYear, ActualBudget, "
                               "OpeningBal) VALUES (%1, 2027, 'A', 424200)"_s.arg(id));
    }
    books.addVoucher(1, 2026, 3, 1001, lines);
    gltest::ScriptedBusy busy;
    ASSERT_EQ(gl::postJournalVouchers(books.db(), busy, nullptr, false).posted, 1);
    const std::map<qint64, QString> before = openings(books);

    std::mt19937 random(seed);
    std::uniform_int_distribution<int> point(1, Accounts / 2 + 1);
    for (int kill = 0; kill < Kills; ++kill) {
        const int killAt = point(random);
        SCOPED_TRACE(u"killed at balance %1"_s.arg(killAt).toStdString());
        ASSERT_EQ(runProcess(books.databasePath(), killAt), -1) << "the process was killed";
        EXPECT_EQ(openings(books), before) << "no balance carried";
        int exitCode = -1;
        const QString report = tamselCliCheck(books.dataDirectory(), &exitCode);
        EXPECT_EQ(exitCode, 0) << report.toStdString();
    }

    QString output;
    ASSERT_EQ(runProcess(books.databasePath(), 0, &output), 0);
    const std::map<qint64, QString> after = openings(books);
    EXPECT_NE(after, before);
    // Every account ended 2026 at 0: the stale balances of the earlier run are overwritten,
    // and retained earnings gets its row.
    for (const auto& [id, opening] : after) {
        SCOPED_TRACE(id);
        EXPECT_EQ(opening, u"0.00"_s);
    }
    EXPECT_EQ(after.size(), static_cast<size_t>(Accounts / 2 + 1));
    int exitCode = -1;
    const QString report = tamselCliCheck(books.dataDirectory(), &exitCode);
    EXPECT_EQ(exitCode, 0) << report.toStdString();
}
