#pragma once
// A workstation that dies in the middle of a run: the run's process is started so that it kills
// itself at a seeded kill point of its own (core/KillPoints.h: a document written, a group before
// and after its commit, each sync and journal deletion of the commit), so the kill lands at the
// same place on a fast machine and on a loaded one. After each kill tamsel-cli check must pass and
// the caller judges the books; a last run then posts what is left. Set TAMSEL_KILL_SEED to repeat
// a failing sequence.

#include "KillPoints.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace testsupport {

inline unsigned killSeedOfRun()
{
    bool given = false;
    const unsigned seed = qEnvironmentVariable("TAMSEL_KILL_SEED").toUInt(&given);
    return given ? seed : std::random_device{}();
}

// Starts `program` so that it kills itself at its `point`th kill point.
inline void startKilledAt(QProcess& process, const QString& program, const QStringList& arguments,
                          int point)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(core::KillAtPointVariable), QString::number(point));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
}

// Whether a process started by startKilledAt died at its kill point rather than ending.
inline bool diedAtItsKillPoint(const QProcess& process)
{
    return process.exitStatus() == QProcess::CrashExit;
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
    QString processPath; // the posting process
    QStringList arguments;
    QString cliPath; // tamsel-cli, for its check
    QString dataDirectory;
    int kills = 20;
    // Kill points are drawn from 1 to this, fewer than any run passes while it has documents
    // left: each of the first kills posts a few groups at most.
    int lastPoint = 40;
};

// Kills the posting process at seeded points `run.kills` times; after each kill `afterKill`
// judges the books. Then a run to the end posts the rest.
inline void killRepeatedly(const KilledRun& run, unsigned seed,
                           const std::function<void(int kills, int point)>& afterKill,
                           const std::function<bool()>& allPosted)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> points(1, run.lastPoint);
    int kills = 0;
    while (kills < run.kills && !allPosted()) {
        const int point = points(random);
        QProcess process;
        startKilledAt(process, run.processPath, run.arguments, point);
        ASSERT_TRUE(process.waitForFinished(240000));
        ASSERT_TRUE(diedAtItsKillPoint(process))
            << "the run ended before its kill point " << point << ", seed " << seed << ":\n"
            << process.readAllStandardError().constData();
        ++kills;

        const CheckRun check = tamselCliCheck(run.cliPath, run.dataDirectory);
        ASSERT_EQ(check.exitCode, 0)
            << "after kill " << kills << " at point " << point << ", seed " << seed << ":\n"
            << check.output.toStdString();
        afterKill(kills, point);
    }
    EXPECT_EQ(kills, run.kills) << "every document was posted before the last kill; seed " << seed;

    QProcess last;
    last.start(run.processPath, run.arguments);
    ASSERT_TRUE(last.waitForFinished(240000));
    EXPECT_EQ(last.exitCode(), 0) << last.readAllStandardError().constData();
    const CheckRun check = tamselCliCheck(run.cliPath, run.dataDirectory);
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

} // namespace testsupport
