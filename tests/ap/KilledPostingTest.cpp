// A workstation that dies in the middle of a posting run: the process is killed at seeded random
// moments of a run of 2,000 invoices. After each kill the books must pass tamsel-cli check and
// every invoice must be either wholly posted (flag, balance, one voucher) or untouched; a last
// run then posts what is left. Set TAMSEL_KILL_SEED to repeat a failing sequence.

#include "APBooks.h"
#include "Transaction.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <random>
#include <thread>

using aptest::APBooks;
using aptest::line;

namespace {

constexpr int Invoices = 2000;
constexpr int Kills = 20;

unsigned seedOfRun()
{
    bool given = false;
    const unsigned seed = qEnvironmentVariable("TAMSEL_KILL_SEED").toUInt(&given);
    return given ? seed : std::random_device{}();
}

struct CheckRun {
    int exitCode = -1;
    QString output;
};

CheckRun tamselCliCheck(const QString& dataDirectory)
{
    QProcess check;
    check.start(QStringLiteral(TAMSEL_CLI_PATH),
                {QStringLiteral("--data"), dataDirectory, QStringLiteral("check")});
    check.waitForFinished(60000);
    return {check.exitCode(),
            QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError())};
}

} // namespace

TEST(KilledAPPosting, EveryInvoiceIsWhollyPostedOrUntouchedAfterEachKill)
{
    const unsigned seed = seedOfRun();
    std::cout << "TAMSEL_KILL_SEED=" << seed << std::endl;
    RecordProperty("TAMSEL_KILL_SEED", std::to_string(seed));
    std::mt19937 random(seed);

    APBooks books;
    for (int v = 0; v < 4; ++v)
        books.addVendor(10000 + v, QString::number(1001 + v), 1 + v % 3);
    {
        store::Transaction transaction(books.db());
        for (int i = 1; i <= Invoices; ++i)
            books.addInvoice(i, 10000 + i % 4, QStringLiteral("INV-%1").arg(i), 3 * i + 7,
                             {line(1, 5, i), line(2, 6, i + 7), line(4, 5, i)}, 2026, 1 + i % 12);
        transaction.commit();
    }

    const auto count = [&](const char* sql) {
        return books.count(QString::fromLatin1(sql));
    };
    int kills = 0;
    // A kill lands somewhere from the process's start to well into its run; the early ones
    // also hit the opening of the books and the taking of the locks.
    std::uniform_int_distribution<int> delayMs(5, 80);
    for (int attempt = 0; kills < Kills && attempt < 4 * Kills; ++attempt) {
        QProcess run;
        run.start(QStringLiteral(AP_POSTING_PROCESS_PATH), {books.databasePath()});
        ASSERT_TRUE(run.waitForStarted(10000));
        const int delay = delayMs(random);
        if (run.waitForFinished(delay))
            continue; // finished before the kill: nothing was cut short
        ::kill(static_cast<pid_t>(run.processId()), SIGKILL);
        run.waitForFinished(10000);
        ++kills;

        const CheckRun check = tamselCliCheck(books.dataDirectory());
        ASSERT_EQ(check.exitCode, 0)
            << "after kill " << kills << " at " << delay << " ms, seed " << seed << ":\n"
            << check.output.toStdString();
        // Posted exactly when its one voucher exists; never half of it.
        EXPECT_EQ(count("SELECT count(*) FROM APInv WHERE Posted = 1 AND "
                        "(SELECT count(*) FROM JV WHERE JV.APInvoiceID = APInv.APInvoiceID) <> 1"),
                  0)
            << "seed " << seed;
        EXPECT_EQ(count("SELECT count(*) FROM APInv WHERE IFNULL(Posted, 0) = 0 AND "
                        "EXISTS (SELECT 1 FROM JV WHERE JV.APInvoiceID = APInv.APInvoiceID)"),
                  0)
            << "seed " << seed;
        if (count("SELECT count(*) FROM APInv WHERE IFNULL(Posted, 0) = 0") == 0)
            break;
    }
    EXPECT_GE(kills, Kills) << "the runs finished before they could be killed; seed " << seed;

    // A run to the end posts what the killed ones left.
    QProcess last;
    last.start(QStringLiteral(AP_POSTING_PROCESS_PATH), {books.databasePath()});
    ASSERT_TRUE(last.waitForFinished(240000));
    EXPECT_EQ(last.exitCode(), 0) << last.readAllStandardError().constData();
    EXPECT_EQ(count("SELECT count(*) FROM APInv WHERE Posted = 1"), Invoices);
    EXPECT_EQ(count("SELECT count(*) FROM JV"), Invoices);
    const CheckRun check = tamselCliCheck(books.dataDirectory());
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}
