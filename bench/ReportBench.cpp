// A list report of number, name, date, amount and hours columns:
//  - rendered to a PDF file through the report engine, against a baseline of the same cells
//    drawn straight on a QPdfWriter with QPainter (same font, same lines per page);
//  - from Print (building the report's rows) to page 1 being available in a preview window,
//    and to the last page laid out.
//  - with --vouchers N: `report journal-vouchers` of N vouchers to CSV, from opening the books to
//    the file on disk, against the bare query of the same rows through plain sqlite3 code.
//  - with --vouchers N: the same report to CSV and to PDF, each in a process of its own (this
//    program again with --child), at N and at N / 10 vouchers: the growth of the peak memory.
// Prints every run, the median of each over the runs and the spread, pages per second, and the
// ratios.
//
//   bench_report [--rows N] [--runs R] [--max-first-page-ms X] [--max-pdf-ratio X]
//                [--vouchers N] [--max-csv-ratio X] [--max-memory-growth-mb X]
// --max-first-page-ms: exit 1 when page 1 takes longer than X ms to appear in the preview.
// --max-pdf-ratio: exit 1 when the engine's PDF takes more than X times the plain QPainter one.
// --max-csv-ratio: exit 1 when the CSV takes more than X times the bare query.
// --max-memory-growth-mb: exit 1 when the peak memory at N vouchers is more than X MB above the
// peak at N / 10, to CSV or to PDF.

#include "BenchSupport.h"
#include "CsvExport.h"
#include "DataLocation.h"
#include "Database.h"
#include "ListReport.h"
#include "Messages.h"
#include "PdfExport.h"
#include "Query.h"
#include "TextMeasure.h"
#include "TfrmPreview.h"
#include "Transaction.h"
#include "TrptJournalVouchers.h"

#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextOption>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QStringList kNames = {QStringLiteral("Acme Building Supplies"), QStringLiteral("Bolt & Nut Ltd"),
                      QStringLiteral("Cogs Büro GmbH"), QStringLiteral("Dunmore Paper Co."),
                      QStringLiteral("Eastside Print Shop")};

// What a Print command does first: the report's frame and its rows.
std::unique_ptr<reports::ListReport> buildReport(int rows)
{
    using reports::ColumnKind;
    auto report = std::make_unique<reports::ListReport>(QStringLiteral("Vendors"));
    report->locale = QLocale(QLocale::English, QLocale::UnitedStates);
    report
        ->addColumn(QStringLiteral("Vendor no."), QStringLiteral("VendorNo"), 60,
                    ColumnKind::Number)
        .addColumn(QStringLiteral("Name"), QStringLiteral("VendorName"), 180)
        .addColumn(QStringLiteral("Date"), QStringLiteral("InvoiceDate"), 70, ColumnKind::Date)
        .addColumn(QStringLiteral("Amount"), QStringLiteral("Amount"), 90, ColumnKind::Money)
        .addColumn(QStringLiteral("Hours"), QStringLiteral("Hours"), 60, ColumnKind::Hours);
    report->addSummary(QStringLiteral("Report Total:"), {QStringLiteral("Amount")});
    report->data().reserve(rows);
    quint32 seed = 12345;
    for (int i = 0; i < rows; ++i) {
        seed = seed * 1103515245u + 12345u;
        const qint64 cents = static_cast<qint64>(seed % 2000000) - 500000;
        report->data().appendRow(
            {qint64{1001 + i}, kNames[i % kNames.size()], QDate(2026, 1 + i % 12, 1 + i % 28),
             core::Money::fromTenThousandths(cents * 100), reports::Hours{(seed % 1000) / 8.0}});
    }
    return report;
}

double elapsedMs(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

int pageCountOf(const QString& pdfPath)
{
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray pdf = file.readAll();
    return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") +
                            pdf.count("/Type /Page "));
}

double throughEngine(int rows, const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    auto report = buildReport(rows);
    QString error;
    if (!reports::exportPdf(*report, path, &error))
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return elapsedMs(timer);
}

