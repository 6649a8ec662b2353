/*
 * Exercises the date edit in a month-first and a day-first locale. It covers the display text
 * shown when the edit is unfocused, the input mask and numeric text it switches to on focus, and
 * whether typed text is committed or refused. It also covers the plus and minus keys, the calendar
 * popup and the two-digit year window. build() replaces the context and window so one test can run
 * in several locales, and leave() moves focus to a second line edit, which is what commits typed
 * text. driveCalendar queues the test's actions to run inside the modal calendar's exec() loop.
 * The TfrmCalendar tests check that dialog's keys, title, month buttons and day clicks on their
 * own.
 */
#include "TestVendors.h"

#include "DateEdit.h"
#include "TfrmCalendar.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace uitest {
namespace {

using ui::MessageButton;

// The locale decides the field order of both the mask and the parser, and these two cover both
// orders.
const QLocale MonthFirst(QLocale::English, QLocale::UnitedStates); // M/d/yy
const QLocale DayFirst(QLocale::English, QLocale::UnitedKingdom);  // dd/MM/yyyy

// A date edit in a window with one other control to move the focus to.
class DateEntryTest : public testing::Test {
protected:
    TestBooks books;
    // Held by pointer so build() can replace the context and window with ones for another locale
    // within one test.
    std::unique_ptr<TestContext> context;
    std::unique_ptr<QWidget> window;
    ui::DateEdit* edit = nullptr;
    QLineEdit* other = nullptr;

    void build(const QLocale& locale)
    {
        // The old window, which owns the old edit, is destroyed before the context that edit was
        // built from is replaced.
        window.reset();
        context = std::make_unique<TestContext>(books, 1.0, locale);
        window = std::make_unique<QWidget>();
        edit = new ui::DateEdit(context->context, window.get());
        other = new QLineEdit(window.get());
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(edit);
        layout->addWidget(other);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Each test starts with focus away from the edit, so the edit is in its display form.
        leave();
    }

    void type(const QString& text)
    {
        edit->lineEdit()->setFocus(Qt::TabFocusReason);
        edit->lineEdit()->selectAll();
        // home(false) moves the cursor to the start and drops the selection, so the typed digits
        // overwrite the mask from its first place.
        edit->lineEdit()->home(false);
        QTest::keyClicks(edit->lineEdit(), text);
    }

    void leave() { other->setFocus(Qt::TabFocusReason); }
};

TEST_F(DateEntryTest, ShowsDisplayFormatAndEditsInTheMask)
{
    build(MonthFirst);
    edit->setDate(QDate(2026, 3, 14));
    // Unfocused, the edit shows day, short month and two-digit year. Focused, it shows the
    // locale's numeric order in a digit mask whose blanks are '_'.
    EXPECT_EQ(edit->lineEdit()->text(), QStringLiteral("14 Mar 26"));
    edit->lineEdit()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->lineEdit()->inputMask(), QStringLiteral("99/99/99;_"));
    EXPECT_EQ(edit->lineEdit()->text(), QStringLiteral("03/14/26"));
    leave();
    EXPECT_EQ(edit->lineEdit()->text(), QStringLiteral("14 Mar 26"));
}

TEST_F(DateEntryTest, TwentyNinthOfFebruary2000InBothOrders)
{
    // The same date is typed in each locale's order. 00 must resolve to 2000, a leap year, so the
    // 29th of February is accepted with no message.
    for (const QLocale& locale : {MonthFirst, DayFirst}) {
        SCOPED_TRACE(locale.name().toStdString());
        build(locale);
        edit->setDate(QDate(2026, 1, 1));
        type(locale == MonthFirst ? QStringLiteral("02/29/00") : QStringLiteral("29/02/00"));
        leave();
        EXPECT_EQ(edit->date(), QDate(2000, 2, 29));
        EXPECT_TRUE(context->responder.shown().isEmpty());
    }
}

TEST_F(DateEntryTest, TypedDatesFollowTheTwoDigitYearWindow)
{
    build(DayFirst);
    struct Case {
        const char* typed;
        QDate expected;
    };
    // The boundary rows show the window: 49 gives 2049, 50 gives 1950, and 26 gives 2026.
    for (const Case& c :
         {Case{"31/12/49", QDate(2049, 12, 31)}, Case{"01/01/50", QDate(1950, 1, 1)},
          Case{"14/03/26", QDate(2026, 3, 14)}}) {
        type(QString::fromUtf8(c.typed));
        leave();
        EXPECT_EQ(edit->date(), c.expected) << c.typed;
    }
}

