/*
 * Tests the AR invoice rules against a fresh set of books per test or case: numbering from the
 * ARInvCtl control row, taxes and terms copied from the customer, amounts rounded to the cent, the
 * three-tax-code limit, the checks a save makes, the printed flag after an edit, refused deletes,
 * and listing and finding invoices. InvoiceBooks seeds two customers and four items. Its helpers
 * build the usual flow: invoiceFor makes a new invoice for a customer, lineOf adds item lines, and
 * save writes it, optionally against the stored original. Results are read back with readARInvoice
 * and compared in whole cents through cents().
 */
#include "ARInvoices.h"
#include "ARBooks.h"
#include "Customers.h"
#include "Items.h"

#include <gtest/gtest.h>

using ar::ARInvoice;
using ar::ARInvoiceLine;
using artest::ARBooks;
using namespace std::chrono_literals;

namespace {

// Expected refusal when the invoice's lines carry more than three distinct tax codes; "\r" splits
// the headline from the detail, as in every message these tests compare.
const QString TooManyTaxes = QStringLiteral(
    "Too many taxes...\rMore than 3 tax codes were encountered while processing the items on "
    "this invoice. \rPlease check the items to ensure the tax codes are correct");

// Customers 10000 "1001" (GST and PST, Dollar) and 10001 "1002" (exempt from GST, Euro); items
// 1 "W" Widget at 10.00 coded GP, 2 "S" Service at 3.3333 coded G, 3 "X" at 1.00 coded X and
// 4 "Y" at 1.00 coded Y.
struct InvoiceBooks : ARBooks {
    // Prices go in as ten-thousandths, so 100000 is 10.00 and 33333 is 3.3333, the figures the
    // amount tests trace.
    InvoiceBooks()
    {
        addCustomer(10000, QStringLiteral("1001"), 1, QStringLiteral("Acme"));
        addCustomer(10001, QStringLiteral("1002"), 2, QStringLiteral("Exempt"));
        // The first UPDATE has no WHERE, so both customers get Tax1ID 1, Tax2ID 2, 30 net days and
        // 2% within 10 days; only 10001 then gets a Tax1 exemption number, which the taxes test
        // expects to drop its first tax.
        db().execute(QStringLiteral(
            "UPDATE Customer SET Tax1ID = 1, Tax2ID = 2, NetDays = 30, DiscPC = 2, DiscDays = 10;"
            "UPDATE Customer SET Tax1ExemptionNo = 'EX-1' WHERE CustomerID = 10001;"
            "INSERT INTO Item (ItemID, ItemNo, ItemDescription, UnitPrice, TaxCodes, "
            "SalesGLAccountID) VALUES (1, 'W', 'Widget', 100000, 'GP', 3), "
            "(2, 'S', 'Service', 33333, 'G', 8), (3, 'X', 'Ex', 10000, 'X', 3), "
            "(4, 'Y', 'Why', 10000, 'Y', 3)"));
    }

    // Returns a by-value copy, so callers edit their own invoice; EXPECT_TRUE is used rather than
    // ASSERT_TRUE because gtest's ASSERT macros need a void function.
    ARInvoice invoiceFor(qint64 customerID)
    {
        gltest::ScriptedBusy busy;
        std::optional<ARInvoice> invoice =
            ar::newARInvoice(db(), company, QDate(2026, 3, 9), busy, 0ms);
        EXPECT_TRUE(invoice);
        // GL year and period are fixed here so every invoice made by the tests posts to the same
        // period.
        invoice->glYear = 2026;
        invoice->glPeriod = 3;
        // This call is what brings in the customer's taxes and terms; the taxes test reads them
        // straight after.
        ar::setCustomer(db(), *invoice, ar::customerById(db(), customerID));
        return *invoice;
    }

    // The item is looked up and dereferenced without a check, so the ID must be one seeded by the
    // constructor.
    ARInvoiceLine lineOf(qint64 itemID, double quantity)
    {
        ARInvoiceLine line;
        line.quantity = quantity;
        ar::setItem(line, *reference::itemById(db(), itemID));
        return line;
    }

    // An empty original saves a new invoice; passing the stored copy lets the save compare old
    // with new, which the printed-flag and posted tests rely on.
    ar::ARInvoiceSave save(const ARInvoice& invoice, const std::optional<ARInvoice>& original = {})
    {
        return ar::saveARInvoice(db(), company, invoice, original);
    }
};

// Integer division drops the last two ten-thousandths digits, e.g. 226000 becomes 2260; an absent
// amount gives -1, which matches none of the expected totals.
qint64 cents(const std::optional<core::Money>& money)
{
    return money ? money->tenThousandths() / 100 : -1;
}

} // namespace

