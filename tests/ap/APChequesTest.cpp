/*
 * Tests the cheque entry rules. They cover the amount an invoice can still be paid on a given
 * date, the order in which saving checks a cheque and reports its first problem, and how saved
 * lines keep their sequence numbers. They also cover deleting and reconciling posted cheques, and
 * listing the cheques that pay an invoice. The helpers build a cheque for period 3 of 2026, and
 * lines with Seq 0 that the save then numbers.
 */
#include "APCheques.h"
#include "ChequeBooks.h"
#include "InvoiceCheques.h"

#include <gtest/gtest.h>

using ap::APCheque;
using ap::APChequeLine;
using aptest::ChequeBooks;
using aptest::money;
using namespace Qt::StringLiterals;

namespace {

const QDate March8(2026, 3, 8);
const QDate March10(2026, 3, 10);
const QDate March11(2026, 3, 11);

// Builds a cheque dated March8 unless another date is given, in GL period 3 of 2026. Its number
// and void flag are left at their defaults.
APCheque cheque(std::optional<qint64> vendorID, std::optional<int> bankID,
                const std::vector<APChequeLine>& lines, QDate date = March8)
{
    APCheque c;
    c.vendorID = vendorID;
    c.bankID = bankID;
    c.chequeDate = date;
    c.glYear = 2026;
    c.glPeriod = 3;
    c.lines = lines;
    return c;
}

APChequeLine pay(qint64 apInvoiceID, qint64 cents)
{
    // Seq 0: the save numbers new lines after those already on the cheque, as
    // SavesChequesWithCreditNotesAndVoidOnes shows.
    return APChequeLine{0, apInvoiceID, money(cents)};
}

} // namespace

