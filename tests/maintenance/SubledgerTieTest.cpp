// Two years of receivables and payables posted by the real posting runs (invoices, credit notes,
// part payments, discounts, write-offs, cheques, a void cheque, a second currency): at every
// period end the aged lists counting posted documents equal the control accounts to the cent, and
// the check ties each control account to its documents until a voucher is typed onto one.

#include "SubledgerTie.h"
#include "APChequePosting.h"
#include "APInvoicePosting.h"
#include "ARInvoicePosting.h"
#include "ARPaymentPosting.h"
#include "ARPostingBooks.h"
#include "JVPosting.h"
#include "PayablesAsOf.h"
#include "ReceivablesAsOf.h"
#include "Transaction.h"
#include "YearEnd.h"

#include <gtest/gtest.h>

namespace {

using gltest::money;

// GL account ID of the receivables control account; the fixture points every currency's
// receivables account at it.
constexpr int Receivables = 20;
// GL account ID of the payables control account, which the year-end test reports as account 2000.
constexpr int Payables = 2;

// The AR and AP books with a receivables account (20), a write-off account (21), retained
// earnings (22), a bank per currency on account 1, two customers and two vendors, in dollars and
// in euros; fiscal year 2025.
class TieBooks : public artest::ARPostingBooks {
public:
    // Adds accounts 20 to 22 and points every currency's receivables and default write-off
    // accounts at 20 and 21. It also makes banks 1 and 2, for currencies 1 and 2, both post to
    // account 1, and sets fiscal year 2025. Baker (20001) and Dunn (10001) are the ones paid
    // through bank 2 below.
    TieBooks()
    {
        db().execute(QStringLiteral(
            "INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType, Suspended) "
            "VALUES (20, '1200', 'Receivables', 1, 0), (21, '6900', 'Bad debts', 4, 0), "
            "(22, '3900', 'Retained earnings', 5, 0);"
            "UPDATE Currency SET ARGLAccountID = 20, DfltWriteOffGLAccountID = 21;"
            "INSERT INTO Bank (BankID, BankName, CurrencyID, BankGLAccountID) VALUES "
            "(1, 'Main', 1, 1), (2, 'Euro Account', 2, 1);"
            "UPDATE Company SET FiscalYear = 2025;"));
        addCustomer(20000, QStringLiteral("C1"), 1, QStringLiteral("Adams"));
        addCustomer(20001, QStringLiteral("C2"), 2, QStringLiteral("Baker"));
        addVendor(10000, QStringLiteral("1001"), 1, QStringLiteral("Carter"));
        addVendor(10001, QStringLiteral("1002"), 2, QStringLiteral("Dunn"));
    }

    // Inserts a printed, unposted invoice numbered "A" plus its ID, whose amount and Owing both
    // equal money(cents). It falls in the GL period of its date's month and has one line for item
    // 2. A negative amount makes a credit note: -15000 gives quantity -1 at price money(15000).
    void arInvoice(qint64 id, qint64 customerID, QDate date, qint64 cents)
    {
        store::Query insert = db().query(QStringLiteral(
            "INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo, InvoiceDate, InvoiceAmount, "
            "Owing, NetDays, GLYear, GLPeriod, Printed, Posted, TimeInvoice) VALUES (?, ?, ?, ?, "
            "?, ?, 30, ?, ?, 1, 0, 0)"));
        insert.bindInteger(1, id)
            .bindInteger(2, customerID)
            .bindText(3, QStringLiteral("A%1").arg(id))
            .bindDate(4, date)
            .bindMoney(5, money(cents))
            .bindMoney(6, money(cents))
            .bindInteger(7, date.year())
            .bindInteger(8, date.month());
        insert.exec();
        store::Query line = db().query(QStringLiteral(
            "INSERT INTO ARInvDet (ARInvoiceID, Seq, Quantity, ItemID, UnitPrice) VALUES (?, 1, "
            "?, 2, ?)"));
        line.bindInteger(1, id)
            .bindReal(2, cents < 0 ? -1 : 1)
            .bindMoney(3, money(std::abs(cents)));
        line.exec();
    }

