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
#include "LargeBooks.h"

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
    bench::Arguments options(1024, 5);
    bench::parseOptions(
        QApplication::arguments(),
        QStringLiteral("Start-up to the shown main window on large books against books without "
                       "history."),
        {{QStringLiteral("--megabytes"), QStringLiteral("N"),
          QStringLiteral("size of the large books"), &options.count},
         bench::runsOption(options),
         bench::maxRatioOption(options, QStringLiteral("exit 1 when the large books take more "
                                                       "than X times the empty ones"))});
    QTemporaryDir work;
    const QString programDirectory = work.path();
    const QString empty =
        bench::makeLargeBooks(QDir(work.path()).filePath(QStringLiteral("Empty")), 0);
    const QString large =
        bench::makeLargeBooks(QDir(work.path()).filePath(QStringLiteral("Large")), options.count);
    const qint64 largeSize = QFileInfo(store::databasePathIn(large)).size();

    timeStartup(programDirectory, empty); // warms the program's own first-use costs
    std::vector<double> emptyTimes;
    std::vector<double> largeTimes;
    for (int run = 0; run < options.runs; ++run) {
        // The order alternates so neither side always meets a warmer cache.
        if (run % 2 == 0) {
            emptyTimes.push_back(timeStartup(programDirectory, empty));
            largeTimes.push_back(timeStartup(programDirectory, large));
        } else {
            largeTimes.push_back(timeStartup(programDirectory, large));
            emptyTimes.push_back(timeStartup(programDirectory, empty));
        }
    }
    const double emptyMedian = bench::median(emptyTimes);
    const double largeMedian = bench::median(largeTimes);
    const double ratio = largeMedian / emptyMedian;
    std::printf("start-up to the shown main window, median of %d runs\n", options.runs);
    bench::printRuns("books without history:", emptyTimes);
    const QByteArray largeLabel =
        QStringLiteral("books of %1 MB:")
            .arg(static_cast<double>(largeSize) / (1024.0 * 1024.0), 0, 'f', 0)
            .toLatin1();
    bench::printRuns(largeLabel.constData(), largeTimes);
    std::printf("  %-24s %10.2f\n", "ratio:", ratio);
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
