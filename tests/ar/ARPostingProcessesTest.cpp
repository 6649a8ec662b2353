// AR invoice posting across processes: two workstations posting at once, and a workstation killed
// at seeded moments of a run of 2,000 invoices (at least 20 kills; the seed is printed, and
// TAMSEL_KILL_SEED repeats it). Every invoice is posted exactly once, wholly (flag, balance, one
// voucher) or not at all, and tamsel-cli check passes after each kill.

#include "ARPostingBooks.h"
#include "CustomerBalanceCheck.h"
#include "KilledRuns.h"
#include "Transaction.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <iostream>

using artest::ARPostingBooks;

namespace {

// Customers 10000..10003, every other one in euros; invoice i: a widget at 10.00 + 0.20 i, two
// service calls at 5.00 and two hours of task 7 at 75.00, all under GST 5%, so the tax is exact.
void addInvoices(ARPostingBooks& books, int count)
{
    for (int c = 0; c < 4; ++c)
        books.addCustomer(10000 + c, QString::number(1001 + c), 1 + c % 2);
    store::Transaction transaction(books.db());
    const artest::PostingTax gst{1, QStringLiteral("G"), 5};
    for (int i = 1; i <= count; ++i) {
        const qint64 base = 1000 + 20 * i + 1000 + 15000;
        books.addInvoice(i, 10000 + i % 4, QString::number(10000 + i), base + base / 20,
                         {{1, 1, 1000 + 20 * i, QStringLiteral("G")},
                          {2, 2, 500, QStringLiteral("G")},
                          {2, 0, 7500, QStringLiteral("G"), 7}},
                         gst, {}, {{QStringLiteral("G"), base}}, true, 1 + i % 12);
    }
    transaction.commit();
}

int postedBy(QProcess& process)
{
    EXPECT_TRUE(process.waitForFinished(120000));
    const QByteArray output = process.readAllStandardOutput().trimmed();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    EXPECT_TRUE(output.startsWith("posted ")) << output.constData();
    return output.mid(7).toInt();
}

} // namespace

TEST(ConcurrentARPosting, TwoRunsPostEveryInvoiceExactlyOnce)
{
    constexpr int Invoices = 120;
    ARPostingBooks books;
    addInvoices(books, Invoices);

    QProcess first;
    QProcess second;
    for (QProcess* process : {&first, &second})
        process->start(QStringLiteral(AR_POSTING_PROCESS_PATH),
                       {books.databasePath(), QStringLiteral("--group"), QStringLiteral("7")});
    const int posted = postedBy(first) + postedBy(second);

    EXPECT_EQ(posted, Invoices);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM ARInv WHERE Posted = 1")), Invoices);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(DISTINCT ARInvoiceID) FROM JV")), Invoices);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JV")), Invoices);
    // Sales, cost pair, two more sales lines, tax, receivable; the exchange line in euros.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM JVDet")),
              Invoices * 7 + Invoices / 2);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM (SELECT GLYear, GLPeriod, JVNumber "
                                         "FROM JV GROUP BY 1, 2, 3 HAVING count(*) > 1)")),
              0);
    EXPECT_TRUE(ar::checkCustomerBalances(books.db()).isEmpty());
    const testsupport::CheckRun check =
        testsupport::tamselCliCheck(QStringLiteral(TAMSEL_CLI_PATH), books.dataDirectory());
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

TEST(KilledARPosting, EveryInvoiceIsWhollyPostedOrUntouchedAfterEachKill)
{
    constexpr int Invoices = 2000;
    const unsigned seed = testsupport::killSeedOfRun();
    std::cout << "TAMSEL_KILL_SEED=" << seed << std::endl;
    RecordProperty("TAMSEL_KILL_SEED", std::to_string(seed));

    ARPostingBooks books;
    addInvoices(books, Invoices);
    const auto count = [&](const char* sql) {
        return books.count(QString::fromLatin1(sql));
    };
    testsupport::killRepeatedly(
        {QStringLiteral(AR_POSTING_PROCESS_PATH),
         {books.databasePath(), QStringLiteral("--group"), QStringLiteral("3")},
         QStringLiteral(TAMSEL_CLI_PATH),
         books.dataDirectory()},
        seed,
        [&](int, int) {
            // Posted exactly when its one voucher exists, with its rate; never half of it.
            EXPECT_EQ(count("SELECT count(*) FROM ARInv WHERE Posted = 1 AND ((SELECT count(*) "
                            "FROM JV WHERE JV.ARInvoiceID = ARInv.ARInvoiceID) <> 1 OR "
                            "ExchangeRate IS NULL)"),
                      0)
                << "seed " << seed;
            EXPECT_EQ(count("SELECT count(*) FROM ARInv WHERE COALESCE(Posted, 0) = 0 AND "
                            "(ExchangeRate IS NOT NULL OR EXISTS (SELECT 1 FROM JV WHERE "
                            "JV.ARInvoiceID = ARInv.ARInvoiceID))"),
                      0)
                << "seed " << seed;
        },
        [&] { return count("SELECT count(*) FROM ARInv WHERE COALESCE(Posted, 0) = 0") == 0; });

    EXPECT_EQ(count("SELECT count(*) FROM ARInv WHERE Posted = 1"), Invoices);
    EXPECT_EQ(count("SELECT count(*) FROM JV"), Invoices);
    EXPECT_TRUE(ar::checkCustomerBalances(books.db()).isEmpty());
}
