// Invoices from unbilled time, to the cent: one invoice per customer and one line per job and
// task, the price from the task's override or its type's rate, the cut-off, the number rule, a zero
// invoice removed, a line that would need a fourth tax letter left unbilled, and the books checks
// that find a run cut short.

#include "TimeInvoicing.h"
#include "ARInvoicePosting.h"
#include "ARInvoices.h"
#include "GLBooks.h"
#include "TableLocks.h"
#include "TimeBooks.h"

#include <gtest/gtest.h>

using artest::money;
using artest::TimeBooks;

namespace {

// Sheets dated on or before this day are billed: the 31 March sheet of task 21 is billed, the 1
// April sheet of task 11 is not.
const QDate CutOff(2026, 3, 31);

// The request every test starts from. The invoices are dated 2 April, after the cut-off, but fall
// in period 2026-03; tests copy it and change only the fields they check.
ar::TimeInvoicingRequest marchRequest()
{
    ar::TimeInvoicingRequest request;
    request.cutOffDate = CutOff;
    request.invoiceDate = QDate(2026, 4, 2);
    request.period = core::GLPeriod{2026, 3};
    return request;
}

// A fresh ScriptedBusy is made for each run, so runs share nothing but the database. The remaining
// arguments keep the defaults of invoiceUnbilledTime.
ar::TimeInvoicingResult run(TimeBooks& books,
                            const ar::TimeInvoicingRequest& request = marchRequest())
{
    gltest::ScriptedBusy busy;
    return ar::invoiceUnbilledTime(books.db(), busy, books.company, request);
}

// Returns 0 when no invoice carries the number, so a lookup of a missing number still yields an
// ID.
qint64 invoiceIDOf(TimeBooks& books, const QString& invoiceNo)
{
    store::Query read =
        books.db().query(QStringLiteral("SELECT ARInvoiceID FROM ARInv WHERE InvoiceNo = ?"));
    read.bindText(1, invoiceNo);
    return read.next() ? read.integer(0) : 0;
}

// When the invoice cannot be read, the failure is recorded with its number and an empty invoice is
// returned, so the caller's own checks fail instead of the test stopping here.
ar::ARInvoice invoiceNo(TimeBooks& books, const QString& number)
{
    const std::optional<ar::ARInvoice> invoice =
        ar::readARInvoice(books.db(), invoiceIDOf(books, number));
    EXPECT_TRUE(invoice) << number.toStdString();
    return invoice.value_or(ar::ARInvoice{});
}

} // namespace

