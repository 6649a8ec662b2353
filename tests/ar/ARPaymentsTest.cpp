/*
 * Tests payment entry: the discount offered by a payment date, the checks on a line and on a saved
 * payment, the question asked when no cheque amount is given, the amount offered on an invoice
 * other payments already allocate, the write-off shortcut, bank choice by currency, and deletion.
 * Invoices come from PaymentBooks and are read back through invoiceOf. Payments and lines are
 * built in cents by paymentOf and lineOf. Nothing is posted here, so invoices keep their amounts
 * unless a test posts through the fixture.
 */
#include "ARPayments.h"
#include "ARPaymentMessages.h"
#include "BankRules.h"
#include "PaymentBooks.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using ar::ARPayment;
using ar::ARPaymentLine;
using artest::money;
using artest::PaymentBooks;
using namespace Qt::StringLiterals;

namespace {

// Fixes how amounts appear in the expected messages, for example 40.00, 150.00 and -10.00.
const QLocale English(QLocale::English, QLocale::Canada);

// Reads the invoice as seen from paymentID, which OwingOfferedCountsOtherUnpostedPayments uses to
// leave that payment's own allocations out. A missing invoice fails the EXPECT, and the test
// continues with a default invoice.
ar::ReceivableInvoice invoiceOf(PaymentBooks& books, qint64 id, qint64 paymentID = 0)
{
    const std::optional<ar::ReceivableInvoice> invoice =
        ar::receivableInvoice(books.db(), id, paymentID);
    EXPECT_TRUE(invoice);
    return invoice.value_or(ar::ReceivableInvoice{});
}

// A nullopt customer, bank or cheque amount, or a null date, is left empty so that a save check
// can catch it. With chequeCents nullopt, chequeAmount stays unset, and the save then asks its
// question.
ARPayment paymentOf(std::optional<qint64> customerID, std::optional<int> bankID, QDate date,
                    std::vector<ARPaymentLine> lines, std::optional<qint64> chequeCents)
{
    ARPayment payment;
    payment.chequeNo = u"123"_s;
    payment.customerID = customerID;
    payment.bankID = bankID;
    payment.paymentDate = date;
    payment.glYear = 2026;
    payment.glPeriod = 3;
    payment.lines = std::move(lines);
    if (chequeCents)
        payment.chequeAmount = money(*chequeCents);
    return payment;
}

ARPaymentLine lineOf(qint64 invoiceID, qint64 cents)
{
    ARPaymentLine line;
    line.arInvoiceID = invoiceID;
    line.paymentAmount = money(cents);
    return line;
}

} // namespace

