// Invoicing unbilled time across processes: a time sheet added by another workstation while a run
// goes on is billed on its customer's invoice or left unbilled, never stamped without being
// billed; and a run killed at seeded moments (at least 20 kills; the seed is printed, and
// TAMSEL_KILL_SEED repeats it) leaves each invoice with its lines and stamps wholly made or absent.

#include "GLBooks.h"
#include "KilledRuns.h"
#include "StoreError.h"
#include "TimeBooks.h"
#include "TimeInvoicing.h"
#include "Transaction.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <iostream>
#include <thread>

using artest::TimeBooks;

namespace {

// Customers 20000.. ("2000".."), each with job 1000 + c and task 5000 + c of Consulting (75.00,
// G); sheet s of customer c: 0.25 + (s % 8) / 4 hours in the year's first months.
void addBusyCustomers(TimeBooks& books, int customers, int sheetsEach)
{
    store::Transaction transaction(books.db());
    for (int c = 0; c < customers; ++c) {
        books.addCustomer(20000 + c, QString::number(2000 + c), 1,
                          QStringLiteral("Client %1").arg(c, 4, 10, QLatin1Char('0')));
        books.db().execute(
            QStringLiteral("INSERT INTO Job (JobID, JobName, CustomerID) VALUES (%1, 'Work', %2);"
                           "INSERT INTO Task (JobID, TaskID, LineNo, TaskName, TaskTypeID) VALUES "
                           "(%1, %3, 1, 'Hours', 1)")
                .arg(1000 + c)
                .arg(20000 + c)
                .arg(5000 + c));
        for (int s = 0; s < sheetsEach; ++s)
            books.addSheet(5000 + c, QDate(2026, 1 + s % 6, 1 + s % 28), 0.25 + (s % 8) / 4.0);
    }
    transaction.commit();
}

// Every stamped sheet is on a line of its invoice for exactly the hours stamped, and every time
// invoice has its lines: what a half-made invoice would break.
void expectInvoicesWhole(TimeBooks& books, unsigned seed, bool sheetsAddedLater = false)
{
    EXPECT_EQ(ar::timeSheetsBilledOnMissingInvoices(books.db()), QStringList()) << "seed " << seed;
    EXPECT_EQ(ar::timeLinesDifferingFromStampedHours(books.db()), QStringList()) << "seed " << seed;
    EXPECT_EQ(books.count(QStringLiteral(
                  "SELECT count(*) FROM ARInv I WHERE I.TimeInvoice = 1 AND NOT EXISTS (SELECT 1 "
                  "FROM ARInvDet D WHERE D.ARInvoiceID = I.ARInvoiceID)")),
              0)
        << "seed " << seed;
    EXPECT_EQ(books.count(QStringLiteral(
                  "SELECT count(*) FROM ARInv I WHERE I.TimeInvoice = 1 AND NOT EXISTS (SELECT 1 "
                  "FROM TimeSht T WHERE T.InvoiceNo = I.InvoiceNo)")),
              0)
        << "seed " << seed;
    // One customer's sheets are all on one invoice or none yet (unless more came afterwards).
    if (!sheetsAddedLater) {
        EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM (SELECT CustomerID FROM TimeSht "
                                             "GROUP BY CustomerID HAVING count(DISTINCT "
                                             "COALESCE(InvoiceNo, '-')) > 1)")),
                  0)
            << "seed " << seed;
    }
}

} // namespace

TEST(ConcurrentTimeInvoicing, ASheetAddedDuringARunIsBilledOnItsInvoiceOrLeftUnbilled)
{
    TimeBooks books;
    addBusyCustomers(books, 150, 8);
    QProcess run;
    run.start(QStringLiteral(TIME_INVOICING_PROCESS_PATH),
              {books.databasePath(), QStringLiteral("--group"), QStringLiteral("5")});
    ASSERT_TRUE(run.waitForStarted(10000));

    // Another workstation keeps adding sheets to the first and the last customer while the run
    // holds the time sheets: each waits for the lock, so it lands before the run or after it.
    auto other = books.openAnother();
    std::vector<qint64> added;
    QString lastRefusal;
    for (int i = 0; run.state() != QProcess::NotRunning && i < 4000; ++i) {
        try {
            store::Transaction transaction(*other);
            store::Query insert = other->query(QStringLiteral(
                "INSERT INTO TimeSht (CustomerID, JobID, TaskID, EmployeeID, WorkDate, Hours) "
                "VALUES (?, ?, ?, 1, '2026-06-30', 1.5)"));
            const int c = added.size() % 2 == 0 ? 0 : 149;
            insert.bindInteger(1, 20000 + c).bindInteger(2, 1000 + c).bindInteger(3, 5000 + c);
            insert.exec();
            transaction.commit();
            added.push_back(other->lastInsertId());
        } catch (const store::StoreError& error) {
            // The run holds the lock: try again.
            lastRefusal = error.message();
        }
        run.waitForFinished(2);
    }
    if (run.state() != QProcess::NotRunning) {
        ASSERT_TRUE(run.waitForFinished(120000));
    }
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().constData();
    ASSERT_FALSE(added.empty()) << lastRefusal.toStdString();

    expectInvoicesWhole(books, 0, true);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM ARInv")), 150);
    int billed = 0;
    for (const qint64 sheet : added)
        billed += books.invoiceNoOf(sheet).isEmpty() ? 0 : 1;
    std::cout << added.size() << " sheets added during the run, " << billed << " billed"
              << std::endl;
    const testsupport::CheckRun check =
        testsupport::tamselCliCheck(QStringLiteral(TAMSEL_CLI_PATH), books.dataDirectory());
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

TEST(KilledTimeInvoicing, EachInvoiceWithItsStampsIsWhollyMadeOrAbsentAfterEachKill)
{
    constexpr int Customers = 2000;
    const unsigned seed = testsupport::killSeedOfRun();
    std::cout << "TAMSEL_KILL_SEED=" << seed << std::endl;
    RecordProperty("TAMSEL_KILL_SEED", std::to_string(seed));

    TimeBooks books;
    addBusyCustomers(books, Customers, 4);
    testsupport::killRepeatedly(
        {QStringLiteral(TIME_INVOICING_PROCESS_PATH),
         {books.databasePath(), QStringLiteral("--group"), QStringLiteral("3")},
         QStringLiteral(TAMSEL_CLI_PATH),
         books.dataDirectory()},
        seed, [&](int, int) { expectInvoicesWhole(books, seed); },
        [&] {
            return books.count(
                       QStringLiteral("SELECT count(*) FROM TimeSht WHERE InvoiceNo IS NULL")) == 0;
        });

    expectInvoicesWhole(books, seed);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM TimeSht WHERE InvoiceNo IS NULL")),
              0);
    // Each customer billed once, on one invoice of its own, numbers never issued twice.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM ARInv")), Customers);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(DISTINCT InvoiceNo) FROM ARInv")),
              Customers);
}