// Six sheets: four of Acme before the cut-off, one of Acme after it, and one of Birch. The two
// Roof Plan sheets (3.5 and 4.0 hours, both task 11) must merge into one 7.5 hour line.
TEST(TimeInvoicing, OneInvoicePerCustomerWithOneLinePerJobAndTask)
{
    TimeBooks books;
    const qint64 roofPlan1 = books.addSheet(11, QDate(2026, 3, 2), 3.5);
    const qint64 roofPlan2 = books.addSheet(11, QDate(2026, 3, 3), 4.0);
    const qint64 roofDraw = books.addSheet(12, QDate(2026, 3, 4), 2.0);
    const qint64 deckPlan = books.addSheet(21, QDate(2026, 3, 31), 1.25);
    const qint64 afterCutOff = books.addSheet(11, QDate(2026, 4, 1), 1.0);
    const qint64 shedPlan = books.addSheet(31, QDate(2026, 1, 5), 2.0);

    const ar::TimeInvoicingResult result = run(books);

    EXPECT_EQ(result.outcome, ar::TimeInvoicingResult::Outcome::Done);
    // The count covers only the two customers with billable time; the April sheet starts no third
    // invoice.
    EXPECT_EQ(result.created, 2);
    EXPECT_EQ(result.message, QStringLiteral("2 invoice(s) were created."));
    // Acme before Birch by name; within Acme, Deck before Roof by job name, then task line.
    const ar::ARInvoice acme = invoiceNo(books, QStringLiteral("10001"));
    EXPECT_EQ(acme.customerID, 10000);
    EXPECT_TRUE(acme.timeInvoice);
    EXPECT_FALSE(acme.printed);
    EXPECT_FALSE(acme.posted);
    EXPECT_EQ(acme.invoiceDate, QDate(2026, 4, 2));
    EXPECT_EQ(acme.glYear, 2026);
    EXPECT_EQ(acme.glPeriod, 3);
    // The discount and net terms come from Acme's customer row (2, 10 and 30), not from the task
    // types.
    EXPECT_EQ(acme.discPC, 2.0);
    EXPECT_EQ(acme.discDays, 10);
    EXPECT_EQ(acme.netDays, 30);
    ASSERT_EQ(acme.lines.size(), 3u);
    // One expected invoice line, with its price in cents to compare against money().
    struct Line {
        qint64 jobID;
        qint64 taskID;
        double hours;
        qint64 priceCents;
        const char* codes;
    };
    // Listed in invoice order: Deck (job 2) before Roof (job 1), then Roof's tasks by line number.
    const Line expected[] = {
        {2, 21, 1.25, 7500, "G"}, // 93.75
        {1, 11, 7.5, 9000, "G"},  // the override: 675.00, not 562.50
        {1, 12, 2.0, 6000, "GP"}, // 120.00
    };
    // seq numbers the lines from 1 with no gaps.
    for (size_t i = 0; i < acme.lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(acme.lines[i].seq, static_cast<int>(i) + 1);
        EXPECT_EQ(acme.lines[i].jobID, expected[i].jobID);
        EXPECT_EQ(acme.lines[i].taskID, expected[i].taskID);
        EXPECT_EQ(acme.lines[i].quantity, expected[i].hours);
        EXPECT_EQ(acme.lines[i].unitPrice, money(expected[i].priceCents));
        EXPECT_EQ(acme.lines[i].taxCodes, QString::fromLatin1(expected[i].codes));
        EXPECT_EQ(acme.lines[i].itemID, std::nullopt);
    }
    // G on 888.75: 44.4375 rounds half away to 44.44; P on 120.00: 9.60.
    EXPECT_EQ(acme.taxable[0], (reference::TaxableSlot{QStringLiteral("G"), money(88875)}));
    EXPECT_EQ(acme.taxable[1], (reference::TaxableSlot{QStringLiteral("P"), money(12000)}));
    // Only two tax letters occur on the invoice, so the third slot stays empty.
    EXPECT_EQ(acme.taxable[2], reference::TaxableSlot{});
    // The customer's tax 1 and tax 2 are G and P. Their rates 5 and 8 give 44.44 and 9.60, so
    // 888.75 + 44.44 + 9.60 = 942.79.
    EXPECT_EQ(acme.tax1, (reference::InvoiceTax{1, QStringLiteral("G"), 5}));
    EXPECT_EQ(acme.tax2, (reference::InvoiceTax{2, QStringLiteral("P"), 8}));
    EXPECT_EQ(acme.invoiceAmount, money(94279));
    // A new invoice owes its whole amount.
    EXPECT_EQ(acme.owing, money(94279));

    // Birch's exemption number leaves tax 2 off.
    const ar::ARInvoice birch = invoiceNo(books, QStringLiteral("10002"));
    EXPECT_EQ(birch.customerID, 10001);
    ASSERT_EQ(birch.lines.size(), 1u);
    // Birch's tax 2 slot is empty, so the amount is 150.00 (2 hours at 75.00) plus G 7.50: 157.50.
    EXPECT_EQ(birch.tax2, reference::InvoiceTax{});
    EXPECT_EQ(birch.invoiceAmount, money(15750));

    for (const qint64 sheet : {roofPlan1, roofPlan2, roofDraw, deckPlan})
        EXPECT_EQ(books.invoiceNoOf(sheet), QStringLiteral("10001")) << sheet;
    EXPECT_EQ(books.invoiceNoOf(shedPlan), QStringLiteral("10002"));
    // The sheet after the cut-off keeps no invoice number.
    EXPECT_EQ(books.invoiceNoOf(afterCutOff), QString());
    // Two numbers were issued (10001 and 10002), so the counter now stands at the next one.
    EXPECT_EQ(books.count(QStringLiteral("SELECT NextInvoiceNo FROM ARInvCtl")), 10003);

    // What was billed is billed once: a second run finds only the sheet after the cut-off, and
    // that only with a later cut-off.
    EXPECT_EQ(run(books).outcome, ar::TimeInvoicingResult::Outcome::NothingToBill);
    // Only the cut-off moves; the April sheet becomes billable and takes the next number, 10003.
    ar::TimeInvoicingRequest april = marchRequest();
    april.cutOffDate = QDate(2026, 4, 30);
    EXPECT_EQ(run(books, april).created, 1);
    EXPECT_EQ(invoiceNo(books, QStringLiteral("10003")).invoiceAmount, money(9450)); // 90 + 4.50
    // Both books checks stay clean after the second run, so each sheet was stamped once and each
    // line's hours match its sheets.
    EXPECT_TRUE(ar::timeSheetsBilledOnMissingInvoices(books.db()).isEmpty());
    EXPECT_TRUE(ar::timeLinesDifferingFromStampedHours(books.db()).isEmpty());
}

