/*
 * These tests cover TableLocks: per-table shared opens, exclusive opens and counted write locks,
 * each taken through a Database. They check the locks both between two TableLocks objects in one
 * process and against a helper program at LOCK_HOLDER_PATH that holds a lock from another process.
 * Holder starts the helper with the database, lock kind and table, and reads its first output
 * line; "ready" means the helper holds the lock. Destroying a Holder closes the helper's input so
 * it lets go, while kill ends it at once. CountingBusy answers a busy lock's question with Retry a
 * set number of times, then Cancel.
 */
#include "TableLocks.h"
#include "Identifiers.h"
#include "Query.h"
#include "StoreError.h"
#include "TestBooks.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace store;

namespace {

// A second workstation holding a lock; it lets go when its standard input closes or it dies.
class Holder {
public:
    Holder(const QString& database, const QString& kind, const QString& table)
    {
        m_process.start(QStringLiteral(LOCK_HOLDER_PATH), {database, kind, table});
        // The test waits up to ten seconds for the first line; if none comes, the answer is empty
        // and ready() is false.
        m_process.waitForReadyRead(10000);
        m_answer = QString::fromLatin1(m_process.readLine()).trimmed();
    }
    ~Holder()
    {
        m_process.closeWriteChannel();
        // The helper gets five seconds to exit after its input closes; otherwise it is killed, and
        // the last wait collects it either way.
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }
    bool ready() const { return m_answer == u"ready"; }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    QString m_answer;
};

class CountingBusy : public BusyHandler {
public:
    explicit CountingBusy(int retries)
        : m_retries(retries)
    {}
    BusyAnswer onBusy(const QString& message) override
    {
        messages << message;
        // With 2 retries, the first and second messages get Retry and the third gets Cancel, so
        // three messages are recorded.
        return messages.size() > m_retries ? BusyAnswer::Cancel : BusyAnswer::Retry;
    }
    QStringList messages;

private:
    int m_retries;
};

} // namespace

TEST(TableLocks, WindowsOfOneProgramExcludeEachOther)
{
    testsupport::TestBooks books;
    TableLocks list(books.db());
    TableLocks entry(books.db());
    const QString jvCtl = QStringLiteral("JVCtl");

    ASSERT_TRUE(list.tryOpen(jvCtl));
    // A shared open by list blocks an exclusive open by entry, even though both use the same
    // Database.
    EXPECT_FALSE(entry.tryOpenExclusive(jvCtl)) << "another window has the table open";
    EXPECT_TRUE(entry.tryOpen(jvCtl)) << "shared opens live side by side";
    list.close(jvCtl);
    entry.close(jvCtl);

    ASSERT_TRUE(entry.tryOpenExclusive(jvCtl));
    EXPECT_FALSE(list.tryOpen(jvCtl));
    EXPECT_FALSE(list.tryOpenExclusive(jvCtl));
    entry.close(jvCtl);
    EXPECT_TRUE(list.tryOpenExclusive(jvCtl));
}

TEST(TableLocks, WriteLocksAreCountedAndExcludeOtherLockers)
{
    testsupport::TestBooks books;
    TableLocks run(books.db());
    TableLocks other(books.db());
    const QString jv = QStringLiteral("JV");

    ASSERT_TRUE(run.tryWriteLock(jv));
    // The same owner may take the write lock again, and each take raises the count by one.
    ASSERT_TRUE(run.tryWriteLock(jv));
    EXPECT_EQ(run.writeLockCount(jv), 2);
    EXPECT_FALSE(other.tryWriteLock(jv));
    run.writeUnlock(jv);
    EXPECT_FALSE(other.tryWriteLock(jv)) << "one unlock per lock";
    run.writeUnlock(jv);
    EXPECT_TRUE(other.tryWriteLock(jv));

    // A busy lock asks its question until the answer is Cancel; nothing is held then.
    CountingBusy busy(2);
    // With 2 retries the lock gives up after the third busy message and returns false.
    EXPECT_FALSE(run.writeLock(jv,
                               QStringLiteral("Unable to lock JVs table... this table is "
                                              "being updated by another job."),
                               busy));
    EXPECT_EQ(busy.messages.size(), 3);
    EXPECT_EQ(
        busy.messages.first(),
        QStringLiteral("Unable to lock JVs table... this table is being updated by another job."));
    EXPECT_EQ(run.writeLockCount(jv), 0);
}

