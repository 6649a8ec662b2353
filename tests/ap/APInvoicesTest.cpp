/*
 * Exercises the accounts payable invoice rules against a test set of books. The pure helpers fill
 * due dates, discounts and owing from a vendor and an amount. The database operations number,
 * save, read, delete, list and find invoices. Each fixture test starts from APBooks holding vendor
 * 10000 ('1001', currency 1, 'Acme'); invoiceOf builds a valid invoice for that vendor, and save
 * passes it through saveAPInvoice with one fixed locale. Saves are judged by the returned problem
 * (message plus the field it points to) and by reading the tables back, so a refused or failed
 * save must leave no rows.
 */
#include "APBooks.h"
#include "APMessages.h"
#include "GLPeriodRule.h"
#include "StoreError.h"
#include "Vendors.h"

#include <QLocale>

#include <gtest/gtest.h>

using ap::APInvoice;
using aptest::APBooks;
using aptest::line;
using aptest::money;
namespace messages = ap::messages;

namespace {

// Every save uses this one locale, so amounts formatted into messages can be compared with fixed
// strings on any machine that runs the tests.
const QLocale Locale = QLocale::c();

// Vendor 10000 with the given terms. delay is the days from invoice date to due date, discDays the
// days to the discount date, and discPC the discount percent; any of them may be absent.
ap::Vendor termsVendor(std::optional<int> delay, std::optional<int> discDays,
                       std::optional<double> discPC)
{
    ap::Vendor vendor;
    vendor.vendorID = 10000;
    vendor.vendorNo = QStringLiteral("1001");
    vendor.vendorName = QStringLiteral("Acme");
    vendor.defaultInvDescription = QStringLiteral("Supplies");
    vendor.delayDays = delay;
    vendor.discDays = discDays;
    vendor.discPC = discPC;
    return vendor;
}

// A new, valid invoice of vendor 10000 in period 3/2026.
APInvoice invoiceOf(qint64 id, const QString& invoiceNo, qint64 cents,
                    std::vector<ap::APInvoiceLine> lines)
{
    APInvoice invoice;
    invoice.apInvoiceID = id;
    invoice.vendorID = 10000;
    invoice.invoiceNo = invoiceNo;
    invoice.invoiceDate = QDate(2026, 3, 1);
    invoice.dueDate = QDate(2026, 3, 31);
    invoice.glYear = 2026;
    invoice.glPeriod = 3;
    // The amount goes through setInvoiceAmount rather than being assigned, so owing and the
    // discount are derived from it as the discount test below expects.
    ap::setInvoiceAmount(invoice, money(cents));
    invoice.lines = std::move(lines);
    return invoice;
}

// The tests pass no original for a new invoice and, for an edit, the copy read back from the
// database.
ap::APInvoiceSave save(APBooks& books, const APInvoice& edited,
                       const std::optional<APInvoice>& original = std::nullopt)
{
    return ap::saveAPInvoice(books.db(), books.company, edited, original, Locale);
}

class APInvoices : public ::testing::Test {
protected:
    // Every fixture test needs vendor 10000 to exist, because invoiceOf always names it.
    APInvoices() { books.addVendor(10000, QStringLiteral("1001"), 1, QStringLiteral("Acme")); }
    APBooks books;
};

} // namespace

TEST(APInvoiceDefaults, DueAndDiscountDatesFollowTheVendorAndTheInvoiceDate)
{
    APInvoice invoice;
    invoice.invoiceDate = QDate(2026, 3, 1);
    const ap::Vendor vendor = termsVendor(30, 10, 2);

    // From 1 March, 30 delay days give 31 March and 10 discount days give 11 March; the vendor's
    // default description and percent are copied in as well.
    ap::setVendor(invoice, vendor);
    EXPECT_EQ(invoice.dueDate, QDate(2026, 3, 31));
    EXPECT_EQ(invoice.discountDate, QDate(2026, 3, 11));
    EXPECT_EQ(invoice.description, QStringLiteral("Supplies"));
    EXPECT_EQ(invoice.discPC, 2.0);

    // Moving the invoice date by one day moves both dates by one day: 2 March + 30 is 1 April, and
    // + 10 is 12 March.
    ap::setInvoiceDate(invoice, QDate(2026, 3, 2), vendor);
    EXPECT_EQ(invoice.dueDate, QDate(2026, 4, 1));
    EXPECT_EQ(invoice.discountDate, QDate(2026, 3, 12));

    // Without discount days the discount date stays where it was.
    ap::setInvoiceDate(invoice, QDate(2026, 3, 5), termsVendor(std::nullopt, std::nullopt, {}));
    // With no delay days the due date is the invoice date itself.
    EXPECT_EQ(invoice.dueDate, QDate(2026, 3, 5));
    EXPECT_EQ(invoice.discountDate, QDate(2026, 3, 12));

    // Clearing the vendor clears everything the vendor had filled in.
    ap::setVendor(invoice, std::nullopt);
    EXPECT_EQ(invoice.vendorID, std::nullopt);
    EXPECT_FALSE(invoice.dueDate.isValid());
    EXPECT_FALSE(invoice.discountDate.isValid());
    EXPECT_FALSE(invoice.discPC);
    EXPECT_TRUE(invoice.description.isEmpty());
}

