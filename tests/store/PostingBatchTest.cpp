// Grouped commits: documents each whole or not at all, groups closed by count or by time (an
// injected clock), a refused or failing document rolled back alone, a store failure losing only
// the group being written, and a busy table part-way waited for with the group committed first.

#include "PostingBatch.h"
#include "Query.h"
#include "TableLocks.h"
#include "TestBooks.h"

#include <gtest/gtest.h>

namespace {

using store::DocumentVerdict;
using Outcome = store::PostingBatch::Outcome;

// Returns the first column of the first row as an integer, or -1 when the query gives no row.
qint64 count(store::Database& db, const QString& sql)
{
    store::Query read = db.query(sql);
    return read.next() ? read.integer(0) : -1;
}

void insertBank(store::Database& db, qint64 id, const QString& name)
{
    store::Query insert =
        db.query(QStringLiteral("INSERT INTO Bank (BankID, BankName) VALUES (?, ?)"));
    // The bind calls return the query, so they chain. A row the store refuses does not reach the
    // table.
    insert.bindInteger(1, id).bindText(2, name);
    insert.exec();
}

// Busy handler whose answer each test sets. Every message is recorded, and with no answer set it
// cancels.
class AnswerBusy : public store::BusyHandler {
public:
    std::function<store::BusyAnswer(const QString&)> answer;
    QStringList messages;
    store::BusyAnswer onBusy(const QString& message) override
    {
        messages << message;
        return answer ? answer(message) : store::BusyAnswer::Cancel;
    }
};

} // namespace

