// Table locks on a PostgreSQL server: the rules of the lock file's locks, between two owners of
// one program (one session) as between two workstations (two sessions), on the same lock
// numbers, and dropped by the server when a workstation's session ends.

#include "PgTableLocks.h"
#include "PgConnection.h"
#include "PgLockSpace.h"
#include "PgTestServer.h"

#include "Schema.h"
#include "StoreError.h"

#include <gtest/gtest.h>

#include <functional>

using store::BusyAnswer;
using store::BusyHandler;
using store::PgConnection;
using store::PgLockSpace;
using store::PgResult;
using store::PgTableLocks;

namespace {

// The three kinds of lock a case can ask for. nameOf gives their text for failure messages, and
// tryTake and release map each kind onto the matching PgTableLocks call.
enum class Take { Open, Exclusive, Write };

const char* nameOf(Take take)
{
    switch (take) {
    case Take::Open:
        return "open";
    case Take::Exclusive:
        return "exclusive open";
    case Take::Write:
        return "write lock";
    }
    return "";
}

bool tryTake(PgTableLocks& locks, Take take, const QString& table)
{
    switch (take) {
    case Take::Open:
        return locks.tryOpen(table);
    case Take::Exclusive:
        return locks.tryOpenExclusive(table);
    case Take::Write:
        return locks.tryWriteLock(table);
    }
    return false;
}

// Write locks are given back with writeUnlock, while a shared or exclusive open is closed, so the
// release must match the kind that was taken.
void release(PgTableLocks& locks, Take take, const QString& table)
{
    if (take == Take::Write)
        locks.writeUnlock(table);
    else
        locks.close(table);
}

// A BusyHandler whose answer comes from a callback given how many times it has been asked so far.
// It keeps every message it receives, so a test can check both how often writeLock asked and with
// what text.
class ScriptedBusy : public BusyHandler {
public:
    explicit ScriptedBusy(std::function<BusyAnswer(int)> answer)
        : m_answer(std::move(answer))
    {}
    BusyAnswer onBusy(const QString& message) override
    {
        messages << message;
        // The message is appended before counting, so the first question passes 1. With the
        // cancelling script in ABusyLockAsksUntilHadOrCancelled, asks 1 and 2 answer Retry and ask
        // 3 answers Cancel.
        return m_answer(static_cast<int>(messages.size()));
    }
    QStringList messages;

private:
    std::function<BusyAnswer(int)> m_answer;
};

// Each test gets its own scratch database with two connections, which are two server sessions.
// `first` plays this program and `second` another workstation. scratch is declared first so the
// database exists before connect() runs, and it is destroyed after both connections.
class PgTableLocksTest : public testing::Test {
protected:
    pgtest::ScratchDatabase scratch;
    std::unique_ptr<PgConnection> first = scratch.connect();
    std::unique_ptr<PgConnection> second = scratch.connect();
    const QString jvCtl = QStringLiteral("JVCtl");
};

TEST_F(PgTableLocksTest, OwnersExcludeEachOtherInOneProgramAsBetweenWorkstations)
{
    struct Case {
        Take held;
        Take wanted;
        bool granted;
    };
    // Shared opens coexist, and an exclusive open excludes any other open. Write locks exclude
    // each other but are independent of opens, so an open and a write lock are granted together in
    // either order.
    const Case cases[] = {
        {Take::Open, Take::Open, true},       {Take::Open, Take::Exclusive, false},
        {Take::Exclusive, Take::Open, false}, {Take::Exclusive, Take::Exclusive, false},
        {Take::Write, Take::Write, false},    {Take::Open, Take::Write, true},
        {Take::Write, Take::Open, true},      {Take::Write, Take::Exclusive, true},
    };
    PgLockSpace program(*first);
    PgLockSpace otherWorkstation(*second);
    // Every case runs twice: first with both owners on the one lock space, then on lock spaces of
    // two sessions. Each case must therefore give the same answer within a program as between
    // workstations.
    for (bool oneProgram : {true, false}) {
        for (const Case& c : cases) {
            const std::string what = std::string(nameOf(c.held)) + " held, " + nameOf(c.wanted) +
                                     " wanted, " +
                                     (oneProgram ? "one program" : "two workstations");
            // New owners are made for each case. holder is always on this program's session; other
            // is on the same one or on the other workstation's.
            PgTableLocks holder(program);
            PgTableLocks other(oneProgram ? program : otherWorkstation);
            ASSERT_TRUE(tryTake(holder, c.held, jvCtl)) << what;
            EXPECT_EQ(tryTake(other, c.wanted, jvCtl), c.granted) << what;
            // Only a granted lock is given back; a refused take left nothing to release.
            if (c.granted)
                release(other, c.wanted, jvCtl);
            release(holder, c.held, jvCtl);
            // Once the holder lets go, the wanted lock must be free, whether or not it was refused
            // before.
            EXPECT_TRUE(tryTake(other, c.wanted, jvCtl)) << what << ", then released";
        }
    }
}

TEST_F(PgTableLocksTest, WriteLocksAreCountedAndExclusiveOpensConvertOnlyWhenAlone)
{
    PgLockSpace program(*first);
    PgTableLocks run(program);
    PgTableLocks window(program);
    const QString jv = QStringLiteral("JV");

    // A second write lock by the same owner is counted rather than refused, unlike a write lock
    // wanted by another owner.
    ASSERT_TRUE(run.tryWriteLock(jv));
    ASSERT_TRUE(run.tryWriteLock(jv));
    EXPECT_EQ(run.writeLockCount(jv), 2);
    run.writeUnlock(jv);
    // After one unlock of two, run still holds the lock, so window is still refused.
    EXPECT_FALSE(window.tryWriteLock(jv)) << "one unlock per lock";
    run.writeUnlock(jv);
    EXPECT_TRUE(window.tryWriteLock(jv));

    // A failed conversion leaves the shared open as it was.
    ASSERT_TRUE(run.tryOpen(jvCtl));
    ASSERT_TRUE(window.tryOpen(jvCtl));
    // Turning run's shared open into an exclusive one is refused while window also has the table
    // open.
    EXPECT_FALSE(run.tryOpenExclusive(jvCtl));
    EXPECT_TRUE(run.isOpen(jvCtl));
    EXPECT_FALSE(run.isExclusive(jvCtl));
    window.close(jvCtl);
    // With window closed, run is the only opener, so its shared open converts to exclusive.
    EXPECT_TRUE(run.tryOpenExclusive(jvCtl));
    EXPECT_FALSE(window.tryOpen(jvCtl));
    // releaseAll gives back everything run holds, here the exclusive open, so window can then take
    // one.
    run.releaseAll();
    EXPECT_TRUE(window.tryOpenExclusive(jvCtl));
}

// The server sees the lock file's numbers: table number x 4 + kind.
TEST_F(PgTableLocksTest, TheServerHoldsTheLockFilesNumbers)
{
    PgLockSpace program(*first);
    PgTableLocks run(program);
    ASSERT_TRUE(run.tryWriteLock(QStringLiteral("JV")));
    ASSERT_TRUE(run.tryOpen(jvCtl));
    // The query runs on the second session and reads the advisory locks of the first session's
    // server process. ORDER BY objid puts the JV write lock first, which the assertion below makes
    // sure of.
    PgResult locks = second->query(
        QStringLiteral("SELECT classid::bigint, objid::bigint, mode FROM pg_locks WHERE locktype "
                       "= 'advisory' AND pid = $1 ORDER BY objid"),
        {first->serverProcessId()});
    ASSERT_EQ(locks.rowCount(), 2);
    // From the comment's rule, an open is kind 0 and a write lock kind 2. These are the objid
    // values the server should report.
    const qint64 jvCtlOpen = store::tableNumber(jvCtl) * 4;
    const qint64 jvWrite = store::tableNumber(QStringLiteral("JV")) * 4 + 2;
    ASSERT_LT(jvWrite, jvCtlOpen);
    // classid carries the lock space's key, one key shared by both locks.
    EXPECT_EQ(locks.integer(0, 0), PgLockSpace::lockKey());
    EXPECT_EQ(locks.integer(0, 1), jvWrite);
    // The write lock is held in the server's exclusive mode and the open in share mode. This is
    // how exclusive and shared takes map onto advisory locks.
    EXPECT_EQ(locks.text(0, 2), QStringLiteral("ExclusiveLock"));
    EXPECT_EQ(locks.integer(1, 1), jvCtlOpen);
    EXPECT_EQ(locks.text(1, 2), QStringLiteral("ShareLock"));

    // After releaseAll, the first session holds no advisory lock at all.
    run.releaseAll();
    EXPECT_EQ(second
                  ->query(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = "
                                         "'advisory' AND pid = $1"),
                          {first->serverProcessId()})
                  .integer(0, 0),
              0);
}

