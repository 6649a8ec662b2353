/*
 * Tests the report preview window by driving its public calls and its named child widgets, with a
 * fixture that opens one window per test and closes and deletes it afterwards. Reports come from
 * numbersReport, a one-column list whose row count decides how many pages the layout makes.
 * Printing is checked either through a RecordingTarget that logs the page numbers it is handed, or
 * through real PDF files whose pages pdfPageCount counts. Layout runs in slices on the event loop,
 * so tests that need the finished pages call waitForLayout first, while others check what shows
 * before the layout ends. A ScriptedResponder receives every message the window shows, so a test
 * can script the answer and check the caption and text.
 */
#include "TfrmPreview.h"

#include "CsvExport.h"
#include "ListReport.h"
#include "Messages.h"
#include "PreviewPageView.h"
#include "ReportRun.h"
#include "ReportsTestSupport.h"
#include "ScriptedResponder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;
using namespace reports;

namespace {

// A print target that accepts every run and appends each page number passed to printPage to the
// caller's list, in call order. A print of pages 2 to 3 in two copies therefore leaves {2, 3, 2,
// 3}, which shows both the range and the order of copies.
class RecordingTarget : public PrintTarget {
public:
    explicit RecordingTarget(QList<int>& pages)
        : m_pages(pages)
    {}
    bool beginRun(const PageStore&) override { return true; }
    void printPage(const ReportPage&, int pageNumber) override { m_pages << pageNumber; }
    bool endRun() override { return true; }

private:
    // Refers to a list owned by the test; the test keeps that list alive on its stack for as long
    // as the window may use the factory that creates this target.
    QList<int>& m_pages;
};

// One Number column captioned "No." and one row per number from 1 to rows. The row count is the
// only lever on page count: 0 still makes a single page, 200 makes at least three and 300 at least
// five, as the tests assert before they rely on it.
std::unique_ptr<ListReport> numbersReport(int rows)
{
    auto report = std::make_unique<ListReport>(u"Numbers"_s);
    report->addColumn(u"No."_s, u"No"_s, 60, ColumnKind::Number);
    // The loop variable is qint64, so every value is a whole number rather than text or money.
    for (qint64 i = 1; i <= rows; ++i)
        report->data().appendRow({i});
    return report;
}

// The pages of a PDF file: its page objects, not the page tree ("/Type /Pages").
qsizetype pdfPageCount(const QString& path)
{
    QFile file(path);
    // -1 cannot equal any expected page count, so an unreadable file fails the comparison instead
    // of counting as an empty document.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The negative lookahead stops the page-tree entry from matching: "/Type /Pages" fails because
    // "s" follows "Page", while "/Type/Page" followed by "/" or a space counts. Reading the bytes
    // as Latin-1 maps each byte to one character, so the search works on any file contents.
    static const QRegularExpression page(u"/Type\\s*/Page(?![a-zA-Z])"_s);
    return QString::fromLatin1(file.readAll()).count(page);
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // An unopened file yields an empty array, so a missing file fails the comparison rather than
    // stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PreviewTest : public ::testing::Test {
protected:
    // Closing lets the window schedule its own deletion; flushing DeferredDelete carries it out
    // before the next test starts, so no window outlives its test. The check skips tests that
    // already closed it, because the QPointer is then null.
    void TearDown() override
    {
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The window is kept in a QPointer, which becomes null once the window is deleted, so later
    // checks can tell whether it still exists.
    TfrmPreview* open(std::unique_ptr<Report> report)
    {
        window = TfrmPreview::preview(std::move(report), messages);
        return window;
    }

    // Pumps the event loop so the layout slices can run, for at most 10 seconds. The assertion
    // ends only this helper, so the calling test goes on with the failure recorded.
    void waitForLayout()
    {
        QElapsedTimer timer;
        timer.start();
        while (!window->isLayoutComplete() && timer.elapsed() < 10000)
            QCoreApplication::processEvents();
        ASSERT_TRUE(window->isLayoutComplete());
    }

    // Text of the page label, e.g. "Page 2 of 7"; the label must exist or this dereferences null.
    QString panel() const { return window->findChild<QLabel*>(u"pnlPage"_s)->text(); }
    void click(const QString& name) { window->findChild<QAbstractButton*>(name)->click(); }

    // Declared before messages, which holds its address, and members are built in declaration
    // order, so the responder already exists when messages is made.
    testsupport::ScriptedResponder responder;
    ui::Messages messages{&responder};
    QPointer<TfrmPreview> window;
};

// Checks the window right after open, before any layout: title, a size of at least 640 by 480,
// non-modal and visible. The zoom box must run 20 to 200 in steps of 10 and start at the window's
// opening zoom.
TEST_F(PreviewTest, OpensAsTheReportsWindowWithItsToolStrip)
{
    open(numbersReport(3));
    EXPECT_EQ(window->windowTitle(), u"Tamsel Professional Reports"_s);
    EXPECT_GE(window->width(), 640);
    EXPECT_GE(window->height(), 480);
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(window->isVisible());
    const auto* zoom = window->findChild<QSpinBox*>(u"spnZoom"_s);
    ASSERT_TRUE(zoom);
    EXPECT_EQ(std::make_tuple(zoom->minimum(), zoom->maximum(), zoom->singleStep(), zoom->value()),
              std::make_tuple(20, 200, 10, window->openingZoom()));
    const QList<std::pair<QString, QString>> buttons = {
        {u"btnFirstPage"_s, u"First Page"_s},
        {u"btnPreviousPage"_s, u"Previous Page"_s},
        {u"btnNextPage"_s, u"Next Page"_s},
        {u"btnLastPage"_s, u"Last Page"_s},
        {u"btnPrint"_s, u"Print"_s},
        {u"btnSavePdf"_s, u"Save as PDF..."_s},
        {u"btnSaveCsv"_s, u"Save as CSV..."_s},
    };
    // Starting at -1 lets the first button sit at x = 0; each later button must then lie strictly
    // right of the one before it, so the list order is the order on screen.
    int lastX = -1;
    for (const auto& [name, caption] : buttons) {
        const auto* button = window->findChild<QAbstractButton*>(name);
        ASSERT_TRUE(button) << name.toStdString();
        EXPECT_EQ(button->text(), caption);
        EXPECT_GT(button->x(), lastX) << "left to right: " << name.toStdString();
        lastX = button->x();
    }
}

// A report with no rows still lays out one page. Its lines, read top to bottom, are the title, the
// column caption and a footer whose last run is "Page 1", with at least one run to its left, since
// pageLines joins runs on one line with " | ".
TEST_F(PreviewTest, AnEmptyListReportIsOnePageWithItsFooter)
{
    open(numbersReport(0));
    waitForLayout();
    EXPECT_EQ(window->pageCount(), 1);
    EXPECT_EQ(panel(), u"Page 1 of 1"_s);
    const QStringList lines = pageLines(window->pageStore().page(1));
    EXPECT_EQ(lines.value(0), u"Numbers"_s);
    EXPECT_EQ(lines.value(1), u"No."_s);
    EXPECT_TRUE(lines.value(2).endsWith(u" | Page 1"_s)) << lines.value(2).toStdString();
}

// The steps run in sequence from page 1, each starting where the last left off. Previous on page 1
// and Next on the last page must leave the page as it was, and the label must follow every step,
// e.g. "Page 2 of 4".
TEST_F(PreviewTest, NavigationStaysWithinThePages)
{
    open(numbersReport(200));
    waitForLayout();
    const int count = window->pageCount();
    ASSERT_GE(count, 3);
    const QString of = u" of %1"_s.arg(count);

    const struct {
        const char* button;
        int expectedPage;
    } steps[] = {
        {"btnPreviousPage", 1}, // on page 1: nothing
        {"btnNextPage", 2},
        {"btnLastPage", count},
        {"btnNextPage", count}, // on the last page: nothing
        {"btnPreviousPage", count - 1},
        {"btnFirstPage", 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button);
        click(QString::fromLatin1(step.button));
        EXPECT_EQ(window->currentPage(), step.expectedPage);
        EXPECT_EQ(panel(), u"Page %1"_s.arg(step.expectedPage) + of);
    }
}

// 600 rows give a layout long enough to watch. Right after open no page is counted yet, because
// the layout only runs once the event loop turns.
TEST_F(PreviewTest, ThePanelCountsPagesAsTheyArrive)
{
    open(numbersReport(600));
    EXPECT_EQ(window->pageCount(), 0) << "showing the preview returns before the layout";
    // A zero budget gives the smallest slice there is, however fast the machine: what shows
    // between slices no longer depends on how much fits into a few milliseconds.
    int slices = 0;
    // Replaces the slice the window runs on each turn, counting the calls so the test can prove
    // the layout was split into more than one slice.
    window->setLayoutSlice([&slices](ReportRun& run) {
        ++slices;
        return run.runFor(std::chrono::milliseconds(0));
    });
    // Each distinct page count seen is recorded once, so counts only grows when the count changes;
    // at each change the view must still be on page 1 with the label showing the count so far.
    QList<int> counts;
    // The turn limit ends the loop even if the layout never completes, and the assertion after it
    // then fails.
    for (int turn = 0; !window->isLayoutComplete() && turn < 100000; ++turn) {
        QCoreApplication::processEvents();
        const int count = window->pageCount();
        if (count > 0 && (counts.isEmpty() || counts.last() != count)) {
            counts << count;
            SCOPED_TRACE(count);
            EXPECT_EQ(window->currentPage(), 1);
            EXPECT_EQ(panel(), u"Page 1 of %1"_s.arg(count));
        }
    }
    ASSERT_TRUE(window->isLayoutComplete());
    const int pages = window->pageCount();
    ASSERT_GE(pages, 5);
    EXPECT_GT(slices, 1);
    // E.g. counts {1, 2, 3, 4, 5} for five pages: it starts at 1, ends at the total, has at least
    // three entries and rises in order.
    EXPECT_EQ(counts.first(), 1) << "page 1 shows as soon as it is laid out";
    EXPECT_EQ(counts.last(), pages);
    EXPECT_GE(counts.size(), 3) << "the count grows while the rest is laid out";
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_EQ(window->currentPage(), 1);
    EXPECT_EQ(panel(), u"Page 1 of %1"_s.arg(pages));
}

// The factory replaces the real print target, so nothing reaches a printer or a file. Pages 2 to 3
// in two copies come out as 2, 3, 2, 3: each copy whole, one after the other.
TEST_F(PreviewTest, PrintingPagesTwoToThreeInTwoCopiesGivesEachCopyWhole)
{
    open(numbersReport(300));
    waitForLayout();
    ASSERT_GE(window->pageCount(), 5);
    QList<int> printed;
    window->setPrintTargetFactory(
        [&](QPrinter&) { return std::make_unique<RecordingTarget>(printed); });
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    printer.setCopyCount(2);
    window->printWith(printer);
    EXPECT_EQ(printed, (QList<int>{2, 3, 2, 3}));
    // The chosen range is kept in the page store's settings as well as being printed.
    EXPECT_EQ(window->pageStore().settings().firstPage, 2);
    EXPECT_EQ(window->pageStore().settings().lastPage, 3);
}

// The printer dialog's "Print to File (PDF)": every copy goes into the one file.
TEST_F(PreviewTest, PrintingTwoCopiesOfPagesTwoToThreeToAPdfFileWritesFourPages)
{
    // Without a replaced print target, printWith writes to the file named on the printer. With
    // collation on and off the file must hold 4 pages, 2 pages times 2 copies, and no message may
    // be shown.
    open(numbersReport(300));
    waitForLayout();
    ASSERT_GE(window->pageCount(), 5);
    QTemporaryDir dir;
    for (const bool collate : {true, false}) {
        SCOPED_TRACE(collate ? "collated" : "not collated");
        const QString path = dir.filePath(collate ? u"collated.pdf"_s : u"uncollated.pdf"_s);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        printer.setCopyCount(2);
        printer.setCollateCopies(collate);
        window->printWith(printer);
        EXPECT_TRUE(responder.shown().isEmpty());
        EXPECT_EQ(pdfPageCount(path), 4);
    }
}

// Needs no window: presetPrinter alone must reset a printer that was left at 3 copies. In these
// cases collation is off for a 1-page report and on for 2 and 7 pages.
TEST_F(PreviewTest, ThePrinterDialogStartsAtEveryPageAndOneCopy)
{
    const struct {
        int pages;
        bool collate;
    } cases[] = {{1, false}, {2, true}, {7, true}};
    for (const auto& c : cases) {
        QPrinter printer;
        printer.setCopyCount(3);
        TfrmPreview::presetPrinter(printer, c.pages);
        EXPECT_EQ(printer.printRange(), QPrinter::AllPages);
        EXPECT_EQ(printer.fromPage(), 1);
        EXPECT_EQ(printer.toPage(), c.pages);
        EXPECT_EQ(printer.copyCount(), 1);
        EXPECT_EQ(printer.collateCopies(), c.collate);
    }
}

// The view's width follows the zoom. E.g. a 816-pixel page at 100 must be 408 at 50, give or take
// 1, and 1632 at 200, give or take 2, allowing for rounding.
TEST_F(PreviewTest, TheZoomBoxScalesThePage)
{
    open(numbersReport(3));
    waitForLayout();
    const auto* view = window->findChild<PreviewPageView*>();
    ASSERT_TRUE(view);
    window->findChild<QSpinBox*>(u"spnZoom"_s)->setValue(100);
    const int fullWidth = view->width();
    window->findChild<QSpinBox*>(u"spnZoom"_s)->setValue(50);
    EXPECT_NEAR(view->width(), fullWidth / 2, 1);
    window->findChild<QSpinBox*>(u"spnZoom"_s)->setValue(200);
    EXPECT_NEAR(view->width(), fullWidth * 2, 2);
}

// 5000 rows keep the layout running, so the window is closed mid-layout; once deferred deletes are
// flushed the QPointer must be null, meaning the window deleted itself.
TEST_F(PreviewTest, ClosingTheWindowFreesIt)
{
    open(numbersReport(5000));
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// Calling showPreview on a window that is already open must undo the user's changes: restore it
// from minimised, go back to page 1 and reset the zoom to the opening value.
TEST_F(PreviewTest, ShowingAgainRestoresAMinimisedWindowAtPageOneAndFullSize)
{
    open(numbersReport(200));
    waitForLayout();
    window->lastPage();
    window->setZoom(50);
    window->showMinimized();
    window->showPreview();
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(window->currentPage(), 1);
    EXPECT_EQ(window->findChild<QSpinBox*>(u"spnZoom"_s)->value(), window->openingZoom());
}

// Each paper case opens a fresh window and closes it at the end, so each window's opening zoom is
// worked out for its own page size. The extra processEvents lets the widgets take their final
// sizes after the layout ends.
TEST_F(PreviewTest, OpensWithTheWholeWidthOfAPageInView)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* name;
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
    } cases[] = {
        {"Letter", QPageSize::Letter, QPageLayout::Portrait},
        {"A4", QPageSize::A4, QPageLayout::Portrait},
        {"Letter landscape", QPageSize::Letter, QPageLayout::Landscape},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto report = numbersReport(80);
        report->pageSetup().paper = QPageSize(c.paper);
        report->pageSetup().orientation = c.orientation;
        const qreal pageWidth = report->pageSetup().sizePoints().width();
        open(std::move(report));
        waitForLayout();
        QCoreApplication::processEvents();
        const auto* view = window->findChild<PreviewPageView*>();
        const auto* scroll = window->findChild<QScrollArea*>(u"scrPreview"_s);
        ASSERT_TRUE(view && scroll);
        // Figures at the right edge of a page show without scrolling across.
        EXPECT_LE(view->width(), scroll->viewport()->width());
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
        EXPECT_LE(window->width(), screen.width());
        // As large as fits: 100, or the next step up would be wider than the screen.
        const int zoom = window->openingZoom();
        EXPECT_EQ(window->findChild<QSpinBox*>(u"spnZoom"_s)->value(), zoom);
        if (zoom < 100) {
            // The next zoom step up, in pixels: points times (zoom + 10) / 100 times dpi / 72.
            // E.g. a 612-point page at zoom 90 and 96 dpi gives 612 × 1.0 × 96 / 72 = 816 pixels
            // at 100, which must exceed the screen width less the window's own frame.
            EXPECT_GT(pageWidth * (zoom + 10) / 100.0 * view->logicalDpiX() / 72.0,
                      screen.width() - (window->width() - view->width()));
        }
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// savePdfTo called while the layout is still running must finish the layout before writing, so the
// file holds every page.
TEST_F(PreviewTest, SaveAsPdfWritesEveryPageOnceWhateverThePrinterWasSetTo)
{
    QTemporaryDir dir;
    open(numbersReport(300));
    // Saved before the layout has finished: the rest is laid out first.
    const QString early = dir.filePath(u"early.pdf"_s);
    ASSERT_TRUE(window->savePdfTo(early));
    ASSERT_TRUE(window->isLayoutComplete());
    const int pages = window->pageCount();
    ASSERT_GE(pages, 5);
    EXPECT_EQ(pdfPageCount(early), pages);

    // A print of pages 2 to 3 in two copies leaves the whole report to the file.
    QList<int> printed;
    // A print of pages 2 to 3 leaves that range in the page store's settings; the later save must
    // still write every page, and no message may be shown on the way.
    window->setPrintTargetFactory(
        [&](QPrinter&) { return std::make_unique<RecordingTarget>(printed); });
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    printer.setCopyCount(2);
    window->printWith(printer);
    const QString later = dir.filePath(u"later.pdf"_s);
    ASSERT_TRUE(window->savePdfTo(later));
    EXPECT_EQ(pdfPageCount(later), pages);
    EXPECT_TRUE(responder.texts().isEmpty());
}

// The expected CSV is taken from the report before ownership passes to the window. The exact text
// pins one header line, one line per row and "\n" after each line.
TEST_F(PreviewTest, SaveAsCsvWritesTheReportsRowsAndIsOffForAReportWithout)
{
    QTemporaryDir dir;
    auto rows = numbersReport(3);
    const QString expected = csvText(*rows);
    open(std::move(rows));
    EXPECT_TRUE(window->findChild<QAbstractButton*>(u"btnSaveCsv"_s)->isEnabled());
    const QString path = dir.filePath(u"numbers.csv"_s);
    ASSERT_TRUE(window->saveCsvTo(path));
    EXPECT_EQ(QString::fromUtf8(contents(path)), expected);
    EXPECT_EQ(expected, u"No.\n1\n2\n3\n"_s);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A printed document: its own bands, no columns for a file.
    auto document = std::make_unique<Report>(u"Cheque"_s);
    document->data().setFields({u"Payee"_s});
    document->addBand(BandKind::Detail, 20).addDataText(QRectF(0, 0, 200, 12), u"Payee"_s);
    document->data().appendRow({u"Acme"_s});
    open(std::move(document));
    EXPECT_FALSE(window->findChild<QAbstractButton*>(u"btnSaveCsv"_s)->isEnabled());
    EXPECT_TRUE(window->findChild<QAbstractButton*>(u"btnSavePdf"_s)->isEnabled());
}

TEST_F(PreviewTest, AFileThatCannotBeWrittenIsShownAndLeavesTheOldOneAsItWas)
{
    // Each case saves into a folder that does not exist. Exactly one message, answered with OK,
    // must name the path, and no file may be left behind.
    QTemporaryDir dir;
    open(numbersReport(3));
    waitForLayout();
    const struct {
        const char* name;
        bool (TfrmPreview::*save)(const QString&);
    } cases[] = {{"pdf", &TfrmPreview::savePdfTo}, {"csv", &TfrmPreview::saveCsvTo}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        responder.clear();
        responder.expect({ui::MessageButton::OK});
        const QString path = dir.filePath(u"missing/numbers."_s + QLatin1String(c.name));
        // Calls savePdfTo or saveCsvTo through a member pointer, so both saves are checked the
        // same way.
        EXPECT_FALSE((window.data()->*c.save)(path));
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown().first().caption, u"Tamsel Professional"_s);
        EXPECT_TRUE(responder.shown().first().text.startsWith(u"Unable to write '"_s + path))
            << responder.shown().first().text.toStdString();
        EXPECT_FALSE(QFile::exists(path));
    }
    // A folder where the file should be: the rename fails, the folder stays.
    const QString taken = dir.filePath(u"taken.csv"_s);
    ASSERT_TRUE(QDir().mkpath(taken + u"/inside"_s));
    responder.clear();
    responder.expect({ui::MessageButton::OK});
    // The folder and its contents must be left untouched after the failed save.
    EXPECT_FALSE(window->saveCsvTo(taken));
    EXPECT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(QFileInfo(taken + u"/inside"_s).isDir());
}

// Clicking a save button opens a file dialog named dlgSaveReport as a child of the window,
// proposing a file named from the report's title. Accepting it writes the chosen file and the
// dialog is deleted once deferred deletes run.
TEST_F(PreviewTest, TheSaveButtonsProposeTheReportsNameAndWriteTheFileChosen)
{
    QTemporaryDir dir;
    open(numbersReport(3));
    const struct {
        const char* button;
        const char* suffix;
    } cases[] = {{"btnSavePdf", "pdf"}, {"btnSaveCsv", "csv"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        click(QLatin1String(c.button));
        auto* dialog = window->findChild<QFileDialog*>(u"dlgSaveReport"_s);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        ASSERT_EQ(dialog->selectedFiles().size(), 1);
        EXPECT_EQ(QFileInfo(dialog->selectedFiles().first()).fileName(),
                  u"numbers."_s + QLatin1String(c.suffix));
        const QString chosen = dir.filePath(u"chosen."_s + QLatin1String(c.suffix));
        dialog->selectFile(chosen);
        static_cast<QDialog*>(dialog)->accept(); // OK, as a click on it does
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QFile::exists(chosen));
        EXPECT_EQ(window->findChild<QFileDialog*>(u"dlgSaveReport"_s), nullptr);
    }
    // The layout was never awaited here, yet the PDF must hold every page, because saving finishes
    // the layout first.
    EXPECT_EQ(pdfPageCount(dir.filePath(u"chosen.pdf"_s)), window->pageCount());
    EXPECT_EQ(QString::fromUtf8(contents(dir.filePath(u"chosen.csv"_s))), u"No.\n1\n2\n3\n"_s);

    // Examples of proposedFileName: lower case, spaces and punctuation reduced to single hyphens,
    // e.g. "Profit / Loss: 2026" to "profit-loss-2026.pdf", and a blank title gives "report.pdf".
    const struct {
        QString title;
        QString name;
    } names[] = {{u"Trial Balance"_s, u"trial-balance.pdf"_s},
                 {u"AR Statements"_s, u"ar-statements.pdf"_s},
                 {u"Profit / Loss: 2026"_s, u"profit-loss-2026.pdf"_s},
                 {u"  "_s, u"report.pdf"_s}};
    for (const auto& n : names)
        EXPECT_EQ(TfrmPreview::proposedFileName(n.title, u"pdf"_s), n.name);
}

} // namespace
