/*
 * Starts two copies of the posting process at once on the same database, for AP invoices, journal
 * vouchers and AP cheques, and checks that together they posted each document exactly once. Each
 * test writes its documents in one transaction, starts both processes with groups of at most 7
 * documents, waits for both and adds up the counts they print. It then checks the rows the posting
 * wrote, the vendor balances where they apply, and the command-line check of the whole data
 * directory.
 */
#include "APBooks.h"
#include "ChequeBooks.h"
#include "Transaction.h"
#include "VendorBalanceCheck.h"

#include <QProcess>

#include <gtest/gtest.h>

using aptest::APBooks;
using aptest::line;

// Two workstations start the posting run at the same moment: whichever waits must find the
// invoices posted by the other and post none of them again.
TEST(ConcurrentAPPosting, TwoRunsPostEveryInvoiceExactlyOnce)
{
    // The four vendors use currencies 1, 2, 3 and 1; invoice i goes to vendor i % 4 and to period
    // 1 + i % 12, and the third arguments of its lines, i, i + 7 and i, sum to its amount 3i + 7.
    constexpr int Invoices = 120;
    APBooks books;
    for (int v = 0; v < 4; ++v)
        books.addVendor(10000 + v, QString::number(1001 + v), 1 + v % 3);
    {
        store::Transaction transaction(books.db());
        for (int i = 1; i <= Invoices; ++i)
            books.addInvoice(i, 10000 + i % 4, QStringLiteral("INV-%1").arg(i), 3 * i + 7,
                             {line(1, 5, i), line(2, 6, i + 7), line(4, 5, i)}, 2026, 1 + i % 12);
        transaction.commit();
    }

    QProcess first;
    QProcess second;
    // Both processes are started before either is waited on, so their runs overlap.
    for (QProcess* process : {&first, &second})
        process->start(QStringLiteral(AP_POSTING_PROCESS_PATH),
                       {books.databasePath(), QStringLiteral("--group"), QStringLiteral("7")});
    int posted = 0;
    for (QProcess* process : {&first, &second}) {
        // Two minutes are allowed; a process exits 0 only when its run ended Done or
        // NothingToPost, and prints "posted <n>" either way.
        ASSERT_TRUE(process->waitForFinished(120000));
        const QByteArray output = process->readAllStandardOutput().trimmed();
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().constData();
        ASSERT_TRUE(output.startsWith("posted ")) << output.constData();
        // mid(7) skips "posted " and leaves the count.
        posted += output.mid(7).toInt();
    }

    // With 120 posted rows and one JV per invoice, a sum of 120 shows that no invoice was posted
    // by both runs.
    EXPECT_EQ(posted, Invoices);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM APInv WHERE Posted = 1")), Invoices);
    // Equal distinct and total counts mean one JV per invoice; the next queries require each JV to
    // balance and no JV number to repeat within a year and period.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(DISTINCT APInvoiceID) FROM JV")), Invoices);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV")), Invoices);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM (SELECT JVID FROM JVDet GROUP BY "
                                         "JVID HAVING sum(GLAmount) <> 0)")),
              0);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM (SELECT GLYear, GLPeriod, JVNumber "
                                         "FROM JV GROUP BY 1, 2, 3 HAVING count(*) > 1)")),
              0);
    EXPECT_TRUE(ap::checkVendorBalances(books.db()).isEmpty());

    // The command-line check over the data directory must exit 0 after both runs.
    QProcess check;
    check.start(QStringLiteral(TAMSEL_CLI_PATH),
                {QStringLiteral("--data"), books.dataDirectory(), QStringLiteral("check")});
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().constData();
}

// The same for journal vouchers: each voucher's history is written once, whichever run posts it.
TEST(ConcurrentJVPosting, TwoRunsPostEveryVoucherExactlyOnce)
{
    constexpr int Vouchers = 150;
    APBooks books;
    {
        store::Transaction transaction(books.db());
        // Each voucher has lines of i and -i, so it balances, and 150 vouchers of two lines give
        // 300 GLHist rows when each line's history is written once.
        for (int i = 1; i <= Vouchers; ++i)
            books.addVoucher(i, 2026, 1 + i % 12, 1000 + i,
                             {{1, 1, aptest::money(i)}, {2, 3, aptest::money(-i)}});
        transaction.commit();
    }

    QProcess first;
    QProcess second;
    for (QProcess* process : {&first, &second})
        process->start(QStringLiteral(AP_POSTING_PROCESS_PATH),
                       {books.databasePath(), QStringLiteral("--jvs"), QStringLiteral("--group"),
                        QStringLiteral("7")});
    int posted = 0;
    for (QProcess* process : {&first, &second}) {
        ASSERT_TRUE(process->waitForFinished(120000));
        const QByteArray output = process->readAllStandardOutput().trimmed();
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().constData();
        ASSERT_TRUE(output.startsWith("posted ")) << output.constData();
        posted += output.mid(7).toInt();
    }

    EXPECT_EQ(posted, Vouchers);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV WHERE Posted = 1")), Vouchers);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM GLHist")), 2 * Vouchers);

    QProcess check;
    check.start(QStringLiteral(TAMSEL_CLI_PATH),
                {QStringLiteral("--data"), books.dataDirectory(), QStringLiteral("check")});
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().constData();
}

// Two workstations post cheques at once: every cheque is posted by one of them, each invoice is
// paid exactly its three thirds and never past zero, and the books check.
TEST(ConcurrentAPChequePosting, TwoRunsPostEveryChequeExactlyOnce)
{
    constexpr int Invoices = 60;
    aptest::ChequeBooks books;
    // 60 invoices, each paid by three cheques, give 180 cheques to post.
    aptest::payInThirds(books, Invoices);

    QProcess first;
    QProcess second;
    for (QProcess* process : {&first, &second})
        process->start(QStringLiteral(AP_POSTING_PROCESS_PATH),
                       {books.databasePath(), QStringLiteral("--cheques"),
                        QStringLiteral("--group"), QStringLiteral("7")});
    int posted = 0;
    for (QProcess* process : {&first, &second}) {
        ASSERT_TRUE(process->waitForFinished(120000));
        const QByteArray output = process->readAllStandardOutput().trimmed();
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().constData();
        ASSERT_TRUE(output.startsWith("posted ")) << output.constData();
        posted += output.mid(7).toInt();
    }

    EXPECT_EQ(posted, 3 * Invoices);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM APCheq WHERE Posted = 1")),
              3 * Invoices);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV WHERE ChequeID IS NOT NULL")),
              3 * Invoices);
    // Three thirds plus the discount clear every invoice, so any invoice still owing or without
    // its discount shows a cheque not posted, while one posted by both runs would carry its
    // invoice past zero.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM APInv WHERE Owing <> 0 OR "
                                         "DiscountTaken <> 1")),
              0);
    EXPECT_TRUE(ap::checkVendorBalances(books.db()).isEmpty());
    EXPECT_TRUE(ap::invoicesOwingPastZero(books.db()).isEmpty());

    QProcess check;
    check.start(QStringLiteral(TAMSEL_CLI_PATH),
                {QStringLiteral("--data"), books.dataDirectory(), QStringLiteral("check")});
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().constData();
}
