/*
 * Tests two time helpers. TimeCalculator turns start and stop texts in an hh:mm mask, on numbered
 * rows, into a per-row elapsed time, an hours-and-minutes total, a two-decimal figure and a
 * numeric result. TimeSheetTimer adds time read from a clock it is given to hours already entered.
 * Each table case builds a fresh object under SCOPED_TRACE. The timer cases move a hand-set clock
 * instead of waiting.
 */
#include "TimeCalculator.h"
#include "TimeSheetTimer.h"

#include <gtest/gtest.h>

using timebilling::TimeCalculator;
using timebilling::TimeSheetTimer;
using namespace Qt::StringLiterals;

// The cases place a stop that is earlier than the start as follows. After a start at or before
// noon, the stop lies twelve hours later (11:00 to 01:00 is 2:00). After an evening start, it lies
// on the next day (22:00 to 02:00 is 4:00). A stop in hour 0 lies past midnight (09:00 to 00:30 is
// 15:30).
TEST(TimeCalculator, ElapsedFollowsTheOvernightRule)
{
    struct Case {
        const char* what;
        QString start;
        QString stop;
        QString elapsed;
        QString decimal;
    };
    const Case cases[] = {
        {"a working day", u"09:00"_s, u"17:30"_s, u"8:30"_s, u"8.50"_s},
        {"a morning start's early stop lies past noon", u"11:00"_s, u"01:00"_s, u"2:00"_s,
         u"2.00"_s},
        {"an evening start's stop lies past midnight", u"22:00"_s, u"02:00"_s, u"4:00"_s,
         u"4.00"_s},
        {"a stop in the hour after midnight lies past midnight", u"09:00"_s, u"00:30"_s, u"15:30"_s,
         u"15.50"_s},
        {"noon counts as morning", u"12:00"_s, u"01:00"_s, u"1:00"_s, u"1.00"_s},
        {"twenty minutes", u"10:00"_s, u"10:20"_s, u"0:20"_s, u"0.33"_s},
        {"an hour and forty minutes", u"10:00"_s, u"11:40"_s, u"1:40"_s, u"1.67"_s},
        {"no stop", u"10:00"_s, u"  :  "_s, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimeCalculator calculator;
        ASSERT_TRUE(calculator.setStart(0, c.start));
        // A blank mask is accepted as a stop. It leaves the row without an elapsed time, so all
        // three texts come out empty.
        ASSERT_TRUE(calculator.setStop(0, c.stop));
        EXPECT_EQ(timebilling::hoursMinutesText(calculator.elapsed(0)), c.elapsed);
        EXPECT_EQ(calculator.totalText(), c.elapsed);
        EXPECT_EQ(calculator.decimalText(), c.decimal);
    }
}

// Three rows of 9:10 make 27:30. The total is not folded into days, and result() gives 27.5 hours.
TEST(TimeCalculator, TotalsBeyondADayShowAsHours)
{
    TimeCalculator calculator;
    for (int row = 0; row < 3; ++row) {
        calculator.setStart(row, u"08:00"_s);
        calculator.setStop(row, u"17:10"_s);
    }
    EXPECT_EQ(calculator.totalText(), u"27:30"_s);
    EXPECT_EQ(calculator.result(), 27.5);
}

TEST(TimeCalculator, ClearingTheStopLeavesNoTotalAndAZeroResult)
{
    // The constructor's hours show until a row is used. After that only the rows count, so
    // clearing the stop gives empty texts and 0.0, not 3.25 again.
    TimeCalculator calculator(3.25);
    EXPECT_EQ(calculator.decimalText(), u"3.25"_s); // shown until used
    calculator.setStart(0, u"09:00"_s);
    calculator.setStop(0, u"10:00"_s);
    EXPECT_EQ(calculator.decimalText(), u"1.00"_s);
    calculator.setStop(0, u"  :  "_s);
    EXPECT_EQ(calculator.totalText(), QString());
    EXPECT_EQ(calculator.decimalText(), QString());
    EXPECT_EQ(calculator.result(), 0.0);
}

TEST(TimeCalculator, RefusesTextsThatAreNoTime)
{
    // Hour 24, minute 60, a letter and a third part are each refused, and a refused text leaves
    // the calculator unused.
    for (const QString& text : {u"24:00"_s, u"09:60"_s, u"9a:00"_s, u"1:2:3"_s}) {
        SCOPED_TRACE(text.toStdString());
        TimeCalculator calculator;
        EXPECT_FALSE(calculator.setStart(0, text));
        EXPECT_FALSE(calculator.used());
    }
}

namespace {

// A clock the test moves by whole seconds.
struct SteppedClock {
    QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    TimeSheetTimer::Clock clock()
    {
        // The lambda reads now through this at each call, so moving now moves the timer's clock.
        // The SteppedClock must therefore outlive the timer.
        return [this] {
            return now;
        };
    }
};

} // namespace

// A hundredth of an hour is 36 s. tick() truncates, so 35 s give 0.00, while stop() rounds half to
// even. For example, 1.25 h plus 3 h 20 min is 4.5833 h, so both give 4.58.
TEST(TimeSheetTimer, TicksTruncateAndTheStopRoundsHalfToEven)
{
    struct Case {
        const char* what;
        double startHours;
        int seconds;
        double tick;
        double stop;
    };
    const Case cases[] = {
        {"35 s are not yet a hundredth", 0, 35, 0.00, 0.01},
        {"36 s are one hundredth exactly", 0, 36, 0.01, 0.01},
        {"18 s are half a hundredth: to the even 0", 0, 18, 0.00, 0.00},
        {"54 s are one and a half: to the even 2", 0, 54, 0.01, 0.02},
        {"90 s are two and a half: to the even 2", 0, 90, 0.02, 0.02},
        {"on top of hours already there", 1.25, 3 * 3600 + 20 * 60, 4.58, 4.58},
        {"1.25 plus 53 s stops at 1.26", 1.25, 53, 1.26, 1.26},
        {"a whole working day", 0, 8 * 3600 + 30 * 60, 8.5, 8.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SteppedClock clock;
        TimeSheetTimer timer(clock.clock());
        timer.start(c.startHours);
        EXPECT_TRUE(timer.running());
        clock.now = clock.now.addSecs(c.seconds);
        EXPECT_DOUBLE_EQ(timer.tick(), c.tick);
        EXPECT_DOUBLE_EQ(timer.stop(), c.stop);
        EXPECT_FALSE(timer.running());
    }
}

TEST(TimeSheetTimer, CountsOnlyWholeSeconds)
{
    SteppedClock clock;
    TimeSheetTimer timer(clock.clock());
    timer.start(0);
    // 18.5 s: the half second never counts, so 18 s are half a hundredth and round to the even
    // 0, where 18.5 s would be more than half and give 0.01.
    clock.now = clock.now.addMSecs(18500);
    EXPECT_DOUBLE_EQ(timer.stop(), 0.00);
}
