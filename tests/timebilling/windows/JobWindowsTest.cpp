/*
 * Drives the time-billing windows through their widgets and the task grid's model against a seeded
 * TimeBillingBooks database, then checks what was stored with SQL queries. JobWindowBooks builds
 * the WindowContext every window receives. Its ScriptedResponder answers message boxes with the
 * buttons expect() queued and keeps every box shown, while recording objects log access checks,
 * phone calls and list openings. Most tests open a TfrmJob on a stored job and steer its task grid
 * through the helpers below. They finish with runOk or storePendingTask before deleting the
 * window. The last tests cover the jobs list, the task-type window and the employee window.
 */
#include "GLWindowBooks.h"
#include "LookupComboBox.h"
#include "OpenWindows.h"
#include "TaskLinesEditor.h"
#include "TaskLinesModel.h"
#include "TfrmCalendar.h"
#include "TfrmEmployee.h"
#include "TfrmJob.h"
#include "TfrmJobNotes.h"
#include "TfrmJobs.h"
#include "TfrmJobsFilter.h"
#include "TfrmTaskType.h"
#include "TimeBillingBooks.h"

#include "AccountEntry.h"
#include "AllSpinBox.h"
#include "DateEdit.h"
#include "DisplayFormats.h"
#include "DocumentLinesModel.h"
#include "ListNavigator.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using timebilling::TfrmJob;

namespace {

// Keeps each dial request as "name/number" instead of dialling, so a test can compare the calls
// made.
class RecordingDialer : public ui::PhoneDialer {
public:
    void dial(const ui::PhoneCall& call, QWidget*) override
    {
        calls << call.name + u'/' + call.number;
    }
    QStringList calls;
};

// The time-billing books with everything a window receives.
struct JobWindowBooks : tbtest::TimeBillingBooks {
    // Members are built in declaration order, so locale, responder, lookups and urls exist before
    // context is given them; db() comes from the base, which is built first.
    JobWindowBooks()
        : messages(&responder)
        , lookups(db(), locale)
        , context{db(), messages, lookups, urls, locale}
    {
        // Access checks and the dialer reach the context through pointers set after it is built;
        // tests set further pointers, such as the calendar and navigator, the same way before
        // opening a window.
        context.access = &access;
        context.dialer = &dialer;
    }
    // Windows a test leaves open are deleted in the destructor body, which runs before the base
    // that holds the database is torn down.
    ~JobWindowBooks() { testsupport::deleteOpenWindows(); }

    // Returns the single value the query yields, so tests use it for counts and also for one
    // column such as a TaskID, LineNo or JobID.
    qint64 count(const QString& sql) { return TimeBillingBooks::count(sql); }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const ui::MessageBox& box : responder.shown())
            texts << box.text;
        return texts;
    }

    QLocale locale{QLocale::English, QLocale::UnitedStates};
    testsupport::ScriptedResponder responder;
    ui::Messages messages;
    dmLookUps lookups;
    gltest::NoUrls urls;
    gltest::ScriptedAccess access;
    RecordingDialer dialer;
    ui::WindowContext context;
};

// The job window on a stored job, shown and active.
TfrmJob* openJobWindow(JobWindowBooks& books, int jobID)
{
    // False marks a stored job, where the new-job test passes true with a job from startJob.
    // Making the window active and waiting for it lets later key clicks and focus checks reach its
    // widgets.
    auto* window = new TfrmJob(books.context, *timebilling::readJob(books.db(), jobID), false);
    window->show();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return window;
}

// The task grid through its view and model, as the user sees and types into it.
QModelIndex taskCell(const TfrmJob& window, int row, int column)
{
    // The index comes from the grid's own model, so the helpers read what the grid displays rather
    // than the stored row.
    return window.grid()->model()->index(row, column);
}

QString taskText(const TfrmJob& window, int row, int column)
{
    return taskCell(window, row, column).data().toString();
}

int taskRows(const TfrmJob& window)
{
    return window.grid()->model()->rowCount();
}

void setCurrentTask(TfrmJob& window, int row, int column)
{
    window.grid()->setCurrentIndex(taskCell(window, row, column));
}

void goToTask(TfrmJob& window, int row, int column)
{
    // Unlike setCurrentTask, this first gives the grid keyboard focus, so a following key click or
    // focus check acts on the grid.
    window.grid()->setFocus();
    window.grid()->setCurrentIndex(taskCell(window, row, column));
}

void typeTask(TfrmJob& window, int row, int column, const QString& text)
{
    goToTask(window, row, column);
    // Setting the value through the model with EditRole acts as a committed edit, without opening
    // a cell editor.
    window.grid()->model()->setData(taskCell(window, row, column), text, Qt::EditRole);
}

void doubleClickTask(TfrmJob& window, int row, int column)
{
    QWidget* viewport = window.grid()->viewport();
    const QPointF at = window.grid()->visualRect(taskCell(window, row, column)).center();
    const QPointF global = viewport->mapToGlobal(at);
    // Press, release, double-click, release is the sequence a real double click delivers, with no
    // button held on each release; the events go to the viewport, which takes the view's mouse
    // input.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
}

// As the user types into a cell and leaves it.
void typeCell(TfrmJob& window, int row, int column, const QString& text)
{
    // Leaves focus where it is, for tests that send no keys afterwards.
    setCurrentTask(window, row, column);
    window.grid()->model()->setData(taskCell(window, row, column), text, Qt::EditRole);
}

void typeCustomerNo(TfrmJob& window, const QString& number)
{
    // setText alone clears the modified flag and emits no editingFinished, so both are set by hand
    // to play a user typing a number and leaving the box.
    window.customerNo()->setText(number);
    window.customerNo()->setModified(true);
    emit window.customerNo()->editingFinished();
}