// From the cases, a stored next number from 1001 to 10,000,000 is used as is, while 0, 1000 and
// 10,000,001 fall back to 10001.
TEST(ARInvoiceNumbering, AStoredNumberOutsideTheRangeBecomes10001)
{
    struct Case {
        qint64 stored;
        const char* invoiceNo;
    };
    const Case cases[] = {{0, "10001"},   {1000, "10001"},          {1001, "1001"},
                          {5000, "5000"}, {10'000'000, "10000000"}, {10'000'001, "10001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Fresh books per case, so the control table holds only the row inserted below.
        InvoiceBooks books;
        store::Query set = books.db().query(
            QStringLiteral("INSERT INTO ARInvCtl (NextInvoiceID, NextInvoiceNo) VALUES (7, ?)"));
        set.bindInteger(1, c.stored);
        set.exec();
        gltest::ScriptedBusy busy;
        const std::optional<ARInvoice> invoice =
            ar::newARInvoice(books.db(), books.company, QDate(2026, 3, 9), busy, 0ms);
        ASSERT_TRUE(invoice);
        EXPECT_EQ(invoice->invoiceNo, QString::fromLatin1(c.invoiceNo));
        EXPECT_EQ(invoice->arInvoiceID, 7);
        // The control row must then hold the number just used plus one, e.g. 10001 leaves 10002.
        EXPECT_EQ(books.count(QStringLiteral("SELECT NextInvoiceNo FROM ARInvCtl")),
                  QString::fromLatin1(c.invoiceNo).toLongLong() + 1);
        EXPECT_FALSE(invoice->printed);
        EXPECT_FALSE(invoice->posted);
        EXPECT_EQ(invoice->invoiceDate, QDate(2026, 3, 9));
    }
}

// Checks that setCustomer copies taxes and terms, that an exemption number clears only the first
// tax, and that clearing the customer clears them again.
TEST(ARInvoices, TheCustomersTaxesUnlessExemptAndItsTerms)
{
    InvoiceBooks books;
    const ARInvoice taxed = books.invoiceFor(10000);
    EXPECT_EQ(taxed.tax1.taxID, std::optional<int>(1));
    EXPECT_EQ(taxed.tax1.code, QStringLiteral("G"));
    EXPECT_EQ(taxed.tax2.taxID, std::optional<int>(2));
    EXPECT_EQ(taxed.tax2.rate, 8);
    EXPECT_EQ(taxed.netDays, std::optional<int>(30));
    EXPECT_EQ(taxed.discPC, std::optional<double>(2));

    ARInvoice exempt = books.invoiceFor(10001);
    EXPECT_FALSE(exempt.tax1.taxID);
    EXPECT_EQ(exempt.tax2.taxID, std::optional<int>(2));
    // Two Widgets coded GP; with the first tax gone only the second tax's 8% applies.
    exempt.lines = {books.lineOf(1, 2)};
    ASSERT_FALSE(ar::recomputeAmounts(exempt));
    // 20.00 and PST 1.60 only.
    EXPECT_EQ(cents(exempt.invoiceAmount), 2160);

    // A null customer must drop the customer ID along with the remaining tax and the terms.
    ar::setCustomer(books.db(), exempt, std::nullopt);
    EXPECT_EQ(exempt.customerID, std::nullopt);
    EXPECT_FALSE(exempt.tax2.taxID);
    EXPECT_FALSE(exempt.netDays);
}

TEST(ARInvoices, AmountsToTheCentWithTwoTaxesOnOneLine)
{
    struct Case {
        const char* name;
        std::vector<std::pair<qint64, double>> lines; // item, quantity
        qint64 gstBase;
        qint64 pstBase;
        qint64 total;
    };
    const Case cases[] = {
        // 2 x 10.00 = 20.00; GST 5% 1.00, PST 8% 1.60.
        {"two taxes on one line", {{1, 2}}, 2000, 2000, 2260},
        // 3 x 3.3333 = 9.9999, rounded to 10.00; GST 0.50.
        {"rounded line", {{2, 3}}, 1000, 0, 1050},
        // 2 x 3.3333 = 6.6666 -> 6.67; GST on 26.67 = 1.3335 -> 1.33, PST on 20.00 = 1.60.
        {"both lines", {{1, 2}, {2, 2}}, 2667, 2000, 2960},
        // A credit note: -1 x 10.00; GST -0.50, PST -0.80.
        {"credit note", {{1, -1}}, -1000, -1000, -1130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceBooks books;
        ARInvoice invoice = books.invoiceFor(10000);
        for (const auto& [item, quantity] : c.lines)
            invoice.lines.push_back(books.lineOf(item, quantity));
        // Each case saves and reads back, so the sums are checked both as computed and as stored.
        const ar::ARInvoiceSave saved = books.save(invoice);
        ASSERT_FALSE(saved.problem) << saved.problem->message.toStdString();
        const std::optional<ARInvoice> read =
            ar::readARInvoice(books.db(), saved.saved.arInvoiceID);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, saved.saved);
        EXPECT_EQ(cents(read->invoiceAmount), c.total);
        // A new unpaid invoice owes its whole amount.
        EXPECT_EQ(cents(read->owing), c.total);
        // Slot 0 holds the first tax's taxable base and slot 1 the second's; the Service-only case
        // has no P code, so its slot 1 is not checked.
        const reference::InvoiceTaxes taxes = read->taxes();
        EXPECT_EQ(cents(taxes.taxableSlots()[0].amount), c.gstBase);
        if (c.pstBase != 0) {
            EXPECT_EQ(cents(taxes.taxableSlots()[1].amount), c.pstBase);
        }
    }
}

TEST(ARInvoices, AFreedSlotIsReusedAndAFourthLetterChangesNothing)
{
    InvoiceBooks books;
    ARInvoice invoice = books.invoiceFor(10000);
    // Widget brings G and P and the X item brings X, filling all three slots.
    invoice.lines = {books.lineOf(1, 1), books.lineOf(3, 1)}; // G, P, X
    ASSERT_FALSE(ar::recomputeAmounts(invoice));
    const ARInvoice before = invoice;

    // A Y line would need a fourth slot.
    invoice.lines.push_back(books.lineOf(4, 1));
    // recomputeAmounts returns a Problem instead of throwing; an empty result means the amounts
    // were set.
    const std::optional<core::Problem> refused = ar::recomputeAmounts(invoice);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, TooManyTaxes);
    invoice.lines.pop_back();
    // Popping the Y line must give back exactly the invoice before, so the refused recompute
    // changed nothing else.
    EXPECT_EQ(invoice, before);
    // A save with the same four codes is refused with the same text and writes no invoice row.
    const ar::ARInvoiceSave notSaved = [&] {
        ARInvoice four = invoice;
        four.lines.push_back(books.lineOf(4, 1));
        return books.save(four);
    }();
    ASSERT_TRUE(notSaved.problem);
    EXPECT_EQ(notSaved.problem->message, TooManyTaxes);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM ARInv")), 0);

    // Once the X line is gone its slot takes Y.
    invoice.lines[1] = books.lineOf(4, 2);
    ASSERT_FALSE(ar::recomputeAmounts(invoice));
    EXPECT_EQ(invoice.taxable[2].code, QStringLiteral("Y"));
    EXPECT_EQ(cents(invoice.taxable[2].amount), 200);
    // 10.00 + 2.00, GST 0.50, PST 0.80.
    EXPECT_EQ(cents(invoice.invoiceAmount), 1330);
}