// A workstation that dies holding a lock leaves none behind: the server ends its session.
TEST_F(PgTableLocksTest, ASessionThatEndsLeavesNoLockBehind)
{
    // A third session is made so that ending it leaves first and second usable.
    std::unique_ptr<PgConnection> doomed = scratch.connect();
    // The doomed lock space and locks are held by pointer so they can be destroyed after their
    // session is gone: the locks first, then the space they were built on.
    auto doomedSpace = std::make_unique<PgLockSpace>(*doomed);
    auto doomedLocks = std::make_unique<PgTableLocks>(*doomedSpace);
    ASSERT_TRUE(doomedLocks->tryOpenExclusive(jvCtl));

    PgLockSpace program(*first);
    PgTableLocks window(program);
    // While the doomed session holds the exclusive open, even a shared open is refused.
    EXPECT_FALSE(window.tryOpen(jvCtl));
    // Waits until the server process is gone, its locks with it.
    ASSERT_EQ(first
                  ->query(QStringLiteral("SELECT pg_terminate_backend($1, 60000)"),
                          {doomed->serverProcessId()})
                  .integer(0, 0),
              1);
    // The lock went with the session, without any release by its owner.
    EXPECT_TRUE(window.tryOpen(jvCtl));
    // Letting go on a connection that is gone is no failure.
    doomedLocks.reset();
    doomedSpace.reset();
}