// The best plain QPainter code for the same table: the same lines per page, fonts, title,
// column headings with their rules and page footers, each row one text layout whose tab stops
// place the columns (numbers against their right edge), without bands, masks or a page store.
double throughPlainPainter(int rows, const QString& path, int linesPerPage)
{
    QElapsedTimer timer;
    timer.start();
    auto report = buildReport(rows);
    const QLocale locale = report->locale;
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    const qreal scale = writer.logicalDpiX() / 72.0;
    painter.scale(scale, scale);
    const auto fontOf = [&](qreal points, bool bold) {
        reports::FontStyle style;
        style.pointSize = points * 72.0 / writer.logicalDpiY();
        style.bold = bold;
        return reports::TextMeasure::fontFor(style);
    };
    reports::FontStyle plainStyle;
    const QFont plain = fontOf(plainStyle.pointSize, false);
    const QFont bold = fontOf(plainStyle.pointSize, true);
    const QFont title = fontOf(14, true);
    const QFont footer = fontOf(7, false);
    // Left edges of the text columns, right edges of the number columns.
    const qreal left = 36, width = 540;
    QTextOption tabs;
    tabs.setWrapMode(QTextOption::NoWrap);
    tabs.setTabs(
        {QTextOption::Tab(60, QTextOption::RightTab), QTextOption::Tab(66, QTextOption::LeftTab),
         QTextOption::Tab(252, QTextOption::LeftTab), QTextOption::Tab(418, QTextOption::RightTab),
         QTextOption::Tab(484, QTextOption::RightTab)});
    const QString headings = QStringLiteral("\tVendor no.\tName\tDate\tAmount\tHours");
    const reports::DataSet& data = report->data();
    const QString printedAt = QDateTime::currentDateTime().toString(Qt::ISODate);
    int page = 0;
    qreal top = 0;
    const auto startPage = [&] {
        if (page > 0)
            writer.newPage();
        ++page;
        top = 36;
        if (page == 1) {
            painter.setFont(title);
            painter.drawText(QRectF(left, top, width, 22), Qt::AlignLeft, report->title());
            top += 28;
        }
        painter.setFont(bold);
        painter.fillRect(QRectF(left, top, width, 0.5), Qt::black);
        painter.drawText(QRectF(left, top + 1.5, width, 12), headings, tabs);
        painter.fillRect(QRectF(left, top + 13.5, width, 0.5), Qt::black);
        top += 14;
        painter.setFont(footer);
        painter.fillRect(QRectF(left, 740, width, 0.5), Qt::black);
        painter.drawText(QRectF(left, 741.5, width, 12), Qt::AlignLeft, printedAt);
        painter.drawText(QRectF(left, 741.5, width, 12), Qt::AlignRight,
                         QStringLiteral("Page %1").arg(page));
        painter.setFont(plain);
    };
    QString line;
    for (int row = 0; row < data.rowCount(); ++row) {
        if (row % linesPerPage == 0)
            startPage();
        line.clear();
        for (int field = 0; field < 5; ++field) {
            line += u'\t';
            line +=
                reports::formatValue(data.value(row, field), reports::DisplayMask::None, locale);
        }
        painter.drawText(QRectF(left, top, width, 12), line, tabs);
        top += 12;
    }
    painter.end();
    return elapsedMs(timer);
}

struct PreviewTimes {
    double firstPage = 0;
    double lastPage = 0;
    int pages = 0;
};

PreviewTimes throughPreview(int rows, ui::Messages& messages)
{
    PreviewTimes times;
    QElapsedTimer timer;
    timer.start();
    QPointer<reports::TfrmPreview> window =
        reports::TfrmPreview::preview(buildReport(rows), messages);
    while (window->pageCount() == 0)
        QCoreApplication::processEvents();
    times.firstPage = elapsedMs(timer);
    while (!window->isLayoutComplete())
        QCoreApplication::processEvents();
    times.lastPage = elapsedMs(timer);
    times.pages = window->pageCount();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return times;
}

double median(std::vector<double> values)
{
    return bench::median(std::move(values));
}

