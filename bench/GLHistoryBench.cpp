// The GL history list as the window opens it: its model reads the first page of the default
// order, against plain sqlite3_* code running the same statement for the same page; the heap
// the model holds after that read (SQLite's page cache already filled) on books of N and of
// N / 10 history rows, which should not grow with the ledger; and the last page of the list as
// scrolling to the end reads it (after the keys of the row before it), against plain code
// reading the same page by LIMIT and OFFSET. Prints the medians and the ratios.
//
//   bench_gl_history [--rows N] [--runs R] [--max-ratio X] [--max-memory-ratio Y]
// Exit 1 when a ratio is above its limit.

#include "Database.h"
#include "GLHistory.h"
#include "GLHistoryModel.h"
#include "SampleCompany.h"
#include "Transaction.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <malloc.h>

#include <algorithm>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The sample company with `rows` history rows spread over its accounts, two years, every period.
QString makeBooks(const QString& directory, const QString& name, int rows)
{
    const QString path = QDir(directory).filePath(name);
    auto db = store::Database::create(path);
    maintenance::createSampleCompany(*db, QDate(2026, 6, 1));
    store::Transaction transaction(*db);
    db->execute(QStringLiteral(
                    "CREATE TEMP TABLE Accounts AS SELECT GLAccountID, "
                    "(SELECT COUNT(*) FROM GLAccnt B WHERE B.GLAccountID < A.GLAccountID) AS Place "
                    "FROM GLAccnt A;"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "INSERT INTO GLHist (GLHistID, GLAccountID, GLYear, GLPeriod, Source, "
                    "TransType, JVNumber, TransDate, Amount, TransDescription) "
                    "SELECT 1000000 + i, (SELECT GLAccountID FROM Accounts WHERE Place = "
                    "i % (SELECT COUNT(*) FROM Accounts)), 2025 + i % 2, 1 + i % 12, 'GL', 'JV', "
                    "1000 + i / 3, printf('%d-%02d-%02d', 2025 + i % 2, 1 + i % 12, 1 + i % 28), "
                    "(i % 997) * 10000 - 4000000, 'History row ' || i FROM n;"
                    "DROP TABLE Accounts;")
                    .arg(rows));
    transaction.commit();
    return path;
}

struct PlainRow {
    qint64 id;
    int account, year, period;
    std::string source, type;
    qint64 number;
    std::string date;
    qint64 amount;
    std::string description;
    qint64 ap, cheque, ar, payment;
    std::string glAccount, name;
    int accountType;
};

