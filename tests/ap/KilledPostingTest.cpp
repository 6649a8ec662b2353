// A workstation that dies in the middle of a posting run: the process is killed at seeded random
// moments of a run of 2,000 invoices (or vouchers), committed in groups. After each kill the
// books must pass tamsel-cli check and every document must be either wholly posted (an invoice:
// flag, balance, one voucher; a voucher: flag, history, totals) or untouched; a last run then
// posts what is left. Set TAMSEL_KILL_SEED to repeat a failing sequence.

#include "APBooks.h"
#include "ChequeBooks.h"
#include "KilledRuns.h"
#include "Transaction.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <iostream>
#include <random>
#include <thread>

using aptest::APBooks;
using aptest::line;

namespace {

constexpr int Invoices = 2000;
constexpr int Kills = 20;

unsigned seedOfRun()
{
    return testsupport::seedOfKilledRun();
}

void killRepeatedly(APBooks& books, const QStringList& processArguments, unsigned seed,
                    const std::function<void(int kills, int delay)>& afterKill,
                    const std::function<bool()>& allPosted)
{
    testsupport::killRepeatedly({QStringLiteral(AP_POSTING_PROCESS_PATH),
                                 QStringLiteral(TAMSEL_CLI_PATH), processArguments, Kills},
                                books, seed, afterKill, allPosted);
}

// Groups of a few documents: a kill then often lands in a group with documents in it.
const QStringList SmallGroups{QStringLiteral("--group"), QStringLiteral("3")};

} // namespace

TEST(KilledAPPosting, EveryInvoiceIsWhollyPostedOrUntouchedAfterEachKill)
{
    const unsigned seed = seedOfRun();
    std::cout << "TAMSEL_KILL_SEED=" << seed << std::endl;
    RecordProperty("TAMSEL_KILL_SEED", std::to_string(seed));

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

    const auto count = [&](const char* sql) {
        return books.count(QString::fromLatin1(sql));
    };
    killRepeatedly(
        books, SmallGroups, seed,
        [&](int, int) {
            // Posted exactly when its one voucher exists; never half of it.
            EXPECT_EQ(
                count("SELECT count(*) FROM APInv WHERE Posted = 1 AND "
                      "(SELECT count(*) FROM JV WHERE JV.APInvoiceID = APInv.APInvoiceID) <> 1"),
                0)
                << "seed " << seed;
            EXPECT_EQ(count("SELECT count(*) FROM APInv WHERE COALESCE(Posted, 0) = 0 AND "
                            "EXISTS (SELECT 1 FROM JV WHERE JV.APInvoiceID = APInv.APInvoiceID)"),
                      0)
                << "seed " << seed;
        },
        [&] { return count("SELECT count(*) FROM APInv WHERE COALESCE(Posted, 0) = 0") == 0; });

    EXPECT_EQ(count("SELECT count(*) FROM APInv WHERE Posted = 1"), Invoices);
    EXPECT_EQ(count("SELECT count(*) FROM JV"), Invoices);
}

TEST(KilledJVPosting, EveryVoucherIsWhollyPostedOrUntouchedAfterEachKill)
{
    const unsigned seed = seedOfRun();
    std::cout << "TAMSEL_KILL_SEED=" << seed << std::endl;
    RecordProperty("TAMSEL_KILL_SEED", std::to_string(seed));

    APBooks books;
    {
        store::Transaction transaction(books.db());
        for (int i = 1; i <= Invoices; ++i)
            books.addVoucher(i, 2026, 1 + i % 12, 1000 + i,
                             {{1, 1, aptest::money(i)},
                              {2, 5, aptest::money(2 * i + 3)},
                              {3, 3, aptest::money(-3 * i - 3)}},
                             /*autoReverse=*/i % 5 == 0);
        transaction.commit();
    }

    const auto count = [&](const char* sql) {
        return books.count(QString::fromLatin1(sql));
    };
    killRepeatedly(
        books, QStringList{QStringLiteral("--jvs")} + SmallGroups, seed,
        [&](int, int) {
            // A posted voucher has one history row per line (two when it reverses); an unposted
            // one has none.
            EXPECT_EQ(count("SELECT count(*) FROM JV WHERE (SELECT count(*) FROM GLHist H WHERE "
                            "H.JVNumber = JV.JVNumber AND H.TransType <> 'JVR' AND H.GLYear = "
                            "JV.GLYear AND H.GLPeriod = JV.GLPeriod) <> CASE WHEN JV.Posted = 1 "
                            "THEN 3 ELSE 0 END"),
                      0)
                << "seed " << seed;
        },
        [&] { return count("SELECT count(*) FROM JV WHERE COALESCE(Posted, 0) = 0") == 0; });

    EXPECT_EQ(count("SELECT count(*) FROM JV WHERE Posted = 1"), Invoices);
    EXPECT_EQ(count("SELECT count(*) FROM GLHist"), Invoices * 3 + Invoices / 5 * 3);
}

TEST(KilledAPChequePosting, EveryChequeIsWhollyPostedOrUntouchedAfterEachKill)
{
    const unsigned seed = seedOfRun();
    std::cout << "TAMSEL_KILL_SEED=" << seed << std::endl;
    RecordProperty("TAMSEL_KILL_SEED", std::to_string(seed));

    aptest::ChequeBooks books;
    aptest::payInThirds(books, Invoices / 3);
    const auto count = [&](const char* sql) {
        return books.count(QString::fromLatin1(sql));
    };
    killRepeatedly(
        books, QStringList{QStringLiteral("--cheques")} + SmallGroups, seed,
        [&](int, int) {
            // Posted exactly when its one voucher exists; its invoice paid by exactly the posted
            // cheques; never an invoice past zero.
            EXPECT_EQ(count("SELECT count(*) FROM APCheq WHERE Posted = 1 AND "
                            "(SELECT count(*) FROM JV WHERE JV.ChequeID = APCheq.ChequeID) <> 1"),
                      0)
                << "seed " << seed;
            EXPECT_EQ(count("SELECT count(*) FROM APCheq WHERE COALESCE(Posted, 0) = 0 AND "
                            "EXISTS (SELECT 1 FROM JV WHERE JV.ChequeID = APCheq.ChequeID)"),
                      0)
                << "seed " << seed;
            EXPECT_EQ(count("SELECT count(*) FROM APInv I WHERE COALESCE(I.PaidAmount, 0) <> "
                            "(SELECT COALESCE(sum(A.PaymentAmount), 0) FROM APInvChq A JOIN "
                            "APCheq C ON C.ChequeID = A.ChequeID WHERE C.Posted = 1 AND "
                            "A.APInvoiceID = I.APInvoiceID)"),
                      0)
                << "seed " << seed;
            EXPECT_EQ(count("SELECT count(*) FROM APInv WHERE Owing < 0"), 0) << "seed " << seed;
        },
        [&] { return count("SELECT count(*) FROM APCheq WHERE COALESCE(Posted, 0) = 0") == 0; });

    EXPECT_EQ(count("SELECT count(*) FROM APCheq WHERE Posted = 1"), Invoices / 3 * 3);
    EXPECT_EQ(count("SELECT count(*) FROM APInv WHERE Owing <> 0 OR DiscountTaken <> 1"), 0);
}
