// Opening the vendor list on books of many vendors, to the list shown with every row read: the
// rows are plain values read to the end of the query, with no widget per row, so a list of
// 100,000 rows opens in about a second. Prints the median of the runs.
//
//   bench_list_window [--rows N] [--runs R] [--max-ms M]
// --max-ms: exit 1 when the median takes longer than M milliseconds.

#include "Database.h"
#include "Messages.h"
#include "SampleCompany.h"
#include "TfrmVendors.h"
#include "Transaction.h"
#include "UrlOpener.h"
#include "WindowContext.h"
#include "dmLookUps.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// No address is opened while the list is timed.
class NoUrls : public ui::UrlOpener {
public:
    void openUrl(const QUrl&) override {}
};

// The sample company with `rows` more vendors, written by SQLite itself.
std::unique_ptr<store::Database> makeBooks(const QString& directory, int rows)
{
    auto db = store::Database::create(QDir(directory).filePath(QStringLiteral("Tamsel.sqlite")));
    maintenance::createSampleCompany(*db, QDate(2026, 6, 1));
    store::Transaction transaction(*db);
    db->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < %1) "
                               "INSERT INTO Vendor (VendorID, VendorNo, VendorName, Suspended, "
                               "CurrencyID) "
                               "SELECT 100000 + i, 100000 + i, 'Vendor ' || i, 0, "
                               "(SELECT MIN(CurrencyID) FROM Currency) FROM n")
                    .arg(rows));
    transaction.commit();
    return db;
}

// Milliseconds from creating the list to its first shown turn of the event loop.
double timeOpening(const ui::WindowContext& context, int expectedRows)
{
    QElapsedTimer timer;
    timer.start();
    auto list = std::make_unique<ap::TfrmVendors>(context);
    list->show();
    QApplication::processEvents();
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (list->rowCount() < expectedRows)
        return -1;
    list.reset();
    QApplication::processEvents();
    return elapsed;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    bench::Arguments options(100000, 5);
    bench::parseOptions(
        QApplication::arguments(),
        QStringLiteral("Opens the vendor list on books of many vendors, every row read."),
        {{QStringLiteral("--rows"), QStringLiteral("N"), QStringLiteral("more vendors"),
          &options.count},
         bench::runsOption(options),
         {QStringLiteral("--max-ms"), QStringLiteral("M"),
          QStringLiteral("exit 1 when the median takes longer than M ms"), &options.maxMs}});
    QTemporaryDir work;
    auto db = makeBooks(work.path(), options.count);

    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    ui::Messages messages;
    dmLookUps lookups(*db, locale);
    NoUrls urls;
    const ui::WindowContext context{*db, messages, lookups, urls, locale};

    timeOpening(context, options.count); // warms the first-use costs of the widgets
    std::vector<double> times;
    for (int run = 0; run < options.runs; ++run)
        times.push_back(timeOpening(context, options.count));
    const double middle = bench::median(times);
    if (*std::min_element(times.begin(), times.end()) < 0) {
        std::printf("the list showed fewer than %d rows\n", options.count);
        return 1;
    }
    std::printf("vendor list of %d more vendors opened, median of %d runs\n", options.count,
                options.runs);
    bench::printRuns("opened:", times, 10);
    if (options.maxMs > 0 && middle > options.maxMs) {
        std::printf("slower than %.0f ms\n", options.maxMs);
        return 1;
    }
    return 0;
}
