// Pack and repair of large books against the bare rewrite done the same way: plain sqlite3 code
// writing a compacted copy with VACUUM INTO, one fsync of it and a rename over the books. The
// program also takes every table's lock and proves every index against its table's rows, and must
// stay within the given ratio of the bare rewrite. A quarter of the history is deleted first, so
// there is space to give back. Every run is printed, then the medians and the spread.
//
//   bench_pack [--megabytes N] [--runs R] [--max-ratio X] [--dir D]

#include "BenchSupport.h"
#include "LargeBooks.h"
#include "Pack.h"
#include "TableLocks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The large books with a quarter of their history deleted, made once and copied for each side.
QString makeMaster(const QString& directory, int megabytes)
{
    const QString dataDirectory = bench::makeLargeBooks(directory, megabytes);
    auto db = store::Database::open(store::databasePathIn(dataDirectory));
    store::Transaction transaction(*db);
    db->execute(QStringLiteral("DELETE FROM JVDet WHERE JVID % 4 = 0"));
    db->execute(QStringLiteral("DELETE FROM JV WHERE JVID % 4 = 0"));
    db->execute(QStringLiteral("DELETE FROM GLHist WHERE JVNumber % 4 = 0"));
    transaction.commit();
    return store::databasePathIn(dataDirectory);
}

double throughPack(const QString& file)
{
    QElapsedTimer timer;
    timer.start();
    auto db = store::Database::open(file);
    store::TableLocks locks(*db);
    locks.tryOpen(QStringLiteral("Company"));
    if (const auto problem = maintenance::packBooks(*db, locks)) {
        std::printf("pack failed: %s\n", problem->message.toLocal8Bit().constData());
        return -1;
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The rewrite as pack does it, and nothing else: a compacted copy beside the books, written to
// disk once, renamed over them.
double throughVacuumInto(const QString& file)
{
    QElapsedTimer timer;
    timer.start();
    const QByteArray copy = QFile::encodeName(file + QStringLiteral(".copy"));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    sqlite3_stmt* vacuum = nullptr;
    sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &vacuum, nullptr);
    sqlite3_bind_text(vacuum, 1, copy.constData(), -1, SQLITE_STATIC);
    if (sqlite3_step(vacuum) != SQLITE_DONE)
        std::printf("VACUUM INTO failed: %s\n", sqlite3_errmsg(db));
    sqlite3_finalize(vacuum);
    const int descriptor = ::open(copy.constData(), O_RDWR);
    if (descriptor < 0 || ::fsync(descriptor) != 0)
        std::printf("fsync failed\n");
    if (descriptor >= 0)
        ::close(descriptor);
    if (std::rename(copy.constData(), QFile::encodeName(file).constData()) != 0)
        std::printf("rename failed\n");
    sqlite3_close(db);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Each run's figures, then the spread (lowest to highest) of each side.
void printRuns(const bench::Times& times)
{
    for (std::size_t run = 0; run < times.ours.size(); ++run)
        std::printf("  run %zu: pack %9.1f ms, VACUUM INTO + sync + rename %9.1f ms, ratio %.2f\n",
                    run + 1, times.ours[run], times.plain[run], times.ours[run] / times.plain[run]);
    const auto spread = [](const std::vector<double>& values) {
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        return std::make_pair(*low, *high);
    };
    const auto [oursLow, oursHigh] = spread(times.ours);
    const auto [plainLow, plainHigh] = spread(times.plain);
    std::printf("  spread: pack %.1f-%.1f ms, VACUUM INTO + sync + rename %.1f-%.1f ms\n", oursLow,
                oursHigh, plainLow, plainHigh);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const bench::Arguments arguments = bench::parseArguments(
        QCoreApplication::arguments(), QStringLiteral("--megabytes"), 1024, 3);
    QTemporaryDir dir =
        arguments.directory.isEmpty()
            ? QTemporaryDir()
            : QTemporaryDir(arguments.directory + QStringLiteral("/bench_pack-XXXXXX"));
    const QString master = makeMaster(dir.filePath(QStringLiteral("Master")), arguments.count);
    const qint64 size = QFileInfo(master).size();
    const auto times = bench::timeAgainstPlain(
        arguments.runs,
        [&](int run, const char* side) {
            // Pack works on books in a data directory of their own (its lock file goes beside).
            const QString directory =
                dir.filePath(QStringLiteral("run%1-%2").arg(run).arg(QString::fromLatin1(side)));
            QDir().mkpath(directory);
            const QString file = store::databasePathIn(directory);
            QFile::copy(master, file);
            return file;
        },
        throughPack, throughVacuumInto);
    const int verdict =
        bench::reportAgainstPlain(QStringLiteral("pack books of %1 MB, median of %2 runs")
                                      .arg(size / (1024 * 1024))
                                      .arg(arguments.runs),
                                  "pack:", "pack", times, arguments.maxRatio);
    printRuns(times);
    return verdict;
}