TEST(APInvoiceDefaults, TheDiscountIsWholeCentsHalvesAwayFromZero)
{
    struct Case {
        qint64 amount;
        std::optional<double> discPC;
        std::optional<qint64> discount;
    };
    // 2% of 1,234.56 is 24.6912, kept as 24.69. 2% of 0.25 is exactly half a cent, which goes up
    // to 0.01, and its negative goes to -0.01. A zero amount or no percent gives no discount at
    // all, not a zero one.
    const Case cases[] = {
        {123456, 2, 2469}, {-123456, 2, -2469}, // a credit note
        {25, 2, 1},                             // 0.005 -> 0.01
        {-25, 2, -1},      {0, 2, std::nullopt}, {123456, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        APInvoice invoice;
        // The percent is set before the amount, so setInvoiceAmount must work out the discount
        // from the percent already stored.
        ap::setDiscPC(invoice, c.discPC);
        ap::setInvoiceAmount(invoice, money(c.amount));
        EXPECT_EQ(invoice.discountAmount,
                  c.discount ? std::optional<core::Money>(money(*c.discount)) : std::nullopt);
        // Nothing is paid yet, so owing is the whole amount whether or not there is a discount.
        EXPECT_EQ(invoice.owing, money(c.amount));
    }
}

TEST(APInvoiceDefaults, OwingIsLessWhatWasPaidAndTheDiscountTaken)
{
    APInvoice invoice;
    invoice.invoiceAmount = money(10000);
    invoice.paidAmount = money(5000);
    invoice.discountAmount = money(200);
    // 100.00 less 50.00 paid leaves 50.00. The 2.00 discount is taken off only once discountTaken
    // is set, giving 48.00.
    EXPECT_EQ(ap::owingOf(invoice), money(5000));
    invoice.discountTaken = true;
    EXPECT_EQ(ap::owingOf(invoice), money(4800));
}

TEST(APInvoiceDefaults, ASuspendedVendorIsRefused)
{
    ap::Vendor vendor = termsVendor(0, 0, {});
    vendor.suspended = true;
    // A suspended vendor cannot be chosen, and the text names it by number and name.
    const auto problem = ap::vendorChoiceProblem(vendor);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->message, QStringLiteral("Vendor '1001: Acme' has been suspended"));
}

TEST_F(APInvoices, NewInvoicesTakeTheirIdentifierFromTheControlTable)
{
    // Seeds the control row so that the first identifier is 41. Each newAPInvoice call takes the
    // current value and advances it, as the second call's 42 shows.
    books.db().execute(QStringLiteral("INSERT INTO APInvCtl (NextInvoiceID) VALUES (41)"));
    books.company.defaultPeriodPP = 5;
    // The period comes from the company's default period, and the year from the invoice date.
    const APInvoice first = ap::newAPInvoice(books.db(), books.company, QDate(2026, 2, 14));
    const APInvoice second = ap::newAPInvoice(books.db(), books.company, QDate(2026, 2, 14));
    EXPECT_EQ(first.apInvoiceID, 41);
    EXPECT_EQ(second.apInvoiceID, 42);
    EXPECT_EQ(first.invoiceDate, QDate(2026, 2, 14));
    EXPECT_EQ(first.glPeriod, 5);
    EXPECT_EQ(first.glYear, 2026);
    EXPECT_FALSE(first.posted);
}

