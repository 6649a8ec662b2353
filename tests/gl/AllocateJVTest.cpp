/*
 * Tests journal voucher numbering through the JVCtl control row, which holds the next JVID and the
 * next JV number. AllocateJV hands out the stored values and writes both back one higher. A JVID
 * is never lower than the largest stored voucher JVID plus one, and a JV number outside 1001 to
 * 10,000,000 starts again at 1001. A posting-run allocation, made with a period and NumberSkip::On
 * inside a transaction, also skips numbers already used in that period. The file also covers the
 * headers and numbered lines built for generated vouchers, and GeneratedJVWriter, which must
 * number vouchers like a fresh allocation after every rollback and commit.
 */
#include "AllocateJV.h"
#include "GLBooks.h"
#include "GLMessages.h"
#include "StoreError.h"
#include "Transaction.h"

#include <gtest/gtest.h>

using namespace gltest;
using gl::JVNumbers;
using gl::NumberSkip;

namespace {

// GLBooks starts with an empty JVCtl, so this writes its only row.
void setControl(GLBooks& books, qint64 nextJVID, qint64 nextJVNumber)
{
    store::Query write = books.db().query(
        QStringLiteral("INSERT INTO JVCtl (NextJVID, NextJVNumber) VALUES (?, ?)"));
    write.bindInteger(1, nextJVID).bindInteger(2, nextJVNumber);
    write.exec();
}

// A skipping allocation runs inside a transaction, which is committed before the numbers are
// returned.
JVNumbers allocateInRun(GLBooks& books, core::GLPeriod period)
{
    store::Transaction transaction(books.db());
    const JVNumbers numbers = gl::AllocateJV(books.db(), period, NumberSkip::On);
    transaction.commit();
    return numbers;
}

// EXPECT is used because gtest's ASSERT macros cannot be used in a function that returns a value.
std::pair<qint64, qint64> storedControl(GLBooks& books)
{
    store::Query read =
        books.db().query(QStringLiteral("SELECT NextJVID, NextJVNumber FROM JVCtl"));
    EXPECT_TRUE(read.next());
    const std::pair<qint64, qint64> values{read.integer(0), read.integer(1)};
    EXPECT_FALSE(read.next()) << "JVCtl keeps one row";
    return values;
}

} // namespace