    // One application of a payment to an invoice, with discount and write-off defaulting to none.
    struct Applied {
        qint64 invoice;
        qint64 payment;
        qint64 discount = 0;
        qint64 writeOff = 0;
    };

    // Inserts an unposted payment whose cheque amount sums only the lines' payments, not discounts
    // or write-offs. It goes through bank 2 for customer 20001 and bank 1 otherwise, with one
    // ARInvPmt line per Applied, Seq counting from 1, and every write-off going to account 21.
    void arPayment(qint64 id, qint64 customerID, QDate date, const std::vector<Applied>& lines)
    {
        qint64 total = 0;
        for (const Applied& a : lines)
            total += a.payment;
        store::Query insert = db().query(QStringLiteral(
            "INSERT INTO ARPmt (PaymentID, ChequeNo, CustomerID, BankID, PaymentDate, GLYear, "
            "GLPeriod, ChequeAmount, Posted, Reconciled) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"));
        insert.bindInteger(1, id)
            .bindText(2, QStringLiteral("P%1").arg(id))
            .bindInteger(3, customerID)
            .bindInteger(4, customerID == 20001 ? 2 : 1)
            .bindDate(5, date)
            .bindInteger(6, date.year())
            .bindInteger(7, date.month())
            .bindMoney(8, money(total));
        insert.exec();
        store::Query line = db().query(QStringLiteral(
            "INSERT INTO ARInvPmt (PaymentID, Seq, ARInvoiceID, PaymentAmount, DiscTakenAmount, "
            "WriteOffAmount, WriteOffGLAccountID) VALUES (?, ?, ?, ?, ?, ?, 21)"));
        int seq = 0;
        for (const Applied& a : lines) {
            line.bindInteger(1, id).bindInteger(2, ++seq).bindInteger(3, a.invoice);
            line.bindMoney(4, money(a.payment)).bindMoney(5, money(a.discount));
            line.bindMoney(6, money(a.writeOff));
            line.exec();
            // Reset lets the one prepared insert be bound again for the next line.
            line.reset();
        }
    }

    // Adds the invoice through the base fixture in its date's period, then gives it the discount
    // if paid within ten days of its date.
    void apInvoice(qint64 id, qint64 vendorID, QDate date, qint64 cents, qint64 discount)
    {
        APBooks::addInvoice(id, vendorID, QStringLiteral("B%1").arg(id), cents,
                            {aptest::line(1, 5, cents)}, date.year(), date.month());
        store::Query update = db().query(QStringLiteral(
            "UPDATE APInv SET DiscountAmount = ?, DiscountDate = ? WHERE APInvoiceID = ?"));
        update.bindMoney(1, money(discount)).bindDate(2, date.addDays(10)).bindInteger(3, id);
        update.exec();
    }

    // Inserts an unposted cheque numbered 7000 plus its ID for the sum of the paid amounts. It
    // goes through bank 2 for vendor 10001 and bank 1 otherwise, with one APInvChq line per paid
    // invoice. A void cheque is made with vendor 0 and no lines, so its amount is zero.
    void cheque(qint64 id, qint64 vendorID, QDate date,
                const std::vector<std::pair<qint64, qint64>>& paid, bool isVoid = false)
    {
        qint64 total = 0;
        for (const auto& [invoice, cents] : paid)
            total += cents;
        store::Query insert = db().query(QStringLiteral(
            "INSERT INTO APCheq (ChequeID, ChequeNo, VendorID, BankID, ChequeDate, GLYear, "
            "GLPeriod, ChequeAmount, Void, Posted, Reconciled) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
            "?, 0, 0)"));
        insert.bindInteger(1, id)
            .bindInteger(2, 7000 + id)
            .bindInteger(3, vendorID)
            .bindInteger(4, vendorID == 10001 ? 2 : 1)
            .bindDate(5, date)
            .bindInteger(6, date.year())
            .bindInteger(7, date.month())
            .bindMoney(8, money(total))
            .bindBool(9, isVoid);
        insert.exec();
        store::Query line =
            db().query(QStringLiteral("INSERT INTO APInvChq (ChequeID, Seq, APInvoiceID, "
                                      "PaymentAmount) VALUES (?, ?, ?, ?)"));
        int seq = 0;
        for (const auto& [invoice, cents] : paid) {
            line.bindInteger(1, id).bindInteger(2, ++seq).bindInteger(3, invoice);
            line.bindMoney(4, money(cents));
            line.exec();
            line.reset();
        }
    }

