/*
 * Tests the cheque run that turns due, posted payables invoices of one currency into unnumbered
 * cheques, one per vendor. request() builds a run due by 31 March for period 3 of 2026, run()
 * calls runChequeRun on the ChequeBooks, and chequesOf() reads every cheque back with its
 * applications through readAPCheque. The tests cover which invoices are picked, the discount by
 * cheque date, a second run that finds nothing left to pay, a limit to one vendor, and requests
 * refused before any row is written.
 */
#include "ChequeRun.h"
#include "APCheques.h"
#include "ChequeBooks.h"

#include <gtest/gtest.h>

using aptest::ChequeBooks;
using aptest::money;
using namespace Qt::StringLiterals;

namespace {

// Invoices due after dueDate are left out; chequeDate decides whether an invoice's discount still
// applies.
ap::ChequeRunRequest request(int currencyID, QDate chequeDate = QDate(2026, 3, 8))
{
    ap::ChequeRunRequest r;
    r.currencyID = currencyID;
    r.dueDate = QDate(2026, 3, 31);
    r.chequeDate = chequeDate;
    r.glYear = 2026;
    r.glPeriod = 3;
    return r;
}

ap::ChequeRunResult run(ChequeBooks& books, const ap::ChequeRunRequest& r)
{
    gltest::ScriptedBusy busy;
    return ap::runChequeRun(books.db(), busy, books.company, r);
}

// "<cheque>: <vendor> <amount> [<invoice>=<payment> ...]" for every cheque, by identifier.
QStringList chequesOf(ChequeBooks& books)
{
    QStringList texts;
    // Each text starts with the vendor number, then the cheque amount, its bank and whether
    // ChequeNo is set; an application without an invoice shows as -1.
    store::Query read =
        books.db().query(u"SELECT C.ChequeID, V.VendorNo, C.ChequeAmount, C.BankID, C.ChequeNo IS "
                         u"NULL FROM APCheq C "
                         "JOIN Vendor V ON V.VendorID = C.VendorID ORDER BY C.ChequeID"_s);
    while (read.next()) {
        QString text = read.text(1) + u' ' + read.money(2).toPlainText() + u" bank " +
                       read.text(3) + (read.boolean(4) ? u" unnumbered:"_s : u" numbered:"_s);
        const std::optional<ap::APCheque> cheque = ap::readAPCheque(books.db(), read.integer(0));
        for (const ap::APChequeLine& line : cheque->lines)
            text += u' ' + QString::number(line.apInvoiceID.value_or(-1)) + u'=' +
                    line.paymentAmount.toPlainText();
        texts << text;
    }
    return texts;
}

} // namespace

TEST(ChequeRun, OneChequePerVendorAndCreditNotesThatOutweighAreDropped)
{
    ChequeBooks books;
    books.addVendor(10002, u"1003"_s, 1, u"Zed"_s);
    books.addPostedInvoice(1, 10000, u"A-1"_s, 10000);
    books.addPostedInvoice(2, 10000, u"A-2"_s, -3000);
    books.addPostedInvoice(3, 10002, u"Z-1"_s, -2000);
    books.addPostedInvoice(4, 10000, u"A-3"_s, 5000, 0, QDate(), QDate(2026, 4, 30)); // not due
    books.addPostedInvoice(5, 10001, u"E-1"_s, 5000); // another currency

    // Adams's 100.00 less his 30.00 credit gives 70.00; Zed's only invoice is a 20.00 credit, so
    // he gets no cheque; A-3 falls due after 31 March and E-1 is in euros.
    const ap::ChequeRunResult result = run(books, request(1));

    EXPECT_FALSE(result.problem);
    EXPECT_EQ(result.message, u"1 cheque(s) were created."_s);
    EXPECT_EQ(chequesOf(books), QStringList{u"1001 70.00 bank 1 unnumbered: 1=100.00 2=-30.00"_s});
}