std::string textAt(sqlite3_stmt* statement, int column)
{
    const auto* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// The same statement as the model's, stepped by hand.
double plainFirstPage(const QString& path, int pageSize, size_t& rowsRead)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sql = (gl::historySql({}) + u" LIMIT ? OFFSET 0").toUtf8();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    sqlite3_bind_int(statement, 1, pageSize);
    std::vector<PlainRow> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        rows.push_back(
            {sqlite3_column_int64(statement, 0), sqlite3_column_int(statement, 1),
             sqlite3_column_int(statement, 2), sqlite3_column_int(statement, 3),
             textAt(statement, 4), textAt(statement, 5), sqlite3_column_int64(statement, 6),
             textAt(statement, 7), sqlite3_column_int64(statement, 8), textAt(statement, 9),
             sqlite3_column_int64(statement, 10), sqlite3_column_int64(statement, 11),
             sqlite3_column_int64(statement, 12), sqlite3_column_int64(statement, 13),
             textAt(statement, 14), textAt(statement, 15), sqlite3_column_int(statement, 16)});
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    rowsRead = rows.size();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The page that ends the list by its offset, as paging by counting rows would read it.
double plainDeepPage(const QString& path, qint64 offset, int pageSize, size_t& rowsRead)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sql = (gl::historySql({}) + u" LIMIT ? OFFSET ?").toUtf8();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    sqlite3_bind_int(statement, 1, pageSize);
    sqlite3_bind_int64(statement, 2, offset);
    size_t rows = 0;
    std::vector<std::string> descriptions;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        descriptions.push_back(textAt(statement, 9));
        ++rows;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    rowsRead = rows;
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The same page as the model's next page reads it, after the keys of the row before it.
double keysetDeepPage(const QString& path, const gl::HistoryPageEnd& after, int pageSize,
                      size_t& rowsRead)
{
    QElapsedTimer timer;
    timer.start();
    store::Database::OpenOptions options;
    options.readOnly = true;
    auto db = store::Database::open(path, options);
    const gl::HistoryPage page = gl::readGLHistoryPage(*db, {}, after, pageSize);
    rowsRead = page.rows.size();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Opening the books and reading the model's first page, as the window's first show does.
double modelFirstPage(const QString& path, size_t& rowsRead, size_t* heapBytes = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    store::Database::OpenOptions options;
    options.readOnly = true;
    auto db = store::Database::open(path, options);
    if (heapBytes) {
        // The books' page cache and the prepared statement are SQLite's, not the model's: a
        // first read fills them, so the heap counted below is what the model holds.
        gl::GLHistoryModel warm(*db, QLocale::c(), [] { return gl::HistoryListQuery{}; });
        warm.reload();
    }
    const size_t before = mallinfo2().uordblks;
    gl::GLHistoryModel model(*db, QLocale::c(), [] { return gl::HistoryListQuery{}; });
    model.reload();
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (heapBytes)
        *heapBytes = mallinfo2().uordblks - before;
    rowsRead = static_cast<size_t>(model.rowCount());
    return elapsed;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    bench::Arguments args(100000, 5);
    double maxMemoryRatio = 0;
    bench::parseOptions(
        QCoreApplication::arguments(),
        QStringLiteral("The GL history list's first and last page against the same statement in "
                       "plain sqlite3 code, and the model's heap on N rows against N / 10."),
        {{QStringLiteral("--rows"), QStringLiteral("N"), QStringLiteral("history rows"),
          &args.count},
         bench::runsOption(args),
         bench::maxRatioOption(args, QStringLiteral("exit 1 when the first page takes more than "
                                                    "X times the plain figure")),
         {QStringLiteral("--max-memory-ratio"), QStringLiteral("Y"),
          QStringLiteral("exit 1 when the heap on N rows is above Y times the heap on N / 10"),
          &maxMemoryRatio}});
    QTemporaryDir directory;
    const QString large = makeBooks(directory.path(), QStringLiteral("large.sqlite"), args.count);
    const QString small =
        makeBooks(directory.path(), QStringLiteral("small.sqlite"), args.count / 10);

    bench::Times times;
    size_t modelRows = 0;
    size_t plainRows = 0;
    for (int run = 0; run < args.runs; ++run) {
        if (run % 2 == 0) {
            times.ours.push_back(modelFirstPage(large, modelRows));
            times.plain.push_back(
                plainFirstPage(large, gl::GLHistoryModel::DefaultPageSize, plainRows));
        } else {
            times.plain.push_back(
                plainFirstPage(large, gl::GLHistoryModel::DefaultPageSize, plainRows));
            times.ours.push_back(modelFirstPage(large, modelRows));
        }
    }
    if (modelRows != plainRows) {
        std::printf("the model read %zu rows, the plain code %zu\n", modelRows, plainRows);
        return 1;
    }
    int failed = bench::reportAgainstPlain(
        QStringLiteral("GL history, first page of %1 rows among %2").arg(modelRows).arg(args.count),
        "model:", "The model", times, args.maxRatio);

    // The last page: the keys of the row before it are where the model's previous page ended.
    const int pageSize = gl::GLHistoryModel::DefaultPageSize;
    const qint64 deepOffset = std::max<qint64>(0, args.count - pageSize);
    gl::HistoryPageEnd beforeLastPage;
    if (deepOffset > 0) {
        store::Database::OpenOptions options;
        options.readOnly = true;
        auto db = store::Database::open(large, options);
        beforeLastPage = gl::readGLHistoryPage(*db, {}, {}, static_cast<int>(deepOffset)).end;
    }
    bench::Times deep;
    for (int run = 0; run < args.runs; ++run) {
        if (run % 2 == 0) {
            deep.ours.push_back(keysetDeepPage(large, beforeLastPage, pageSize, modelRows));
            deep.plain.push_back(plainDeepPage(large, deepOffset, pageSize, plainRows));
        } else {
            deep.plain.push_back(plainDeepPage(large, deepOffset, pageSize, plainRows));
            deep.ours.push_back(keysetDeepPage(large, beforeLastPage, pageSize, modelRows));
        }
    }
    if (modelRows != plainRows) {
        std::printf("the last page: keys read %zu rows, the offset %zu\n", modelRows, plainRows);
        return 1;
    }
    // No limit: paging by keys is expected to beat the offset, the figure says by how much.
    bench::reportAgainstPlain(QStringLiteral("GL history, last page of %1 rows among %2, by keys "
                                             "against plain LIMIT/OFFSET")
                                  .arg(modelRows)
                                  .arg(args.count),
                              "keys:", "The model's last page", deep, 0);

    size_t largeHeap = 0;
    size_t smallHeap = 0;
    modelFirstPage(large, modelRows, &largeHeap);
    modelFirstPage(small, modelRows, &smallHeap);
    const double memoryRatio =
        static_cast<double>(largeHeap) / static_cast<double>(std::max<size_t>(smallHeap, 1));
    std::printf("GL history model's heap after its first page\n");
    std::printf("  %-13s %9zu bytes\n",
                QStringLiteral("%1 rows:").arg(args.count / 10).toLatin1().constData(), smallHeap);
    std::printf("  %-13s %9zu bytes\n",
                QStringLiteral("%1 rows:").arg(args.count).toLatin1().constData(), largeHeap);
    std::printf("  %-13s %9.2f\n", "ratio:", memoryRatio);
    if (maxMemoryRatio > 0 && memoryRatio > maxMemoryRatio) {
        std::printf("The model's heap grows with the ledger beyond %.2f times\n", maxMemoryRatio);
        failed = 1;
    }
    return failed;
}