TEST_F(APInvoices, NumberingContinuesPastInvoicesTheControlRowHasNotSeen)
{
    // An invoice written by another program, and a control row that never counted it.
    books.db().execute(QStringLiteral("INSERT INTO APInv (APInvoiceID, VendorID, InvoiceNo) "
                                      "VALUES (7, 10000, 'OLD')"));
    // The control row has not counted invoice 7, yet the new identifier is 8, one past the largest
    // APInvoiceID already stored.
    APInvoice held = ap::newAPInvoice(books.db(), books.company, QDate(2026, 3, 1));
    EXPECT_EQ(held.apInvoiceID, 8);

    // While this one is entered, invoice 8 is written elsewhere: the save takes the next free.
    books.db().execute(QStringLiteral("INSERT INTO APInv (APInvoiceID, VendorID, InvoiceNo) "
                                      "VALUES (8, 10000, 'ELSEWHERE')"));
    const APInvoice edited =
        invoiceOf(held.apInvoiceID, QStringLiteral("A1"), 20000, {line(0, 5, 20000)});
    // Identifier 8 is now taken, so the save writes under 9 and returns that number in
    // saved.saved. The row written elsewhere is left untouched.
    const ap::APInvoiceSave saved = save(books, edited);
    ASSERT_FALSE(saved.problem) << saved.problem->message.toStdString();
    EXPECT_EQ(saved.saved.apInvoiceID, 9);
    const std::optional<APInvoice> read = ap::readAPInvoice(books.db(), 9);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->invoiceNo, QStringLiteral("A1"));
    // The line entered with Seq 0 is stored as Seq 1.
    EXPECT_EQ(read->lines, (std::vector<ap::APInvoiceLine>{line(1, 5, 20000)}));
    EXPECT_EQ(ap::readAPInvoice(books.db(), 8)->invoiceNo, QStringLiteral("ELSEWHERE"));
}

TEST_F(APInvoices, SaveChecksInTheirOrder)
{
    struct Case {
        const char* what;
        void (*change)(APInvoice&);
        QString message;
        QString field;
    };
    // Each case breaks the valid invoice in one way, or in two ways to show which check wins. The
    // vendor is checked before the period, the period before the lines, the lines before their
    // accounts, and the accounts before the totals; the vendor's existence is checked only after
    // that. The period case takes its expected text from checkGLPeriod itself. Against 20,000.00,
    // a second line of 5,000.00 totals 15,000.00 and leaves 5,000.00, while one of 15,000.00
    // totals 25,000.00 and leaves -5,000.00.
    const Case cases[] = {
        {"no vendor and no lines",
         [](APInvoice& i) {
             i.vendorID.reset();
             i.lines.clear();
         },
         messages::VendorRequired, "VendorNo"},
        {"a period before the fiscal year and no lines",
         [](APInvoice& i) {
             i.glYear = 2025;
             i.lines.clear();
         },
         company::checkGLPeriod(books.company, 2025, 3, company::PeriodEntry::Document)
             .problem->message,
         "GLPeriod"},
        {"no lines", [](APInvoice& i) { i.lines.clear(); }, messages::GLAmountsNotEntered,
         "GLAmount"},
        {"a line without account", [](APInvoice& i) { i.lines[1].glAccountID.reset(); },
         QStringLiteral("Field 'GL Account' must have a value...\rMake changes or press Esc to "
                        "undo"),
         "GLAccount"},
        {"a line whose account is gone", [](APInvoice& i) { i.lines[0].glAccountID = 99; },
         QStringLiteral("GL Account not found...\rMake changes or press Esc to undo"), "GLAccount"},
        {"lines short of the amount", [](APInvoice& i) { i.lines[1].glAmount = money(500000); },
         QStringLiteral("GL total is 15,000.00\r5,000.00 has yet to be allocated"), "GLAmount"},
        {"lines over the amount", [](APInvoice& i) { i.lines[1].glAmount = money(1500000); },
         QStringLiteral("GL total is 25,000.00\r-5,000.00 has yet to be allocated"), "GLAmount"},
        {"the vendor is gone", [](APInvoice& i) { i.vendorID = 123; },
         messages::VendorNoLongerExists, "VendorNo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two lines of 10,000.00 exactly cover 20,000.00, so only the case's change makes the save
        // refuse.
        APInvoice invoice =
            invoiceOf(1, QStringLiteral("A1"), 2000000, {line(0, 5, 1000000), line(0, 6, 1000000)});
        c.change(invoice);
        const ap::APInvoiceSave result = save(books, invoice);
        ASSERT_TRUE(result.problem);
        EXPECT_EQ(result.problem->message, c.message);
        EXPECT_EQ(result.problem->field, c.field);
    }
    // None of the refused saves wrote a header row.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM APInv")), 0);
}

TEST_F(APInvoices, LinesTotallingTheAmountSaveWithNumbersAfterTheLargestSeq)
{
    const APInvoice first = invoiceOf(1, QStringLiteral("A1"), 20000, {line(0, 5, 20000)});
    const ap::APInvoiceSave saved = save(books, first);
    ASSERT_FALSE(saved.problem);
    // The returned invoice equals what is read back, and its single line is numbered 1.
    const APInvoice read = *ap::readAPInvoice(books.db(), 1);
    EXPECT_EQ(read, saved.saved);
    EXPECT_EQ(read.lines, (std::vector<ap::APInvoiceLine>{line(1, 5, 20000)}));
    EXPECT_EQ(read.owing, money(20000));

    APInvoice edited = read;
    // The replacement lines again carry Seq 0.
    edited.lines = {line(0, 5, 12000), line(0, 6, 8000)};
    ASSERT_FALSE(save(books, edited, read).problem);

    // They are numbered 2 and 3, after the largest Seq used before (1), rather than restarting
    // from 1.
    EXPECT_EQ(ap::readAPInvoice(books.db(), 1)->lines,
              (std::vector<ap::APInvoiceLine>{line(2, 5, 12000), line(3, 6, 8000)}));
}

TEST_F(APInvoices, ALineThatCannotBeWrittenSavesNothing)
{
    // Two lines with one Seq: the second insert fails after the header was written.
    const APInvoice invoice =
        invoiceOf(1, QStringLiteral("A1"), 200, {line(4, 5, 100), line(4, 6, 100)});
    // The save throws StoreError instead of returning a problem. The header written before the
    // failing line is gone as well, so header and lines are stored together or not at all.
    EXPECT_THROW(save(books, invoice), store::StoreError);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM APInv")), 0);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM APInvDet")), 0);
}