TEST_F(DateEntryTest, TextThatIsNoDateIsRefusedAndTheOldValueKept)
{
    build(MonthFirst);
    edit->setDate(QDate(2026, 3, 14));
    QSignalSpy edited(edit, &ui::DateEdit::valueEdited);
    // Month 13 cannot be parsed in month-first order. The commit returns false after one message,
    // and the stored date and its text come back, focus stays in the edit and valueEdited is not
    // emitted.
    type(QStringLiteral("13/45/26"));
    context->responder.expect({MessageButton::OK});
    EXPECT_FALSE(edit->commitPendingEdit());
    EXPECT_EQ(context->responder.texts(),
              QStringList{QStringLiteral("'13/45/26' is not a valid date")});
    EXPECT_EQ(edit->date(), QDate(2026, 3, 14));
    EXPECT_EQ(edit->lineEdit()->text(), QStringLiteral("03/14/26"));
    EXPECT_EQ(QApplication::focusWidget(), edit->lineEdit());
    EXPECT_EQ(edited.count(), 0);
}

TEST_F(DateEntryTest, EmptyMaskIsNullOnlyWhereTheFieldAllowsIt)
{
    build(MonthFirst);
    // With empty allowed, a cleared mask commits as no date and shows nothing. Without it, the
    // same clearing is refused and the old date kept.
    edit->setAllowEmpty(true);
    edit->setDate(QDate(2026, 3, 14));
    edit->lineEdit()->setFocus(Qt::TabFocusReason);
    edit->lineEdit()->clear();
    leave();
    EXPECT_EQ(edit->date(), std::nullopt);
    EXPECT_EQ(edit->lineEdit()->text(), QString());

    edit->setAllowEmpty(false);
    edit->setDate(QDate(2026, 3, 14));
    edit->lineEdit()->setFocus(Qt::TabFocusReason);
    edit->lineEdit()->clear();
    context->responder.expect({MessageButton::OK});
    EXPECT_FALSE(edit->commitPendingEdit());
    EXPECT_EQ(edit->date(), QDate(2026, 3, 14));
}

TEST_F(DateEntryTest, PlusAndMinusMoveOneDay)
{
    build(MonthFirst);
    edit->setDate(QDate(2026, 2, 28));
    edit->lineEdit()->setFocus(Qt::TabFocusReason);
    // Plus and minus change the stored date while the edit keeps focus, and rewrite its text. 28
    // February 2026 plus one is 1 March because 2026 is not a leap year, and two minus steps give
    // 27 February.
    QTest::keyClick(edit->lineEdit(), Qt::Key_Plus);
    EXPECT_EQ(edit->date(), QDate(2026, 3, 1));
    EXPECT_EQ(edit->lineEdit()->text(), QStringLiteral("03/01/26"));
    QTest::keyClick(edit->lineEdit(), Qt::Key_Minus);
    QTest::keyClick(edit->lineEdit(), Qt::Key_Minus);
    EXPECT_EQ(edit->date(), QDate(2026, 2, 27));
}

// The calendar answers with `key` pressed on its grid, then OK or a click.
void driveCalendar(ui::TfrmCalendar* calendar, std::function<void()> act)
{
    // A zero-delay timer fires only once exec() is running the dialog's loop, so act() sees the
    // open calendar. The reject afterwards lets exec() return if act() left the dialog open.
    QTimer::singleShot(0, calendar, [calendar, act = std::move(act)] {
        act();
        if (calendar->isVisible())
            calendar->reject();
    });
}

