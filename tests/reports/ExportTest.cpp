/*
 * Tests the CSV and PDF export of reports, and reading rows one at a time. A vendors list with one
 * column of each kind, and rows full of quoting edge cases, feeds the CSV, filter and PDF tests. A
 * grouped sales list with totals and a filter is built either from rows held whole or from a
 * FunctionRowSource. The two are compared as CSV text, laid-out page lines and PDF contents with
 * the creation stamps masked. A last test checks how DataSet numbers rows after earlier ones are
 * released.
 */
#include "CsvExport.h"
#include "ListReport.h"
#include "PageStore.h"
#include "PdfExport.h"
#include "ReportRun.h"
#include "RowSource.h"

#include "ReportsTestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace reports;

namespace {

// The rows cover CSV edge cases: a comma, quotes and a CRLF inside values, an empty date, a
// missing balance given as std::monostate, zero hours, edge spaces and an empty note.
std::unique_ptr<ListReport> vendorsReport()
{
    auto report = std::make_unique<ListReport>(u"Vendors"_s);
    report->addColumn(u"Vendor no."_s, u"VendorNo"_s, 60, ColumnKind::Number)
        .addColumn(u"Name"_s, u"VendorName"_s, 120)
        .addColumn(u"Since"_s, u"Since"_s, 60, ColumnKind::Date)
        .addColumn(u"Balance"_s, u"Balance"_s, 80, ColumnKind::Money)
        .addColumn(u"Hours"_s, u"Hours"_s, 50, ColumnKind::Hours)
        .addColumn(u"Notes"_s, u"Notes"_s, 100, ColumnKind::Memo);
    report->data().appendRow({qint64{1001}, u"Acme, Inc."_s, QDate(1999, 12, 31),
                              core::Money::fromTenThousandths(-12345600), Hours{7.25},
                              u"Says \"hello\"\r\nTwice"_s});
    report->data().appendRow(
        {qint64{1002}, u"Bolt Ltd"_s, QDate(), std::monostate(), Hours{0}, u" padded "_s});
    report->data().appendRow({qint64{1003}, u"Cogs Büro"_s, QDate(2026, 1, 5),
                              core::Money::fromTenThousandths(12345678), Hours{1.5}, QString()});
    return report;
}

TEST(CsvExport, RowsReadAsPlainValuesUnderTheColumnCaptions)
{
    const auto report = vendorsReport();
    // Money drops trailing zeros past two places: -12345600 ten-thousandths reads -1234.56 and
    // 12345678 reads 1234.5678. Values with commas, quotes, line breaks or edge spaces are quoted
    // with inner quotes doubled, and missing values leave the field empty.
    const QString expected =
        u"Vendor no.,Name,Since,Balance,Hours,Notes\n"
        "1001,\"Acme, Inc.\",1999-12-31,-1234.56,7.25,\"Says \"\"hello\"\"\r\nTwice\"\n"
        "1002,Bolt Ltd,,,0,\" padded \"\n"
        "1003,Cogs Büro,2026-01-05,1234.5678,1.5,\n"_s;
    EXPECT_EQ(csvText(*report), expected);
}

TEST(CsvExport, TheRowFilterLeavesRowsOutOfTheFileAsOutOfThePages)
{
    const auto report = vendorsReport();
    // The filter keeps every vendor but 1002, and both the CSV and the laid-out pages must leave
    // that row out.
    report->rowFilter = [](const DataSet& data, int row) {
        return std::get<qint64>(data.value(row, u"VendorNo"_s)) != 1002;
    };
    EXPECT_FALSE(csvText(*report).contains(u"Bolt"_s));
    const auto store = layOut(*report);
    EXPECT_FALSE(allLines(*store).join(u'\n').contains(u"Bolt"_s));
    EXPECT_TRUE(allLines(*store).join(u'\n').contains(u"Cogs Büro"_s));
}

TEST(CsvExport, WritesUtf8ToTheFile)
{
    QTemporaryDir dir;
    const auto report = vendorsReport();
    const QString path = dir.filePath(u"vendors.csv"_s);
    QString error;
    ASSERT_TRUE(writeCsv(*report, path, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), csvText(*report));

    // A file in a directory that does not exist must fail and fill in the error text.
    EXPECT_FALSE(writeCsv(*report, dir.filePath(u"missing/vendors.csv"_s), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(PdfExport, WritesAPdfFileOfEveryPage)
{
    QTemporaryDir dir;
    const auto report = vendorsReport();
    // Two hundred extra rows force more than one page; each fills only the first two columns.
    for (int i = 0; i < 200; ++i)
        report->data().appendRow({qint64{2000 + i}, u"Vendor %1"_s.arg(i)});
    const QString path = dir.filePath(u"vendors.pdf"_s);
    QString error;
    ASSERT_TRUE(exportPdf(*report, path, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Page objects are counted whatever whitespace follows /Type /Page, which also keeps /Type
    // /Pages out of the count.
    EXPECT_GE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
              2);
}

TEST(PdfExport, AnUnwritablePathIsAnErrorNotACrash)
{
    QTemporaryDir dir;
    const auto report = vendorsReport();
    QString error;
    EXPECT_FALSE(exportPdf(*report, dir.filePath(u"missing/vendors.pdf"_s), &error));
    EXPECT_FALSE(error.isEmpty());
}

// Pages are written as they are laid out and then given up: the file is the one written from
// the same pages held whole, apart from the moment and identity of its making.
TEST(PdfExport, PagesWrittenAsTheyAreLaidOutMakeTheSameFileAsPagesHeldWhole)
{
    QTemporaryDir dir;
    // A fixed printedAt keeps the printed time the same in both runs, so only the PDF's own stamps
    // differ.
    const auto withRows = [] {
        auto report = vendorsReport();
        report->printedAt = QDateTime(QDate(2026, 3, 1), QTime(9, 30));
        for (int i = 0; i < 300; ++i)
            report->data().appendRow({qint64{2000 + i}, u"Vendor %1"_s.arg(i), QDate(2026, 1, 1),
                                      core::Money::fromTenThousandths(i * 10000), Hours{i / 4.0},
                                      u"Line one\nline two"_s});
        return report;
    };
    const auto contents = [](const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray pdf = file.readAll();
        // Replaces creation-date strings, ISO timestamps, uuids and 32-hex-digit identifiers with
        // *, so that only the content is compared.
        static const QRegularExpression moment(
            u"D:[0-9]{14}[^)]*|[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]+[^<]*|uuid:[0-9a-fA-F-]+|<[0-9a-fA-F]{32}>"_s);
        return QString::fromLatin1(pdf).replace(moment, u"*"_s);
    };
    const auto streamed = withRows();
    const QString streamedPath = dir.filePath(u"streamed.pdf"_s);
    // Exported straight from the report here. Below, the same report is laid out into a PageStore
    // of at least three pages first and exported from there.
    ASSERT_TRUE(exportPdf(*streamed, streamedPath));

    const auto whole = withRows();
    PageStore store;
    ReportRun(*whole, store).runToEnd();
    ASSERT_GE(store.pageCount(), 3);
    const QString wholePath = dir.filePath(u"whole.pdf"_s);
    ASSERT_TRUE(exportPdf(store, wholePath));

    EXPECT_EQ(contents(streamedPath), contents(wholePath));
}

// A sales list in runs of regions and vendors, so that both levels of groups break, some of
// them at page ends; every seventh amount (the last row's among them) is left out by the filter.
std::vector<DataSet::Row> salesRows(int count)
{
    std::vector<DataSet::Row> rows;
    for (int i = 0; i < count; ++i) {
        // Amounts run 100, 101 and so on, and the last row gets 700 so the filter drops it.
        // Regions change every 70 rows and vendors every 9.
        const int amount = i + 1 == count ? 700 : 100 + i;
        rows.push_back({u"Region %1"_s.arg(i / 70), u"Vendor %1"_s.arg(i / 9),
                        core::Money::fromTenThousandths(amount * 10000), QDate(2026, 1, 1 + i % 28),
                        u"Note %1"_s.arg(i)});
    }
    return rows;
}

// `mostHeld` set: the rows are read from a source one at a time, and the most the report's data
// set held at once is kept there.
std::unique_ptr<ListReport> salesReport(const std::vector<DataSet::Row>& rows, int* mostHeld)
{
    auto report = std::make_unique<ListReport>(u"Sales"_s);
    report->printedAt = QDateTime(QDate(2026, 3, 1), QTime(9, 30));
    report->addColumn(u"Region"_s, u"Region"_s, 80)
        .addColumn(u"Vendor"_s, u"Vendor"_s, 80)
        .addColumn(u"Amount"_s, u"Amount"_s, 80, ColumnKind::Money)
        .addColumn(u"Date"_s, u"Date"_s, 60, ColumnKind::Date)
        .addColumn(u"Note"_s, u"Note"_s, 100, ColumnKind::Memo);
    report->addGroup(u"Region"_s, {u"Region"_s}, u"Region total:"_s, {u"Amount"_s});
    report->addGroup(u"Vendor"_s, {u"Vendor"_s}, u"Vendor total:"_s, {u"Amount"_s});
    report->addSummary(u"Report total:"_s, {u"Amount"_s});
    report->rowFilter = [](const DataSet& data, int row) {
        // Money is held in ten-thousandths, so % 70000 drops the whole amounts divisible by seven.
        // For 300 rows that is 42 of the amounts 100 to 398, plus the final 700.
        return std::get<core::Money>(data.value(row, u"Amount"_s)).tenThousandths() % 70000 != 0;
    };
    // Without mostHeld, every row is appended to the data set before the report runs.
    if (!mostHeld) {
        for (const DataSet::Row& row : rows)
            report->data().appendRow(row);
        return report;
    }
    *mostHeld = 0;
    ListReport* reading = report.get();
    // The lambda captures rows by reference, so the vector must outlive the report's reading.
    // Before each read it records the data set's held row count, and it returns false once every
    // row has been given.
    report->setRowSource(std::make_unique<FunctionRowSource>(
        [&rows, reading, mostHeld, next = size_t{0}](DataSet::Row& row) mutable {
            *mostHeld = std::max(*mostHeld, reading->data().heldRowCount());
            if (next == rows.size())
                return false;
            row = rows[next++];
            return true;
        }));
    return report;
}

QString pdfContents(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // The same masking as in the streamed PDF test above, used for the comparisons below.
    static const QRegularExpression moment(
        u"D:[0-9]{14}[^)]*|[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]+[^<]*|uuid:[0-9a-fA-F-]+|<[0-9a-fA-F]{32}>"_s);
    return QString::fromLatin1(file.readAll()).replace(moment, u"*"_s);
}

// Rows read one at a time as the report is written: the same CSV, pages and PDF file as the
// rows held whole, groups, totals and the row filter included, while only the rows being
// compared are held.
TEST(StreamedRows, WriteTheSameCsvPagesAndPdfAsTheRowsHeldWhole)
{
    QTemporaryDir dir;
    // Each case gives a row count and the fewest pages expected; even zero rows lay out one page.
    const struct {
        int rows;
        int leastPages;
    } cases[] = {{300, 4}, {1, 1}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        const std::vector<DataSet::Row> rows = salesRows(c.rows);
        int mostHeld = -1;

        const QString csv = csvText(*salesReport(rows, nullptr));
        EXPECT_EQ(csvText(*salesReport(rows, &mostHeld)), csv);
        // Writing the CSV must need no more than the current row held; laying out pages, no more
        // than two.
        EXPECT_LE(mostHeld, 1);
        if (c.rows == 300) {
            // The captions and the 257 rows of amounts 100 to 398 not of seven.
            EXPECT_EQ(csv.count(u'\n'), 258) << qPrintable(csv.left(400));
        }

        const auto held = salesReport(rows, nullptr);
        const auto wholePages = layOut(*held);
        ASSERT_GE(wholePages->pageCount(), c.leastPages);
        const auto streamed = salesReport(rows, &mostHeld);
        EXPECT_EQ(allLines(*layOut(*streamed)), allLines(*wholePages));
        EXPECT_LE(mostHeld, 2);

        const QString wholePath = dir.filePath(u"whole.pdf"_s);
        const QString streamedPath = dir.filePath(u"streamed.pdf"_s);
        ASSERT_TRUE(exportPdf(*salesReport(rows, nullptr), wholePath));
        ASSERT_TRUE(exportPdf(*salesReport(rows, &mostHeld), streamedPath));
        EXPECT_EQ(pdfContents(streamedPath), pdfContents(wholePath));
    }
}

// Rows given up keep the numbers of the rows after them; a row given up reads empty.
TEST(StreamedRows, RowsGivenUpKeepTheNumbersOfTheRest)
{
    // Releasing rows before 2 frees a and b but leaves the count at 4 and c and d at their
    // numbers; a released row reads as an empty value and an empty row. After removeLastRow the
    // next append takes number 3 again. Releasing before 10, past the end, frees every row and
    // still leaves the count unchanged.
    DataSet data({u"Name"_s});
    for (const char* name : {"a", "b", "c", "d"})
        data.appendRow({QString::fromUtf8(name)});
    data.releaseRowsBefore(2);
    EXPECT_EQ(data.rowCount(), 4);
    EXPECT_EQ(data.heldRowCount(), 2);
    EXPECT_EQ(plainValue(data.value(2, u"Name"_s)), u"c"_s);
    EXPECT_EQ(plainValue(data.value(3, 0)), u"d"_s);
    EXPECT_TRUE(plainValue(data.value(1, 0)).isEmpty());
    EXPECT_TRUE(data.row(0).empty());
    data.removeLastRow();
    data.appendRow({u"e"_s});
    EXPECT_EQ(plainValue(data.value(3, 0)), u"e"_s);
    data.releaseRowsBefore(10);
    EXPECT_EQ(data.heldRowCount(), 0);
    EXPECT_EQ(data.rowCount(), 4);
}

} // namespace