// The time invoices go through ordinary invoice posting and credit the sales account of their task
// types.
TEST(TimeInvoicing, TheInvoicesPostLikeAnyOther)
{
    TimeBooks books;
    books.addSheet(12, QDate(2026, 3, 4), 2.0);
    books.addSheet(31, QDate(2026, 3, 5), 2.0);
    ASSERT_EQ(run(books).created, 2);
    // The run leaves its invoices unprinted, so both are marked printed here before they are
    // posted.
    books.db().execute(QStringLiteral("UPDATE ARInv SET Printed = 1"));

    gltest::ScriptedBusy busy;
    const gl::PostingResult posted =
        ar::postARInvoices(books.db(), busy, nullptr, false, QDate(2026, 4, 3));

    // The invoices are Roof Draw (2 hours at 60.00) and Shed Plan (2 hours at 75.00).
    EXPECT_EQ(posted.outcome, gl::PostingResult::Outcome::Done);
    EXPECT_EQ(posted.posted, 2);
    EXPECT_EQ(posted.message, QString());
    // Sales of both on the task types' account 8: 120.00 + 150.00.
    EXPECT_EQ(books.count(QStringLiteral("SELECT -SUM(GLAmount) / 100 FROM JVDet WHERE "
                                         "GLAccountID = 8")),
              27000);
}