TEST_F(DateEntryTest, CalendarOpensOnTheValueAndOkStoresTheChosenDate)
{
    build(MonthFirst);
    ui::TfrmCalendar calendar(MonthFirst);
    // The edit is rebuilt after the calendar is put in the context, so the new edit is made from a
    // context that has it.
    context->context.calendar = &calendar;
    delete edit;
    edit = new ui::DateEdit(context->context, window.get());
    window->layout()->addWidget(edit);
    edit->setLabel(QStringLiteral("Invoice Date"));
    edit->setDate(QDate(2026, 3, 14));

    QString caption;
    QDate shown;
    // Inside the dialog the test records the caption and the starting date, moves one day right on
    // the grid and presses OK, turning 14 March into 15 March.
    driveCalendar(&calendar, [&] {
        caption = calendar.windowTitle();
        shown = calendar.date();
        QTest::keyClick(calendar.calendar()->findChild<QTableView*>(), Qt::Key_Right);
        calendar.okButton()->click();
    });
    edit->calendarButton()->click();
    EXPECT_EQ(caption, QStringLiteral("Invoice Date"));
    EXPECT_EQ(shown, QDate(2026, 3, 14));
    EXPECT_EQ(edit->date(), QDate(2026, 3, 15));
    // After OK, focus is back in the edit with all of its text selected.
    EXPECT_EQ(window->focusWidget(), edit->lineEdit());
    EXPECT_EQ(edit->lineEdit()->selectedText(), edit->lineEdit()->text());

    // Cancel keeps the value; Ctrl+Enter opens the calendar too.
    driveCalendar(&calendar, [&] { calendar.cancelButton()->click(); });
    // Ctrl+Return opens the same calendar; the queued Cancel leaves the date at 15 March.
    QTest::keyClick(edit->lineEdit(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(edit->date(), QDate(2026, 3, 15));
}

// Two digits read 2050 back as 1950: a date outside 1950 to 2049 is shown and edited with its
// four-digit year, and only a typed two-digit year goes through the window.
TEST_F(DateEntryTest, TheDayAfter31December2049StaysIn2050)
{
    build(DayFirst);
    QLineEdit* line = edit->lineEdit();
    edit->setDate(QDate(2049, 12, 31));
    line->setFocus(Qt::TabFocusReason);
    // 1 January 2050 lies outside the window, so the edit switches to a four-digit year mask and
    // text rather than showing 50.
    QTest::keyClick(line, Qt::Key_Plus);
    EXPECT_EQ(edit->date(), QDate(2050, 1, 1));
    EXPECT_EQ(line->text(), QStringLiteral("01/01/2050"));
    EXPECT_EQ(line->inputMask(), QStringLiteral("99/99/9999;_"));
    QTest::keyClick(line, Qt::Key_Plus);
    EXPECT_EQ(edit->date(), QDate(2050, 1, 2));
    leave();
    EXPECT_EQ(edit->date(), QDate(2050, 1, 2));
    EXPECT_EQ(line->text(), QStringLiteral("02 Jan 2050"));

    // Entered and left untouched, the box keeps its date.
    line->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(line->text(), QStringLiteral("02/01/2050"));
    leave();
    EXPECT_EQ(edit->date(), QDate(2050, 1, 2));

    // Typed over: four digits stay as typed, two go through the window.
    const auto typeOver = [&](const QString& text) {
        line->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(line->selectedText(), line->text());
        QTest::keyClicks(line, text);
        leave();
    };
    // Eight digits fill the four-digit mask as 15/06/2051. The next call types only two year
    // digits, so 51 goes through the window to 1951.
    typeOver(QStringLiteral("15062051"));
    EXPECT_EQ(edit->date(), QDate(2051, 6, 15));
    typeOver(QStringLiteral("150651"));
    EXPECT_EQ(edit->date(), QDate(1951, 6, 15));
    line->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(line->inputMask(), QStringLiteral("99/99/99;_")) << "back inside the window";
    leave();

    // "-" from 1 January 2050 lands on 31 December 2049, shown with two digits again.
    edit->setDate(QDate(2050, 1, 1));
    line->setFocus(Qt::TabFocusReason);
    QTest::keyClick(line, Qt::Key_Minus);
    EXPECT_EQ(edit->date(), QDate(2049, 12, 31));
    EXPECT_EQ(line->text(), QStringLiteral("31/12/49"));
    leave();
    EXPECT_TRUE(context->responder.shown().isEmpty());
}

TEST_F(DateEntryTest, TheCalendarsDayAfter31December2049StaysIn2050)
{
    build(DayFirst);
    ui::TfrmCalendar calendar(DayFirst);
    context->context.calendar = &calendar;
    delete edit;
    edit = new ui::DateEdit(context->context, window.get());
    window->layout()->addWidget(edit);
    QCoreApplication::processEvents(); // a widget added to a shown window shows from the loop
    edit->setDate(QDate(2049, 12, 31));
    // One step right from 31 December 2049 on the grid reaches 1 January 2050. The edit must keep
    // 2050 and show four year digits.
    driveCalendar(&calendar, [&] {
        QTest::keyClick(calendar.calendar()->findChild<QTableView*>(), Qt::Key_Right);
        calendar.okButton()->click();
    });
    edit->calendarButton()->click();
    EXPECT_EQ(edit->date(), QDate(2050, 1, 1));
    EXPECT_EQ(edit->lineEdit()->text(), QStringLiteral("01/01/2050"));
    // The offscreen platform gives the window back its activation only when asked.
    QApplication::setActiveWindow(window.get());
    leave();
    EXPECT_EQ(edit->date(), QDate(2050, 1, 1));
    EXPECT_EQ(edit->lineEdit()->text(), QStringLiteral("01 Jan 2050"));
    EXPECT_TRUE(context->responder.shown().isEmpty());
}

// The C locale's short date is "d MMM yyyy": its mask is separated by spaces.
TEST_F(DateEntryTest, AClickOrAKeyPastTheTypedPartGoesToTheFirstBlankPlace)
{
    // Here the mask places are day, month and two-digit year, so typing 24, 12 and 26 gives 24
    // December 2026.
    build(QLocale::c());
    edit->setAllowEmpty(true);
    QLineEdit* line = edit->lineEdit();
    const QPoint farRight(line->width() - 3, line->height() / 2);
    // Clicking far right in an empty mask puts the cursor at 0, the first blank place, rather than
    // where the click landed.
    QTest::mouseClick(line, Qt::LeftButton, {}, farRight);
    ASSERT_TRUE(line->hasFocus());
    EXPECT_EQ(line->inputMask(), QStringLiteral("99 99 99;_"));
    EXPECT_EQ(line->cursorPosition(), 0);
    QTest::keyClicks(line, QStringLiteral("24"));
    QTest::mouseClick(line, Qt::LeftButton, {}, farRight);
    // With the day typed, the same click goes to 3, the start of the month, past the space
    // separator.
    EXPECT_EQ(line->cursorPosition(), 3);
    QTest::keyClicks(line, QStringLiteral("12"));
    // End also goes to the first blank place, here the year.
    QTest::keyClick(line, Qt::Key_End);
    QTest::keyClicks(line, QStringLiteral("26"));
    EXPECT_EQ(line->displayText(), QStringLiteral("24 12 26"));
    leave();
    EXPECT_EQ(edit->date(), QDate(2026, 12, 24));
    EXPECT_TRUE(context->responder.shown().isEmpty());

    // A click into a typed part stays where it is.
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(3, line->height() / 2));
    // A position below 2 means the cursor stayed inside the typed day.
    EXPECT_LT(line->cursorPosition(), 2);
}

TEST(TfrmCalendarTest, KeysMoveByDayWeekAndMonth)
{
    // Each case restarts on 30 March 2026. Arrows move a day or a week, Ctrl with an arrow moves a
    // month with the day cut to that month's length (30 April, 28 February), and the title follows
    // the date.
    ui::TfrmCalendar calendar(MonthFirst);
    calendar.show();
    // Keys go to the QCalendarWidget's inner table view, the child that moves the selection on the
    // grid.
    QWidget* grid = calendar.calendar()->findChild<QTableView*>();
    ASSERT_TRUE(grid);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QDate expected;
    };
    const Case cases[] = {
        {Qt::Key_Right, Qt::NoModifier, QDate(2026, 3, 31)},
        {Qt::Key_Left, Qt::NoModifier, QDate(2026, 3, 29)},
        {Qt::Key_Down, Qt::NoModifier, QDate(2026, 4, 6)},
        {Qt::Key_Up, Qt::NoModifier, QDate(2026, 3, 23)},
        {Qt::Key_Right, Qt::ControlModifier, QDate(2026, 4, 30)},
        {Qt::Key_Left, Qt::ControlModifier, QDate(2026, 2, 28)},
    };
    for (const Case& c : cases) {
        calendar.setDate(QDate(2026, 3, 30));
        QTest::keyClick(grid, c.key, c.modifiers);
        EXPECT_EQ(calendar.date(), c.expected) << c.key << " " << c.modifiers;
        EXPECT_EQ(calendar.title(), ui::TfrmCalendar::monthTitle(c.expected, MonthFirst));
    }
}