QStringList gridTaskNames(const TfrmJob& window)
{
    QStringList names;
    for (int row = 0; row < taskRows(window); ++row)
        names << taskText(window, row, TfrmJob::TaskColumn);
    return names;
}

TEST(TfrmJob, ClosingWithTheCloseBoxSavesTheJobAndATypedTask)
{
    JobWindowBooks books;
    // Customer 10001 shows as customer number 1001 in the window, and its contact fills Requested
    // By once that number is entered.
    books.db().execute(u"UPDATE Customer SET Contact = 'Jo Ames' WHERE CustomerID = 10001"_s);
    auto* window =
        new TfrmJob(books.context, timebilling::startJob(books.db(), QDate(2026, 3, 9)), true);
    window->show();
    EXPECT_EQ(window->windowTitle(), u"New Job"_s);
    window->jobName()->setText(u"Website"_s);
    typeCustomerNo(*window, u"1001"_s);
    EXPECT_EQ(window->requestedBy()->text(), u"Jo Ames"_s);

    window->newTask();
    ASSERT_EQ(taskRows(*window), 1);
    typeCell(*window, 0, TfrmJob::TaskColumn, u"Layout"_s);
    // Closing stores the job and its pending task without asking anything: no button is queued and
    // no message may show.
    window->close();

    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(books.responder.shown().isEmpty()) << books.shownTexts().join(u'/').toStdString();
    EXPECT_EQ(books.count(u"SELECT count(*) FROM Job WHERE JobName = 'Website' AND "
                          "RequestedBy = 'Jo Ames' AND CustomerID = 10001"_s),
              1);
    // The first task of a new job gets LineNo 1 and TaskID 1.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM Task WHERE TaskName = 'Layout' AND LineNo = 1 "
                          "AND TaskID = 1 AND JobID = 1"_s),
              1);
    delete window;
}

TEST(TfrmJob, ATaskThatFailsStaysWithItsInputAndCancelUndoesOnlyIt)
{
    JobWindowBooks books;
    books.addJob(1, 10001, u"Site"_s);
    books.addTask(1, 1, 1, u"Stored"_s);
    auto* window = new TfrmJob(books.context, *timebilling::readJob(books.db(), 1), false);
    window->show();
    EXPECT_EQ(window->windowTitle(), u"Site"_s);
    EXPECT_EQ(window->customerNo()->text(), u"1001"_s);
    EXPECT_EQ(window->nextLineNo(), 0);

    window->newTask();
    // The new task in row 1 has hours but no name, so leaving it fails.
    typeCell(*window, 1, TfrmJob::HoursColumn, u"2.5"_s);
    // One OK for the message that leaving the task shows.
    books.responder.expect({ui::MessageButton::OK});
    setCurrentTask(*window, 0, 0); // leaving the task stores it
    EXPECT_EQ(books.shownTexts(),
              QStringList{u"Field 'Task Name' must have a value...\rMake changes or press Esc to "
                          "undo"_s});
    // The grid returns to the empty Task cell of the failing row, and the hours stay as typed.
    EXPECT_EQ(window->grid()->currentIndex().row(), 1);
    EXPECT_EQ(window->grid()->currentIndex().column(), int{TfrmJob::TaskColumn});
    EXPECT_EQ(taskText(*window, 1, TfrmJob::HoursColumn), u"2.5"_s);
    EXPECT_TRUE(window->cancelButton()->isEnabled());

    // Cancel closes and drops the unstored task; the stored one stays untouched.
    window->cancelButton()->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(books.count(u"SELECT count(*) FROM Task"_s), 1);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM Task WHERE TaskName = 'Stored'"_s), 1);
    delete window;
}

