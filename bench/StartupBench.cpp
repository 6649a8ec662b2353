// Start-up to the shown main window on large books against the same company without history:
// start-up must not grow with the books (the lookups read on first use, nothing reads history).
// Each run starts the program anew on the same data directory; the median of each is printed
// with their ratio.
//
//   bench_startup [--megabytes N] [--runs R] [--max-ratio X]
// --max-ratio: exit 1 when the large books take more than X times the empty ones.

#include "DataLocation.h"
#include "Database.h"
#include "Program.h"
#include "SampleCompany.h"
#include "TfrmTamsel.h"
#include "Transaction.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The sample company; with `megabytes` > 0 also that much ledger history, vouchers and lines,
// written by SQLite itself so that making a gigabyte takes seconds, not minutes.
QString makeBooks(const QString& directory, int megabytes)
{
    QDir().mkpath(directory);
    const QString path = store::databasePathIn(directory);
    auto db = store::Database::create(path);
    maintenance::createSampleCompany(*db, QDate(2026, 6, 1));
    const qint64 target = qint64{megabytes} * 1024 * 1024;
    qint64 firstJV = 100000;
    while (QFileInfo(path).size() < target) {
        store::Transaction transaction(*db);
        db->execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n LIMIT 20000) "
                "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, Source, TransType, "
                "TransDate, TransDescription, JVAmount, Posted) "
                "SELECT %1 + i, 2026, 1 + i %% 12, 1001 + (%1 + i) %% 9000000, 'AP', 'Inv', "
                "'2026-01-15', 'Invoice ' || (%1 + i) || ' for a vendor of the books', "
                "1234500, 1 FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n LIMIT 60000) "
                "INSERT INTO JVDet (JVID, Seq, GLAccountID, GLAmount) "
                "SELECT %1 + i / 3, 1 + i %% 3, 1 + i %% 43, "
                "CASE i %% 3 WHEN 2 THEN -2469000 ELSE 1234500 END FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n LIMIT 60000) "
                "INSERT INTO GLHist (GLAccountID, GLYear, GLPeriod, Source, TransType, "
                "JVNumber, TransDate, Amount, TransDescription) "
                "SELECT 1 + i %% 43, 2026, 1 + (i / 3) %% 12, 'AP', 'Inv', "
                "1001 + (%1 + i / 3) %% 9000000, '2026-01-15', "
                "CASE i %% 3 WHEN 2 THEN -2469000 ELSE 1234500 END, "
                "'Invoice ' || (%1 + i / 3) || ' for a vendor of the books' FROM n;")
                .arg(firstJV)
                .replace(QStringLiteral("%%"), QStringLiteral("%")));
        transaction.commit();
        firstJV += 20000;
    }
    return directory;
}

// Milliseconds from the start to the main window on the screen; -1 when the program refused.
double timeStartup(const QString& programDirectory, const QString& dataDirectory)
{
    QElapsedTimer timer;
    timer.start();
    app::StartOptions options;
    options.programDirectory = programDirectory;
    options.arguments = {dataDirectory};
    options.screenScale = 1.0;
    std::unique_ptr<app::Program> program = app::Program::start(options);
    if (!program)
        return -1;
    program->mainWindow().show();
    while (!program->mainWindow().windowHandle() ||
           !program->mainWindow().windowHandle()->isExposed())
        QApplication::processEvents();
    QApplication::processEvents();
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    program.reset();
    QApplication::processEvents();
    return elapsed;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const bench::Arguments options =
        bench::parseArguments(QApplication::arguments(), QStringLiteral("--megabytes"), 1024, 5);
    QTemporaryDir work;
    const QString programDirectory = work.path();
    const QString empty = makeBooks(QDir(work.path()).filePath(QStringLiteral("Empty")), 0);
    const QString large =
        makeBooks(QDir(work.path()).filePath(QStringLiteral("Large")), options.count);
    const qint64 largeSize = QFileInfo(store::databasePathIn(large)).size();

    timeStartup(programDirectory, empty); // warms the program's own first-use costs
    std::vector<double> emptyTimes;
    std::vector<double> largeTimes;
    for (int run = 0; run < options.runs; ++run) {
        emptyTimes.push_back(timeStartup(programDirectory, empty));
        largeTimes.push_back(timeStartup(programDirectory, large));
    }
    const double emptyMedian = bench::median(emptyTimes);
    const double largeMedian = bench::median(largeTimes);
    const double ratio = largeMedian / emptyMedian;
    std::printf("start-up to the shown main window, median of %d runs\n", options.runs);
    std::printf("  books without history:   %8.1f ms\n", emptyMedian);
    std::printf("  books of %6.0f MB:        %8.1f ms\n",
                static_cast<double>(largeSize) / (1024.0 * 1024.0), largeMedian);
    std::printf("  ratio:                    %8.2f\n", ratio);
    if (emptyMedian < 0 || largeMedian < 0) {
        std::printf("the program refused to start\n");
        return 1;
    }
    if (options.maxRatio > 0 && ratio > options.maxRatio) {
        std::printf("slower than %.2f times the books without history\n", options.maxRatio);
        return 1;
    }
    return 0;
}
