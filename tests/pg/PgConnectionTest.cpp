// The libpq layer against the throwaway server: failures as StoreError, exact money, statements
// prepared once, transactions, and max + 1 numbering under a transaction-level advisory lock.

#include "PgConnection.h"
#include "PgTestServer.h"

#include "Money.h"
#include "StoreError.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <thread>

using store::PgConnection;
using store::PgParam;
using store::PgResult;
using store::PgTransaction;
using store::StoreError;

namespace {

class PgConnectionTest : public testing::Test {
protected:
    pgtest::ScratchDatabase scratch;
    std::unique_ptr<PgConnection> db = scratch.connect();

    StoreError failureOf(PgConnection& connection, const QString& sql)
    {
        try {
            connection.execute(sql);
        } catch (const StoreError& e) {
            return e;
        }
        ADD_FAILURE() << "no failure from " << sql.toStdString();
        return StoreError(StoreError::Kind::Other, QString());
    }

    int preparedOnServer()
    {
        return static_cast<int>(
            db->query(QStringLiteral("SELECT count(*) FROM pg_prepared_statements")).integer(0, 0));
    }
};

TEST(PgConnectionOpenTest, AnUnreachableServerIsNotABooksDatabase)
{
    try {
        PgConnection::open(QStringLiteral("host=/nonexistent/tamsel dbname=harbour"));
        FAIL() << "opened";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::NotADatabase);
        EXPECT_TRUE(e.message().contains(u"/nonexistent/tamsel")) << e.message().toStdString();
    }
}

TEST_F(PgConnectionTest, ServerFailuresBecomeTheStoresErrors)
{
    db->execute(QStringLiteral("CREATE TABLE t (id bigint PRIMARY KEY, name text UNIQUE, "
                               "amount bigint CHECK (amount >= 0));"
                               "INSERT INTO t VALUES (1, 'one', 5)"));
    struct Case {
        const char* sql;
        StoreError::Kind kind;
        const char* inMessage;
    };
    const Case cases[] = {
        {"INSERT INTO t VALUES (1, 'other', 0)", StoreError::Kind::KeyViolation, "Key violation"},
        {"INSERT INTO t VALUES (2, 'one', 0)", StoreError::Kind::KeyViolation, "Key violation"},
        {"INSERT INTO t VALUES (3, NULL, -1)", StoreError::Kind::InvalidValue, ""},
        {"INSERT INTO t VALUES (NULL, 'x', 0)", StoreError::Kind::InvalidValue, "null value"},
        {"INSERT INTO t VALUES (4, 'x', 'abc')", StoreError::Kind::InvalidValue, "abc"},
        {"SELEC id FROM t", StoreError::Kind::Other, "syntax error"},
        {"SELECT nothing FROM t", StoreError::Kind::Other, "nothing"},
    };
    for (const Case& c : cases) {
        const StoreError error = failureOf(*db, QString::fromLatin1(c.sql));
        EXPECT_EQ(error.kind(), c.kind) << c.sql << ": " << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QString::fromLatin1(c.inMessage)))
            << c.sql << ": " << error.message().toStdString();
        EXPECT_FALSE(error.isStoreFailure()) << c.sql;
    }
    // None of them broke the connection.
    EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM t")).integer(0, 0), 1);
}

// Row locks and advisory locks held by another connection: lock_timeout turns the wait into a
// busy failure, worth another try, and the holder's transaction is untouched.
TEST_F(PgConnectionTest, ALockHeldElsewhereIsBusy)
{
    db->execute(QStringLiteral("CREATE TABLE t (id bigint PRIMARY KEY, n bigint);"
                               "INSERT INTO t VALUES (1, 0)"));
    std::unique_ptr<PgConnection> other = scratch.connect();
    other->execute(QStringLiteral("SET lock_timeout = '50ms'"));

    PgTransaction holder(*db);
    db->exec(QStringLiteral("UPDATE t SET n = n + 1 WHERE id = 1"));
    db->query(QStringLiteral("SELECT pg_advisory_xact_lock(7, 13)"));

    for (const char* sql : {"UPDATE t SET n = n + 10 WHERE id = 1",
                            "SELECT pg_advisory_xact_lock(7, 13)", "SELECT n FROM t FOR UPDATE"}) {
        const StoreError error = failureOf(*other, QString::fromLatin1(sql));
        EXPECT_EQ(error.kind(), StoreError::Kind::Busy) << sql;
        EXPECT_TRUE(error.isBusy()) << sql;
        EXPECT_TRUE(error.message().contains(u"locked by another user")) << sql;
    }
    holder.commit();
    EXPECT_EQ(other->query(QStringLiteral("SELECT n FROM t")).integer(0, 0), 1);
    // Once the holder is done, the same write goes through.
    EXPECT_EQ(other->exec(QStringLiteral("UPDATE t SET n = n + 10 WHERE id = 1")), 1);
}

