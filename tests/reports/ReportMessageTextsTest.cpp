// The report engine's and the preview's words, each with what provokes it: the page footer of a
// list report, the preview's caption and page panel, and a print that fails without a reason.

#include "ListReport.h"
#include "Messages.h"
#include "PageStore.h"
#include "ReportRun.h"
#include "ReportsTestSupport.h"
#include "ScriptedResponder.h"
#include "TfrmPreview.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPrinter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace reports;

namespace {

// A one-row list report with a fixed locale and time, so the footer text is known in advance.
std::unique_ptr<ListReport> oneRowReport()
{
    auto report = std::make_unique<ListReport>(u"Vendors"_s);
    report->addColumn(u"Name"_s, u"Name"_s, 120, ColumnKind::Text);
    report->data().appendRow({u"Acme"_s});
    report->locale = QLocale(QLocale::English, QLocale::UnitedStates);
    report->printedAt = QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9));
    return report;
}

// A target whose every run fails, used to trigger the preview's print failure message.
class FailingTarget : public PrintTarget {
public:
    bool beginRun(const PageStore&) override { return false; }
    void printPage(const ReportPage&, int) override {}
    bool endRun() override { return false; }
};

TEST(ReportMessageTexts, AListReportsFooterSaysWhenItWasPrintedAndThePage)
{
    auto report = oneRowReport();
    PageStore store;
    // Runs the layout to the end without a preview.
    ReportRun(*report, store).runToEnd();
    ASSERT_EQ(store.pageCount(), 1);
    const QStringList lines = pageLines(store.page(1));
    EXPECT_EQ(lines.value(0), u"Vendors"_s);
    EXPECT_EQ(lines.value(1), u"Name"_s);
    EXPECT_EQ(lines.value(2), u"Acme"_s);
    // The long time format ends in the machine's time zone ("UTC", "EST"): left out here.
    const QString footer = lines.value(3);
    // The US short date of 7 March 2026 and 14:05:09 as 2:05:09 PM.
    EXPECT_TRUE(footer.startsWith(u"Printed at 3/7/26 2:05:09 PM"_s)) << footer.toStdString();
    EXPECT_TRUE(footer.endsWith(u" | Page 1"_s)) << footer.toStdString();
}

TEST(ReportMessageTexts, ThePreviewNamesItselfAndItsPagesAndAFailedPrint)
{
    testsupport::ScriptedResponder responder;
    ui::Messages messages(&responder);
    QPointer<TfrmPreview> window = TfrmPreview::preview(oneRowReport(), messages);
    // Finishes the layout so the page panel can report the final page count.
    window->completeLayout();
    EXPECT_EQ(window->windowTitle(), u"Tamsel Professional Reports"_s);
    EXPECT_EQ(window->findChild<QLabel*>(u"pnlPage"_s)->text(), u"Page 1 of 1"_s);

    // Printing through this preview now uses `FailingTarget` instead of a real printer.
    window->setPrintTargetFactory([](QPrinter&) { return std::make_unique<FailingTarget>(); });
    QPrinter printer;
    // PDF output keeps the printer off any physical device.
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The responder answers OK to the single message the failed print should show.
    responder.expect({ui::MessageButton::OK});
    window->printWith(printer);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown().first().caption, u"Tamsel Professional"_s);
    EXPECT_EQ(responder.shown().first().text, u"Unable to print the report."_s);
    window->close();
    // Runs any deletions queued when the window closed, while `messages` and `responder` still
    // exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