TEST(ChequeRun, TheDiscountIsTakenUpToItsDateAndNotWhenAlreadyTaken)
{
    struct Case {
        const char* what;
        QDate chequeDate;
        bool discountTaken;
        QString cheque;
    };
    // A 1000.00 invoice with a 20.00 discount up to 10 March: 980.00 on that date, 1000.00 a day
    // later or once the discount is already taken.
    const Case cases[] = {
        {"on the discount date", QDate(2026, 3, 10), false,
         u"1001 980.00 bank 1 unnumbered: 1=980.00"_s},
        {"a day later", QDate(2026, 3, 11), false, u"1001 1000.00 bank 1 unnumbered: 1=1000.00"_s},
        {"discount already taken", QDate(2026, 3, 8), true,
         u"1001 1000.00 bank 1 unnumbered: 1=1000.00"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChequeBooks books;
        books.addPostedInvoice(1, 10000, u"A-1"_s, 100000, 2000, QDate(2026, 3, 10));
        if (c.discountTaken)
            books.db().execute(u"UPDATE APInv SET DiscountTaken = 1"_s);
        run(books, request(1, c.chequeDate));
        EXPECT_EQ(chequesOf(books), QStringList{c.cheque});
    }
}

TEST(ChequeRun, RunTwiceWithoutPostingPaysEachInvoiceOnce)
{
    ChequeBooks books;
    books.addPostedInvoice(1, 10000, u"A-1"_s, 100000, 2000, QDate(2026, 3, 10));
    books.addPostedInvoice(2, 10000, u"A-2"_s, 50000);
    // A cheque typed by hand already pays part of A-2; a store numbers its first cheque 0.
    books.addCheque(0, std::nullopt, 10000, 1, QDate(2026, 3, 1), {{2, 20000}});

    // The first run pays A-1 less its discount, 980.00, plus the 300.00 of A-2 the typed cheque
    // leaves; the second finds no invoice still open, since unposted cheques already cover both.
    const ap::ChequeRunResult first = run(books, request(1));
    const ap::ChequeRunResult second = run(books, request(1));

    EXPECT_EQ(first.message, u"1 cheque(s) were created."_s);
    EXPECT_EQ(second.message, u"0 cheque(s) were created."_s);
    EXPECT_EQ(second.invoicesFound, 0);
    // Ordered by ChequeID, the typed cheque 0 comes before the run's cheque.
    EXPECT_EQ(chequesOf(books),
              (QStringList{u"1001 200.00 bank 1 unnumbered: 2=200.00"_s,
                           u"1001 1280.00 bank 1 unnumbered: 1=980.00 2=300.00"_s}));
}

TEST(ChequeRun, ALimitToOneVendorAndTheChecksBeforeAnythingIsWritten)
{
    ChequeBooks books;
    books.addVendor(10002, u"1003"_s, 1, u"Zed"_s);
    books.addPostedInvoice(1, 10000, u"A-1"_s, 10000);
    books.addPostedInvoice(2, 10002, u"Z-1"_s, 2000);
    ap::ChequeRunRequest onlyZed = request(1);
    onlyZed.vendorID = 10002;
    // Limited to Zed, only Z-1's 20.00 is paid; this cheque is the one row each refused run below
    // must leave as the only one.
    EXPECT_EQ(run(books, onlyZed).created, 1);
    EXPECT_EQ(chequesOf(books), QStringList{u"1003 20.00 bank 1 unnumbered: 2=20.00"_s});

    struct Case {
        const char* what;
        ap::ChequeRunRequest request;
        QString message;
    };
    ap::ChequeRunRequest noYear = request(1);
    noYear.glYear.reset();
    ap::ChequeRunRequest noPeriod = request(1);
    noPeriod.glPeriod.reset();
    ap::ChequeRunRequest period13 = request(1);
    period13.glPeriod = 13;
    ap::ChequeRunRequest period0 = request(1);
    period0.glPeriod = 0;
    // Currency 0 and currency 3 have no bank in ChequeBooks, and the period must lie from 1 to 12.
    const Case cases[] = {
        {"no currency", request(0), u"No bank found for selected currency"_s},
        {"a currency without a bank", request(3), u"No bank found for selected currency"_s},
        {"no year", noYear, u"Field 'Year of Period' must have a value"_s},
        {"no period", noPeriod, u"Field 'Period' must have a value"_s},
        {"period 13", period13, u"Period must be between 1 and 12"_s},
        {"period 0", period0, u"Period must be between 1 and 12"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ap::ChequeRunResult refused = run(books, c.request);
        ASSERT_TRUE(refused.problem);
        EXPECT_EQ(refused.problem->message, c.message);
        // Still one cheque: every refusal comes before anything is written.
        EXPECT_EQ(books.count(u"SELECT count(*) FROM APCheq"_s), 1);
    }
}