// A deadlock and a transaction that cannot be serialized are busy too: another try may pass.
TEST_F(PgConnectionTest, DeadlocksAndSerializationFailuresAreBusy)
{
    db->execute(QStringLiteral("CREATE TABLE t (id bigint PRIMARY KEY, n bigint);"
                               "INSERT INTO t VALUES (1, 0), (2, 0)"));
    std::unique_ptr<PgConnection> other = scratch.connect();

    // Read a snapshot, then write a row another transaction changed since.
    {
        PgTransaction reader(*db);
        db->execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
        db->query(QStringLiteral("SELECT n FROM t WHERE id = 1"));
        other->exec(QStringLiteral("UPDATE t SET n = 5 WHERE id = 1"));
        const StoreError error = failureOf(*db, QStringLiteral("UPDATE t SET n = 6 WHERE id = 1"));
        EXPECT_EQ(error.kind(), StoreError::Kind::Busy) << error.message().toStdString();
    }

    // Each holds one row and wants the other's: the server ends one of the two transactions.
    for (PgConnection* connection : {db.get(), other.get()})
        connection->execute(QStringLiteral("SET deadlock_timeout = '10ms'"));
    PgTransaction first(*db);
    PgTransaction second(*other);
    db->exec(QStringLiteral("UPDATE t SET n = n + 1 WHERE id = 1"));
    other->exec(QStringLiteral("UPDATE t SET n = n + 1 WHERE id = 2"));
    std::optional<StoreError> firstError;
    std::optional<StoreError> secondError;
    std::thread waiting([&] {
        try {
            db->exec(QStringLiteral("UPDATE t SET n = n + 1 WHERE id = 2"));
        } catch (const StoreError& e) {
            firstError = e;
            first.rollback(); // lets the other through
        }
    });
    try {
        other->exec(QStringLiteral("UPDATE t SET n = n + 1 WHERE id = 1"));
    } catch (const StoreError& e) {
        secondError = e;
        second.rollback();
    }
    waiting.join();
    ASSERT_NE(firstError.has_value(), secondError.has_value()) << "exactly one is ended";
    const StoreError& error = firstError ? *firstError : *secondError;
    EXPECT_EQ(error.kind(), StoreError::Kind::Busy) << error.message().toStdString();
    EXPECT_TRUE(error.message().contains(u"deadlock")) << error.message().toStdString();
}

// A connection the server ended is a failure of the store: nothing more can be written through
// it, whatever the statement.
TEST_F(PgConnectionTest, ALostConnectionIsAStoreFailure)
{
    std::unique_ptr<PgConnection> lost = scratch.connect();
    lost->query(QStringLiteral("SELECT 1"));
    ASSERT_EQ(db->query(QStringLiteral("SELECT pg_terminate_backend($1, 60000)"),
                        {lost->serverProcessId()})
                  .integer(0, 0),
              1);
    for (const char* sql : {"SELECT 1", "SELECT 2"}) {
        try {
            lost->query(QString::fromLatin1(sql));
            FAIL() << sql;
        } catch (const StoreError& e) {
            EXPECT_TRUE(e.isStoreFailure()) << sql << ": " << e.message().toStdString();
            EXPECT_FALSE(e.isBusy()) << sql;
        }
    }
}