// Books of `count` vouchers of every period of a year, half of them posted.
void makeVoucherBooks(const QString& path, int count)
{
    auto db = store::Database::create(path);
    store::Transaction transaction(*db);
    store::Query insert = db->query(QStringLiteral(
        "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, Source, TransType, TransDate, "
        "TransDescription, JVAmount, Posted, AutoReverse) VALUES (?, 2026, ?, ?, 'GL', 'JV', ?, "
        "?, ?, ?, 0)"));
    quint32 seed = 12345;
    for (int v = 1; v <= count; ++v) {
        seed = seed * 1103515245u + 12345u;
        const int period = 1 + v % 12;
        insert.bindInteger(1, v)
            .bindInteger(2, period)
            .bindInteger(3, v)
            .bindDate(4, QDate(2026, period, 1 + v % 28))
            .bindText(5, QStringLiteral("Monthly accrual, %1").arg(kNames[v % kNames.size()]))
            .bindMoney(6, core::Money::fromTenThousandths(qint64(seed % 5000000) * 100))
            .bindBool(7, v % 2 == 0);
        insert.exec();
    }
    transaction.commit();
}

// What `tamsel-cli report journal-vouchers --out FILE.csv|.pdf` does after parsing its options.
bool voucherReport(const QString& books, const QString& out)
{
    store::Database::OpenOptions options;
    options.readOnly = true;
    auto db = store::Database::open(books, options);
    gl::JournalVouchersReportOptions reportOptions;
    reportOptions.locale = QLocale::c();
    const auto report = gl::streamJournalVouchersReport(*db, reportOptions);
    QString error;
    const bool written = out.endsWith(u".pdf") ? reports::exportPdf(*report, out, &error)
                                               : reports::writeCsv(*report, out, &error);
    if (!written)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return written;
}

double vouchersToCsv(const QString& books, const QString& csv)
{
    QElapsedTimer timer;
    timer.start();
    voucherReport(books, csv);
    const double ms = elapsedMs(timer);
    QFile::remove(csv);
    return ms;
}

// The same rows in the same order read through plain sqlite3 code, each column taken once.
double bareVoucherQuery(const QString& books)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(books).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT JVID, GLYear, GLPeriod, JVNumber, Source, TransType, TransDate, "
                       "TransDescription, VendorID, APInvoiceID, ChequeID, CustomerID, "
                       "ARInvoiceID, PaymentID, JVAmount, Posted, AutoReverse FROM JV "
                       "ORDER BY GLYear DESC, GLPeriod DESC, JVNumber DESC",
                       -1, &select, nullptr);
    qint64 checksum = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
        for (int column = 0; column < 17; ++column) {
            if (sqlite3_column_type(select, column) == SQLITE_TEXT)
                checksum += sqlite3_column_bytes(select, column);
            else
                checksum += sqlite3_column_int64(select, column);
        }
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    const double ms = elapsedMs(timer);
    if (checksum == 42)
        std::printf(" ");
    return ms;
}

struct ChildRun {
    double ms = 0;
    double peakMb = 0; // the child's ru_maxrss
};

// The process that starts the children. A child's ru_maxrss counts what the process it was
// forked from held, so they are not forked from this benchmark, which grows large, but from a
// small process forked at the start: it reads two lines (the books, the output file) per child,
// runs this program again with --child on them, and answers "milliseconds maxrss-in-KB status".
struct Launcher {
    FILE* requests = nullptr;
    FILE* answers = nullptr;
};

Launcher startLauncher()
{
    int requests[2];
    int answers[2];
    if (::pipe(requests) != 0 || ::pipe(answers) != 0)
        return {};
    const pid_t launcher = ::fork();
    if (launcher == 0) {
        ::close(requests[1]);
        ::close(answers[0]);
        FILE* in = ::fdopen(requests[0], "r");
        FILE* out = ::fdopen(answers[1], "w");
        char books[4096];
        char file[4096];
        while (std::fgets(books, sizeof books, in) && std::fgets(file, sizeof file, in)) {
            books[std::strcspn(books, "\n")] = 0;
            file[std::strcspn(file, "\n")] = 0;
            timespec start{};
            ::clock_gettime(CLOCK_MONOTONIC, &start);
            const pid_t child = ::fork();
            if (child == 0) {
                ::execl("/proc/self/exe", "bench_report", "--child", books, file, nullptr);
                ::_exit(127);
            }
            int status = 0;
            rusage usage{};
            ::wait4(child, &status, 0, &usage);
            timespec end{};
            ::clock_gettime(CLOCK_MONOTONIC, &end);
            const double ms = static_cast<double>(end.tv_sec - start.tv_sec) * 1e3 +
                              static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e6;
            std::fprintf(out, "%f %ld %d\n", ms, usage.ru_maxrss,
                         WIFEXITED(status) ? WEXITSTATUS(status) : 128);
            std::fflush(out);
        }
        ::_exit(0);
    }
    ::close(requests[0]);
    ::close(answers[1]);
    return {::fdopen(requests[1], "w"), ::fdopen(answers[0], "r")};
}

