#include "TfrmPreview.h"

#include "ListReport.h"
#include "Messages.h"
#include "PreviewPageView.h"
#include "ReportRun.h"
#include "ReportsTestSupport.h"
#include "ScriptedResponder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;
using namespace reports;

namespace {

class RecordingTarget : public PrintTarget {
public:
    explicit RecordingTarget(QList<int>& pages)
        : m_pages(pages)
    {}
    bool beginRun(const PageStore&) override { return true; }
    void printPage(const ReportPage&, int pageNumber) override { m_pages << pageNumber; }
    bool endRun() override { return true; }

private:
    QList<int>& m_pages;
};

std::unique_ptr<ListReport> numbersReport(int rows)
{
    auto report = std::make_unique<ListReport>(u"Numbers"_s);
    report->addColumn(u"No."_s, u"No"_s, 60, ColumnKind::Number);
    for (qint64 i = 1; i <= rows; ++i)
        report->data().appendRow({i});
    return report;
}

class PreviewTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TfrmPreview* open(std::unique_ptr<Report> report)
    {
        window = TfrmPreview::preview(std::move(report), messages);
        return window;
    }

    void waitForLayout()
    {
        QElapsedTimer timer;
        timer.start();
        while (!window->isLayoutComplete() && timer.elapsed() < 10000)
            QCoreApplication::processEvents();
        ASSERT_TRUE(window->isLayoutComplete());
    }

    QString panel() const { return window->findChild<QLabel*>(u"pnlPage"_s)->text(); }
    void click(const QString& name) { window->findChild<QAbstractButton*>(name)->click(); }

    testsupport::ScriptedResponder responder;
    ui::Messages messages{&responder};
    QPointer<TfrmPreview> window;
};

TEST_F(PreviewTest, OpensAsTheReportsWindowWithItsToolStrip)
{
    open(numbersReport(3));
    EXPECT_EQ(window->windowTitle(), u"Tamsel Professional Reports"_s);
    EXPECT_EQ(window->size(), QSize(640, 480));
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(window->isVisible());
    const auto* zoom = window->findChild<QSpinBox*>(u"spnZoom"_s);
    ASSERT_TRUE(zoom);
    EXPECT_EQ(std::make_tuple(zoom->minimum(), zoom->maximum(), zoom->singleStep(), zoom->value()),
              std::make_tuple(20, 200, 10, 100));
    const QList<std::pair<QString, QString>> buttons = {
        {u"btnFirstPage"_s, u"First Page"_s}, {u"btnPreviousPage"_s, u"Previous Page"_s},
        {u"btnNextPage"_s, u"Next Page"_s},   {u"btnLastPage"_s, u"Last Page"_s},
        {u"btnPrint"_s, u"Print"_s},
    };
    int lastX = -1;
    for (const auto& [name, caption] : buttons) {
        const auto* button = window->findChild<QAbstractButton*>(name);
        ASSERT_TRUE(button) << name.toStdString();
        EXPECT_EQ(button->text(), caption);
        EXPECT_GT(button->x(), lastX) << "left to right: " << name.toStdString();
        lastX = button->x();
    }
}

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

TEST_F(PreviewTest, ThePanelCountsPagesAsTheyArrive)
{
    open(numbersReport(600));
    EXPECT_EQ(window->pageCount(), 0) << "showing the preview returns before the layout";
    // A zero budget gives the smallest slice there is, however fast the machine: what shows
    // between slices no longer depends on how much fits into a few milliseconds.
    int slices = 0;
    window->setLayoutSlice([&slices](ReportRun& run) {
        ++slices;
        return run.runFor(std::chrono::milliseconds(0));
    });
    QList<int> counts;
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
    EXPECT_EQ(counts.first(), 1) << "page 1 shows as soon as it is laid out";
    EXPECT_EQ(counts.last(), pages);
    EXPECT_GE(counts.size(), 3) << "the count grows while the rest is laid out";
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_EQ(window->currentPage(), 1);
    EXPECT_EQ(panel(), u"Page 1 of %1"_s.arg(pages));
}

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
    EXPECT_EQ(window->pageStore().settings().firstPage, 2);
    EXPECT_EQ(window->pageStore().settings().lastPage, 3);
}

// The pages of a PDF file: one page object each.
int pdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(u"/Type\\s*/Page(?![a-zA-Z])"_s);
    return static_cast<int>(QString::fromLatin1(file.readAll()).count(page));
}

// The printer dialog's "Print to File (PDF)": every copy goes into the one file.
TEST_F(PreviewTest, PrintingTwoCopiesOfPagesTwoToThreeToAPdfFileWritesFourPages)
{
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

TEST_F(PreviewTest, TheZoomBoxScalesThePage)
{
    open(numbersReport(3));
    waitForLayout();
    const auto* view = window->findChild<PreviewPageView*>();
    ASSERT_TRUE(view);
    const int fullWidth = view->width();
    window->findChild<QSpinBox*>(u"spnZoom"_s)->setValue(50);
    EXPECT_NEAR(view->width(), fullWidth / 2, 1);
    window->findChild<QSpinBox*>(u"spnZoom"_s)->setValue(200);
    EXPECT_NEAR(view->width(), fullWidth * 2, 2);
}

TEST_F(PreviewTest, ClosingTheWindowFreesIt)
{
    open(numbersReport(5000));
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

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
    EXPECT_EQ(window->findChild<QSpinBox*>(u"spnZoom"_s)->value(), 100);
}

} // namespace
