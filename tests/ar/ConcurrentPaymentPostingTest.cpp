// Two workstations posting AR payments at once, and a posting process killed at seeded random
// points: every payment is wholly posted (flag, invoice, balance, one voucher) or untouched, and
// tamsel-cli check passes after each kill. Set TAMSEL_KILL_SEED to repeat a failing sequence.

#include "CustomerBalanceCheck.h"
#include "KilledRuns.h"
#include "PaymentBooks.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <iostream>

using artest::PaymentBooks;

namespace {

// Every invoice paid by exactly its posted payments, never past zero; posted exactly when the
// payment's one voucher exists.
void expectWholeOrUntouched(PaymentBooks& books, unsigned seed)
{
    const auto count = [&](const char* sql) {
        return books.count(QString::fromLatin1(sql));
    };
    EXPECT_EQ(count("SELECT count(*) FROM ARPmt WHERE Posted = 1 AND "
                    "(SELECT count(*) FROM JV WHERE JV.PaymentID = ARPmt.PaymentID) <> 1"),
              0)
        << "seed " << seed;
    EXPECT_EQ(count("SELECT count(*) FROM ARPmt WHERE COALESCE(Posted, 0) = 0 AND "
                    "EXISTS (SELECT 1 FROM JV WHERE JV.PaymentID = ARPmt.PaymentID)"),
              0)
        << "seed " << seed;
    EXPECT_EQ(count("SELECT count(*) FROM ARInv I WHERE COALESCE(I.PaidAmount, 0) <> "
                    "(SELECT COALESCE(sum(A.PaymentAmount), 0) FROM ARInvPmt A JOIN ARPmt P ON "
                    "P.PaymentID = A.PaymentID WHERE P.Posted = 1 AND "
                    "A.ARInvoiceID = I.ARInvoiceID)"),
              0)
        << "seed " << seed;
    EXPECT_EQ(count("SELECT count(*) FROM ARInv WHERE Owing < 0"), 0) << "seed " << seed;
}

} // namespace

TEST(ConcurrentARPaymentPosting, TwoRunsPostEveryPaymentExactlyOnce)
{
    constexpr int Invoices = 60;
    PaymentBooks books;
    artest::payInThirds(books, Invoices);

    QProcess first;
    QProcess second;
    for (QProcess* process : {&first, &second})
        process->start(QStringLiteral(AR_PAYMENT_POSTING_PROCESS_PATH),
                       {books.databasePath(), QStringLiteral("--group"), QStringLiteral("7")});
    int posted = 0;
    for (QProcess* process : {&first, &second}) {
        ASSERT_TRUE(process->waitForFinished(120000));
        const QByteArray output = process->readAllStandardOutput().trimmed();
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().constData();
        ASSERT_TRUE(output.startsWith("posted ")) << output.constData();
        posted += output.mid(7).toInt();
    }

    EXPECT_EQ(posted, 3 * Invoices);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM ARPmt WHERE Posted = 1")),
              3 * Invoices);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM ARInv WHERE Owing <> 0")), 0);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM CBalance WHERE Balance <> 0")), 0);
    expectWholeOrUntouched(books, 0);
    const testsupport::CheckRun check =
        testsupport::tamselCliCheck(QStringLiteral(TAMSEL_CLI_PATH), books.dataDirectory());
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

TEST(KilledARPaymentPosting, EveryPaymentIsWhollyPostedOrUntouchedAfterEachKill)
{
    const unsigned seed = testsupport::killSeedOfRun();
    std::cout << "TAMSEL_KILL_SEED=" << seed << std::endl;
    RecordProperty("TAMSEL_KILL_SEED", std::to_string(seed));

    constexpr int Invoices = 700;
    PaymentBooks books;
    artest::payInThirds(books, Invoices);
    const auto unposted = [&] {
        return books.count(QStringLiteral("SELECT count(*) FROM ARPmt WHERE COALESCE(Posted, 0) = "
                                          "0"));
    };
    // Groups of a few payments: a kill then often lands in a group with payments in it.
    testsupport::killRepeatedly(
        {QStringLiteral(AR_PAYMENT_POSTING_PROCESS_PATH),
         {books.databasePath(), QStringLiteral("--group"), QStringLiteral("3")},
         QStringLiteral(TAMSEL_CLI_PATH),
         books.dataDirectory()},
        seed, [&](int, int) { expectWholeOrUntouched(books, seed); },
        [&] { return unposted() == 0; });

    EXPECT_EQ(unposted(), 0);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM ARInv WHERE Owing <> 0")), 0);
    EXPECT_TRUE(ar::checkCustomerBalances(books.db()).isEmpty());
}