TEST(PostingBatch, GroupsCloseAfterTheirDocumentCountOrTheirTimeWhicheverComesFirst)
{
    struct Case {
        const char* name;
        int documents;
        qint64 milliseconds;
        qint64 msPerDocument;
        std::vector<int> committedAfter; // rows another connection sees after each document
    };
    // For "by time", each document moves the clock 100 ms against a 250 ms limit. Groups close
    // after documents 3 (300 ms), 6 and 9, and the tenth stays open until finish. For "count
    // first", two documents take only 200 ms, so the count limit closes each group first.
    const Case cases[] = {
        {"by count", 4, 1000000, 1, {0, 0, 0, 4, 4, 4, 4, 8, 8, 8}},
        {"by time", 1000, 250, 100, {0, 0, 3, 3, 3, 6, 6, 6, 9, 9}},
        {"count first", 2, 250, 100, {0, 2, 2, 4, 4, 6, 6, 8, 8, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestBooks books;
        // A second connection sees only committed rows, so its count after each document shows
        // exactly when a group was committed.
        std::unique_ptr<store::Database> other = books.openAnother();
        AnswerBusy busy;
        // The injected clock returns this variable. Documents advance it, so closing by time is
        // decided without any real waiting.
        qint64 now = 0;
        store::PostingBatch batch(books.db(), busy,
                                  store::GroupLimits{c.documents, c.milliseconds, [&] {
                                                         return now;
                                                     }});
        std::vector<int> seen;
        for (int id = 1; id <= 10; ++id) {
            EXPECT_EQ(batch.post([&] {
                insertBank(books.db(), id, QStringLiteral("Bank %1").arg(id));
                now += c.msPerDocument;
                return DocumentVerdict::written();
            }),
                      Outcome::Written);
            seen.push_back(
                static_cast<int>(count(*other, QStringLiteral("SELECT count(*) FROM Bank"))));
        }
        EXPECT_EQ(seen, c.committedAfter);
        // finish commits any group still open (the tenth document in the first two cases) and
        // returns true when that succeeds.
        EXPECT_TRUE(batch.finish());
        EXPECT_EQ(batch.committed(), 10);
        EXPECT_EQ(count(*other, QStringLiteral("SELECT count(*) FROM Bank")), 10);
        EXPECT_FALSE(books.db().inTransaction());
        // No table is locked here, so the busy handler must never be asked.
        EXPECT_TRUE(busy.messages.isEmpty());
    }
}

TEST(PostingBatch, ARefusedOrFailingDocumentIsRolledBackAloneAndNamed)
{
    testsupport::TestBooks books;
    AnswerBusy busy;
    // A 100-document limit and a clock fixed at 0 keep every document in one group. This isolates
    // rolling back a single document inside an open group.
    store::PostingBatch batch(books.db(), busy, store::GroupLimits{100, 1000000, [] {
                                                                       return 0;
                                                                   }});
    const auto write = [&](qint64 id, const QString& name, std::optional<QString> refuse) {
        return batch.post([&] {
            insertBank(books.db(), id, QStringLiteral("first write of %1").arg(id));
            // Two rows per document (id and id + 100) mean a rollback must undo both writes, not
            // only the last one.
            insertBank(books.db(), id + 100, name); // the second write of the same document
            return refuse ? DocumentVerdict::refused(*refuse) : DocumentVerdict::written();
        });
    };

    EXPECT_EQ(write(1, QStringLiteral("one"), std::nullopt), Outcome::Written);
    // A refused verdict discards the document's writes even though both inserts succeeded.
    // skipReason returns the text passed to refused.
    EXPECT_EQ(write(2, QStringLiteral("two"), QStringLiteral("its lines do not balance")),
              Outcome::Skipped);
    EXPECT_EQ(batch.skipReason(), QStringLiteral("its lines do not balance"));
    // The 41-character name makes the store refuse the second insert. The batch reports the
    // store's message as the reason and undoes the first insert too.
    EXPECT_EQ(write(3, QString(41, u'x'), std::nullopt), Outcome::Skipped)
        << "a write the store refuses";
    EXPECT_EQ(batch.skipReason(),
              QStringLiteral("The text for Bank.BankName is longer than 40 characters."));
    // A document that reports notDue is neither skipped nor counted as committed.
    EXPECT_EQ(batch.post([] { return DocumentVerdict::notDue(); }), Outcome::NotDue);
    EXPECT_EQ(write(4, QStringLiteral("four"), std::nullopt), Outcome::Written);
    EXPECT_TRUE(batch.finish());

    // Only documents 1 and 4 count, both in one group. The ids 1,4,101,104 show that rolling back
    // documents 2 and 3 left the earlier rows of the same group in place.
    EXPECT_EQ(batch.committed(), 2);
    EXPECT_EQ(batch.groupsCommitted(), 1);
    store::Query ids =
        books.db().query(QStringLiteral("SELECT group_concat(BankID) FROM "
                                        "(SELECT BankID FROM Bank ORDER BY BankID)"));
    ASSERT_TRUE(ids.next());
    EXPECT_EQ(ids.text(0), QStringLiteral("1,4,101,104"));
}

TEST(PostingBatch, AStoreFailureRollsBackTheGroupBeingWrittenAndKeepsTheCommittedOnes)
{
    testsupport::TestBooks books;
    AnswerBusy busy;
    // A full disk: the file may not grow past a few pages more than it has.
    const qint64 pages = count(books.db(), QStringLiteral("PRAGMA page_count"));
    books.db().execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 6));
    store::PostingBatch batch(books.db(), busy, store::GroupLimits{3, 1000000, [] {
                                                                       return 0;
                                                                   }});
    int written = 0;
    Outcome outcome = Outcome::Written;
    for (int id = 1; id <= 2000 && outcome != Outcome::Stopped; ++id) {
        outcome = batch.post([&] {
            // "Bank %1" padded to 35 digits makes a 40-character name, the longest the store
            // accepted in the refusal test, so each row fills pages quickly. The 2000 bound only
            // ends the loop if the cap is never reached.
            insertBank(books.db(), id, QStringLiteral("Bank %1").arg(id, 35, 10, QChar(u'0')));
            store::Query memo =
                books.db().query(QStringLiteral("INSERT INTO Tax (TaxID, TaxName) VALUES (?, ?)"));
            memo.bindInteger(1, id).bindText(2,
                                             QStringLiteral("Tax %1").arg(id, 16, 10, QChar(u'0')));
            memo.exec();
            return DocumentVerdict::written();
        });
        if (outcome == Outcome::Written)
            ++written;
    }

    // Stopped means the failure ended the batch. error() holds it, marked as a store failure
    // rather than a cancellation.
    ASSERT_EQ(outcome, Outcome::Stopped);
    ASSERT_TRUE(batch.error());
    EXPECT_TRUE(batch.error()->isStoreFailure()) << batch.error()->message().toStdString();
    EXPECT_FALSE(batch.cancelled());
    EXPECT_FALSE(batch.finish());
    EXPECT_FALSE(books.db().inTransaction());
    EXPECT_GT(batch.committed(), 0);
    // With groups of 3, only whole groups are kept. Documents of the failing group were already
    // reported Written but are lost, which is why committed can be less than written.
    EXPECT_EQ(batch.committed() % 3, 0) << "whole groups only";
    EXPECT_LT(batch.committed(), written + 1);
    // Bank and Tax counts both equal committed, so no document kept only one of its two rows.
    EXPECT_EQ(count(books.db(), QStringLiteral("SELECT count(*) FROM Bank")), batch.committed());
    EXPECT_EQ(count(books.db(), QStringLiteral("SELECT count(*) FROM Tax")), batch.committed());
}