// Each case uses fresh books with one sheet on each of task 11 (Roof, Acme), task 21 (Deck, Acme)
// and task 31 (Shed, Birch). The customer and job filters combine, so job 1 asked for under Birch
// bills nothing.
TEST(TimeInvoicing, OnlyTheChosenCustomerOrJobIsBilled)
{
    struct Case {
        const char* name;
        std::optional<qint64> customerID;
        std::optional<qint64> jobID;
        std::vector<qint64> billedTasks;
    };
    const Case cases[] = {
        {"customer", 10000, std::nullopt, {11, 21}},
        {"job", std::nullopt, 2, {21}},
        {"customer and job", 10000, 1, {11}},
        {"job of another customer", 10001, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeBooks books;
        std::map<qint64, qint64> sheets;
        for (const qint64 task : {11, 21, 31})
            sheets[task] = books.addSheet(task, QDate(2026, 3, 9), 1.0);
        ar::TimeInvoicingRequest request = marchRequest();
        request.customerID = c.customerID;
        request.jobID = c.jobID;

        const ar::TimeInvoicingResult result = run(books, request);

        // At most one customer is billed per case, so fresh books always give the number 10001.
        EXPECT_EQ(result.created, c.billedTasks.empty() ? 0 : 1);
        for (const auto& [task, sheet] : sheets) {
            const bool billed =
                std::find(c.billedTasks.begin(), c.billedTasks.end(), task) != c.billedTasks.end();
            EXPECT_EQ(books.invoiceNoOf(sheet), billed ? QStringLiteral("10001") : QString())
                << "task " << task;
        }
    }
}

// The next number comes from the stored counter and skips numbers already on invoices. A stored
// value below 1001 or above 10,000,000 restarts numbering at 10001, which is then skipped if it is
// in use.
TEST(TimeInvoicing, TheNumberRuleSkipsNumbersInUse)
{
    struct Case {
        const char* name;
        qint64 storedNext;
        std::vector<const char*> inUse;
        const char* expected;
    };
    const Case cases[] = {
        {"typed by hand", 10050, {"10050"}, "10051"},
        {"several in a row", 10050, {"10050", "10051", "10052"}, "10053"},
        {"below 1001", 1000, {}, "10001"},
        {"above 10,000,000", 10000001, {"10001"}, "10002"},
        {"in range", 5000, {"4999"}, "5000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeBooks books;
        // The control row fixes both counters. Invoice ID 40 must be used as stored and then
        // advance to 41, whatever numbers were skipped.
        books.db().execute(
            QStringLiteral("INSERT INTO ARInvCtl (NextInvoiceID, NextInvoiceNo) VALUES (40, %1)")
                .arg(c.storedNext));
        // The invoices holding numbers take IDs 1, 2, and so on, below the stored 40, and are not
        // time invoices, so they are not counted as time billing.
        qint64 id = 1;
        for (const char* number : c.inUse)
            books.db().execute(QStringLiteral("INSERT INTO ARInv (ARInvoiceID, CustomerID, "
                                              "InvoiceNo, TimeInvoice) VALUES (%1, 10001, '%2', 0)")
                                   .arg(id++)
                                   .arg(QLatin1String(number)));
        const qint64 sheet = books.addSheet(11, QDate(2026, 3, 9), 1.0);

        // Task 11 belongs to Acme, so exactly one invoice is made in each case.
        ASSERT_EQ(run(books).created, 1);

        const QString expected = QString::fromLatin1(c.expected);
        EXPECT_EQ(books.invoiceNoOf(sheet), expected);
        EXPECT_EQ(invoiceIDOf(books, expected), 40);
        // The counter moves to one past the number actually issued (5000 becomes 5001), not one
        // past the stored value.
        EXPECT_EQ(books.count(QStringLiteral("SELECT NextInvoiceNo FROM ARInvCtl")),
                  expected.toLongLong() + 1);
        EXPECT_EQ(books.count(QStringLiteral("SELECT NextInvoiceID FROM ARInvCtl")), 41);
    }
}

// Birch's only line is worth nothing, either because its task type's rate is 0 (Travel) or because
// it has no hours. That invoice is dropped, its sheet keeps no number, and Acme's invoice alone is
// counted and kept.
TEST(TimeInvoicing, AnInvoiceOfZeroIsRemovedAndItsSheetsStayUnbilled)
{
    struct Case {
        const char* name;
        qint64 task;
        double hours;
    };
    const Case cases[] = {
        {"rate 0", 32, 3.0},
        {"no hours", 31, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeBooks books;
        const qint64 acme = books.addSheet(11, QDate(2026, 3, 9), 1.0);
        const qint64 birch = books.addSheet(c.task, QDate(2026, 3, 9), c.hours);

        const ar::TimeInvoicingResult result = run(books);

        EXPECT_EQ(result.outcome, ar::TimeInvoicingResult::Outcome::Done);
        EXPECT_EQ(result.created, 1);
        EXPECT_EQ(result.message, QStringLiteral("1 invoice(s) were created."));
        EXPECT_EQ(books.invoiceNoOf(acme), QStringLiteral("10001"));
        EXPECT_EQ(books.invoiceNoOf(birch), QString());
        // Exactly one header and one line remain, both Acme's: nothing of the zero invoice is left
        // behind.
        EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM ARInv")), 1);
        EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM ARInvDet")), 1);
    }
}

// A sheet that only lies after the cut-off leaves nothing to bill, yet the message still reports a
// count of 0.
TEST(TimeInvoicing, NoUnbilledTimeCreatesNothing)
{
    TimeBooks books;
    books.addSheet(11, QDate(2026, 4, 1), 2.0); // after the cut-off

    const ar::TimeInvoicingResult result = run(books);

    EXPECT_EQ(result.outcome, ar::TimeInvoicingResult::Outcome::NothingToBill);
    EXPECT_EQ(result.created, 0);
    EXPECT_EQ(result.message, QStringLiteral("0 invoice(s) were created."));
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM ARInv")), 0);
}

// An invoice holds at most three tax letters. Deck is taken before Roof, so Acme's letters fill up
// as G (Plan), then H and Q (Check); Roof Draw would add P as a fourth and is held back.
TEST(TimeInvoicing, ALineNeedingAFourthTaxLetterIsLeftUnbilledAndNamed)
{
    TimeBooks books;
    const qint64 deckPlan = books.addSheet(21, QDate(2026, 3, 2), 1.0);  // G
    const qint64 deckCheck = books.addSheet(22, QDate(2026, 3, 2), 2.0); // H and Q
    const qint64 roofDraw = books.addSheet(12, QDate(2026, 3, 2), 1.5);  // G and P: P is fourth
    const qint64 shedPlan = books.addSheet(31, QDate(2026, 3, 2), 1.0);

    const ar::TimeInvoicingResult result = run(books);

    EXPECT_EQ(result.outcome, ar::TimeInvoicingResult::Outcome::Done);
    EXPECT_EQ(result.created, 2);
    EXPECT_FALSE(result.everythingBilled());
    // Each unbilled line is named by customer number, job name and task line, after the count and
    // two carriage returns.
    EXPECT_EQ(result.message, QStringLiteral("2 invoice(s) were created.\r\rLine(s) not billed:\r"
                                             "1001, Roof, task 2: more than 3 tax codes on one "
                                             "invoice"));
    EXPECT_EQ(books.invoiceNoOf(deckPlan), QStringLiteral("10001"));
    EXPECT_EQ(books.invoiceNoOf(deckCheck), QStringLiteral("10001"));
    EXPECT_EQ(books.invoiceNoOf(roofDraw), QString());
    EXPECT_EQ(books.invoiceNoOf(shedPlan), QStringLiteral("10002"));
    // 75.00 + 100.00 under G, H, Q: 3.75 + 7.00 + 9.00 of which only G is tax 1: 175.00 + 3.75.
    const ar::ARInvoice acme = invoiceNo(books, QStringLiteral("10001"));
    ASSERT_EQ(acme.lines.size(), 2u);
    EXPECT_EQ(acme.lines[1].seq, 2);
    EXPECT_EQ(acme.invoiceAmount, money(17875));

    // The line left over goes on an invoice of its own next time.
    const ar::TimeInvoicingResult again = run(books);
    EXPECT_EQ(again.created, 1);
    EXPECT_TRUE(again.everythingBilled());
    EXPECT_EQ(books.invoiceNoOf(roofDraw), QStringLiteral("10003"));
    // 90.00, G 4.50, P 7.20.
    EXPECT_EQ(invoiceNo(books, QStringLiteral("10003")).invoiceAmount, money(10170));
}

// A trigger aborts stamping Birch's sheet. Birch's whole invoice must then vanish while Acme's,
// made in the same run, stays.
TEST(TimeInvoicing, AnInvoiceWhoseWritesFailLeavesNothingAndIsNamedAfterTheCount)
{
    TimeBooks books;
    const qint64 acme = books.addSheet(11, QDate(2026, 3, 9), 1.0);
    const qint64 birch = books.addSheet(31, QDate(2026, 3, 9), 1.0);
    books.db().execute(QStringLiteral(
        "CREATE TRIGGER RefuseShed BEFORE UPDATE OF InvoiceNo ON TimeSht WHEN NEW.TaskID = 31 "
        "BEGIN SELECT RAISE(ABORT, 'the shed is not to be billed'); END"));

    const ar::TimeInvoicingResult result = run(books);

    EXPECT_EQ(result.created, 1);
    // A failed invoice is named by its customer number with the database's error text, after the
    // count.
    EXPECT_EQ(result.message, QStringLiteral("1 invoice(s) were created.\r\rInvoice(s) not "
                                             "created:\r1002: the shed is not to be billed"));
    EXPECT_EQ(books.invoiceNoOf(acme), QStringLiteral("10001"));
    EXPECT_EQ(books.invoiceNoOf(birch), QString());
    // Nothing of Birch's invoice is left: no header, no line, no number taken.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM ARInv")), 1);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM ARInvDet")), 1);
    // 10002 was not consumed by the failed invoice, so the counter still offers it.
    EXPECT_EQ(books.count(QStringLiteral("SELECT NextInvoiceNo FROM ARInvCtl")), 10002);
}

// Each refusal leaves no invoice. The third case passes true as the sixth argument, for an open
// time sheet window, with an otherwise valid period.
TEST(TimeInvoicing, RefusalsComeBeforeAnythingIsLocked)
{
    struct Case {
        const char* name;
        core::GLPeriod period;
        bool windowOpen;
        const char* message;
    };
    // A year or period of 0 counts as missing.
    const Case cases[] = {
        {"no year", {0, 3}, false, "Field 'Year of Period' must have a value"},
        {"no period", {2026, 0}, false, "Field 'Period' must have a value"},
        {"time sheet window",
         {2026, 3},
         true,
         "A conflicting program is running...\rPlease close 'Time Sheet' form"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeBooks books;
        books.addSheet(11, QDate(2026, 3, 9), 1.0);
        ar::TimeInvoicingRequest request = marchRequest();
        request.period = c.period;
        gltest::ScriptedBusy busy;

        const ar::TimeInvoicingResult result = ar::invoiceUnbilledTime(
            books.db(), busy, books.company, request, nullptr, c.windowOpen);

        EXPECT_EQ(result.outcome, ar::TimeInvoicingResult::Outcome::Refused);
        ASSERT_TRUE(result.problem);
        EXPECT_EQ(result.problem->message, QString::fromLatin1(c.message));
        EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM ARInv")), 0);
    }
}

// Another connection holds the table in the given way. The run reports the lock's message to busy
// twice, ends Cancelled and writes no invoice.
TEST(TimeInvoicing, ABusyLockCancelledCreatesNothing)
{
    struct Case {
        const char* kind;
        const char* table;
        const char* message;
    };
    const Case cases[] = {
        {"exclusive", "ARInvCtl", "Unable to open AR Invoice Control table exclusively."},
        {"write", "TimeSht",
         "Unable to lock Time Sheets table... this table is being updated by another job."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        TimeBooks books;
        books.addSheet(11, QDate(2026, 3, 9), 1.0);
        gltest::LockHolder holder(books.databasePath(), QString::fromLatin1(c.kind),
                                  QString::fromLatin1(c.table));
        ASSERT_TRUE(holder.ready());
        gltest::ScriptedBusy busy(1);

        const ar::TimeInvoicingResult result =
            ar::invoiceUnbilledTime(books.db(), busy, books.company, marchRequest());

        EXPECT_EQ(result.outcome, ar::TimeInvoicingResult::Outcome::Cancelled);
        EXPECT_EQ(busy.messages, QStringList(2, QString::fromLatin1(c.message)));
        EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM ARInv")), 0);
    }
}

// Stamps a billed sheet with a number no invoice has, as a run stopped between stamping and
// writing might leave it, so both checks have something to find.
TEST(TimeInvoicing, TheBooksChecksFindWhatARunCutShortWouldLeave)
{
    TimeBooks books;
    books.addSheet(11, QDate(2026, 3, 2), 3.5);
    books.addSheet(11, QDate(2026, 3, 3), 4.0);
    const qint64 loose = books.addSheet(21, QDate(2026, 3, 3), 1.0);
    // Acme gets one invoice with two lines: task 11 for 7.5 hours and task 21 for 1 hour.
    ASSERT_EQ(run(books).created, 1);
    ASSERT_TRUE(ar::timeSheetsBilledOnMissingInvoices(books.db()).isEmpty());
    ASSERT_TRUE(ar::timeLinesDifferingFromStampedHours(books.db()).isEmpty());

    // Moving the Deck sheet off 10001 breaks two rules at once: 10077 does not exist, and invoice
    // 10001's task 21 line now bills 1 hour against stamped sheets totalling 0.
    books.db().execute(
        QStringLiteral("UPDATE TimeSht SET InvoiceNo = '10077' WHERE TimeSheetID = %1").arg(loose));
    EXPECT_EQ(ar::timeSheetsBilledOnMissingInvoices(books.db()),
              QStringList{QStringLiteral("1 time sheet(s) billed on invoice 10077, which does not "
                                         "exist")});
    EXPECT_EQ(ar::timeLinesDifferingFromStampedHours(books.db()),
              QStringList{QStringLiteral("Time invoice 10001 bills 1 hours of task 21, its time "
                                         "sheets 0")});
}