// Money goes in and comes back as its exact 64-bit ten-thousandths, the extremes included, and
// a sum that passes the 64-bit range on the way (numeric on the server) reads exactly.
TEST_F(PgConnectionTest, MoneyRoundTripsExactly)
{
    db->execute(QStringLiteral("CREATE TABLE m (k bigint PRIMARY KEY, amount bigint)"));
    const qint64 values[] = {std::numeric_limits<qint64>::min(),
                             std::numeric_limits<qint64>::max(),
                             0,
                             1,
                             -1,
                             12500,
                             (qint64{1} << 53) + 1}; // no double holds it
    qint64 key = 0;
    for (qint64 value : values)
        db->exec(QStringLiteral("INSERT INTO m (k, amount) VALUES ($1, $2)"),
                 {++key, core::Money::fromTenThousandths(value)});
    db->exec(QStringLiteral("INSERT INTO m (k, amount) VALUES ($1, $2)"),
             {++key, std::optional<core::Money>()});

    PgResult rows = db->query(QStringLiteral("SELECT amount FROM m ORDER BY k"));
    ASSERT_EQ(rows.rowCount(), static_cast<int>(std::size(values)) + 1);
    for (int row = 0; row < static_cast<int>(std::size(values)); ++row)
        EXPECT_EQ(rows.money(row, 0).tenThousandths(), values[row]) << row;
    EXPECT_FALSE(rows.optionalMoney(static_cast<int>(std::size(values)), 0).has_value());

    // min + max = -1; with the rest: -1 + 0 + 1 - 1 + 12500 + 2^53 + 1.
    PgResult sum = db->query(QStringLiteral("SELECT sum(amount) FROM m"));
    EXPECT_EQ(sum.money(0, 0).tenThousandths(), 12500 + (qint64{1} << 53));
    // A parameter in a WHERE finds the row by the exact value.
    EXPECT_EQ(db->query(QStringLiteral("SELECT k FROM m WHERE amount = $1"),
                        {core::Money::fromTenThousandths(std::numeric_limits<qint64>::min())})
                  .integer(0, 0),
              1);
}

// A value the column's type cannot hold exactly is refused before it is sent, never rounded
// or cut by the server.
TEST_F(PgConnectionTest, ParametersAreRefusedRatherThanRounded)
{
    db->execute(QStringLiteral(
        "CREATE TABLE p (s smallint, i integer, b bigint, r double precision, t text)"));
    struct Case {
        const char* column;
        PgParam value;
        bool accepted;
    };
    const Case cases[] = {
        {"s", 32767, true},         {"s", 32768, false},       {"i", -2147483648LL, true},
        {"i", 2147483648LL, false}, {"b", 2.0, true},          {"b", 2.5, false},
        {"b", 1e300, false},        {"r", qint64{3}, true},    {"t", 42, true},
        {"t", "Émile", true},       {"b", std::nullopt, true},
    };
    for (const Case& c : cases) {
        const QString sql =
            QStringLiteral("INSERT INTO p (%1) VALUES ($1)").arg(QString::fromLatin1(c.column));
        try {
            db->exec(sql, {c.value});
            EXPECT_TRUE(c.accepted) << sql.toStdString();
        } catch (const StoreError& e) {
            EXPECT_FALSE(c.accepted) << sql.toStdString() << ": " << e.message().toStdString();
            EXPECT_EQ(e.kind(), StoreError::Kind::InvalidValue) << sql.toStdString();
        }
    }
    PgResult rows = db->query(QStringLiteral(
        "SELECT count(s), count(i), sum(b), sum(r), string_agg(t, ',' ORDER BY t) FROM p"));
    EXPECT_EQ(rows.integer(0, 0), 1);
    EXPECT_EQ(rows.integer(0, 1), 1);
    EXPECT_EQ(rows.integer(0, 2), 2);
    EXPECT_EQ(rows.real(0, 3), 3.0);
    EXPECT_EQ(rows.text(0, 4), QStringLiteral("42,Émile"));
}

TEST_F(PgConnectionTest, EachTextIsPreparedOncePerConnection)
{
    db->execute(QStringLiteral("CREATE TABLE t (id bigint PRIMARY KEY, name text)"));
    const QString insert = QStringLiteral("INSERT INTO t (id, name) VALUES ($1, $2)");
    for (int id = 1; id <= 5; ++id)
        db->exec(insert, {id, QStringLiteral("row %1").arg(id)});
    EXPECT_EQ(db->preparedStatementCount(), 1);

    // A text that fails to prepare is not kept, and leaves nothing behind on the server.
    EXPECT_THROW(db->query(QStringLiteral("SELEC 1")), StoreError);
    EXPECT_EQ(db->cachedStatementCount(), 1);
    // The count's own statement is the second.
    EXPECT_EQ(preparedOnServer(), 2);

    // A kept statement outlives a transaction that failed and was rolled back.
    {
        PgTransaction transaction(*db);
        EXPECT_THROW(db->exec(insert, {1, "again"}), StoreError);
    }
    db->exec(insert, {6, "six"});
    EXPECT_EQ(db->preparedStatementCount(), 2);
    EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM t")).integer(0, 0), 6);

    // Another connection prepares its own.
    std::unique_ptr<PgConnection> other = scratch.connect();
    other->exec(insert, {7, "seven"});
    EXPECT_EQ(other->preparedStatementCount(), 1);

    db->dropStatements();
    EXPECT_EQ(db->cachedStatementCount(), 0);
    EXPECT_EQ(preparedOnServer(), 1);
    db->exec(insert, {8, "eight"});
    EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM t")).integer(0, 0), 8);
}