TEST_F(APInvoices, AnInvoiceNumberIsUniquePerVendor)
{
    // Vendor 10001 is added only so that it can use the same invoice number.
    books.addVendor(10001, QStringLiteral("1002"), 1);
    ASSERT_FALSE(save(books, invoiceOf(1, QStringLiteral("A1"), 100, {line(0, 5, 100)})).problem);

    const ap::APInvoiceSave again =
        save(books, invoiceOf(2, QStringLiteral("A1"), 100, {line(0, 5, 100)}));
    // Same vendor and same number: the save is refused on field InvoiceNo, and invoice 2 is not
    // written.
    ASSERT_TRUE(again.problem);
    EXPECT_EQ(again.problem->message, messages::InvoiceNoExists);
    EXPECT_EQ(again.problem->field, QStringLiteral("InvoiceNo"));
    EXPECT_FALSE(ap::readAPInvoice(books.db(), 2));

    APInvoice otherVendor = invoiceOf(3, QStringLiteral("A1"), 100, {line(0, 5, 100)});
    otherVendor.vendorID = 10001;
    // The same number is accepted for a different vendor.
    EXPECT_FALSE(save(books, otherVendor).problem);
}

TEST_F(APInvoices, ACreditNoteSavesTheSameWay)
{
    // Negative amount and negative line. 2% of -50.00 is -1.00, and it is stored with its sign.
    APInvoice credit = invoiceOf(1, QStringLiteral("CN1"), -5000, {line(0, 5, -5000)});
    ap::setDiscPC(credit, 2);
    ASSERT_FALSE(save(books, credit).problem);
    EXPECT_EQ(ap::readAPInvoice(books.db(), 1)->discountAmount, money(-100));
}

TEST_F(APInvoices, PostedInvoicesAreNeitherChangedNorDeleted)
{
    ASSERT_FALSE(save(books, invoiceOf(1, QStringLiteral("A1"), 100, {line(0, 5, 100)})).problem);
    const APInvoice unposted = *ap::readAPInvoice(books.db(), 1);
    // Posting is marked directly in the table, after the invoice was read unposted.
    books.db().execute(QStringLiteral("UPDATE APInv SET Posted = 1"));

    // A window that read the invoice before it was posted cannot save over the posting.
    APInvoice edited = unposted;
    edited.description = QStringLiteral("changed");
    // Saving with the unposted copy as original throws StoreError instead of overwriting the
    // posted row.
    EXPECT_THROW(save(books, edited, unposted), store::StoreError);

    const APInvoice posted = *ap::readAPInvoice(books.db(), 1);
    edited = posted;
    edited.invoiceNo = QStringLiteral("B2");
    // With the posted copy as original the save reports no problem, yet the stored invoice keeps
    // number A1 and stays equal to what was read.
    EXPECT_FALSE(save(books, edited, posted).problem);
    EXPECT_EQ(*ap::readAPInvoice(books.db(), 1), posted);

    // Deleting returns a problem that names the invoice number, and the invoice remains.
    const auto refused = ap::deleteAPInvoice(books.db(), 1);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message,
              QStringLiteral("Unable to delete invoice 'A1'...\rIt has already been posted"));
    EXPECT_TRUE(ap::readAPInvoice(books.db(), 1));
}

