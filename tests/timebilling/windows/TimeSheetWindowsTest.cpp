/*
 * Exercises the time-billing windows against a test database: the time sheet editor's timer, job
 * and task lists, save checks and billed read-only state, the time calculator, the time sheet
 * list's filter and delete refusal, and the two-step report dialog. Each test builds a WindowBooks
 * fixture, which adds a scripted message responder, lookups and a window context to the TimeBooks
 * data. Windows opened through the fixture read a clock that the test moves by hand. Message boxes
 * are answered by the responder, and the tests compare the texts it recorded.
 */
#include "AccessChecker.h"
#include "DateEdit.h"
#include "LookupComboBox.h"
#include "OpenWindows.h"
#include "QtPrinters.h"
#include "Query.h"
#include "ScriptedResponder.h"
#include "TfrmTimeCalculator.h"
#include "TfrmTimeReports.h"
#include "TfrmTimeSheet.h"
#include "TfrmTimeSheets.h"
#include "TfrmTimeSheetsFilter.h"
#include "TimeBooks.h"
#include "UrlOpener.h"
#include "dmLookUps.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using timebilling::TfrmTimeSheet;
using timebilling::TimeSheet;
using ui::MessageButton;
using namespace Qt::StringLiterals;

namespace {

// Stands in as the context's URL opener and ignores every URL, so no test opens anything outside
// the process.
class NoUrls : public ui::UrlOpener {
public:
    void openUrl(const QUrl&) override {}
};

struct WindowBooks : timetest::TimeBooks {
    // The initializers use members declared earlier (the responder for messages, the locale for
    // lookups), so this depends on the member declaration order below.
    WindowBooks()
        : messages(&responder)
        , lookups(db(), locale)
        , context{db(), messages, lookups, urls, locale}
    {}
    // Test windows are created with new and shown, and nothing else owns them, so they are deleted
    // here when each test ends.
    ~WindowBooks() { testsupport::deleteOpenWindows(); }

    // Opens an editor for start; a null original makes it a new sheet, while passing the read
    // sheet makes it an edit of that sheet.
    TfrmTimeSheet* sheetWindow(const TimeSheet& start, const std::optional<TimeSheet>& original)
    {
        auto* window = new TfrmTimeSheet(context, start, original);
        // The clock captures this, not a copy of now, so a test moves time by assigning to
        // books.now before calling tick, toggleTimer or runOk.
        window->setClock([this] { return now; });
        window->show();
        return window;
    }

    // Uses employee 1, customer 1, job 10 and task 100, the same values that later addSheet calls
    // pass to build matching rows.
    TimeSheet completeSheet() const
    {
        TimeSheet sheet;
        sheet.employeeID = 1;
        sheet.customerID = 1;
        sheet.jobID = 10;
        sheet.taskID = 100;
        sheet.workDate = QDate(2026, 3, 2);
        return sheet;
    }

