// tamsel-cli's --wait is the whole of what a command waits for others: the retries of a busy
// table lock and SQLite's own waits for a file lock held elsewhere draw on one budget, so a run
// gives up by its deadline wherever and however often it meets a lock. The waits are counted by
// the sleeps asked for, not timed.

#include "Books.h"
#include "CliCommand.h"
#include "DataLocation.h"
#include "Database.h"
#include "SampleCompany.h"
#include "TableLocks.h"
#include "Transaction.h"
#include "WaitBudget.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>

TEST(CliWait, APostingRunWaitsNoLongerInAllThanItsWaitWhereverItMeetsALock)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Books"));
    const QString path = store::databasePathIn(data);
    ASSERT_TRUE(QDir().mkpath(data));
    {
        auto books = store::Database::create(path);
        ASSERT_FALSE(maintenance::createSampleCompany(*books, QDate::currentDate()));
    }

    // Another workstation posting: it holds the invoices' write lock for the first second of
    // the run's wait, and a write of the books' file throughout.
    auto other = store::Database::open(path);
    store::TableLocks otherLocks(*other);
    ASSERT_TRUE(otherLocks.tryWriteLock(QStringLiteral("APInv")));
    store::Transaction otherWrite(*other);

    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    cli::Context context{QString(), data, 3, {QStringLiteral("ap-invoices")}, out, err};
    qint64 slept = 0;
    context.wait = std::make_shared<store::WaitBudget>(3000, [&](qint64 milliseconds) {
        slept += milliseconds;
        if (slept >= 1000)
            otherLocks.releaseAll(); // the lock is had part-way through the wait
    });
    EXPECT_THROW(cli::commandPost(context), cli::LockBusyError);
    EXPECT_EQ(slept, 3000) << "the wait for the file's lock came on top of --wait";
    EXPECT_EQ(context.waitBudget().left(), 0);
}