TEST_F(PgTableLocksTest, ABusyLockAsksUntilHadOrCancelled)
{
    PgLockSpace program(*first);
    PgTableLocks run(program);
    PgTableLocks other(program);
    const QString jv = QStringLiteral("JV");
    const QString message =
        QStringLiteral("Unable to lock JVs table... this table is being updated by another job.");
    // other holds JV's write lock, so run finds it busy.
    ASSERT_TRUE(other.tryWriteLock(jv));

    // This script answers Retry to the first two questions and Cancel to the third.
    ScriptedBusy cancelling(
        [](int asked) { return asked < 3 ? BusyAnswer::Retry : BusyAnswer::Cancel; });
    // A cancelled writeLock returns false after asking three times with the given message, and
    // leaves run holding nothing.
    EXPECT_FALSE(run.writeLock(jv, message, cancelling));
    EXPECT_EQ(cancelling.messages, QStringList(3, message));
    EXPECT_EQ(run.writeLockCount(jv), 0);

    // The other job finishes while the question is asked: the retry gets the lock.
    ScriptedBusy retrying([&](int) {
        other.writeUnlock(jv);
        return BusyAnswer::Retry;
    });
    EXPECT_TRUE(run.writeLock(jv, message, retrying));
    EXPECT_EQ(retrying.messages.size(), 1);
    EXPECT_EQ(run.writeLockCount(jv), 1);
}

} // namespace