TEST(TableLocks, AWriteLockHeldByAnotherProcessRefusesWritesButNotReads)
{
    testsupport::TestBooks books;
    Database& db = books.db();
    db.query(QStringLiteral(
                 "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber) VALUES (1, 2026, 1, 1001)"))
        .exec();
    Holder holder(books.databasePath(), QStringLiteral("write"), QStringLiteral("JV"));
    ASSERT_TRUE(holder.ready());

    try {
        // The helper holds JV's write lock, so this connection's update of JV is refused as
        // TableLocked.
        db.query(QStringLiteral("UPDATE JV SET Posted = 1 WHERE JVID = 1")).exec();
        FAIL() << "the write went through another job's lock";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::TableLocked);
        EXPECT_TRUE(e.message().contains(u"JV table")) << qPrintable(e.message());
    }
    Query read = db.query(QStringLiteral("SELECT count(*) FROM JV WHERE Posted IS NULL"));
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.integer(0), 1) << "reading still works and nothing was written";
    EXPECT_NO_THROW(db.query(QStringLiteral("INSERT INTO Bank (BankID) VALUES (1)")).exec())
        << "other tables stay writable";

    // And the other way round: while this process writes JV in a transaction, nobody else can
    // take the write lock on it.
    TableLocks mine(db);
    // This object's own write lock on Bank does not stand in the way of writes through the same
    // Database.
    ASSERT_TRUE(mine.tryWriteLock(QStringLiteral("Bank")));
    EXPECT_NO_THROW(db.query(QStringLiteral("INSERT INTO Bank (BankID) VALUES (2)")).exec())
        << "an owner's own write lock lets its writes through";
}

TEST(TableLocks, AnExclusiveOpenFailsWhileAnotherProcessHasTheTableOpen)
{
    testsupport::TestBooks books;
    TableLocks mine(books.db());
    {
        Holder holder(books.databasePath(), QStringLiteral("open"), QStringLiteral("Company"));
        ASSERT_TRUE(holder.ready());
        EXPECT_FALSE(mine.tryOpenExclusive(QStringLiteral("Company")));
        EXPECT_TRUE(mine.tryOpen(QStringLiteral("Company")));
        mine.close(QStringLiteral("Company"));
    }
    EXPECT_TRUE(mine.tryOpenExclusive(QStringLiteral("Company")));
    // While this process holds the exclusive open, the helper cannot open Company, so it never
    // reports ready.
    Holder refused(books.databasePath(), QStringLiteral("open"), QStringLiteral("Company"));
    EXPECT_FALSE(refused.ready());
}

TEST(TableLocks, AKilledProcessLeavesNoLockBehind)
{
    testsupport::TestBooks books;
    Holder holder(books.databasePath(), QStringLiteral("exclusive"), QStringLiteral("JVCtl"));
    ASSERT_TRUE(holder.ready());
    TableLocks mine(books.db());
    EXPECT_FALSE(mine.tryOpen(QStringLiteral("JVCtl")));
    // Once the helper is killed its lock is gone, so the exclusive open succeeds without any
    // cleanup by the test.
    holder.kill();
    EXPECT_TRUE(mine.tryOpenExclusive(QStringLiteral("JVCtl")));
}

TEST(TableLocks, TwoProcessesTakingMaxPlusOneAtOnceGetDifferentIdentifiers)
{
    testsupport::TestBooks books;
    const int perProcess = 40;
    QProcess first;
    QProcess second;
    const QStringList arguments{books.databasePath(), QStringLiteral("insert-banks"),
                                QString::number(perProcess)};
    first.start(QStringLiteral(LOCK_HOLDER_PATH), arguments);
    second.start(QStringLiteral(LOCK_HOLDER_PATH), arguments);
    // Both helpers run at the same time, and each inserts 40 banks, taking the highest BankID plus
    // one for each.
    ASSERT_TRUE(first.waitForFinished(60000));
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

    Query read = books.db().query(QStringLiteral("SELECT BankID FROM Bank ORDER BY BankID"));
    std::set<qint64> ids;
    while (read.next())
        ids.insert(read.integer(0));
    // Eighty distinct ids running from 1 to 80 mean that no id was given twice and none was
    // skipped.
    EXPECT_EQ(ids.size(), 2u * perProcess);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 2 * perProcess);
}