// 2% in 10 days on an invoice of 1 March: the discount is there through 11 March, not after.
TEST(ARPayments, DiscountIfEligibleDependsOnThePaymentDate)
{
    // With the invoice dated 1 March and terms of 2% in 10 days, the discount is 200 on 10000, and
    // the last eligible day is 1 + 10 = 11 March.
    struct Case {
        const char* what;
        QDate paymentDate;
        qint64 paymentCents;
        std::optional<qint64> discountCents;
    };
    const Case cases[] = {
        {"on the discount date", QDate(2026, 3, 11), 9800, 200},
        {"a day late", QDate(2026, 3, 12), 10000, std::nullopt},
        {"before it", QDate(2026, 3, 2), 9800, 200},
    };
    PaymentBooks books;
    books.addPostedInvoice(1, 20000, u"1001"_s, 10000, QDate(2026, 3, 1), 2, 10);
    books.addPostedInvoice(2, 20000, u"1002"_s, 10000, QDate(2026, 3, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ARPaymentLine line;
        // A write-off is set before every call so each case can show that the call clears it.
        line.writeOffAmount = money(100);
        line.writeOffGLAccountID = 12;
        ar::payDiscountIfEligible(line, invoiceOf(books, 1), c.paymentDate);
        EXPECT_EQ(line.paymentAmount, money(c.paymentCents));
        EXPECT_EQ(line.discTakenAmount,
                  c.discountCents ? std::optional(money(*c.discountCents)) : std::nullopt);
        EXPECT_EQ(line.writeOffAmount, std::nullopt);
    }
    ARPaymentLine noTerms;
    // The invoice without terms pays in full even on a date that would have qualified.
    ar::payDiscountIfEligible(noTerms, invoiceOf(books, 2), QDate(2026, 3, 2));
    EXPECT_EQ(noTerms.paymentAmount, money(10000));
    EXPECT_EQ(noTerms.discTakenAmount, std::nullopt);
}

TEST(ARPayments, LineChecksInTheirOrder)
{
    PaymentBooks books;
    books.addPostedInvoice(1, 20000, u"1001"_s, 10000, QDate(2026, 3, 1), 2, 10);
    const ar::ReceivableInvoice invoice = invoiceOf(books, 1);
    struct Case {
        const char* what;
        qint64 paymentCents;
        std::optional<qint64> discountCents;
        std::optional<qint64> writeOffCents;
        std::optional<int> account;
        QString problem;
        std::optional<qint64> question;
    };
    // The discount case pays 5000 + 200, which falls short of 10000. The question case asks to
    // write off 10000 - 6000 = 4000. The short write-off of 3000 is refused and names the balance
    // of 40.00.
    const Case cases[] = {
        {"write-off without account", 6000, std::nullopt, 4000, std::nullopt,
         u"Field 'Write-off GL Account' must have a value...\rMake changes or press Esc to undo"_s,
         std::nullopt},
        {"account not in the chart", 6000, std::nullopt, 4000, 77,
         u"GL Account not found...\rMake changes or press Esc to undo"_s, std::nullopt},
        {"discount on a partly paid invoice", 5000, 200, std::nullopt, std::nullopt,
         u"Discount can only be taken if invoice is fully paid...\rMake changes or press Esc to "
         u"undo"_s,
         std::nullopt},
        {"account without a write-off asks for the rest", 6000, std::nullopt, std::nullopt, 12,
         QString(), 4000},
        {"write-off short of the balance", 6000, std::nullopt, 3000, 12,
         u"Write-off must equal balance of invoice: 40.00\rMake changes or press Esc to undo"_s,
         std::nullopt},
        {"paid in full with the discount", 9800, 200, std::nullopt, std::nullopt, QString(),
         std::nullopt},
        {"partial payment", 3000, std::nullopt, std::nullopt, std::nullopt, QString(),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ARPaymentLine line = lineOf(1, c.paymentCents);
        if (c.discountCents)
            line.discTakenAmount = money(*c.discountCents);
        if (c.writeOffCents)
            line.writeOffAmount = money(*c.writeOffCents);
        line.writeOffGLAccountID = c.account;
        // A line may come back with a problem, a write-off question or neither. The cases here
        // never expect both.
        const ar::LineCheck check = ar::checkLine(books.db(), line, invoice, English);
        EXPECT_EQ(check.problem ? check.problem->message : QString(), c.problem);
        EXPECT_EQ(check.writeOffQuestion,
                  c.question ? std::optional(money(*c.question)) : std::nullopt);
    }
}

TEST(ARPayments, SaveChecksInTheirOrder)
{
    PaymentBooks books;
    books.addPostedInvoice(1, 20000, u"1001"_s, 10000);
    books.addPostedInvoice(2, 20000, u"1002"_s, 5000);
    // The final false leaves invoice 1003 unposted, which the "an unposted invoice" case needs.
    books.addPostedInvoice(3, 20000, u"1003"_s, 5000, QDate(2026, 3, 1), 0, 0, 30, false);
    const QDate date(2026, 3, 8);
    struct Case {
        const char* what;
        ARPayment payment;
        QString problem;
    };
    // Each payment breaks one rule, and some also break later ones, such as a missing date with
    // valid lines. The expected message is that of the earliest check. For the totals, the lines
    // come to 10000 + 5000 = 15000 against a cheque of 14000, leaving 140.00 - 150.00 = -10.00.
    const Case cases[] = {
        {"no bank", paymentOf(20000, std::nullopt, date, {lineOf(1, 100)}, 100),
         u"Field 'Bank' must have a value"_s},
        {"no customer", paymentOf(std::nullopt, 1, date, {lineOf(1, 100)}, 100),
         u"Field 'Customer' must have a value"_s},
        {"bank gone", paymentOf(20000, 9, date, {lineOf(1, 100)}, 100), u"Bank no longer exists"_s},
        {"bank of another currency", paymentOf(20000, 2, date, {lineOf(1, 100)}, 100),
         u"Bank must be same currency as customer"_s},
        {"no date", paymentOf(20000, 1, QDate(), {lineOf(1, 100)}, 100),
         u"Field 'Cheque Date' must have a value"_s},
        {"no lines", paymentOf(20000, 1, date, {}, 100), u"Invoices have not been entered"_s},
        {"lines total more than the cheque",
         paymentOf(20000, 1, date, {lineOf(1, 10000), lineOf(2, 5000)}, 14000),
         u"Payment total is 150.00\r-10.00 has yet to be allocated"_s},
        {"an invoice twice", paymentOf(20000, 1, date, {lineOf(1, 100), lineOf(1, 100)}, 200),
         u"An invoice is specified more than once on this payment."_s},
        {"an unposted invoice", paymentOf(20000, 1, date, {lineOf(3, 100)}, 100),
         u"Invoice '1003' has not been posted"_s},
        {"more than it owes", paymentOf(20000, 1, date, {lineOf(2, 5001)}, 5001),
         u"Payment exceeds amount due"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ar::ARPaymentSave result =
            ar::saveARPayment(books.db(), books.company, c.payment, std::nullopt, English);
        ASSERT_TRUE(result.problem);
        EXPECT_EQ(result.problem->message, c.problem);
    }
    // A refused save writes no payment row.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARPmt"_s), 0);
}

// Without a cheque amount the save asks to take the allocated total; with it, the payment and its
// lines are written together and numbered.
TEST(ARPayments, ChequeAmountQuestionThenSave)
{
    PaymentBooks books;
    books.addPostedInvoice(1, 20000, u"1001"_s, 10000);
    ARPayment payment = paymentOf(20000, 1, QDate(2026, 3, 8), {lineOf(1, 6000)}, std::nullopt);
    payment.paymentID = 5;
    ar::ARPaymentSave first =
        ar::saveARPayment(books.db(), books.company, payment, std::nullopt, English);
    // The question offers the allocated total, 6000, and nothing is written until it is answered.
    EXPECT_EQ(first.chequeAmountQuestion, money(6000));
    EXPECT_FALSE(first.problem);
    EXPECT_EQ(ar::messages::chequeAmountQuestion(money(6000), English),
              u"Cheque amount is 60.00\rIs this correct?"_s);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARPmt"_s), 0);

    // Answering means saving again with the offered amount as the cheque amount.
    payment.chequeAmount = first.chequeAmountQuestion;
    const ar::ARPaymentSave second =
        ar::saveARPayment(books.db(), books.company, payment, std::nullopt, English);
    ASSERT_FALSE(second.problem) << second.problem->message.toStdString();
    const std::optional<ARPayment> stored = ar::readARPayment(books.db(), second.saved.paymentID);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->lines.size(), 1u);
    // Lines are numbered from 1 as they are written.
    EXPECT_EQ(stored->lines[0].seq, 1);
    EXPECT_EQ(stored->chequeAmount, money(6000));
    // Entry changes no invoice.
    EXPECT_EQ(books.invoiceState(1), (PaymentBooks::InvoiceState{0, 0, 0, 10000}));
}

// What another unposted payment allocates is not offered again, so two payments cannot both take
// the whole of one invoice; the payment being edited does not count against itself.
TEST(ARPayments, OwingOfferedCountsOtherUnpostedPayments)
{
    PaymentBooks books;
    books.addPostedInvoice(1, 20000, u"1001"_s, 10000);
    books.addPayment(7, u"A7"_s, 20000, 1, QDate(2026, 3, 8), {{1, 6000, 0, 1000, 12}});
    // A7 takes 6000 plus a write-off of 1000, leaving 10000 - 7000 = 3000 to offer. Seen from A7
    // itself, the whole 10000 is offered.
    EXPECT_EQ(ar::owingOffered(invoiceOf(books, 1)), money(3000));
    EXPECT_EQ(ar::owingOffered(invoiceOf(books, 1, 7)), money(10000));

    ARPaymentLine line;
    line.arInvoiceID = 1;
    ar::payNoDiscount(line, invoiceOf(books, 1));
    // payNoDiscount fills the line with the amount offered, not the invoice's full owing.
    EXPECT_EQ(line.paymentAmount, money(3000));

    // A second payment of the whole 10000 is refused at save, because only 3000 remains.
    const ar::ARPaymentSave whole = ar::saveARPayment(
        books.db(), books.company,
        paymentOf(20000, 1, QDate(2026, 3, 8), {lineOf(1, 10000)}, 10000), std::nullopt, English);
    ASSERT_TRUE(whole.problem);
    EXPECT_EQ(whole.problem->message, u"Payment exceeds amount due"_s);
}

TEST(ARPayments, WriteOffShortcutBringsTheCurrencysAccount)
{
    PaymentBooks books;
    books.addPostedInvoice(1, 20000, u"1001"_s, 10000);
    ARPaymentLine line = lineOf(1, 500);
    line.discTakenAmount = money(100);
    const std::optional<int> account = ar::defaultWriteOffAccount(books.db(), 20000);
    EXPECT_EQ(account, 12);
    // The shortcut writes off the invoice's whole owing of 10000. It drops the 500 already entered
    // and the discount.
    ar::writeOffOwing(line, invoiceOf(books, 1), account);
    EXPECT_EQ(line.paymentAmount, money(0));
    EXPECT_EQ(line.discTakenAmount, std::nullopt);
    EXPECT_EQ(line.writeOffAmount, money(10000));
    EXPECT_EQ(line.writeOffGLAccountID, 12);
    // A zero write-off clears the account, so no account is left without an amount.
    ar::setWriteOff(line, money(0), account);
    EXPECT_EQ(line.writeOffGLAccountID, std::nullopt);
}

// The last bank in name order of the customer's currency, unless the chosen one already fits.
TEST(ARPayments, BankFollowsTheCustomersCurrency)
{
    PaymentBooks books;
    books.db().execute(u"INSERT INTO Bank (BankID, BankName, CurrencyID, BankGLAccountID) VALUES "
                       u"(3, 'Savings', 1, 1), (4, 'Cash box', 1, 1)"_s);
    // Among banks of currency 1, the last by name is 3, 'Savings'. Bank 2 is not of currency 1, so
    // it gives way to bank 3, while bank 4 is of currency 1 and is kept.
    EXPECT_EQ(reference::bankForCurrency(books.db(), 1, std::nullopt), 3);
    EXPECT_EQ(reference::bankForCurrency(books.db(), 1, 2), 3);
    EXPECT_EQ(reference::bankForCurrency(books.db(), 1, 4), 4);
    EXPECT_EQ(reference::bankForCurrency(books.db(), 3, 2), 2);
}

TEST(ARPayments, DeleteRefusesAPostedPayment)
{
    PaymentBooks books;
    books.addPostedInvoice(1, 20000, u"1001"_s, 10000);
    books.addPayment(7, u"A7"_s, 20000, 1, QDate(2026, 3, 8), {{1, 6000}});
    books.addPayment(8, u"A8"_s, 20000, 1, QDate(2026, 3, 8), {{1, 1000}});
    // Only payment 7 is marked posted. Payment 8 stays unposted, so it can be deleted.
    books.db().execute(u"UPDATE ARPmt SET Posted = 1 WHERE PaymentID = 7"_s);
    const std::optional<core::Problem> refused = ar::deleteARPayment(books.db(), 7);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, u"Unable to delete cheque 'A7'...\rIt has already been posted"_s);
    EXPECT_FALSE(ar::deleteARPayment(books.db(), 8));
    // Deleting payment 8 also removes its allocation lines, leaving the posted payment 7 as the
    // only ARPmt row.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARInvPmt WHERE PaymentID = 8"_s), 0);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARPmt"_s), 1);
}
