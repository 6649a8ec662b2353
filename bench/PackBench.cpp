// Pack and repair of large books against the bare rewrite done the same way: plain sqlite3 code
// writing a compacted copy with VACUUM INTO, one fsync of it, a rename over the books and an fsync
// of their folder. The
// program also takes every table's lock and proves every index against its table's rows, and must
// stay within the given ratio of the bare rewrite. A quarter of the history is deleted first, so
// there is space to give back. Every run is printed with the medians and the spread.
//
//   bench_pack [--megabytes N] [--runs R] [--max-ratio X] [--dir D]; --help lists them

#include "BenchSupport.h"
#include "LargeBooks.h"
#include "Pack.h"
#include "TableLocks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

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
// disk once, renamed over them, the rename written to disk.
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
    // The rename is durable once the folder is written to disk too, as pack makes it.
    const int folder =
        ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), O_RDONLY);
    if (folder < 0 || ::fsync(folder) != 0)
        std::printf("fsync of the folder failed\n");
    if (folder >= 0)
        ::close(folder);
    sqlite3_close(db);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    bench::Arguments arguments(1024, 3);
    bench::parseOptions(
        QCoreApplication::arguments(),
        QStringLiteral("Pack of large books, a quarter of their history deleted, against VACUUM "
                       "INTO a new file, one fsync, a rename over the books and an fsync of their "
                       "folder in plain sqlite3 code; exit 1 above --max-ratio."),
        {{QStringLiteral("--megabytes"), QStringLiteral("N"),
          QStringLiteral("size of the books before the deletion"), &arguments.count},
         bench::runsOption(arguments),
         bench::maxRatioOption(arguments,
                               QStringLiteral("exit 1 when pack takes more than X times the "
                                              "plain rewrite")),
         bench::directoryOption(arguments)});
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
    return bench::reportAgainstPlain(QStringLiteral("pack books of %1 MB against VACUUM INTO + "
                                                    "fsync + rename + fsync of the folder, %2 runs")
                                         .arg(size / (1024 * 1024))
                                         .arg(arguments.runs),
                                     "pack:", "pack", times, arguments.maxRatio);
}