    // Members are built in declaration order, and the constructor's initializer list relies on
    // this order; reordering them would pass unbuilt objects to messages or lookups.
    QLocale locale{QLocale::English, QLocale::UnitedStates};
    testsupport::ScriptedResponder responder;
    ui::Messages messages;
    dmLookUps lookups;
    NoUrls urls;
    ui::WindowContext context;
    // Pinned to UTC, so adding seconds gives exact elapsed hours without any daylight-saving
    // shift.
    QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
};

// Collects the visible texts in row order, so a test can compare a whole combo box against one
// QStringList.
QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

// Each tick shows the hours truncated; stopping rounds them, ties to even.
TEST(TfrmTimeSheet, TheTimerTicksTruncatedAndStopsRounded)
{
    WindowBooks books;
    TfrmTimeSheet* window = books.sheetWindow(books.completeSheet(), std::nullopt);
    window->hours()->setText(u"1.25"_s);
    window->toggleTimer();
    EXPECT_TRUE(window->timerRunning());
    EXPECT_TRUE(window->ticker()->isActive());
    EXPECT_EQ(window->ticker()->interval(), 1000);
    EXPECT_FALSE(window->calculatorButton()->isEnabled());
    EXPECT_TRUE(window->hours()->font().bold());
    EXPECT_EQ(window->timerButton()->toolTip(), u"Stop timer"_s);

    // 35 s is about 0.0097 h, so the running total is 1.2597, which a tick truncates to 1.25.
    books.now = books.now.addSecs(35);
    window->tick();
    EXPECT_EQ(window->hours()->text(), u"1.25"_s); // 1.2597
    // After another 19 s the elapsed time is 54 s = 0.015 h, so the total is exactly 1.265.
    books.now = books.now.addSecs(19);
    window->tick();
    EXPECT_EQ(window->hours()->text(), u"1.26"_s); // 1.265 exactly, truncated
    window->toggleTimer();
    EXPECT_EQ(window->hours()->text(), u"1.26"_s); // 1.265: half, to the even 1.26
    EXPECT_FALSE(window->timerRunning());
    EXPECT_FALSE(window->hours()->font().bold());
    EXPECT_TRUE(window->calculatorButton()->isEnabled());
    EXPECT_EQ(window->timerButton()->toolTip(), u"Start timer"_s);
}

// OK while the timer runs stops it first and saves what the stop gives.
TEST(TfrmTimeSheet, OkStopsTheTimerAndSavesTheRoundedHours)
{
    WindowBooks books;
    TfrmTimeSheet* window = books.sheetWindow(books.completeSheet(), std::nullopt);
    window->toggleTimer();
    // No tick happens before OK; the expected 2.02 comes from the stop that runOk performs using
    // the current clock.
    books.now = books.now.addSecs(2 * 3600 + 90); // 2.025 hours: to the even 2.02
    ASSERT_TRUE(window->runOk());
    const auto rows = timebilling::listTimeSheets(
        books.db(), timebilling::TimeSheetOrder::WorkDateDescending, {false, {}, {}, {}, {}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].sheet.hours, 2.02);
}

// A new sheet lists only the customer's open, authorised jobs; changing the customer clears job
// and task. An older sheet of a completed job is edited with that job in the list.
TEST(TfrmTimeSheet, JobsNarrowByCustomerAndNewness)
{
    WindowBooks books;
    TfrmTimeSheet* fresh =
        books.sheetWindow(timebilling::newTimeSheet({}, QDate(2026, 3, 2)), std::nullopt);
    EXPECT_EQ(fresh->windowTitle(), u"New Time Sheet"_s);
    EXPECT_EQ(fresh->job()->count(), 0);
    fresh->customer()->setCurrentId(1);
    // The test sets the id and then emits idChosen itself, as a user's pick would, because that
    // signal is what refills the job list.
    emit fresh->customer()->idChosen(1);
    EXPECT_EQ(itemsOf(fresh->job()), QStringList{u"Website"_s});
    fresh->job()->setCurrentIndex(0);
    emit fresh->job()->activated(0);
    EXPECT_EQ(itemsOf(fresh->task()), (QStringList{u"Layout"_s, u"Review"_s}));
    fresh->task()->setCurrentIndex(0);
    fresh->customer()->setCurrentId(2);
    emit fresh->customer()->idChosen(2);
    EXPECT_EQ(itemsOf(fresh->job()), QStringList{u"Audit"_s});
    // Choosing customer 2 clears the chosen job, which shows as index -1, and empties the task
    // list.
    EXPECT_EQ(fresh->job()->currentIndex(), -1);
    EXPECT_EQ(fresh->task()->count(), 0);

    // This sheet uses job 11 and task 110. The test expects the list to name the job 'Old site',
    // which a new sheet does not offer.
    const qint64 old = books.addSheet(1, 1, 11, 110, "2026-01-05", 1.5);
    const TimeSheet sheet = *timebilling::readTimeSheet(books.db(), old);
    TfrmTimeSheet* edited = books.sheetWindow(sheet, sheet);
    // An edited sheet is titled with its work date in the dd MMM yy form and then the employee's
    // name.
    EXPECT_EQ(edited->windowTitle(), u"05 Jan 26 Ann Lee"_s);
    EXPECT_EQ(itemsOf(edited->job()), (QStringList{u"Old site"_s, u"Shop"_s, u"Website"_s}));
    EXPECT_EQ(edited->job()->currentText(), u"Old site"_s);
    EXPECT_EQ(edited->task()->currentText(), u"Pages"_s);
}

TEST(TfrmTimeSheet, SaveProblemsFocusTheirField)
{
    WindowBooks books;
    TimeSheet sheet = books.completeSheet();
    sheet.taskID = 101; // no task type
    TfrmTimeSheet* window = books.sheetWindow(sheet, std::nullopt);
    window->hours()->setText(u"2"_s);
    // One scripted OK answers the single message box that the failed save shows.
    books.responder.expect({MessageButton::OK});
    EXPECT_FALSE(window->runOk());
    EXPECT_EQ(books.responder.texts(),
              QStringList{u"Task Type has not been entered on this job task...\rTask Type is "
                          u"required for invoicing info"_s});
    EXPECT_EQ(window->focusWidget(), window->task());
}

// Hours typed in words are not missing hours: the message says the text is no number.
TEST(TfrmTimeSheet, HoursThatAreNoNumberAreNamedSo)
{
    WindowBooks books;
    TfrmTimeSheet* window = books.sheetWindow(books.completeSheet(), std::nullopt);
    window->hours()->setText(u"seven"_s);
    // Marks the form as changed before OK, so runOk goes through validation and does not treat the
    // form as untouched.
    window->markChanged();
    books.responder.expect({MessageButton::OK});
    EXPECT_FALSE(window->runOk());
    EXPECT_EQ(books.responder.texts(),
              QStringList{u"'seven' is not a number...\rField 'Hours' must be a number"_s});
    EXPECT_EQ(window->focusWidget(), window->hours());
    EXPECT_EQ(window->hours()->text(), u"seven"_s);
    store::Query sheets = books.db().query(u"SELECT count(*) FROM TimeSht"_s);
    ASSERT_TRUE(sheets.next());
    // No TimeSht row exists, so the failed save wrote nothing.
    EXPECT_EQ(sheets.integer(0), 0);
}

TEST(TfrmTimeSheet, ABilledSheetIsReadOnly)
{
    WindowBooks books;
    // The last argument is an invoice number; a sheet that has one is treated as billed.
    const qint64 id = books.addSheet(1, 1, 10, 100, "2026-03-02", 1.5, "INV9");
    const TimeSheet sheet = *timebilling::readTimeSheet(books.db(), id);
    TfrmTimeSheet* window = books.sheetWindow(sheet, sheet);
    EXPECT_TRUE(window->billedLabel()->isVisible());
    EXPECT_EQ(window->billedLabel()->text(), u"BILLED"_s);
    EXPECT_EQ(window->invoiceNo()->text(), u"INV9"_s);
    EXPECT_FALSE(window->timerButton()->isEnabled());
    EXPECT_FALSE(window->employee()->isEnabled());
    EXPECT_TRUE(window->hours()->isReadOnly());
    // The timer button is disabled, and calling toggleTimer directly must also leave the timer
    // stopped.
    window->toggleTimer();
    EXPECT_FALSE(window->timerRunning());
    EXPECT_TRUE(window->runOk());
    // runOk succeeds, but the stored row is unchanged from the sheet as it was read.
    EXPECT_EQ(timebilling::readTimeSheet(books.db(), id), sheet);
}

// The calculator's rows, the toolkit's refusal of a text that is no time, and Ctrl+Enter.
TEST(TfrmTimeCalculator, AddsRowsAndClosesOnCtrlEnter)
{
    WindowBooks books;
    timebilling::TfrmTimeCalculator calculator(books.context);
    calculator.setResult(3.25);
    calculator.show();
    EXPECT_EQ(calculator.decimal()->text(), u"3.25"_s);
    EXPECT_EQ(calculator.total()->text(), QString());
    struct Entry {
        QLineEdit* field;
        QString text;
    };
    for (const Entry& entry :
         {Entry{calculator.start(0), u"09:00"_s}, Entry{calculator.stop(0), u"17:30"_s},
          Entry{calculator.start(1), u"22:00"_s}, Entry{calculator.stop(1), u"02:00"_s}}) {
        entry.field->setText(entry.text);
        // takeField returns false when the text is refused, so each accepted entry updates its
        // row's elapsed time and the totals.
        ASSERT_TRUE(calculator.takeField(entry.field));
    }
    EXPECT_EQ(calculator.elapsed(0)->text(), u"8:30"_s);
    // The second row runs past midnight, from 22:00 to 02:00, and counts as 4:00, not as a
    // negative span.
    EXPECT_EQ(calculator.elapsed(1)->text(), u"4:00"_s);
    EXPECT_EQ(calculator.total()->text(), u"12:30"_s);
    // The total is 8:30 + 4:00 = 12:30, shown in decimal as 12.50.
    EXPECT_EQ(calculator.decimal()->text(), u"12.50"_s);

    calculator.stop(2)->setText(u"25:00"_s);
    books.responder.expect({MessageButton::OK});
    // '25:00' is refused, a message is shown, and the rows and totals stay as they were.
    EXPECT_FALSE(calculator.takeField(calculator.stop(2)));
    EXPECT_EQ(books.responder.texts(), QStringList{u"'25:00' is not a valid time"_s});
    calculator.stop(2)->clear();

    calculator.stop(0)->setFocus();
    // Ctrl+Return in a time field closes the calculator and keeps 12.5 as its result.
    QTest::keyClick(calculator.stop(0), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(calculator.isVisible());
    EXPECT_EQ(calculator.result(), 12.5);
}

TEST(TfrmTimeSheet, TheCalculatorsResultBecomesTheHours)
{
    WindowBooks books;
    TfrmTimeSheet* window = books.sheetWindow(books.completeSheet(), std::nullopt);
    window->hours()->setText(u"1.5"_s);
    double shown = -1;
    // The runner replaces the modal run of the calculator. It sees the current hours as the
    // starting result, enters a row, and returns true so the editor copies the result into the
    // hours.
    window->setCalculatorRunner([&](timebilling::TfrmTimeCalculator& calculator) {
        shown = calculator.result();
        EXPECT_EQ(calculator.windowTitle(), u"Hours"_s);
        calculator.show();
        calculator.start(0)->setText(u"11:00"_s);
        calculator.takeField(calculator.start(0));
        calculator.stop(0)->setText(u"01:20"_s);
        calculator.takeField(calculator.stop(0));
        return true;
    });
    window->showCalculator();
    EXPECT_EQ(shown, 1.5);
    EXPECT_EQ(window->hours()->text(), u"2.33"_s);
}

TEST(TfrmTimeSheets, FilterOutstandingAndCaption)
{
    WindowBooks books;
    books.addSheet(1, 1, 10, 100, "2026-03-02", 1);
    books.addSheet(2, 1, 10, 100, "2026-03-03", 2);
    books.addSheet(2, 1, 10, 100, "2026-03-04", 3, "INV1");
    // Created with new; the fixture's destructor deletes it. It opens with the outstanding filter
    // on, which leaves out the billed sheet.
    auto* list = new timebilling::TfrmTimeSheets(books.context);
    list->show();
    EXPECT_EQ(list->windowTitle(), u"Time Sheets (Outstanding)"_s);
    EXPECT_EQ(list->rowCount(), 2);
    list->sheetsFilter()->employee()->setCurrentId(2);
    list->sheetsFilter()->okButton()->click();
    EXPECT_EQ(list->windowTitle(), u"Time Sheets (Outstanding, Filtered)"_s);
    EXPECT_EQ(list->rowCount(), 1);
    // Turning off outstanding reloads the list, so both of employee 2's sheets appear, including
    // the billed one.
    list->outstandingAction()->setChecked(false);
    EXPECT_EQ(list->windowTitle(), u"Time Sheets (Filtered)"_s);
    EXPECT_EQ(list->rowCount(), 2);

    // The jobs list's Time Sheet(s): the filter starts again on the one job.
    list->showJobSheets(20);
    // showJobSheets replaces any earlier filter settings, so the employee choice is cleared, and
    // the filter stays on for job 20 alone.
    EXPECT_EQ(list->sheetsFilter()->employee()->currentId(), std::nullopt);
    EXPECT_TRUE(list->filterOn());
    EXPECT_EQ(list->rowCount(), 0);
}

TEST(TfrmTimeSheets, ABilledSheetIsNeverDeleted)
{
    WindowBooks books;
    const qint64 id = books.addSheet(1, 1, 10, 100, "2026-03-04", 3, "INV1");
    auto* list = new timebilling::TfrmTimeSheets(books.context);
    // Outstanding is turned off before the list is shown, so the billed sheet is listed and can be
    // selected.
    list->setOutstanding(false);
    list->show();
    ASSERT_TRUE(list->positionOn(id));
    // Two OKs answer first the delete confirmation and then the refusal message.
    books.responder.expect({MessageButton::OK, MessageButton::OK});
    list->deleteRecord();
    EXPECT_EQ(books.responder.texts(),
              (QStringList{u"Delete time sheet '04 Mar 26 Ann Lee'?"_s,
                           u"Unable to delete time sheet '04 Mar 26 Ann Lee'...\rIt has already "
                           u"been billed"_s}));
    EXPECT_TRUE(timebilling::readTimeSheet(books.db(), id));
}

TEST(TfrmTimeReports, TwoStepsAndTheOptionsOfEachReport)
{
    WindowBooks books;
    timebilling::TfrmTimeReports dialog(books.context);
    // The clock is fixed at 17 March, so the default range runs from the first of that month to
    // that day.
    dialog.setClock([] { return QDate(2026, 3, 17); });
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), u"Time Billing Reports"_s);
    EXPECT_FALSE(dialog.backButton()->isEnabled());
    EXPECT_EQ(dialog.nextButton()->text(), u"&Next >"_s);
    EXPECT_EQ(dialog.dateFrom()->date(), QDate(2026, 3, 1));
    EXPECT_EQ(dialog.dateTo()->date(), QDate(2026, 3, 17));
    struct Case {
        int row;
        bool customer;
        bool employee;
        bool dates;
    };
    // Each case pairs a report row with whether the customer, employee and date fields should
    // appear on its options page.
    for (const Case c :
         {Case{0, true, false, false}, Case{1, false, true, true}, Case{2, false, true, true},
          Case{3, true, false, true}, Case{4, true, false, true}}) {
        SCOPED_TRACE(c.row);
        dialog.reportList()->setCurrentRow(c.row);
        dialog.next();
        EXPECT_TRUE(dialog.onOptionsPage());
        EXPECT_EQ(dialog.reportName()->text(), dialog.reportList()->item(c.row)->text());
        EXPECT_EQ(dialog.nextButton()->text(), u"&Preview"_s);
        // isVisibleTo checks each field against the dialog, so the answer depends only on the
        // page's own layout.
        EXPECT_EQ(dialog.customer()->isVisibleTo(&dialog), c.customer);
        EXPECT_EQ(dialog.employee()->isVisibleTo(&dialog), c.employee);
        EXPECT_EQ(dialog.dateFrom()->isVisibleTo(&dialog), c.dates);
        EXPECT_TRUE(dialog.backButton()->isEnabled());
        dialog.back();
        EXPECT_FALSE(dialog.onOptionsPage());
        EXPECT_EQ(dialog.nextButton()->text(), u"&Next >"_s);
    }
    dialog.reportList()->setCurrentRow(1);
    dialog.next();
    dialog.employee()->setCurrentId(2);
    const timebilling::TimeReportOptions options = dialog.options();
    EXPECT_EQ(options.kind, timebilling::TimeReportKind::EmployeeSummary);
    EXPECT_EQ(options.selection.employeeID, 2);
    // The selection line names the chosen employee, not the employee's id.
    EXPECT_EQ(timebilling::timeReportSelectionLine(options), u"Employee: Bob Roy"_s);
}