TEST(TfrmJob, MovingATaskSwapsItWithItsNeighbourAndCancelCannotTakeItBack)
{
    JobWindowBooks books;
    books.addJob(1, 10001, u"Site"_s);
    books.addTask(1, 1, 1, u"A"_s);
    books.addTask(1, 2, 2, u"B"_s);
    // Line numbers 1, 2 and 5 leave a gap, so a new task must follow the largest line number, not
    // the count of tasks.
    books.addTask(1, 3, 5, u"C"_s);
    auto* window = new TfrmJob(books.context, *timebilling::readJob(books.db(), 1), false);
    window->show();
    setCurrentTask(*window, 0, TfrmJob::TaskColumn);
    // Moving the first task up changes nothing, and Cancel stays enabled.
    window->moveUpButton()->click();
    EXPECT_EQ(gridTaskNames(*window), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    EXPECT_TRUE(window->cancelButton()->isEnabled());

    window->moveDownButton()->click();
    EXPECT_EQ(gridTaskNames(*window), (QStringList{u"B"_s, u"A"_s, u"C"_s}));
    EXPECT_EQ(window->grid()->currentIndex().row(), 1);
    EXPECT_FALSE(window->cancelButton()->isEnabled());
    window->cancelButton()->click();
    EXPECT_EQ(books.count(u"SELECT TaskID FROM Task WHERE LineNo = 1"_s), 2);

    // Opened again, a new task goes after the largest line.
    auto* again = new TfrmJob(books.context, *timebilling::readJob(books.db(), 1), false);
    again->show();
    again->newTask();
    typeCell(*again, 3, TfrmJob::TaskColumn, u"D"_s);
    ASSERT_TRUE(again->runOk());
    // D follows the largest line number: 5 + 1 = 6.
    EXPECT_EQ(books.count(u"SELECT LineNo FROM Task WHERE TaskName = 'D'"_s), 6);
    delete window;
    delete again;
}

// OK without leaving a header date: a text that is no date keeps the window open, where the job
// would otherwise be stored with the date the box held before.
TEST(TfrmJob, AHeaderDateThatIsNoDateKeepsTheWindowOpen)
{
    JobWindowBooks books;
    books.addJob(1, 10001, u"Site"_s);
    auto* window = new TfrmJob(books.context, *timebilling::readJob(books.db(), 1), false);
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* due = window->findChild<ui::DateEdit*>(u"dtDueDate"_s);
    ASSERT_NE(due, nullptr);
    due->lineEdit()->setFocus(Qt::TabFocusReason);
    due->lineEdit()->selectAll();
    // The text is typed without leaving the box, so only OK can catch the invalid date.
    QTest::keyClicks(due->lineEdit(), u"13/45/26"_s);
    books.responder.expect({ui::MessageButton::OK});
    EXPECT_FALSE(window->runOk());
    EXPECT_EQ(books.shownTexts(), QStringList{u"'13/45/26' is not a valid date"_s});
    EXPECT_TRUE(window->isVisible());
    delete window;
}

TEST(TfrmJob, AJobWithTimeKeepsItsCustomerAndItsTimedTask)
{
    JobWindowBooks books;
    books.addJob(1, 10001, u"Site"_s);
    books.addTask(1, 1, 1, u"Timed"_s);
    // With a time sheet on record, the window refuses both a new customer and deleting the task.
    books.addTimeSheet(10001, 1, 1, 1);
    auto* window = new TfrmJob(books.context, *timebilling::readJob(books.db(), 1), false);
    window->show();

    books.responder.expect({ui::MessageButton::OK});
    typeCustomerNo(*window, u"1002"_s);
    EXPECT_EQ(books.shownTexts(),
              QStringList{u"Customer cannot be changed... \rTime Sheet(s) already exist"_s});
    // The refused customer number goes back to 1001.
    EXPECT_EQ(window->customerNo()->text(), u"1001"_s);

    setCurrentTask(*window, 0, TfrmJob::TaskColumn);
    // Two OKs: the first confirms the deletion, the second dismisses the refusal.
    books.responder.expect({ui::MessageButton::OK, ui::MessageButton::OK});
    window->deleteCurrentTask();
    // mid(1) skips the customer message, which the responder still holds.
    EXPECT_EQ(books.shownTexts().mid(1),
              (QStringList{u"Delete task 'Timed'?"_s,
                           u"Unable to delete task 'Timed'...\rTime Sheet(s) exist"_s}));
    EXPECT_EQ(taskRows(*window), 1);
    ASSERT_TRUE(window->runOk());
    EXPECT_EQ(books.count(u"SELECT CustomerID FROM Job"_s), 10001);
    delete window;
}

TEST(TfrmJob, GridKeysMarkDoneClearLookupsAndAppendTasks)
{
    JobWindowBooks books;
    books.addJob(1, 10001, u"Site"_s);
    books.addTask(1, 1, 1, u"A"_s, 1, 2);
    auto* window = new TfrmJob(books.context, *timebilling::readJob(books.db(), 1), false);
    window->show();
    QTableView* grid = window->grid();
    // The cases run in order on one task and build on each other: y sets Done, n clears it, then
    // Space sets and clears it again.
    const struct {
        const char* name;
        int column;
        Qt::Key key;
        const char* text;
        int checkColumn;
        const char* expected;
    } cases[] = {
        {"y sets Done", TfrmJob::DoneColumn, Qt::Key_Y, "y", TfrmJob::DoneColumn, "Done"},
        {"n clears it", TfrmJob::DoneColumn, Qt::Key_N, "n", TfrmJob::DoneColumn, ""},
        {"space sets an empty one", TfrmJob::DoneColumn, Qt::Key_Space, " ", TfrmJob::DoneColumn,
         "Done"},
        {"space clears a set one", TfrmJob::DoneColumn, Qt::Key_Space, " ", TfrmJob::DoneColumn,
         ""},
        {"Delete clears the employee", TfrmJob::EmployeeColumn, Qt::Key_Delete, "",
         TfrmJob::EmployeeColumn, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setCurrentTask(*window, 0, c.column);
        QTest::keyClick(grid, c.key);
        EXPECT_EQ(taskText(*window, 0, c.checkColumn), QString::fromLatin1(c.expected));
    }
    // Delete leaves no value behind the employee cell, not just empty text; once stored,
    // EmployeeID is NULL, which the check below reads as 0.
    EXPECT_FALSE(taskCell(*window, 0, TfrmJob::EmployeeColumn)
                     .data(ui::DocumentLinesModel::ValueRole)
                     .isValid());

    // Enter walks the columns; past the last column of the last task it appends one.
    setCurrentTask(*window, 0, TfrmJob::HoursColumn);
    // From Hours, Enter moves to Rate, the last column; Enter there appends a task and lands on
    // the new task's first column.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().column(), int{TfrmJob::RateColumn});
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(taskRows(*window), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->currentIndex().column(), int{TfrmJob::TaskTypeColumn});
    // The edited task was stored on the way.
    EXPECT_EQ(books.count(u"SELECT COALESCE(EmployeeID, 0) FROM Task WHERE TaskID = 1"_s), 0);
    delete window;
}

// The calendar answers once it is up: `act` sees it shown, then it is closed if still open.
void answerCalendar(ui::TfrmCalendar* calendar, std::function<void()> act)
{
    // A zero timer fires when the event loop next runs, which is inside the calendar's modal loop
    // once it is shown. Rejecting a calendar still open keeps a failed case from blocking the
    // test. With the calendar as context, the call is dropped if the calendar is destroyed first.
    QTimer::singleShot(0, calendar, [calendar, act = std::move(act)] {
        act();
        if (calendar->isVisible())
            calendar->reject();
    });
}

TEST(TfrmJob, TheDueCellOpensTheCalendarByDoubleClickCtrlEnterOrItsButton)
{
    JobWindowBooks books;
    books.addJob(1, 10001, u"Site"_s);
    books.addTask(1, 1, 1, u"A"_s);
    books.db().execute(u"UPDATE Task SET DueDate = '2026-03-14' WHERE TaskID = 1"_s);
    // The calendar reaches the window through the context, so every way of opening it shows this
    // same dialog.
    ui::TfrmCalendar calendar(books.locale);
    books.context.calendar = &calendar;
    auto* window = new TfrmJob(books.context, *timebilling::readJob(books.db(), 1), false);
    window->show();
    QTableView* grid = window->grid();
    ASSERT_EQ(taskText(*window, 0, TfrmJob::DueColumn), u"14 Mar 26"_s);

    // Right moves the calendar one day on, so each accepted case adds a day to the due date.
    const auto dayRight = [&] {
        QTest::keyClick(calendar.calendar()->findChild<QTableView*>(), Qt::Key_Right);
        calendar.okButton()->click();
    };
    const auto openEditorButton = [&] {
        setCurrentTask(*window, 0, TfrmJob::DueColumn);
        grid->edit(taskCell(*window, 0, TfrmJob::DueColumn));
        auto* button = grid->viewport()->findChild<QAction*>(u"actDueCalendar"_s);
        ASSERT_NE(button, nullptr);
        button->trigger();
    };
    const auto doubleClick = [&] {
        setCurrentTask(*window, 0, TfrmJob::DueColumn);
        doubleClickTask(*window, 0, TfrmJob::DueColumn);
    };
    // The cases share one task: 14 Mar becomes 15, 16 and 17 Mar, and the cancelled case leaves 17
    // Mar.
    const struct {
        const char* name;
        std::function<void()> open;
        bool ok;
        const char* expected;
    } cases[] = {
        {"a double click", doubleClick, true, "15 Mar 26"},
        {"Ctrl+Enter",
         [&] {
             setCurrentTask(*window, 0, TfrmJob::DueColumn);
             QTest::keyClick(grid, Qt::Key_Return, Qt::ControlModifier);
         },
         true, "16 Mar 26"},
        {"the cell's button", openEditorButton, true, "17 Mar 26"},
        {"Cancel keeps the date", doubleClick, false, "17 Mar 26"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString caption;
        QDate shown;
        bool asked = false;
        answerCalendar(&calendar, [&] {
            asked = true;
            caption = calendar.windowTitle();
            shown = calendar.date();
            if (c.ok)
                dayRight();
        });
        const QString before = taskText(*window, 0, TfrmJob::DueColumn);
        c.open();
        EXPECT_TRUE(asked);
        EXPECT_EQ(caption, u"Due Date"_s);
        // The calendar opens on the date the cell showed before.
        EXPECT_EQ(core::formatDate(shown, books.locale), before);
        EXPECT_EQ(taskText(*window, 0, TfrmJob::DueColumn), QString::fromLatin1(c.expected));
        EXPECT_EQ(grid->currentIndex().column(), int{TfrmJob::DueColumn});
    }
    // Ctrl+Enter elsewhere in the grid is still Enter.
    setCurrentTask(*window, 0, TfrmJob::TaskColumn);
    // Away from Due, Ctrl+Enter moves from Task to Notes, the next column.
    QTest::keyClick(grid, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(grid->currentIndex().column(), int{TfrmJob::NotesColumn});

    ASSERT_TRUE(window->runOk());
    // The last accepted date, 17 Mar 26, is stored as 2026-03-17.
    EXPECT_EQ(
        books.count(u"SELECT count(*) FROM Task WHERE TaskID = 1 AND DueDate = '2026-03-17'"_s), 1);
    delete window;
}

QStringList& editorWarnings()
{
    // Kept in a static, since a Qt message handler is a plain function that cannot capture state.
    static QStringList recorded;
    return recorded;
}

void recordEditorWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // Only warnings and worse that mention an editor are kept; debug and info messages are
    // ignored.
    if (type != QtDebugMsg && type != QtInfoMsg && text.contains(u"editor"_s))
        editorWarnings() << text;
}

// Under the C locale a short date is "d MMM yyyy", separated by spaces: the Due cell still takes
// the program's "dd/mm/yy", ISO dates and bare digits, typed into its editor and left by Enter.
TEST(TfrmJob, TheDueCellTakesSlashesIsoDatesAndBareDigitsWhateverTheLocale)
{
    JobWindowBooks books;
    // The locale is set before the window is built, so its grid is made with the C locale.
    books.context.locale = QLocale::c();
    books.addJob(1, 10001, u"Site"_s);
    books.addTask(1, 1, 1, u"A"_s);
    auto* window = new TfrmJob(books.context, *timebilling::readJob(books.db(), 1), false);
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTableView* grid = window->grid();
    editorWarnings().clear();
    // Qt's messages go to recordEditorWarning during the loop; the old handler is back before the
    // check at the end.
    const QtMessageHandler previous = qInstallMessageHandler(recordEditorWarning);
    // Bare digits read as day, month, year: "261226" is 26 Dec 2026.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"24/12/26", "2026-12-24"},  {"2026-12-25", "2026-12-25"}, {"261226", "2026-12-26"},
        {"27 Dec 26", "2026-12-27"}, {"28 12 26", "2026-12-28"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        grid->setFocus();
        setCurrentTask(*window, 0, TfrmJob::DueColumn);
        // F2 opens the cell's editor, which takes the focus, so focusWidget gives the line edit to
        // type into.
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets events queued by the commit run before the task is stored.
        QCoreApplication::processEvents();
        // Storing the edited task lets each case's date be checked in the table.
        EXPECT_TRUE(window->storePendingTask());
        EXPECT_EQ(books.shownTexts(), QStringList());
        EXPECT_EQ(
            books.count(u"SELECT count(*) FROM Task WHERE TaskID = 1 AND DueDate = '%1'"_s.arg(
                QString::fromLatin1(c.stored))),
            1);
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(editorWarnings(), QStringList());
    delete window;
}

TEST(TfrmJob, EnterInTheHeaderMovesToTheNextControlButNotInTheNotesOrADroppedLookup)
{
    JobWindowBooks books;
    books.addJob(1, 10001, u"Site"_s);
    auto* window = new TfrmJob(books.context, *timebilling::readJob(books.db(), 1), false);
    window->show();
    const auto named = [&](const char* name) {
        auto* widget = window->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    };
    // An empty customer number lets Enter move on to the customer box.
    window->customerNo()->clear();
    const struct {
        const char* name;
        QWidget* from;
        QWidget* expected;
    } cases[] = {
        {"job name to customer number", window->jobName(), window->customerNo()},
        {"an empty customer number to the customer", window->customerNo(), window->customer()},
        {"one check box to the next", named("chkCompleted"), named("chkAuthorized")},
        {"the last price to the notes", named("edtFixedPrice"), named("redNotes")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.from->setFocus();
        ASSERT_EQ(window->focusWidget(), c.from);
        QTest::keyClick(c.from, Qt::Key_Return);
        EXPECT_EQ(window->focusWidget(), c.expected);
    }

    // The notes take Enter as a new line.
    auto* notes = static_cast<QTextEdit*>(named("redNotes"));
    notes->setPlainText(u"ab"_s);
    notes->moveCursor(QTextCursor::End);
    notes->setFocus();
    QTest::keyClick(notes, Qt::Key_Return);
    EXPECT_EQ(window->focusWidget(), notes);
    EXPECT_EQ(notes->toPlainText(), u"ab\n"_s);

    // A dropped-down lookup keeps Enter for its choice.
    ui::LookupComboBox* leader = window->findChild<ui::LookupComboBox*>(u"cboProjectLeader"_s);
    ASSERT_NE(leader, nullptr);
    leader->setFocus();
    leader->showPopup();
    ASSERT_TRUE(leader->view()->isVisible());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter is sent to the window, not to the lookup, and focus must stay on the open lookup.
    QApplication::sendEvent(window, &enter);
    EXPECT_EQ(window->focusWidget(), leader);
    leader->hidePopup();
    delete window;
}

class RecordingNavigator : public ui::ListNavigator {
public:
    void openListOnRow(const QString& listName, std::optional<qint64> key) override
    {
        // An absent key opens the list on its first row.
        opened << listName + u'/' + (key ? QString::number(*key) : u"first"_s);
    }
    QStringList opened;
};

TEST(TfrmJob, TheCustomerAndProjectLeaderButtonsOpenTheirListsAfterTheAccessCheck)
{
    JobWindowBooks books;
    books.addJob(1, 10001, u"Site"_s);
    RecordingNavigator navigator;
    books.context.navigator = &navigator;
    auto* window = new TfrmJob(books.context, *timebilling::readJob(books.db(), 1), false);
    window->show();
    auto* customer = window->findChild<QToolButton*>(u"btnCustomer"_s);
    auto* leader = window->findChild<QToolButton*>(u"btnProjectLeader"_s);
    ASSERT_NE(customer, nullptr);
    ASSERT_NE(leader, nullptr);

    customer->click();
    leader->click();
    // With access refused, the check is still made but no list opens: three checks, two openings.
    books.access.granted = false;
    customer->click();

    // The customer list opens on the job's customer; the leader button passes no key, so its list
    // opens first.
    EXPECT_EQ(navigator.opened, (QStringList{u"frmCustomers/10001"_s, u"frmEmployees/first"_s}));
    EXPECT_EQ(books.access.asked, (QStringList{u"Customers/Customers"_s, u"Employees/Employees"_s,
                                               u"Customers/Customers"_s}));
    delete window;
}

TEST(TfrmJob, TheTaskGridShowsItsColumnsAtTheirWidthsAndKeepsNotesAndDoneFromTyping)
{
    JobWindowBooks books;
    books.addJob(1, 10001, u"Site"_s);
    books.addTask(1, 1, 1, u"A"_s);
    auto* window = openJobWindow(books, 1);
    QTableView* grid = window->grid();
    EXPECT_EQ(grid->objectName(), u"grdTasks"_s);
    EXPECT_FALSE(grid->verticalHeader()->isVisible());
    const struct {
        int column;
        const char* heading;
        int width;
        bool typed;
    } columns[] = {
        {TfrmJob::TaskTypeColumn, "Task Type", 110, true},
        {TfrmJob::TaskColumn, "Task", 170, true},
        {TfrmJob::NotesColumn, "Notes", 90, false},
        {TfrmJob::DueColumn, "Due", 70, true},
        {TfrmJob::DoneColumn, "Done", 45, false},
        {TfrmJob::EmployeeColumn, "Employee", 100, true},
        {TfrmJob::HoursColumn, "Est. Hours", 75, true},
        {TfrmJob::RateColumn, "Rate Override", 95, true},
    };
    // Widths are in pixels. Notes and Done are not editable; keys and double clicks change them.
    ASSERT_EQ(grid->model()->columnCount(), int{TfrmJob::ColumnCount});
    for (const auto& c : columns) {
        SCOPED_TRACE(c.heading);
        EXPECT_EQ(grid->model()->headerData(c.column, Qt::Horizontal).toString(),
                  QString::fromLatin1(c.heading));
        EXPECT_EQ(grid->columnWidth(c.column), c.width);
        EXPECT_EQ(taskCell(*window, 0, c.column).flags().testFlag(Qt::ItemIsEditable), c.typed);
    }
    for (const int column : {int{TfrmJob::HoursColumn}, int{TfrmJob::RateColumn}}) {
        const QVariant shown = taskCell(*window, 0, column).data(Qt::TextAlignmentRole);
        // The alignment may come back as Qt::Alignment or as a plain int, so both forms are read.
        const Qt::Alignment alignment = shown.metaType() == QMetaType::fromType<Qt::Alignment>()
                                            ? shown.value<Qt::Alignment>()
                                            : Qt::Alignment::fromInt(shown.toInt());
        EXPECT_TRUE(alignment.testFlag(Qt::AlignRight)) << column;
    }
    delete window;
}

// Keys of the grid the other tests leave: Page Down, Shift+Tab from the first cell, Delete in the
// task type, the capitals in Done, "+" and "-" in Due.
TEST(TfrmJob, PageDownShiftTabAndTheCellKeys)
{
    JobWindowBooks books;
    books.addJob(1, 10001, u"Site"_s);
    books.addTask(1, 1, 1, u"A"_s, 1, 2);
    books.db().execute(u"UPDATE Task SET DueDate = '2026-03-14' WHERE TaskID = 1"_s);
    auto* window = openJobWindow(books, 1);
    QTableView* grid = window->grid();
    const QDate day(2026, 6, 30);
    // Today is fixed at 30 Jun 2026, so a blank due date plus one day is always 1 Jul 2026.
    window->grid()->tasks()->setToday([day] { return day; });
    const QString today = core::formatFieldDate(day, books.locale);
    const QString tomorrow = core::formatFieldDate(day.addDays(1), books.locale);
    // The cases run in order on one task: Y, N, d and D set, clear, set and keep Done; + and -
    // move 14 Mar to 15, 14, then 13 Mar.
    const struct {
        const char* name;
        int column;
        char typed; // a key as typed, with its text (a capital with Shift); 0: `key`
        Qt::Key key;
        QString expected;
    } cases[] = {
        {"Y sets Done", TfrmJob::DoneColumn, 'Y', Qt::Key_unknown, u"Done"_s},
        {"N clears it", TfrmJob::DoneColumn, 'N', Qt::Key_unknown, QString()},
        {"d sets it", TfrmJob::DoneColumn, 'd', Qt::Key_unknown, u"Done"_s},
        {"D keeps it set", TfrmJob::DoneColumn, 'D', Qt::Key_unknown, u"Done"_s},
        {"+ takes the due date a day on", TfrmJob::DueColumn, '+', Qt::Key_unknown, u"15 Mar 26"_s},
        {"- takes it a day back", TfrmJob::DueColumn, '-', Qt::Key_unknown, u"14 Mar 26"_s},
        {"- again", TfrmJob::DueColumn, '-', Qt::Key_unknown, u"13 Mar 26"_s},
        {"Delete clears the task type", TfrmJob::TaskTypeColumn, 0, Qt::Key_Delete, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        goToTask(*window, 0, c.column);
        // A char sends that character as typed; otherwise the named key is sent.
        if (c.typed != 0)
            QTest::keyClick(grid, c.typed);
        else
            QTest::keyClick(grid, c.key);
        EXPECT_EQ(taskText(*window, 0, c.column), c.expected);
    }
    // Storing shows the keys reached the row: Completed 1, due 13 Mar and no task type after
    // Delete.
    ASSERT_TRUE(window->storePendingTask());
    EXPECT_EQ(books.count(u"SELECT count(*) FROM Task WHERE TaskID = 1 AND Completed = 1 AND "
                          "DueDate = '2026-03-13' AND TaskTypeID IS NULL"_s),
              1);

    // A due date of none counts as today first.
    typeTask(*window, 0, TfrmJob::DueColumn, QString());
    goToTask(*window, 0, TfrmJob::DueColumn);
    QTest::keyClick(grid, Qt::Key_Plus);
    EXPECT_EQ(taskText(*window, 0, TfrmJob::DueColumn), tomorrow);
    // Today and tomorrow must differ, or the + check could not tell a blank date from an unchanged
    // one.
    ASSERT_NE(today, tomorrow);

    // Shift+Tab from the first cell of the first task goes back to the fixed price.
    goToTask(*window, 0, TfrmJob::TaskTypeColumn);
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window->focusWidget(), window->findChild<QWidget*>(u"edtFixedPrice"_s));

    // Page Down on a task appends one; on a task with neither a type nor a name it goes to OK.
    goToTask(*window, 0, TfrmJob::TaskColumn);
    QTest::keyClick(grid, Qt::Key_PageDown);
    EXPECT_EQ(taskRows(*window), 2);
    EXPECT_EQ(grid->currentIndex(), taskCell(*window, 1, TfrmJob::TaskTypeColumn));
    // The new task has neither type nor name, so the second Page Down moves focus to OK instead of
    // appending again, and shows no message.
    QTest::keyClick(grid, Qt::Key_PageDown);
    EXPECT_EQ(taskRows(*window), 2);
    EXPECT_EQ(window->focusWidget(), window->okButton());
    EXPECT_TRUE(books.responder.shown().isEmpty()) << books.shownTexts().join(u'/').toStdString();
    delete window;
}

// Esc puts back the task being edited: a stored one as stored, a new one goes. A new task left
// without anything typed is no task.
TEST(TfrmJob, EscUndoesThePendingTaskAndABlankNewTaskGoesWhenLeft)
{
    JobWindowBooks books;
    books.addJob(1, 10001, u"Site"_s);
    books.addTask(1, 1, 1, u"A"_s);
    auto* window = openJobWindow(books, 1);
    QTableView* grid = window->grid();

    // Esc restores the changed stored task to its stored values.
    typeTask(*window, 0, TfrmJob::TaskColumn, u"Changed"_s);
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(taskText(*window, 0, TfrmJob::TaskColumn), u"A"_s);
    EXPECT_TRUE(window->isVisible());

    window->newTask();
    typeTask(*window, 1, TfrmJob::TaskColumn, u"New"_s);
    // Esc on a new typed task removes its row.
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(taskRows(*window), 1);

    window->newTask();
    ASSERT_EQ(taskRows(*window), 2);
    // Leaving a new task with nothing typed removes it.
    goToTask(*window, 0, TfrmJob::TaskColumn);
    EXPECT_EQ(taskRows(*window), 1);

    // A new task that was typed into and deleted asks nothing.
    window->newTask();
    typeTask(*window, 1, TfrmJob::TaskColumn, u"Gone"_s);
    // A new, unstored task is deleted without a confirmation.
    window->deleteCurrentTask();
    EXPECT_EQ(taskRows(*window), 1);
    EXPECT_TRUE(books.responder.shown().isEmpty()) << books.shownTexts().join(u'/').toStdString();

    // With no task to put back, Esc is the window's: it closes, keeping what is stored.
    goToTask(*window, 0, TfrmJob::TaskColumn);
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(books.count(u"SELECT count(*) FROM Task"_s), 1);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM Task WHERE TaskName = 'A'"_s), 1);
    delete window;
}

// What the grid cannot read goes back to its cell with the reason; the task stays as typed.
TEST(TfrmJob, ATasksUnreadableDueDateHoursOrRateGoBackToTheirCell)
{
    JobWindowBooks books;
    books.addJob(1, 10001, u"Site"_s);
    books.addTask(1, 1, 1, u"A"_s);
    auto* window = openJobWindow(books, 1);
    const struct {
        int column;
        const char* typed;
        QString message;
    } cases[] = {
        {TfrmJob::DueColumn, "32/13/26", u"'32/13/26' is not a valid date"_s},
        {TfrmJob::HoursColumn, "lots",
         u"'lots' is not a number...\rField 'Est. Hours' must be a number"_s},
        {TfrmJob::RateColumn, "dear",
         u"'dear' is not a number...\rField 'Rate Override' must be a number"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts with no shown messages and one OK queued.
        books.responder.clear();
        books.responder.expect({ui::MessageButton::OK});
        typeTask(*window, 0, c.column, QString::fromLatin1(c.typed));
        goToTask(*window, 0, TfrmJob::TaskColumn);
        EXPECT_FALSE(window->storePendingTask());
        EXPECT_EQ(books.shownTexts(), QStringList{c.message});
        EXPECT_EQ(window->grid()->currentIndex(), taskCell(*window, 0, c.column));
        EXPECT_EQ(taskText(*window, 0, c.column), QString::fromLatin1(c.typed));
        // Clearing the bad cell keeps it from failing the next case.
        typeTask(*window, 0, c.column, QString());
    }
    delete window;
}

TEST(TfrmJob, DoubleClicksFlipDoneEditNotesAndOpenTheTaskTypeAndEmployeeLists)
{
    JobWindowBooks books;
    books.addJob(1, 10001, u"Site"_s);
    books.addTask(1, 1, 1, u"Paint"_s, 1, 0);
    RecordingNavigator navigator;
    books.context.navigator = &navigator;
    auto* window = openJobWindow(books, 1);

    // A double click on Done sets it, as the Done keys do.
    doubleClickTask(*window, 0, TfrmJob::DoneColumn);
    EXPECT_EQ(taskText(*window, 0, TfrmJob::DoneColumn), u"Done"_s);
    doubleClickTask(*window, 0, TfrmJob::TaskTypeColumn);
    doubleClickTask(*window, 0, TfrmJob::EmployeeColumn);
    // With access refused, the second employee double click still checks access but opens nothing.
    books.access.granted = false;
    doubleClickTask(*window, 0, TfrmJob::EmployeeColumn);
    EXPECT_EQ(navigator.opened, (QStringList{u"frmTaskTypes/1"_s, u"frmEmployees/first"_s}));
    EXPECT_EQ(books.access.asked, (QStringList{u"TaskTypes/Task Types"_s, u"Employees/Employees"_s,
                                               u"Employees/Employees"_s}));

    // The notes editor, captioned with the task's name; the cell shows the first line.
    QString caption;
    // The notes editor is modal, so the zero timer runs inside its loop: it reads the caption,
    // sets two lines and accepts.
    QTimer::singleShot(0, window, [&] {
        auto* notes = window->findChild<timebilling::TfrmJobNotes*>();
        ASSERT_NE(notes, nullptr);
        caption = notes->windowTitle();
        notes->editor()->setPlainText(u"First line\nSecond line"_s);
        notes->accept();
    });
    doubleClickTask(*window, 0, TfrmJob::NotesColumn);
    EXPECT_EQ(caption, u"Paint"_s);
    // The cell shows only the first line, while the stored notes keep both.
    EXPECT_EQ(taskText(*window, 0, TfrmJob::NotesColumn), u"First line"_s);
    ASSERT_TRUE(window->runOk());
    EXPECT_EQ(books.count(u"SELECT count(*) FROM Task WHERE TaskID = 1 AND Completed = 1 AND "
                          "Notes LIKE '%Second line%'"_s),
              1);
    delete window;
}

TEST(TfrmJobs, CaptionFilterAndTheTimeSheetsHook)
{
    JobWindowBooks books;
    books.addJob(1, 10001, u"Open"_s, 2);
    books.addJob(2, 10002, u"Low"_s, 8);
    books.addJob(3, 10001, u"Done"_s, 1, true);
    auto* list = new timebilling::TfrmJobs(books.context);
    list->show();
    EXPECT_EQ(list->windowTitle(), u"Jobs (Outstanding)"_s);
    EXPECT_EQ(list->rowCount(), 2);
    // Right after opening, the Time Sheets action is disabled.
    EXPECT_FALSE(list->timeSheetsAction()->isEnabled());

    list->jobsFilter()->minPriority()->setValue(3);
    // A minimum of 3 adds "Filtered" to the caption and leaves one row.
    list->setFilterOn(true);
    EXPECT_EQ(list->windowTitle(), u"Jobs (Outstanding, Filtered)"_s);
    EXPECT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->reportQuery().filter->minPriority, 3);

    // Turning Outstanding off drops that word from the caption; with the filter still on, two rows
    // remain.
    list->setOutstanding(false);
    EXPECT_EQ(list->windowTitle(), u"Jobs (Filtered)"_s);
    EXPECT_EQ(list->rowCount(), 2);

    std::vector<qint64> opened;
    // The opener gets the current job's ID once the Time Sheets access check passes; when access
    // is refused it is not called.
    list->setTimeSheetsOpener([&opened](qint64 jobID) { opened.push_back(jobID); });
    ASSERT_TRUE(list->positionOn(1));
    list->timeSheetsAction()->trigger();
    EXPECT_EQ(opened, std::vector<qint64>{1});
    EXPECT_EQ(books.access.asked.last(), u"TimeSheets/Time Sheets"_s);
    books.access.granted = false;
    list->timeSheetsAction()->trigger();
    EXPECT_EQ(opened.size(), 1u);
    delete list;
}

TEST(TfrmJobs, NewRunsTheJobWindowAndPositionsOnTheSavedJob)
{
    JobWindowBooks books;
    books.addJob(1, 10001, u"Existing"_s, 1);
    auto* list = new timebilling::TfrmJobs(books.context);
    list->show();
    // The runner replaces running the new-job window. It fills in a name and a customer, emitting
    // idChosen as a user's choice would, then clicks OK.
    list->setDialogRunner([](TfrmJob& window) {
        window.jobName()->setText(u"Fresh"_s);
        window.customer()->setCurrentId(10002);
        emit window.customer()->idChosen(10002);
        window.okButton()->click();
    });
    list->newRecord();
    // The saved job takes JobID 2, after the existing job, and the list is positioned on it.
    EXPECT_EQ(books.count(u"SELECT JobID FROM Job WHERE JobName = 'Fresh'"_s), 2);
    EXPECT_EQ(list->currentKey(), std::optional<qint64>(2));
    delete list;
}

TEST(TfrmTaskType, ANewTypeShowsTheDefaultAccountAndUpperCaseTaxCodes)
{
    JobWindowBooks books;
    timebilling::TaskTypeRow fresh;
    fresh.salesGLAccountID = 8;
    // No ID marks a new task type; the row supplies the default sales account 8.
    auto* window = new timebilling::TfrmTaskType(books.context, std::nullopt, fresh);
    window->show();
    EXPECT_EQ(window->account()->accountId(), std::optional<qint64>(8));
    window->typeName()->setText(u"Training"_s);
    window->taxCodes()->setFocus();
    window->taxCodes()->clear();
    // Typing "p1g" gives "PG": letters come out upper-case and the digit is refused.
    QTest::keyClicks(window->taxCodes(), u"p1g"_s);
    EXPECT_EQ(window->taxCodes()->text(), u"PG"_s);
    window->rate()->setText(u"65.50"_s);
    ASSERT_TRUE(window->runOk());
    // 65.50 is stored as 655000.
    EXPECT_EQ(books.count(u"SELECT Rate FROM TaskType WHERE TypeName = 'Training' AND TaxCodes "
                          "= 'PG' AND SalesGLAccountID = 8"_s),
              655000);
}

TEST(TfrmEmployee, DialButtonsFollowTheirNumbers)
{
    JobWindowBooks books;
    auto* window = new timebilling::TfrmEmployee(books.context, 1);
    window->show();
    EXPECT_EQ(window->employeeName()->text(), u"Ann Baker"_s);
    auto* dial = window->findChild<QToolButton*>(u"btnDialBusinessPhone"_s);
    ASSERT_NE(dial, nullptr);
    // The dial button stays disabled until the business phone has a number.
    EXPECT_FALSE(dial->isEnabled());
    window->businessPhone()->setText(u"555-0100"_s);
    EXPECT_TRUE(dial->isEnabled());
    dial->click();
    // The dialer gets the employee's name with the number typed.
    EXPECT_EQ(books.dialer.calls, QStringList{u"Ann Baker/555-0100"_s});
    EXPECT_FALSE(window->eMailButton()->isEnabled());
    // The e-mail button likewise waits for an address.
    window->eMail()->setText(u"ann@example.com"_s);
    EXPECT_TRUE(window->eMailButton()->isEnabled());
}

} // namespace
