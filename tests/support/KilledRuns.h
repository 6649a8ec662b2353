#pragma once

// A workstation that dies in the middle of a posting run: the posting process is killed at
// seeded random moments; after each kill the books must pass tamsel-cli check and the caller
// judges them; a last run then posts what is left. TAMSEL_KILL_SEED repeats a failing sequence.

#include "TestBooks.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <random>

namespace testsupport {

inline unsigned seedOfKilledRun()
{
    bool given = false;
    const unsigned seed = qEnvironmentVariable("TAMSEL_KILL_SEED").toUInt(&given);
    return given ? seed : std::random_device{}();
}

struct CheckRun {
    int exitCode = -1;
    QString output;
};

inline CheckRun tamselCliCheck(const QString& cliPath, const QString& dataDirectory)
{
    QProcess check;
    check.start(cliPath, {QStringLiteral("--data"), dataDirectory, QStringLiteral("check")});
    check.waitForFinished(60000);
    return {check.exitCode(),
            QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError())};
}

struct KilledRun {
    QString postingProcess; // run as: postingProcess DATABASE arguments...
    QString cliPath;
    QStringList arguments;
    int kills = 20;
};

// Kills the posting process at seeded moments until it was killed `run.kills` times or nothing
// is left to post; after each kill `afterKill` judges the books. Then a run to the end posts the
// rest and the books must check.
inline void killRepeatedly(const KilledRun& run, const TestBooks& books, unsigned seed,
                           const std::function<void(int kills, int delay)>& afterKill,
                           const std::function<bool()>& allPosted)
{
    std::mt19937 random(seed);
    int kills = 0;
    // A kill lands somewhere from the process's start to well into its run; the early ones
    // also hit the opening of the books and the taking of the locks.
    std::uniform_int_distribution<int> delayMs(5, 80);
    const QStringList arguments = QStringList{books.databasePath()} + run.arguments;
    for (int attempt = 0; kills < run.kills && attempt < 4 * run.kills; ++attempt) {
        QProcess process;
        process.start(run.postingProcess, arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
        const int delay = delayMs(random);
        if (process.waitForFinished(delay))
            continue; // finished before the kill: nothing was cut short
        ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
        process.waitForFinished(10000);
        ++kills;

        const CheckRun check = tamselCliCheck(run.cliPath, books.dataDirectory());
        ASSERT_EQ(check.exitCode, 0)
            << "after kill " << kills << " at " << delay << " ms, seed " << seed << ":\n"
            << check.output.toStdString();
        afterKill(kills, delay);
        if (allPosted())
            break;
    }
    EXPECT_GE(kills, run.kills) << "the runs finished before they could be killed; seed " << seed;

    QProcess last;
    last.start(run.postingProcess, arguments);
    ASSERT_TRUE(last.waitForFinished(240000));
    EXPECT_EQ(last.exitCode(), 0) << last.readAllStandardError().constData();
    const CheckRun check = tamselCliCheck(run.cliPath, books.dataDirectory());
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

} // namespace testsupport