    // The month's documents of month `k` (0: January 2025).
    void addMonth(int k)
    {
        // k runs past 11 into 2026: k = 13 gives 1 February 2026.
        const QDate first(2025 + k / 12, k % 12 + 1, 1);
        // All of the month's documents are inserted in one transaction, committed at the end.
        store::Transaction transaction(db());
        // Invoice IDs are 2k for Adams and 2k + 1 for Baker; Adams' amount grows by 1337 a month,
        // so month 3 is 104011.
        const qint64 adams = 100000 + k * 1337;
        arInvoice(2 * k, 20000, first.addDays(2), adams);
        // Every fifth month Baker gets a credit note instead of an invoice.
        arInvoice(2 * k + 1, 20001, first.addDays(3), k % 5 == 4 ? -15000 : 40000 + k * 100);
        // Payment IDs start at 10k, as cheque IDs do below, so months keep apart while each uses
        // fewer than ten.
        qint64 payment = 10 * k;
        if (k >= 1) {
            const qint64 previous = 100000 + (k - 1) * 1337;
            // Adams pays half, rounded down, of last month's invoice.
            std::vector<Applied> lines{{2 * (k - 1), previous / 2}};
            if (k >= 2) {
                const qint64 before = 100000 + (k - 2) * 1337;
                // Adams also pays the rest of the invoice from two months back: with a 500
                // discount when k % 3 is 0, a 300 write-off when it is 1, in full otherwise. For k
                // = 4, before is 102674, half was 51337, and the rest of 51337 is paid as 51037
                // plus a 300 write-off.
                const qint64 rest = before - before / 2;
                if (k % 3 == 0)
                    lines.push_back({2 * (k - 2), rest - 500, 500, 0});
                else if (k % 3 == 1)
                    lines.push_back({2 * (k - 2), rest - 300, 0, 300});
                else
                    lines.push_back({2 * (k - 2), rest});
            }
            arPayment(payment++, 20000, first.addDays(19), lines);
            // Baker pays last month's invoice less 100 and takes a 100 discount. This is skipped
            // when last month's k % 5 was 4, since that document was a credit note and stays open.
            if ((k - 1) % 5 != 4)
                arPayment(payment++, 20001, first.addDays(20),
                          {{2 * (k - 1) + 1, 40000 + (k - 1) * 100 - 100, 100}});
        }
        // Carter's invoice grows by 711 a month and offers a 1000 discount; Dunn's is a flat 30000
        // with none.
        const qint64 carter = 50000 + k * 711;
        apInvoice(2 * k, 10000, first, carter, 1000);
        apInvoice(2 * k + 1, 10001, first.addDays(1), 30000, 0);
        qint64 chequeID = 10 * k;
        // Carter: even months paid in full within the discount, odd ones half now, half later.
        if (k % 2 == 0)
            cheque(chequeID++, 10000, first.addDays(8), {{2 * k, carter - 1000}});
        else
            cheque(chequeID++, 10000, first.addDays(8), {{2 * k, carter / 2}});
        // A cheque each even month pays the half of last month's Carter invoice still open. For k
        // = 1, carter is 50711, paid as 25355 in month 1 and 25356 in month 2.
        if (k >= 1 && (k - 1) % 2 == 1) {
            const qint64 previous = 50000 + (k - 1) * 711;
            cheque(chequeID++, 10000, first.addDays(4), {{2 * (k - 1), previous - previous / 2}});
        }
        // Dunn's previous invoice is paid in full early in each month after the first.
        if (k >= 1)
            cheque(chequeID++, 10001, first.addDays(5), {{2 * (k - 1) + 1, 30000}});
        // A void cheque is added when k % 6 is 5, which is June and December of each year.
        if (k % 6 == 5)
            cheque(chequeID++, 0, first.addDays(6), {}, true);
        transaction.commit();
    }