TEST(PostingBatch, ABusyTablePartWayCommitsTheGroupAsksAndWritesTheDocumentAgain)
{
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "Retry" : "Cancel");
        testsupport::TestBooks books;
        std::unique_ptr<store::Database> other = books.openAnother();
        // The other connection's write lock on Tax makes document 3's Tax insert find the table
        // busy. The locks sit behind a pointer so the Retry answer can release them by resetting
        // it.
        auto otherLocks = std::make_unique<store::TableLocks>(*other);
        ASSERT_TRUE(otherLocks->tryWriteLock(QStringLiteral("Tax")));
        AnswerBusy busy;
        qint64 visibleWhenAsked = -1;
        // Records how many Bank rows the other connection could see at the moment of asking. It
        // then either cancels, or releases the lock and asks for a retry.
        busy.answer = [&](const QString&) {
            visibleWhenAsked = count(*other, QStringLiteral("SELECT count(*) FROM Bank"));
            if (!retry)
                return store::BusyAnswer::Cancel;
            otherLocks.reset();
            return store::BusyAnswer::Retry;
        };
        store::PostingBatch batch(books.db(), busy, store::GroupLimits{100, 1000000, [] {
                                                                           return 0;
                                                                       }});
        int attemptsOf3 = 0;
        Outcome last = Outcome::Written;
        // The loop ends early once a post returns Stopped, as it does after Cancel.
        for (int id = 1; id <= 5 && last != Outcome::Stopped; ++id) {
            last = batch.post([&] {
                insertBank(books.db(), id, QStringLiteral("Bank %1").arg(id));
                if (id == 3) {
                    ++attemptsOf3;
                    books.db().execute(QStringLiteral("INSERT INTO Tax (TaxID) VALUES (3)"));
                }
                return DocumentVerdict::written();
            });
        }
        // Its result is not checked, because after Cancel the batch has already stopped.
        batch.finish();

        EXPECT_EQ(busy.messages,
                  QStringList{QStringLiteral("Unable to write to the Tax table... this table is "
                                             "being updated by another job.")});
        EXPECT_EQ(visibleWhenAsked, 2) << "the documents before were committed before asking";
        if (retry) {
            EXPECT_EQ(last, Outcome::Written);
            // Retry runs the whole of document 3 again from its first write. Its first Bank insert
            // was rolled back, so the rerun rewrites it instead of duplicating it.
            EXPECT_EQ(attemptsOf3, 2) << "read and written again after Retry";
            EXPECT_EQ(batch.committed(), 5);
            EXPECT_EQ(count(books.db(), QStringLiteral("SELECT count(*) FROM Bank")), 5);
        } else {
            EXPECT_EQ(last, Outcome::Stopped);
            EXPECT_TRUE(batch.cancelled());
            EXPECT_EQ(batch.committed(), 2);
            EXPECT_EQ(count(books.db(), QStringLiteral("SELECT count(*) FROM Bank")), 2);
            // Cancel rolls back document 3 entirely, Bank row and Tax row alike, and documents 4
            // and 5 are never posted.
            EXPECT_EQ(count(books.db(), QStringLiteral("SELECT count(*) FROM Tax")), 0);
        }
        EXPECT_FALSE(books.db().inTransaction());
    }
}

TEST(StatementCache, AQueryIsPreparedOncePerTextAndDroppedWhenTheSchemaChanges)
{
    testsupport::TestBooks books;
    store::Database& db = books.db();
    insertBank(db, 1, QStringLiteral("One"));
    insertBank(db, 2, QStringLiteral("Two"));
    const QString read = QStringLiteral("SELECT count(*) FROM Bank WHERE BankID > ?");
    int before = 0;
    // The first pass prepares the read, SAVEPOINT and RELEASE. Counting from the second pass on
    // shows that later passes reuse those statements instead of preparing more.
    for (int i = 0; i < 5; ++i) {
        if (i == 1)
            before = db.preparedStatementCount();
        store::Query query = db.query(read);
        query.bindInteger(1, i);
        ASSERT_TRUE(query.next());
        db.execute(QStringLiteral("SAVEPOINT document"));
        db.execute(QStringLiteral("RELEASE document"));
    }
    EXPECT_EQ(db.preparedStatementCount(), before) << "the read, SAVEPOINT and RELEASE reused";

    {
        // Two of one text at once each get their own statement, and a kept one holds no value.
        store::Query first = db.query(read);
        // Asking for the same text while first is still alive yields a separate statement, not a
        // shared one.
        store::Query second = db.query(read);
        first.bindInteger(1, 0);
        ASSERT_TRUE(first.next());
        EXPECT_EQ(first.integer(0), 2);
        ASSERT_TRUE(second.next());
        EXPECT_EQ(second.integer(0), 0) << "unbound: BankID > NULL, not the last value bound";
    }

    // Creating a table changes the schema, which empties the cache. The same read must then be
    // prepared afresh and still run.
    db.execute(QStringLiteral("CREATE TABLE Scratch (A INTEGER)"));
    EXPECT_EQ(db.cachedStatementCount(), 0);
    store::Query again = db.query(read);
    again.bindInteger(1, 0);
    EXPECT_TRUE(again.next());
}