Launcher launcher;

// The report in a child process, its peak memory as wait4 reports it.
ChildRun reportThroughChild(const QString& books, const QString& out)
{
    ChildRun run;
    if (!launcher.requests)
        return run;
    std::fprintf(launcher.requests, "%s\n%s\n", QFile::encodeName(books).constData(),
                 QFile::encodeName(out).constData());
    std::fflush(launcher.requests);
    long peakKb = 0;
    int status = 0;
    if (std::fscanf(launcher.answers, "%lf %ld %d", &run.ms, &peakKb, &status) != 3 || status != 0)
        std::printf("the report in a child process failed\n");
    run.peakMb = static_cast<double>(peakKb) / 1024.0; // kilobytes on Linux
    QFile::remove(out);
    return run;
}

// The journal-vouchers report to CSV and to PDF at `vouchers` and at a tenth of them, each in a
// process of its own: how much the peak memory grows with the rows.
int benchVoucherMemory(const QTemporaryDir& dir, int vouchers, double maxGrowthMb)
{
    const int few = std::max(1, vouchers / 10);
    const QString fewBooks = dir.filePath(QStringLiteral("FewVouchers.sqlite"));
    makeVoucherBooks(fewBooks, few);
    const QString manyBooks = dir.filePath(QStringLiteral("Vouchers.sqlite"));
    std::printf("report journal-vouchers in a process of its own, peak memory (ru_maxrss)\n");
    int verdict = 0;
    for (const char* suffix : {"csv", "pdf"}) {
        const QString out = dir.filePath(QStringLiteral("child.") + QLatin1String(suffix));
        const ChildRun small = reportThroughChild(fewBooks, out);
        const ChildRun large = reportThroughChild(manyBooks, out);
        const double growth = large.peakMb - small.peakMb;
        std::printf("  %s: %d vouchers %7.1f MB (%8.1f ms), %d vouchers %7.1f MB (%8.1f ms), "
                    "growth %6.1f MB\n",
                    suffix, few, small.peakMb, small.ms, vouchers, large.peakMb, large.ms, growth);
        if (maxGrowthMb > 0 && growth > maxGrowthMb) {
            std::printf("the %s's peak memory grows by more than %.1f MB\n", suffix, maxGrowthMb);
            verdict = 1;
        }
    }
    return verdict;
}