    // Posts the month's documents and their vouchers, as a bookkeeper would at its end.
    void postMonth(int k)
    {
        // Every posting runs as the list is built, in the order AR invoices, AR payments, AP
        // invoices, AP cheques, vouchers, before any message is checked. Invoices post as of the
        // period's last day, and a non-empty message is a fatal failure naming the month.
        const QDate end = reference::periodEndDate({2025 + k / 12, k % 12 + 1});
        gltest::ScriptedBusy busy;
        for (const gl::PostingResult& result :
             {ar::postARInvoices(db(), busy, nullptr, false, end),
              ar::postARPayments(db(), busy, nullptr, false),
              ap::postAPInvoices(db(), busy, nullptr, false, end),
              ap::postAPCheques(db(), busy, nullptr, false),
              gl::postJournalVouchers(db(), busy, nullptr, false)})
            ASSERT_TRUE(result.message.isEmpty()) << k << ": " << result.message.toStdString();
    }

    // The account's balance at the end of the period from its yearly totals.
    core::Money ledger(int account, core::GLPeriod period)
    {
        // Sums monthly actuals from 2025 up to the period: all twelve periods of earlier years,
        // then periods 1 to period.period of its own year, with a missing period counting as 0.
        // For 3/2026 that is fifteen periods.
        core::Money balance;
        for (int year = 2025; year <= period.year; ++year) {
            for (int p = 1; p <= (year < period.year ? 12 : period.period); ++p)
                balance += money(actual(account, year, p).value_or(0));
        }
        return balance;
    }
};

// Adds up the owing of every listed document; an empty list gives a default-constructed Money.
core::Money totalOwing(const std::vector<reference::AgedDocument>& rows)
{
    core::Money total;
    for (const reference::AgedDocument& row : rows)
        total += row.owing;
    return total;
}

TEST(SubledgerTie, PostedAgedTotalsEqualTheControlAccountsAtEveryPeriodEnd)
{
    TieBooks books;
    // Adds and posts each of the 24 months in turn. A fatal failure inside postMonth only leaves
    // that helper, so the loop checks for one and ends the test.
    for (int k = 0; k < 24; ++k) {
        books.addMonth(k);
        books.postMonth(k);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    // The books hold what the fixture means them to: discounts and write-offs taken, a void
    // cheque, a credit note, an AP discount.
    EXPECT_GT(books.count(QStringLiteral("SELECT count(*) FROM ARInvPmt WHERE "
                                         "WriteOffAmount <> 0")),
              0);
    EXPECT_GT(books.count(QStringLiteral("SELECT count(*) FROM APInv WHERE DiscountTaken = 1")), 0);
    EXPECT_GT(books.count(QStringLiteral("SELECT count(*) FROM APCheq WHERE Void = 1")), 0);
    EXPECT_GT(books.count(QStringLiteral("SELECT count(*) FROM ARInv WHERE InvoiceAmount < 0")), 0);

    // At each period end, aged receivables equal the receivables balance, and aged payables equal
    // the payables balance with its sign turned.
    for (int k = 0; k < 24; ++k) {
        const core::GLPeriod period{2025 + k / 12, k % 12 + 1};
        ar::ReceivablesSelection selection;
        EXPECT_EQ(totalOwing(
                      ar::agedReceivables(books.db(), selection, reference::asOfPeriodEnd(period))),
                  books.ledger(Receivables, period))
            << period.period << '/' << period.year;
        ap::AgedPayablesSelection payables;
        payables.count = reference::asOfPeriodEnd(period);
        EXPECT_EQ(totalOwing(ap::agedPayables(books.db(), payables)),
                  -books.ledger(Payables, period))
            << period.period << '/' << period.year;
    }
    // Today's count of everything equals what the invoices owe now.
    ar::ReceivablesSelection today;
    // A date past every document makes the count include everything, which must match the Owing of
    // every invoice added up.
    today.asOf = QDate(2030, 1, 1);
    EXPECT_EQ(totalOwing(ar::agedReceivables(books.db(), today, ar::asOfCount(today))),
              money(books.count(QStringLiteral("SELECT sum(Owing) FROM ARInv")) / 100));

    // The tie check finds nothing before the year end, and nothing after it once the fiscal year
    // moves to 2026.
    EXPECT_EQ(maintenance::subledgersDifferingFromLedger(books.db()), QStringList());
    gltest::ScriptedBusy busy;
    ASSERT_EQ(gl::runYearEnd(books.db(), busy).outcome, gl::YearEndResult::Outcome::Done);
    books.db().execute(QStringLiteral("UPDATE Company SET FiscalYear = 2026"));
    EXPECT_EQ(maintenance::subledgersDifferingFromLedger(books.db()), QStringList());

    // A voucher typed onto the receivables account in period 7.
    books.addVoucher(500000, 2026, 7, 900, {{1, Receivables, money(1234)}, {2, 3, money(-1234)}});
    ASSERT_EQ(gl::postJournalVouchers(books.db(), busy, nullptr, false).posted, 1);
    const QStringList faults = maintenance::subledgersDifferingFromLedger(books.db());
    // Seven faults: one for each period end from 7/2026 to 12/2026, each showing the 12.34
    // difference, then a last one naming the voucher.
    ASSERT_EQ(faults.size(), 7) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(faults.first().startsWith(u"At the end of period 7/2026, account 1200:"))
        << faults.first().toStdString();
    EXPECT_TRUE(faults.first().contains(u"(a difference of 12.34)"))
        << faults.first().toStdString();
    EXPECT_TRUE(faults.at(5).startsWith(u"At the end of period 12/2026"))
        << faults.at(5).toStdString();
    EXPECT_EQ(faults.last(), QStringLiteral("JV 900 (7/2026) was entered by hand on account 1200: "
                                            "12.34."));
}

// A year whose totals changed after its year end leaves the next year's opening balance behind:
// the check names the year end, not only the periods that differ.
TEST(SubledgerTie, NamesAYearEndThatIsOutOfDate)
{
    gltest::GLBooks books;
    // The 2025 total of account 2 and its 2026 opening balance are stored with different values.
    books.db().execute(QStringLiteral(
        "INSERT INTO GLActual (GLAccountID, GLYear, ActualBudget, OpeningBal, Amount3) VALUES "
        "(2, 2025, 'A', NULL, -500000), (2, 2026, 'A', -400000, NULL)"));
    const std::vector<reference::ControlMovement> movements = {{202503, Payables, money(-5000)}};
    const QStringList faults = maintenance::controlAccountDifferences(books.db(), movements, 2026);
    ASSERT_FALSE(faults.isEmpty());
    EXPECT_EQ(faults.first(), QStringLiteral("The year end of 2025 is out of date on account 2000: "
                                             "its closing balance -50.00 is not the opening "
                                             "balance -40.00 of 2026."));
    // The year-end fault comes first, followed by twelve more.
    EXPECT_EQ(faults.size(), 13) << faults.join(u'\n').toStdString();
    // Once carried again, documents and ledger agree.
    books.db().execute(QStringLiteral(
        "UPDATE GLActual SET OpeningBal = -500000 WHERE GLAccountID = 2 AND GLYear = 2026"));
    EXPECT_EQ(maintenance::controlAccountDifferences(books.db(), movements, 2026), QStringList());
}

} // namespace
