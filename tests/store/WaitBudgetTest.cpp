// A command's --wait is one budget: SQLite's own wait for a file lock that another workstation
// holds draws on it and ends with it, rather than adding its five seconds on top. The time is
// counted by the sleeps asked for, so no clock is read.

#include "WaitBudget.h"
#include "StoreError.h"
#include "TestBooks.h"
#include "Transaction.h"

#include <gtest/gtest.h>

using namespace store;

TEST(WaitBudget, SqlitesWaitForALockHeldElsewhereEndsWithTheBudget)
{
    testsupport::TestBooks books;
    auto other = books.openAnother();
    Transaction held(*other); // another workstation in the middle of a write

    const struct {
        const char* name;
        qint64 budget;
        qint64 slept;
    } cases[] = {
        {"a budget shorter than one lock's wait", 1500, 1500},
        {"a budget spent part-way", 1, 1},
        {"a budget longer than one lock's wait: that lock is waited for 5 s", 60000, 5000},
        {"no budget left", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qint64 slept = 0;
        WaitBudget budget(c.budget, [&](qint64 milliseconds) { slept += milliseconds; });
        books.db().setWaitBudget(&budget);
        try {
            Transaction mine(books.db());
            ADD_FAILURE() << "the write went through a lock held elsewhere";
        } catch (const StoreError& error) {
            EXPECT_TRUE(error.isBusy()) << error.message().toStdString();
        }
        EXPECT_EQ(slept, c.slept);
        EXPECT_EQ(budget.left(), c.budget - c.slept);
    }
    books.db().setWaitBudget(nullptr);
}

TEST(WaitBudget, ASleepTakesNoMoreThanIsLeft)
{
    qint64 slept = 0;
    WaitBudget budget(450, [&](qint64 milliseconds) { slept += milliseconds; });
    EXPECT_TRUE(budget.sleep(200));
    EXPECT_TRUE(budget.sleep(200));
    EXPECT_TRUE(budget.sleep(200)); // the last 50
    EXPECT_EQ(slept, 450);
    EXPECT_FALSE(budget.sleep(200));
    EXPECT_EQ(slept, 450);
    EXPECT_EQ(budget.left(), 0);
}