// Each case breaks one thing on an otherwise valid two-line invoice and expects the message, the
// field and the line index (-1 when no line is meant); after a refusal no invoice or detail row
// may exist.
TEST(ARInvoices, SaveChecksInTheirOrderAndARefusedSaveWritesNothing)
{
    struct Case {
        void (*change)(InvoiceBooks&, ARInvoice&);
        const char* message;
        const char* field;
        int line;
    };
    const Case cases[] = {
        {[](InvoiceBooks& b, ARInvoice& i) { ar::setCustomer(b.db(), i, std::nullopt); },
         "Field 'Customer' must have a value", "CustomerID", -1},
        {[](InvoiceBooks&, ARInvoice& i) { i.lines.clear(); }, "Items have not been entered",
         "Lines", -1},
        {[](InvoiceBooks&, ARInvoice& i) { i.lines[1].itemID.reset(); },
         "Field 'Item no.' must have a value...\rMake changes or press Esc to undo", "Lines", 1},
        {[](InvoiceBooks& b, ARInvoice&) {
             // The line still carries item 2, so the save has to look items up again; the fault is
             // reported on line index 1.
             b.db().execute(QStringLiteral("DELETE FROM Item WHERE ItemID = 2"));
         },
         "Item not found...\rMake changes or press Esc to undo", "Lines", 1},
        {[](InvoiceBooks& b, ARInvoice&) {
             b.db().execute(QStringLiteral("DELETE FROM Customer WHERE CustomerID = 10000"));
         },
         "Customer no longer exists", "CustomerID", -1},
        {[](InvoiceBooks& b, ARInvoice& i) {
             // This invoice is made after the test's own, so it takes a different number; saving
             // it and copying that number forces the duplicate check.
             ARInvoice other = b.invoiceFor(10001);
             other.lines = {b.lineOf(1, 1)};
             ASSERT_FALSE(b.save(other).problem);
             i.invoiceNo = other.invoiceNo;
         },
         "Invoice no. already exists.", "InvoiceNo", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        InvoiceBooks books;
        ARInvoice invoice = books.invoiceFor(10000);
        invoice.lines = {books.lineOf(1, 1), books.lineOf(2, 1)};
        c.change(books, invoice);
        const qint64 invoicesBefore = books.count(QStringLiteral("SELECT count(*) FROM ARInv"));
        const ar::ARInvoiceSave saved = books.save(invoice);
        ASSERT_TRUE(saved.problem);
        EXPECT_EQ(saved.problem->message, QString::fromUtf8(c.message));
        EXPECT_EQ(saved.problem->field, QString::fromLatin1(c.field));
        EXPECT_EQ(saved.line, c.line);
        // The counts are taken after the change, so the duplicate case's own saved invoice is not
        // counted as a leak.
        EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM ARInv")), invoicesBefore);
        EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM ARInvDet WHERE ARInvoiceID = "
                                             "%1")
                                  .arg(invoice.arInvoiceID)),
                  0);
    }
}