TEST(AllocateJV, NumbersOutsideTheShownRangeStartAgainAt1001)
{
    struct Case {
        qint64 stored;
        qint64 expected;
    };
    // Stored values below 1001 or above 10,000,000 restart at 1001, while both bounds themselves
    // are kept. Either way the stored number becomes the given number plus one.
    const Case cases[] = {
        {1000, 1001},      {0, 1001}, {-5, 1001}, {1001, 1001}, {10'000'000, 10'000'000},
        {10'000'001, 1001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        for (const NumberSkip skip : {NumberSkip::Off, NumberSkip::On}) {
            GLBooks books;
            setControl(books, 40, c.stored);
            JVNumbers numbers;
            if (skip == NumberSkip::On) {
                numbers = allocateInRun(books, {2026, 1});
            } else {
                numbers = gl::AllocateJV(books.db());
            }
            EXPECT_EQ(numbers.jvid, 40);
            EXPECT_EQ(numbers.jvNumber, c.expected);
            EXPECT_EQ(storedControl(books), std::make_pair(qint64(41), c.expected + 1));
        }
    }
}

// With no control row the first JVID is 0 and the first number is 1001, and the row written holds
// 1 and 1002.
TEST(AllocateJV, AnEmptyControlTableStartsAtJVID0AndNumber1001)
{
    GLBooks books;
    const JVNumbers numbers = gl::AllocateJV(books.db());
    EXPECT_EQ(numbers.jvid, 0);
    EXPECT_EQ(numbers.jvNumber, 1001);
    EXPECT_EQ(storedControl(books), std::make_pair(qint64(1), qint64(1002)));
}

// Vouchers exist with JVIDs 0 and 17. Whether JVCtl is empty or says 5, the next JVID is 18. The
// following 19 shows that the control row was written past it.
TEST(AllocateJV, AControlRowBehindTheVouchersContinuesAfterTheLargestJVID)
{
    for (const bool emptyControl : {true, false}) {
        SCOPED_TRACE(emptyControl ? "empty JVCtl" : "JVCtl behind");
        GLBooks books;
        books.addVoucher(0, 2026, 1, 1001, {});
        books.addVoucher(17, 2026, 1, 1002, {});
        if (!emptyControl)
            setControl(books, 5, 1003);
        EXPECT_EQ(allocateInRun(books, {2026, 1}).jvid, 18);
        EXPECT_EQ(gl::AllocateJV(books.db()).jvid, 19);
    }
}

// Period 4 uses 1001 to 1005, so the run skips to 1006 and stores 1007. Period 6 has no vouchers,
// so 1007 is taken as it is. Period 5 uses 1008, so the run moves on to 1009.
TEST(AllocateJV, PostingRunsSkipNumbersUsedInTheSamePeriodOnly)
{
    GLBooks books;
    for (int n = 0; n < 5; ++n)
        books.addVoucher(n + 1, 2026, 4, 1001 + n, {});
    books.addVoucher(6, 2026, 5, 1008, {});
    setControl(books, 7, 1001);

    const JVNumbers first = allocateInRun(books, {2026, 4});
    EXPECT_EQ(first.jvNumber, 1006);
    EXPECT_EQ(storedControl(books).second, 1007);
    EXPECT_EQ(allocateInRun(books, {2026, 6}).jvNumber, 1007) << "other periods are not skipped";
    EXPECT_EQ(allocateInRun(books, {2026, 5}).jvNumber, 1009);

    // Skipping past the largest shown number starts again at the first one.
    books.addVoucher(7, 2026, 7, 10'000'000, {});
    books.addVoucher(8, 2026, 7, 1001, {});
    books.db().execute(QStringLiteral("UPDATE JVCtl SET NextJVNumber = 10000000"));
    // 10,000,000 is used in period 7, so skipping wraps to 1001, which is also used there, and
    // ends at 1002.
    EXPECT_EQ(allocateInRun(books, {2026, 7}).jvNumber, 1002);
    EXPECT_EQ(storedControl(books).second, 1003);

    // The entry window does not skip: the clash is found when the voucher is saved.
    books.db().execute(QStringLiteral("UPDATE JVCtl SET NextJVNumber = 1001"));
    // 1001 is handed out even though periods 4 and 7 already use it.
    EXPECT_EQ(gl::AllocateJV(books.db()).jvNumber, 1001);
}

TEST(AllocateJV, TheControlTableHeldElsewhereFailsTheEntryFormAndAsksTheRun)
{
    GLBooks books;
    // Another connection holds JVCtl exclusively while the allocation is tried.
    LockHolder holder(books.databasePath(), QStringLiteral("exclusive"), QStringLiteral("JVCtl"));
    ASSERT_TRUE(holder.ready());
    try {
        gl::AllocateJV(books.db());
        ADD_FAILURE() << "allocated while JVCtl was held";
    } catch (const store::StoreError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Unable to open JV Control table exclusively."));
    }
    // The failed allocation leaves JVCtl without a row.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JVCtl")), 0);

    // A posting run asks Retry/Cancel instead.
    store::TableLocks run(books.db());
    ScriptedBusy busy(1);
    // openJVControl reports each refused lock to the busy handler with JVControlBusy. Here it is
    // asked twice, gives up, and leaves JVCtl unlocked for the run.
    EXPECT_FALSE(gl::openJVControl(run, busy));
    EXPECT_EQ(busy.messages,
              QStringList({gl::messages::JVControlBusy, gl::messages::JVControlBusy}));
    EXPECT_FALSE(run.isExclusive(QStringLiteral("JVCtl")));
}

TEST(AllocateJV, GeneratedHeadersCarryOnlyTheirCreatorsReferences)
{
    const QDate date(2026, 3, 9);
    const core::GLPeriod period{2026, 3};
    struct Case {
        gl::JVHeader header;
        QString source, transType, description;
        std::vector<std::optional<qint64>>
            references; // vendor, APInv, cheque, customer, ARInv, payment
    };
    // Each creator sets its own source, type and description, and fills only its own reference
    // fields. The other references stay empty.
    const Case cases[] = {
        {gl::apInvoiceJVHeader(period, date, QStringLiteral("INV-9"), 10001, 5),
         "AP",
         "Inv",
         "AP Invoice INV-9",
         {10001, 5, {}, {}, {}, {}}},
        {gl::apChequeJVHeader(period, date, 123, 10001, 8),
         "AP",
         "Chq",
         "AP Cheque 123",
         {10001, {}, 8, {}, {}, {}}},
        {gl::arInvoiceJVHeader(period, date, QStringLiteral("1044"), 20002, 6),
         "AR",
         "Inv",
         "AR Invoice 1044",
         {{}, {}, {}, 20002, 6, {}}},
        {gl::arPaymentJVHeader(period, date, QStringLiteral("CHQ 77"), 20002, 3),
         "AR",
         "Pmt",
         "AR Cheque CHQ 77",
         {{}, {}, {}, 20002, {}, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        GLBooks books;
        // The lines sum to zero, and their positive amounts, 3000 and 2000, give the debit total
        // of 5000 checked below.
        const std::vector<gl::JVLine> lines = {
            {1, 1, money(-5000)}, {2, 2, money(3000)}, {3, 3, money(2000)}};
        store::Transaction transaction(books.db());
        const gl::JVHeader written = gl::writeGeneratedJV(books.db(), c.header, lines);
        transaction.commit();

        const std::optional<gl::JournalVoucher> stored =
            gl::readJournalVoucher(books.db(), written.jvid);
        ASSERT_TRUE(stored);
        const gl::JVHeader& h = stored->header;
        EXPECT_EQ(h.source, c.source);
        EXPECT_EQ(h.transType, c.transType);
        EXPECT_EQ(h.transDescription, c.description);
        EXPECT_EQ(h.transDate, date);
        EXPECT_EQ(h.period(), period);
        EXPECT_FALSE(h.posted);
        EXPECT_FALSE(h.autoReverse);
        // The control table starts empty, so the first generated voucher takes number 1001.
        EXPECT_EQ(h.jvNumber, 1001);
        EXPECT_EQ(h.jvAmount, money(5000)) << "the debit total, also for a negative document";
        const std::vector<std::optional<qint64>> references = {
            h.vendorID, h.apInvoiceID, h.chequeID, h.customerID, h.arInvoiceID, h.paymentID};
        EXPECT_EQ(references, c.references);
        EXPECT_EQ(stored->lines, lines);
    }
}

TEST(AllocateJV, LineNumbersOfEachCreator)
{
    using gl::JVLine;
    const gl::PostingLine zero{9, core::Money()};

    // Detail lines keep their own numbers, and the next two lines follow the largest of them, 5,
    // as 6 and 7.
    EXPECT_EQ(gl::apInvoiceJVLines({{2, 3, money(70)}, {5, 4, money(30)}}, {2, money(-100)},
                                   gl::PostingLine{1, money(1)}),
              (std::vector<JVLine>{
                  {2, 3, money(70)}, {5, 4, money(30)}, {6, 2, money(-100)}, {7, 1, money(1)}}));
    // A zero-amount line is left out, so the cheque comes to three lines. With a zero discount as
    // well, it comes to two.
    EXPECT_EQ(gl::apChequeJVLines({2, money(100)}, {1, money(-98)}, {3, money(-2)}, zero),
              (std::vector<JVLine>{{1, 2, money(100)}, {2, 1, money(-98)}, {3, 3, money(-2)}}));
    EXPECT_EQ(gl::apChequeJVLines({2, money(100)}, {1, money(-100)}, zero, zero),
              (std::vector<JVLine>{{1, 2, money(100)}, {2, 1, money(-100)}}));
    EXPECT_EQ(gl::consecutiveJVLines({{3, money(-10)}, {1, money(10)}}),
              (std::vector<JVLine>{{1, 3, money(-10)}, {2, 1, money(10)}}));
    // Each line here has a fixed number even when a zero line is dropped: the first three take 1
    // to 3 and each per-item entry takes 3 plus its key. The final count sets where the last line
    // goes, so a count of 3 puts it at 7.
    EXPECT_EQ(gl::arPaymentJVLines({2, money(-100)}, {1, money(95)}, zero,
                                   {{1, {5, money(0)}}, {2, {5, money(5)}}}, {6, money(0)}, 2),
              (std::vector<JVLine>{{1, 2, money(-100)}, {2, 1, money(95)}, {5, 5, money(5)}}));
    EXPECT_EQ(gl::arPaymentJVLines(zero, {1, money(1)}, zero, {}, {6, money(-1)}, 3),
              (std::vector<JVLine>{{2, 1, money(1)}, {7, 6, money(-1)}}));
}

// A run's writer keeps JVCtl in memory between the vouchers of one transaction; after a document
// rolled back to its savepoint, a rolled back transaction, or a commit that lets others in, its
// next voucher must get the numbers a fresh allocation would.
TEST(AllocateJV, ARunsWriterNumbersAsAFreshAllocationAfterEveryRollbackAndCommit)
{
    GLBooks books;
    store::Database& db = books.db();
    setControl(books, 5, 1001);
    books.addVoucher(10, 2026, 4, 1002, {});
    const std::vector<gl::JVLine> lines{{1, 1, money(10)}, {2, 2, money(-10)}};
    gl::GeneratedJVWriter writer(db);
    // Writes one AP invoice voucher for period 4 through the shared writer and returns its JVID
    // and JV number.
    const auto write = [&] {
        gl::JVHeader header =
            gl::apInvoiceJVHeader({2026, 4}, QDate(2026, 4, 30), QStringLiteral("I"), 10000, 1);
        const gl::JVHeader written = writer.write(header, lines);
        return std::make_pair(written.jvid, written.jvNumber);
    };
    // ROLLBACK TO leaves the savepoint open, so RELEASE is still needed in both branches.
    const auto inSavepoint = [&](bool keep) {
        db.execute(QStringLiteral("SAVEPOINT document"));
        const auto numbers = write();
        if (!keep)
            db.execute(QStringLiteral("ROLLBACK TO document"));
        db.execute(QStringLiteral("RELEASE document"));
        return numbers;
    };
    using Numbers = std::pair<qint64, qint64>;
    {
        store::Transaction group(db);
        // The stored control says JVID 5, but voucher 10 exists, so the JVID is 11. Number 1001 is
        // free in period 4.
        EXPECT_EQ(inSavepoint(true), Numbers(11, 1001)) << "past the largest JVID";
        // Period 4 already uses 1002 for voucher 10, so the number after 1001 is 1003.
        EXPECT_EQ(inSavepoint(false), Numbers(12, 1003)) << "1002 is used";
        EXPECT_EQ(inSavepoint(true), Numbers(12, 1003)) << "the rolled back numbers again";
        EXPECT_EQ(inSavepoint(true), Numbers(13, 1004));
        group.commit();
    }
    // Four vouchers were kept in the group, so the committed control row points past the last, at
    // 14 and 1005.
    EXPECT_EQ(storedControl(books), std::make_pair(qint64(14), qint64(1005)));

    // Between the groups another workstation writes a voucher and the entry form takes numbers.
    books.addVoucher(20, 2026, 4, 1006, {});
    // The entry form also moves past the new voucher's JVID 20, and takes the stored number 1005
    // without writing a voucher.
    EXPECT_EQ(gl::AllocateJV(db).jvid, 21);
    {
        store::Transaction group(db);
        // 1006 is used in period 4, so the writer gives 1007.
        EXPECT_EQ(inSavepoint(true), Numbers(22, 1007));
        // Not committed: the whole group goes.
    }
    {
        store::Transaction group(db);
        // The group before was dropped without a commit, so the same numbers come back.
        EXPECT_EQ(inSavepoint(true), Numbers(22, 1007));
        EXPECT_EQ(write(), Numbers(23, 1008));
        group.commit();
    }
    EXPECT_EQ(storedControl(books), std::make_pair(qint64(24), qint64(1009)));
    // The seven rows are vouchers 10, 11, 12, 13, 20, 22 and 23. The rolled-back writes and the
    // entry-form allocation left none.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV")), 7);
}