TEST(APCheques, TheAmountDueLeavesOutWhatUnpostedChequesAlreadyPay)
{
    struct Case {
        const char* what;
        const char* meanwhile;
        QDate chequeDate;
        qint64 dueCents;
    };
    const Case cases[] = {
        {"within the discount date", "", March8, 98000},
        {"on the discount date", "", March10, 98000},
        {"a day late", "", March11, 100000},
        {"discount already taken", "UPDATE APInv SET DiscountTaken = 1", March8, 100000},
        {"an unposted cheque pays part",
         "INSERT INTO APCheq (ChequeID, ChequeNo, VendorID, BankID, Posted, Void) "
         "VALUES (5, NULL, 10000, 1, 0, 0);"
         "INSERT INTO APInvChq (ChequeID, Seq, APInvoiceID, PaymentAmount) "
         "VALUES (5, 1, 1, 4000000)",
         March8, 58000},
        {"an unposted cheque pays it all",
         "INSERT INTO APCheq (ChequeID, VendorID, BankID, Posted, Void) VALUES (5, 10000, 1, 0, 0);"
         "INSERT INTO APInvChq (ChequeID, Seq, APInvoiceID, PaymentAmount) "
         "VALUES (5, 1, 1, 9800000)",
         March8, 0},
        {"a void cheque counts for nothing",
         "INSERT INTO APCheq (ChequeID, VendorID, BankID, Posted, Void) VALUES (5, 10000, 1, 0, 1);"
         "INSERT INTO APInvChq (ChequeID, Seq, APInvoiceID, PaymentAmount) "
         "VALUES (5, 1, 1, 9800000)",
         March8, 98000},
        {"the cheque being edited counts for nothing",
         "INSERT INTO APCheq (ChequeID, VendorID, BankID, Posted, Void) VALUES (3, 10000, 1, 0, 0);"
         "INSERT INTO APInvChq (ChequeID, Seq, APInvoiceID, PaymentAmount) "
         "VALUES (3, 1, 1, 9800000)",
         March8, 98000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChequeBooks books;
        books.addPostedInvoice(1, 10000, u"A-1"_s, 100000, 2000, March10);
        if (*c.meanwhile)
            books.db().execute(QString::fromLatin1(c.meanwhile));
        // The last argument is the cheque being edited. ID 3 matches the last case, whose own
        // application is not counted as already paid.
        const std::optional<ap::PayableInvoice> invoice = ap::payableInvoice(books.db(), 1, 3);
        ASSERT_TRUE(invoice);
        EXPECT_EQ(ap::amountDue(*invoice, c.chequeDate), money(c.dueCents));
        // Exactly the due amount is accepted and one cent more is refused, which pins the due
        // amount to the cent. When nothing is due, even one cent is refused.
        EXPECT_FALSE(ap::paymentProblem(*invoice, c.chequeDate, money(c.dueCents)));
        const std::optional<core::Problem> over =
            ap::paymentProblem(*invoice, c.chequeDate, money(c.dueCents + 1));
        ASSERT_TRUE(over);
        EXPECT_EQ(over->message, u"Payment exceeds amount due"_s);
    }
}

// Amounts on a credit note are negative. The due amount is -9800 within the discount date. A
// smaller credit such as -100 is accepted, while -9801 goes beyond what it owes and is refused.
TEST(APCheques, ACreditNoteRefusesAPaymentBelowWhatItOwes)
{
    ChequeBooks books;
    books.addPostedInvoice(2, 10000, u"CR-1"_s, -10000, -200, March10);
    const ap::PayableInvoice credit = *ap::payableInvoice(books.db(), 2, 0);
    EXPECT_EQ(ap::amountDue(credit, March8), money(-9800));
    EXPECT_FALSE(ap::paymentProblem(credit, March8, money(-9800)));
    EXPECT_FALSE(ap::paymentProblem(credit, March8, money(-100)));
    EXPECT_TRUE(ap::paymentProblem(credit, March8, money(-9801)));
}

TEST(APCheques, SaveChecksInTheirOrder)
{
    struct Case {
        const char* what;
        APCheque edited;
        const char* meanwhile;
        QString message;
    };
    // Each void case copies the one before it, clears the fault it was built to show and adds the
    // next one. The chain therefore passes every earlier void check and stops at the one named.
    APCheque voidWithLine = cheque(std::nullopt, 1, {pay(1, 100)}, QDate());
    voidWithLine.isVoid = true;
    voidWithLine.glYear = voidWithLine.glPeriod = 0;
    APCheque voidWithVendor = voidWithLine;
    voidWithVendor.lines.clear();
    voidWithVendor.vendorID = 10000;
    APCheque voidWithoutNumber = voidWithVendor;
    voidWithoutNumber.vendorID.reset();
    APCheque voidWithDate = voidWithoutNumber;
    voidWithDate.chequeNo = 1001;
    voidWithDate.chequeDate = March8;
    APCheque voidWithPeriod = voidWithDate;
    voidWithPeriod.chequeDate = QDate();
    voidWithPeriod.glPeriod = 3;
    APCheque noDate = cheque(10000, 1, {pay(1, 100)}, QDate());
    APCheque noPeriod = cheque(10000, 1, {pay(1, 100)});
    noPeriod.glPeriod = 0;
    const Case cases[] = {
        {"no bank", cheque(10000, std::nullopt, {}), "", u"Field 'Bank' must have a value"_s},
        {"void with an invoice", voidWithLine, "",
         u"Invoices must not be entered if \"Void\" selected"_s},
        {"void with a vendor", voidWithVendor, "",
         u"Vendor must not be entered if \"Void\" selected"_s},
        {"void without a number", voidWithoutNumber, "",
         u"Cheque no. must be entered if \"Void\" selected"_s},
        {"void with a date", voidWithDate, "",
         u"Cheque Date must not be entered if \"Void\" selected"_s},
        {"void with a period", voidWithPeriod, "",
         u"GL Period must not be entered if \"Void\" selected"_s},
        {"no vendor", cheque(std::nullopt, 1, {}), "", u"Field 'Vendor' must have a value"_s},
        {"bank gone", cheque(10000, 9, {}), "", u"Bank no longer exists"_s},
        {"bank of another currency", cheque(10000, 2, {}), "",
         u"Bank must be same currency as vendor"_s},
        {"no date", noDate, "", u"Field 'Cheque Date' must have a value"_s},
        {"no period", noPeriod, "", u"Field 'Period' must have a value"_s},
        {"no invoices", cheque(10000, 1, {}), "", u"Invoices have not been entered"_s},
        {"an invoice twice", cheque(10000, 1, {pay(1, 100), pay(1, 100)}), "",
         u"An invoice is specified more than once on this cheque."_s},
        {"an invoice gone", cheque(10000, 1, {pay(7, 100)}), "", u"Invoice does not exist."_s},
        {"an unposted invoice", cheque(10000, 1, {pay(1, 100)}),
         "UPDATE APInv SET Posted = 0 WHERE APInvoiceID = 1",
         u"Invoice 'A-1' has not been posted"_s},
        {"more than is due", cheque(10000, 1, {pay(1, 30001)}), "",
         u"Payment exceeds amount due"_s},
        {"paid meanwhile by another cheque", cheque(10000, 1, {pay(1, 30000)}),
         "INSERT INTO APCheq (ChequeID, VendorID, BankID, Posted, Void) VALUES (5, 10000, 1, 0, 0);"
         "INSERT INTO APInvChq (ChequeID, Seq, APInvoiceID, PaymentAmount) "
         "VALUES (5, 1, 1, 100)",
         u"Payment exceeds amount due"_s},
        {"a credit note beyond the invoice", cheque(10000, 1, {pay(1, 10000), pay(2, -15000)}), "",
         u"Cheque Amount cannot be less than zero"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChequeBooks books;
        books.addPostedInvoice(1, 10000, u"A-1"_s, 30000);
        books.addPostedInvoice(2, 10000, u"CR-2"_s, -15000);
        if (*c.meanwhile)
            books.db().execute(QString::fromLatin1(c.meanwhile));
        const qint64 before = books.count(u"SELECT count(*) FROM APCheq"_s);
        // The empty last argument means no earlier saved version of the cheque, as for a new
        // cheque. The later edit passes the version it read.
        const ap::APChequeSave save = ap::saveAPCheque(books.db(), books.company, c.edited, {});
        ASSERT_TRUE(save.problem);
        EXPECT_EQ(save.problem->message, c.message);
        // A refused save writes no cheque row.
        EXPECT_EQ(books.count(u"SELECT count(*) FROM APCheq"_s), before);
    }
}

TEST(APCheques, SavesChequesWithCreditNotesAndVoidOnes)
{
    ChequeBooks books;
    books.addPostedInvoice(1, 10000, u"A-1"_s, 30000);
    books.addPostedInvoice(2, 10000, u"CR-2"_s, -5000);

    const ap::APChequeSave saved = ap::saveAPCheque(
        books.db(), books.company, cheque(10000, 1, {pay(1, 30000), pay(2, -5000)}), {});
    ASSERT_FALSE(saved.problem);
    const std::optional<APCheque> read = ap::readAPCheque(books.db(), saved.saved.chequeID);
    ASSERT_TRUE(read);
    // The cheque amount is the sum of its lines: 30000 - 5000 = 25000.
    EXPECT_EQ(read->chequeAmount, money(25000));
    EXPECT_EQ(read->lines, (std::vector<APChequeLine>{{1, 1, money(30000)}, {2, 2, money(-5000)}}));

    // Edited: a line removed and one added keeps the numbers already given.
    APCheque edited = *read;
    // Keeps the credit-note line, which has Seq 2, drops Seq 1, and adds an unnumbered line. The
    // new line gets Seq 3, not the freed 1, and the total is recomputed as -5000 + 10000 = 5000.
    edited.lines = {read->lines[1], pay(1, 10000)};
    const ap::APChequeSave again = ap::saveAPCheque(books.db(), books.company, edited, read);
    ASSERT_FALSE(again.problem);
    EXPECT_EQ(ap::readAPCheque(books.db(), read->chequeID)->lines,
              (std::vector<APChequeLine>{{2, 2, money(-5000)}, {3, 1, money(10000)}}));
    EXPECT_EQ(ap::readAPCheque(books.db(), read->chequeID)->chequeAmount, money(5000));

    // A spoiled cheque needs only its bank, its number and the void flag to be saved.
    APCheque spoiled;
    spoiled.bankID = 1;
    spoiled.chequeNo = 1001;
    spoiled.isVoid = true;
    EXPECT_FALSE(ap::saveAPCheque(books.db(), books.company, spoiled, {}).problem);
}

TEST(APCheques, APostedChequeIsNeitherDeletedNorChangedButMayBeReconciled)
{
    ChequeBooks books;
    books.addPostedInvoice(1, 10000, u"A-1"_s, 30000);
    books.addCheque(1, 1001, 10000, 1, March8, {{1, 30000}});
    // Marks the cheque posted directly, without creating a voucher.
    books.db().execute(u"UPDATE APCheq SET Posted = 1"_s);

    const std::optional<core::Problem> refused = ap::deleteAPCheque(books.db(), 1);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, u"Unable to delete cheque '1001'...\rIt has already been posted"_s);
    ap::toggleReconciled(books.db(), 1);
    EXPECT_TRUE(ap::readAPCheque(books.db(), 1)->reconciled);
    EXPECT_EQ(ap::listAPCheques(books.db()).size(), 0u); // reconciled: out of the outstanding view

    // An unnumbered, unposted cheque can be deleted, and its invoice applications are deleted with
    // it.
    books.addCheque(2, std::nullopt, 10000, 1, March8, {{1, 100}});
    EXPECT_FALSE(ap::deleteAPCheque(books.db(), 2));
    EXPECT_EQ(books.count(u"SELECT count(*) FROM APInvChq WHERE ChequeID = 2"_s), 0);
}

TEST(APCheques, AnInvoiceListsTheChequesThatPayIt)
{
    ChequeBooks books;
    books.addPostedInvoice(1, 10000, u"A-1"_s, 30000);
    books.addPostedInvoice(2, 10000, u"A-2"_s, 30000);
    books.addCheque(1, 1002, 10000, 1, March10, {{1, 10000}, {2, 100}});
    books.addCheque(2, std::nullopt, 10000, 1, March8, {{1, 5000}});
    books.addCheque(3, 1001, 10000, 1, March11, {{2, 200}});

    // Cheque 3 pays only A-2, so it is absent. Cheque 1 appears once even though it also pays A-2,
    // and the unnumbered cheque 2 comes first.
    const std::vector<ap::InvoiceChequeRow> rows = ap::chequesOfInvoice(books.db(), 1);

    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].chequeID, 2);
    EXPECT_FALSE(rows[0].chequeNo);
    EXPECT_EQ(rows[0].paymentAmount, money(5000));
    EXPECT_EQ(rows[1].chequeNo, 1002);
    EXPECT_EQ(rows[1].paymentAmount, money(10000));
}