TEST(TfrmCalendarTest, TitleAndMonthButtons)
{
    ui::TfrmCalendar calendar(MonthFirst);
    calendar.setDate(QDate(2026, 3, 14));
    EXPECT_EQ(calendar.title(), QStringLiteral("March, 2026"));
    // The month buttons move by whole months and keep the day, so from April two steps back end on
    // 14 February.
    calendar.nextButton()->click();
    EXPECT_EQ(calendar.title(), QStringLiteral("April, 2026"));
    calendar.previousButton()->click();
    calendar.previousButton()->click();
    EXPECT_EQ(calendar.title(), QStringLiteral("February, 2026"));
    EXPECT_EQ(calendar.date(), QDate(2026, 2, 14));
}

TEST(TfrmCalendarTest, AClickOnADayClosesAsOk)
{
    ui::TfrmCalendar calendar(MonthFirst);
    calendar.setDate(QDate(2026, 3, 14));
    int result = -1;
    // Emitting clicked from a queued call acts as a day click once exec() runs, and the dialog
    // must finish as Accepted.
    QTimer::singleShot(0, &calendar,
                       [&] { emit calendar.calendar()->clicked(QDate(2026, 3, 20)); });
    QObject::connect(&calendar, &QDialog::finished, [&](int r) { result = r; });
    calendar.exec();
    EXPECT_EQ(result, QDialog::Accepted);
}

} // namespace
} // namespace uitest