// A printed invoice stays printed after a description-only edit; any change to quantity, price,
// lines or an override description must clear the flag.
TEST(ARInvoices, AChangedBillOfAPrintedInvoiceMustBePrintedAgain)
{
    struct Case {
        const char* name;
        void (*change)(InvoiceBooks&, ARInvoice&);
        bool stillPrinted;
    };
    const Case cases[] = {
        {"description only", [](InvoiceBooks&, ARInvoice& i) { i.description = "Spring"; }, true},
        {"quantity", [](InvoiceBooks&, ARInvoice& i) { i.lines[0].quantity = 3; }, false},
        {"price", [](InvoiceBooks&, ARInvoice& i) { i.lines[0].unitPrice = core::Money(); }, false},
        {"a line more", [](InvoiceBooks& b, ARInvoice& i) { i.lines.push_back(b.lineOf(2, 1)); },
         false},
        {"override description", [](InvoiceBooks&, ARInvoice& i) { i.lines[0].itemOvDesc = "B"; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceBooks books;
        ARInvoice invoice = books.invoiceFor(10000);
        invoice.lines = {books.lineOf(1, 2)};
        ARInvoice stored = books.save(invoice).saved;
        // The flag is set straight in the table and the invoice read back, so the original handed
        // to save matches what is stored.
        books.db().execute(QStringLiteral("UPDATE ARInv SET Printed = 1"));
        stored = *ar::readARInvoice(books.db(), stored.arInvoiceID);
        ARInvoice edited = stored;
        c.change(books, edited);
        const ar::ARInvoiceSave saved = books.save(edited, stored);
        ASSERT_FALSE(saved.problem) << saved.problem->message.toStdString();
        EXPECT_EQ(ar::readARInvoice(books.db(), stored.arInvoiceID)->printed, c.stillPrinted);
    }
}

// Three invoices, 10001 to 10003, each with two lines; the first is marked as made from time and
// the second as posted.
TEST(ARInvoices, TimeAndPostedInvoicesAreNotDeletedOthersGoWithTheirLines)
{
    InvoiceBooks books;
    std::vector<qint64> ids;
    for (int i = 0; i < 3; ++i) {
        ARInvoice invoice = books.invoiceFor(10000);
        invoice.lines = {books.lineOf(1, 1), books.lineOf(2, 1)};
        ids.push_back(books.save(invoice).saved.arInvoiceID);
    }
    books.db().execute(QStringLiteral("UPDATE ARInv SET TimeInvoice = 1 WHERE ARInvoiceID = %1;"
                                      "UPDATE ARInv SET Posted = 1 WHERE ARInvoiceID = %2")
                           .arg(ids[0])
                           .arg(ids[1]));
    const auto time = ar::deleteARInvoice(books.db(), ids[0]);
    ASSERT_TRUE(time);
    EXPECT_EQ(time->message, QStringLiteral("Unable to delete invoice '10001'...\rInvoices "
                                            "AutoCreated from time sheets cannot be deleted"));
    const auto posted = ar::deleteARInvoice(books.db(), ids[1]);
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->message,
              QStringLiteral("Unable to delete invoice '10002'...\rIt has already been posted"));
    // Only the third goes, with its lines: three invoices of two lines leave two invoices and four
    // lines.
    EXPECT_FALSE(ar::deleteARInvoice(books.db(), ids[2]));
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM ARInv")), 2);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM ARInvDet")), 4);

    // A posted invoice is never written again.
    ARInvoice read = *ar::readARInvoice(books.db(), ids[1]);
    ARInvoice changed = read;
    changed.description = QStringLiteral("late change");
    books.save(changed, read);
    EXPECT_TRUE(ar::readARInvoice(books.db(), ids[1])->description.isEmpty());
}