TEST_F(APInvoices, DeletingAnUnpostedInvoiceRemovesItsLines)
{
    ASSERT_FALSE(save(books, invoiceOf(1, QStringLiteral("A1"), 100, {line(0, 5, 100)})).problem);
    // An empty result means the invoice was deleted; both its header and its line rows are
    // removed.
    EXPECT_FALSE(ap::deleteAPInvoice(books.db(), 1));
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM APInv")), 0);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM APInvDet")), 0);
}

TEST_F(APInvoices, TheListSelectsOrdersAndFinds)
{
    // Vendor 10001 uses currency 2, which the currency filter below relies on.
    books.addVendor(10001, QStringLiteral("1002"), 2, QStringLiteral("Bolt"));
    books.addInvoice(1, 10000, QStringLiteral("A1"), 100, {line(1, 5, 100)});
    books.addInvoice(2, 10001, QStringLiteral("B1"), 300, {line(1, 5, 300)});
    books.addInvoice(3, 10000, QStringLiteral("A2"), 200, {line(1, 5, 200)});
    // A2 becomes fully paid, and B1 becomes posted with the earliest date; these two changes drive
    // every list below.
    books.db().execute(QStringLiteral(
        "UPDATE APInv SET Owing = 0 WHERE APInvoiceID = 3;"
        "UPDATE APInv SET Posted = 1, InvoiceDate = '2026-02-01' WHERE APInvoiceID = 2"));
    const auto numbers = [](const std::vector<ap::APInvoiceListRow>& rows) {
        QStringList list;
        for (const ap::APInvoiceListRow& row : rows)
            list << row.invoice.invoiceNo;
        return list;
    };
    using Query = ap::APInvoiceListQuery;
    // By default only invoices with something owing are listed, posted or not, so the paid A2 is
    // left out.
    EXPECT_EQ(numbers(ap::listAPInvoices(books.db())), QStringList({"A1", "B1"}));
    Query all;
    all.outstanding = false;
    all.order = ap::APInvoiceOrder::Amount;
    // Amount order puts the largest first: 300, 200, 100.
    EXPECT_EQ(numbers(ap::listAPInvoices(books.db(), all)), QStringList({"B1", "A2", "A1"}));
    all.order = ap::APInvoiceOrder::DateAscending;
    // B1's February date puts it first.
    EXPECT_EQ(numbers(ap::listAPInvoices(books.db(), all)), QStringList({"B1", "A1", "A2"}));
    Query filtered = all;
    filtered.posted = ap::PostedFilter::No;
    filtered.vendorID = 10000;
    // The unposted invoices of vendor 10000, paid or not.
    EXPECT_EQ(numbers(ap::listAPInvoices(books.db(), filtered)), QStringList({"A1", "A2"}));
    filtered = all;
    filtered.currencyID = 2;
    // The currency filter goes by the vendor's currency, which leaves only Bolt's B1.
    EXPECT_EQ(numbers(ap::listAPInvoices(books.db(), filtered)), QStringList({"B1"}));

    // Find works on the date-ordered rows B1, A1, A2, so each expected row is a position in this
    // vector.
    const std::vector<ap::APInvoiceListRow> rows = ap::listAPInvoices(books.db(), all);
    struct Case {
        std::optional<qint64> vendorID;
        const char* invoiceNo;
        std::optional<size_t> row;
        QString message;
    };
    // An empty number with a vendor gives that vendor's first row (B1 at 0). A number not among
    // the rows is refused, and the vendor is named only when one is given. With neither vendor nor
    // number there is no row and no problem.
    const Case cases[] = {
        {10000, "A2", 2, {}},
        {std::nullopt, "A1", 1, {}},
        {10001, "", 0, {}},
        {10001, "A2", std::nullopt, QStringLiteral("Invoice 'A2' not found for 'Bolt'")},
        {std::nullopt, "Z9", std::nullopt, QStringLiteral("Invoice 'Z9' not found")},
        {std::nullopt, "", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.invoiceNo);
        const ap::APInvoiceFind found = ap::findAPInvoice(rows, c.vendorID, QStringLiteral("Bolt"),
                                                          QString::fromLatin1(c.invoiceNo));
        EXPECT_EQ(found.row, c.row);
        EXPECT_EQ(found.problem ? found.problem->message : QString(), c.message);
    }
    // filtered still holds the currency 2 query, so this list has only B1, and vendor 10000 has no
    // rows in it.
    const std::vector<ap::APInvoiceListRow> onlyA = ap::listAPInvoices(books.db(), filtered);
    EXPECT_EQ(ap::findAPInvoice(onlyA, 10000, QStringLiteral("Acme"), {}).problem->message,
              QStringLiteral("No invoices found for 'Acme'"));
}