int benchVoucherCsv(const QTemporaryDir& dir, int vouchers, int runs, double maxRatio)
{
    const QString books = dir.filePath(QStringLiteral("Vouchers.sqlite"));
    makeVoucherBooks(books, vouchers);
    const QString csv = dir.filePath(QStringLiteral("vouchers.csv"));
    bench::Times times;
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) {
            times.ours.push_back(vouchersToCsv(books, csv));
            times.plain.push_back(bareVoucherQuery(books));
        } else {
            times.plain.push_back(bareVoucherQuery(books));
            times.ours.push_back(vouchersToCsv(books, csv));
        }
    }
    return bench::reportAgainstPlain(
        QStringLiteral("report journal-vouchers of %1 vouchers to CSV against the bare query, %2 "
                       "runs")
            .arg(vouchers)
            .arg(runs),
        "CSV:", "the CSV export", times, maxRatio);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool child = argc == 4 && std::strcmp(argv[1], "--child") == 0;
    if (!child)
        launcher = startLauncher(); // while this process is still small
    QApplication application(argc, argv);
    if (child)
        // What the report does in a process of its own, nothing else there.
        return voucherReport(QFile::decodeName(argv[2]), QFile::decodeName(argv[3])) ? 0 : 1;
    int rowCount = 50000;
    int runs = 5;
    double maxFirstPageMs = 0;
    int vouchers = 0;
    double maxCsvRatio = 0;
    double maxPdfRatio = 0;
    double maxMemoryGrowthMb = 0;
    bench::parseOptions(
        QCoreApplication::arguments(),
        QStringLiteral("A list report to PDF through the engine and through plain QPainter code, "
                       "and into the preview; with --vouchers, the journal-vouchers report to "
                       "CSV against the bare query, and its peak memory to CSV and to PDF at N "
                       "and N / 10 vouchers."),
        {{QStringLiteral("--rows"), QStringLiteral("N"), QStringLiteral("rows of the list report"),
          &rowCount},
         {QStringLiteral("--runs"), QStringLiteral("R"),
          QStringLiteral("runs of each side; the median and the spread are printed"), &runs},
         {QStringLiteral("--max-first-page-ms"), QStringLiteral("X"),
          QStringLiteral("exit 1 when page 1 takes longer than X ms to show in the preview"),
          &maxFirstPageMs},
         {QStringLiteral("--max-pdf-ratio"), QStringLiteral("X"),
          QStringLiteral("exit 1 when the engine's PDF takes more than X times plain QPainter"),
          &maxPdfRatio},
         {QStringLiteral("--vouchers"), QStringLiteral("N"),
          QStringLiteral("vouchers of the journal-vouchers report (0: not run)"), &vouchers},
         {QStringLiteral("--max-csv-ratio"), QStringLiteral("X"),
          QStringLiteral("exit 1 when the CSV takes more than X times the bare query"),
          &maxCsvRatio},
         {QStringLiteral("--max-memory-growth-mb"), QStringLiteral("X"),
          QStringLiteral("exit 1 when the peak memory at N vouchers is more than X MB above "
                         "the peak at N / 10, to CSV or to PDF"),
          &maxMemoryGrowthMb}});
    QTemporaryDir dir;
    ui::Messages messages;
    std::vector<double> engineTimes, plainTimes, firstPageTimes, layoutTimes;
    int pages = 0;
    for (int run = 0; run < runs; ++run) {
        const QString enginePath = dir.filePath(QStringLiteral("engine%1.pdf").arg(run));
        const QString plainPath = dir.filePath(QStringLiteral("plain%1.pdf").arg(run));
        // The engine's page count sets the plain side's lines per page, so the first run
        // starts with the engine; later runs alternate.
        if (run == 0 || run % 2 == 0) {
            engineTimes.push_back(throughEngine(rowCount, enginePath));
            pages = pageCountOf(enginePath);
        }
        const int linesPerPage = pages > 0 ? (rowCount + pages - 1) / pages : 50;
        plainTimes.push_back(throughPlainPainter(rowCount, plainPath, std::max(1, linesPerPage)));
        if (run % 2 == 1)
            engineTimes.push_back(throughEngine(rowCount, enginePath));
        QFile::remove(enginePath);
        QFile::remove(plainPath);
        const PreviewTimes preview = throughPreview(rowCount, messages);
        firstPageTimes.push_back(preview.firstPage);
        layoutTimes.push_back(preview.lastPage);
    }
    const double engineMedian = median(engineTimes);
    const double plainMedian = median(plainTimes);
    const double firstPageMedian = median(firstPageTimes);
    std::printf("list report of %d rows, %d pages, %d runs\n", rowCount, pages, runs);
    bench::printRuns("PDF through the engine:", engineTimes, 30);
    bench::printRuns("PDF through plain QPainter:", plainTimes, 30);
    std::printf("  %-30s %10.2f\n", "ratio:", engineMedian / plainMedian);
    std::printf("  %-30s %10.1f / %.1f pages/s\n",
                "engine / plain QPainter:", pages / (engineMedian / 1000),
                pages / (plainMedian / 1000));
    bench::printRuns("preview, Print to page 1:", firstPageTimes, 30);
    bench::printRuns("preview, Print to last page:", layoutTimes, 30);
    int verdict = 0;
    if (maxFirstPageMs > 0 && firstPageMedian > maxFirstPageMs) {
        std::printf("page 1 took longer than %.0f ms to appear\n", maxFirstPageMs);
        verdict = 1;
    }
    if (maxPdfRatio > 0 && engineMedian / plainMedian > maxPdfRatio) {
        std::printf("the engine is slower than %.2f times plain QPainter\n", maxPdfRatio);
        verdict = 1;
    }
    if (vouchers > 0 && benchVoucherCsv(dir, vouchers, std::max(3, runs), maxCsvRatio) != 0)
        verdict = 1;
    if (vouchers > 0 && benchVoucherMemory(dir, vouchers, maxMemoryGrowthMb) != 0)
        verdict = 1;
    return verdict;
}