TEST_F(PgConnectionTest, ATransactionKeepsAllOrNothing)
{
    db->execute(QStringLiteral("CREATE TABLE t (id bigint PRIMARY KEY)"));
    const QString insert = QStringLiteral("INSERT INTO t (id) VALUES ($1)");
    {
        PgTransaction transaction(*db);
        db->exec(insert, {1});
        EXPECT_TRUE(db->inTransaction());
    } // not committed
    EXPECT_FALSE(db->inTransaction());
    {
        PgTransaction transaction(*db);
        db->exec(insert, {2});
        transaction.commit();
    }
    // The server would answer COMMIT after a failed statement with a quiet rollback.
    {
        PgTransaction transaction(*db);
        db->exec(insert, {3});
        EXPECT_THROW(db->exec(insert, {2}), StoreError);
        EXPECT_THROW(transaction.commit(), StoreError);
    }
    EXPECT_FALSE(db->inTransaction());
    PgResult rows = db->query(QStringLiteral("SELECT id FROM t ORDER BY id"));
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.integer(0, 0), 2);
}

// Numbering by max + 1 on PostgreSQL: each writer first takes one transaction-level advisory
// lock, so a second writer reads the maximum only after the first has committed its number.
class PgMaxPlusOneTest : public PgConnectionTest {
protected:
    static constexpr const char* TakeLock = "SELECT pg_advisory_xact_lock(1)";
    static constexpr const char* TryLock = "SELECT pg_try_advisory_xact_lock(1)";
    static constexpr const char* NextNumber = "SELECT coalesce(max(n), 0) + 1 FROM numbers";
    static constexpr const char* Insert = "INSERT INTO numbers (n, taker) VALUES ($1, $2)";

    void SetUp() override
    {
        db->execute(QStringLiteral("CREATE TABLE numbers (n bigint, taker bigint)"));
    }

    static void takeNumber(PgConnection& connection, int taker)
    {
        PgTransaction transaction(connection);
        connection.query(QString::fromLatin1(TakeLock));
        const qint64 next = connection.query(QString::fromLatin1(NextNumber)).integer(0, 0);
        connection.exec(QString::fromLatin1(Insert), {next, taker});
        transaction.commit();
    }
};

TEST_F(PgMaxPlusOneTest, TheSecondWriterWaitsAndReadsTheFirstsNumber)
{
    std::unique_ptr<PgConnection> second = scratch.connect();
    PgTransaction first(*db);
    db->query(QString::fromLatin1(TakeLock));
    const qint64 firstNumber = db->query(QString::fromLatin1(NextNumber)).integer(0, 0);

    // Interleaved by hand: the second writer starts between the first's read and its write.
    PgTransaction secondTransaction(*second);
    EXPECT_EQ(second->query(QString::fromLatin1(TryLock)).integer(0, 0), 0);
    db->exec(QString::fromLatin1(Insert), {firstNumber, 1});
    first.commit();
    EXPECT_EQ(second->query(QString::fromLatin1(TryLock)).integer(0, 0), 1);
    const qint64 secondNumber = second->query(QString::fromLatin1(NextNumber)).integer(0, 0);
    second->exec(QString::fromLatin1(Insert), {secondNumber, 2});
    secondTransaction.commit();

    EXPECT_EQ(firstNumber, 1);
    EXPECT_EQ(secondNumber, 2);
}

TEST_F(PgMaxPlusOneTest, TwoWritersAtOnceTakeNoNumberTwice)
{
    constexpr int PerWriter = 300;
    std::unique_ptr<PgConnection> second = scratch.connect();
    std::exception_ptr failure;
    std::thread other([&] {
        try {
            for (int i = 0; i < PerWriter; ++i)
                takeNumber(*second, 2);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    for (int i = 0; i < PerWriter; ++i)
        takeNumber(*db, 1);
    other.join();
    if (failure)
        std::rethrow_exception(failure);

    PgResult counts = db->query(
        QStringLiteral("SELECT count(*), count(DISTINCT n), min(n), max(n) FROM numbers"));
    EXPECT_EQ(counts.integer(0, 0), 2 * PerWriter);
    EXPECT_EQ(counts.integer(0, 1), 2 * PerWriter); // no number twice
    EXPECT_EQ(counts.integer(0, 2), 1);
    EXPECT_EQ(counts.integer(0, 3), 2 * PerWriter); // none skipped
}

} // namespace
