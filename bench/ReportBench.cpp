// A list report of number, name, date, amount and hours columns:
//  - rendered to a PDF file through the report engine, against a baseline of the same cells
//    drawn straight on a QPdfWriter with QPainter (same font, same lines per page);
//  - from Print (building the report's rows) to page 1 being available in a preview window,
//    and to the last page laid out.
//  - with --vouchers N: `report journal-vouchers` of N vouchers to CSV, from opening the books to
//    the file on disk, against the bare query of the same rows through plain sqlite3 code.
// Prints the median of each over the runs, pages per second, and the ratios.
//
//   bench_report [--rows N] [--runs R] [--max-first-page-ms X] [--vouchers N] [--max-csv-ratio X]
// --max-first-page-ms: exit 1 when page 1 takes longer than X ms to appear in the preview.
// --max-csv-ratio: exit 1 when the CSV takes more than X times the bare query.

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

#include <algorithm>
#include <cstdio>
#include <vector>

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

// The same cells and lines per page, drawn without bands, masks or a page store.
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
    reports::FontStyle style;
    style.pointSize *= 72.0 / writer.logicalDpiY();
    painter.setFont(reports::TextMeasure::fontFor(style));
    const reports::DataSet& data = report->data();
    const qreal lefts[] = {36, 102, 288, 364, 460};
    for (int row = 0; row < data.rowCount(); ++row) {
        if (row > 0 && row % linesPerPage == 0)
            writer.newPage();
        const qreal top = 80 + (row % linesPerPage) * 12.0;
        for (int field = 0; field < 5; ++field) {
            const QString text =
                reports::formatValue(data.value(row, field), reports::DisplayMask::None, locale);
            painter.drawText(QRectF(lefts[field], top, 90, 12), Qt::AlignLeft, text);
        }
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

// What `tamsel-cli report journal-vouchers --out FILE.csv` does after parsing its options.
double vouchersToCsv(const QString& books, const QString& csv)
{
    QElapsedTimer timer;
    timer.start();
    store::Database::OpenOptions options;
    options.readOnly = true;
    auto db = store::Database::open(books, options);
    gl::JournalVouchersReportOptions reportOptions;
    reportOptions.locale = QLocale::c();
    const auto report = gl::buildJournalVouchersReport(*db, reportOptions);
    QString error;
    if (!reports::writeCsv(*report, csv, &error))
        std::fprintf(stderr, "%s\n", qPrintable(error));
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
        QStringLiteral("report journal-vouchers of %1 vouchers to CSV, median of %2 runs")
            .arg(vouchers)
            .arg(runs),
        "CSV:", "the CSV export", times, maxRatio);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    int rowCount = 50000;
    int runs = 5;
    double maxFirstPageMs = 0;
    int vouchers = 0;
    double maxCsvRatio = 0;
    const QStringList arguments = QCoreApplication::arguments();
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == u"--rows")
            rowCount = arguments[i + 1].toInt();
        else if (arguments[i] == u"--runs")
            runs = arguments[i + 1].toInt();
        else if (arguments[i] == u"--max-first-page-ms")
            maxFirstPageMs = arguments[i + 1].toDouble();
        else if (arguments[i] == u"--vouchers")
            vouchers = arguments[i + 1].toInt();
        else if (arguments[i] == u"--max-csv-ratio")
            maxCsvRatio = arguments[i + 1].toDouble();
    }
    QTemporaryDir dir;
    ui::Messages messages;
    std::vector<double> engineTimes, plainTimes, firstPageTimes, layoutTimes;
    int pages = 0;
    for (int run = 0; run < runs; ++run) {
        const QString enginePath = dir.filePath(QStringLiteral("engine%1.pdf").arg(run));
        const QString plainPath = dir.filePath(QStringLiteral("plain%1.pdf").arg(run));
        engineTimes.push_back(throughEngine(rowCount, enginePath));
        pages = pageCountOf(enginePath);
        const int linesPerPage = pages > 0 ? (rowCount + pages - 1) / pages : 50;
        plainTimes.push_back(throughPlainPainter(rowCount, plainPath, std::max(1, linesPerPage)));
        QFile::remove(enginePath);
        QFile::remove(plainPath);
        const PreviewTimes preview = throughPreview(rowCount, messages);
        firstPageTimes.push_back(preview.firstPage);
        layoutTimes.push_back(preview.lastPage);
    }
    const double engineMedian = median(engineTimes);
    const double plainMedian = median(plainTimes);
    const double firstPageMedian = median(firstPageTimes);
    const double layoutMedian = median(layoutTimes);
    std::printf("list report of %d rows, %d pages, median of %d runs\n", rowCount, pages, runs);
    std::printf("  PDF through the engine:      %9.1f ms  %8.1f pages/s\n", engineMedian,
                pages / (engineMedian / 1000));
    std::printf("  PDF through plain QPainter:  %9.1f ms  %8.1f pages/s\n", plainMedian,
                pages / (plainMedian / 1000));
    std::printf("  ratio:                       %9.2f\n", engineMedian / plainMedian);
    std::printf("  preview, Print to page 1:    %9.1f ms\n", firstPageMedian);
    std::printf("  preview, Print to last page: %9.1f ms  %8.1f pages/s\n", layoutMedian,
                pages / (layoutMedian / 1000));
    int verdict = 0;
    if (maxFirstPageMs > 0 && firstPageMedian > maxFirstPageMs) {
        std::printf("page 1 took longer than %.0f ms to appear\n", maxFirstPageMs);
        verdict = 1;
    }
    if (vouchers > 0 && benchVoucherCsv(dir, vouchers, std::max(3, runs), maxCsvRatio) != 0)
        verdict = 1;
    return verdict;
}