// Quantities are customer minus 9999, so 10001 and 10003 (Acme) hold one Widget at 11.30, and
// 10002 (Exempt) holds two at 21.60.
TEST(ARInvoices, TheListFiltersAndSorts)
{
    InvoiceBooks books;
    for (qint64 customer : {10000, 10001, 10000}) {
        ARInvoice invoice = books.invoiceFor(customer);
        invoice.lines = {books.lineOf(1, static_cast<double>(customer - 9999))};
        ASSERT_FALSE(books.save(invoice).problem);
    }
    books.db().execute(QStringLiteral("UPDATE ARInv SET Printed = 1, Posted = 1 WHERE "
                                      "InvoiceNo = '10001'"));
    const auto numbers = [&](const ar::ARInvoiceListQuery& query) {
        QStringList list;
        for (const ar::ARInvoiceListRow& row : ar::listARInvoices(books.db(), query))
            list << row.invoice.invoiceNo;
        return list;
    };
    ar::ARInvoiceListQuery query;
    query.order = ar::ARInvoiceOrder::InvoiceNo;
    EXPECT_EQ(numbers(query), QStringList({"10001", "10002", "10003"}));
    // 10001 was marked posted, so the unposted filter leaves the other two.
    query.posted = ar::ARPostedFilter::No;
    EXPECT_EQ(numbers(query), QStringList({"10002", "10003"}));
    // Currency 2 is the exempt customer's, leaving only 10002.
    query.currencyID = 2;
    EXPECT_EQ(numbers(query), QStringList({"10002"}));
    query = {};
    // Ordering by amount puts 10002, the largest at 21.60, first.
    query.order = ar::ARInvoiceOrder::Amount;
    EXPECT_EQ(numbers(query).first(), QStringLiteral("10002"));
    // 10001 is printed, so Acme's unprinted invoices are just 10003.
    query.onlyUnprinted = true;
    query.customerID = 10000;
    EXPECT_EQ(numbers(query), QStringList({"10003"}));
}

// findARInvoice works only on the rows passed in, without a database; the customer name is used
// only to word the problem.
TEST(ARInvoiceFind, FindsByCustomerAndNumberAmongTheListedRowsOrSaysWhatIsMissing)
{
    const auto rowOf = [](qint64 customerID, const char* invoiceNo) {
        ar::ARInvoiceListRow row;
        row.invoice.customerID = customerID;
        row.invoice.invoiceNo = QString::fromLatin1(invoiceNo);
        return row;
    };
    const std::vector<ar::ARInvoiceListRow> rows = {rowOf(1, "10001"), rowOf(2, "10002"),
                                                    rowOf(2, "10003")};
    struct Case {
        const char* what;
        std::optional<qint64> customerID;
        const char* invoiceNo;
        std::optional<size_t> row;
        const char* problem;
    };
    // A customer alone finds that customer's first row, a number is matched after trimming,
    // nothing given finds nothing with no problem, and a customer with no rows gets a problem
    // worded with the name passed in.
    const Case cases[] = {
        {"both", 2, "10003", 2, ""},
        {"the customer's first", 2, "", 1, ""},
        {"the number alone", std::nullopt, " 10001 ", 0, ""},
        {"nothing given", std::nullopt, "", std::nullopt, ""},
        {"the number not the customer's", 1, "10002", std::nullopt,
         "Invoice '10002' not found for 'Acme'"},
        {"an unknown number", std::nullopt, "999", std::nullopt, "Invoice '999' not found"},
        {"a customer without invoices", 3, "", std::nullopt, "No invoices found for 'Acme'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ar::ARInvoiceFind found = ar::findARInvoice(
            rows, c.customerID, QStringLiteral("Acme"), QString::fromLatin1(c.invoiceNo));
        EXPECT_EQ(found.row, c.row);
        EXPECT_EQ(found.problem ? found.problem->message : QString(),
                  QString::fromLatin1(c.problem));
    }
}
