// Pack and repair of large books against a plain VACUUM of the same file: the program also takes
// every table's lock, compares every index with its table's rows and puts the new file in place,
// and must stay within the given ratio of the bare rewrite. A quarter of the history is deleted
// first, so there is space to give back.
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

#include <cstdio>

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

double throughPlainVacuum(const QString& file)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    if (sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr) != SQLITE_OK)
        std::printf("VACUUM failed: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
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
        throughPack, throughPlainVacuum);
    return bench::reportAgainstPlain(QStringLiteral("pack books of %1 MB, median of %2 runs")
                                         .arg(size / (1024 * 1024))
                                         .arg(arguments.runs),
                                     "pack:", "pack", times, arguments.maxRatio);
}
