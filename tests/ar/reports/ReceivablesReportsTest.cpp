/*
 * Builds small sets of books through artest::PaymentBooks, runs the aged trial balance, statement
 * and history reports on them, and checks either the CSV text from reports::csvText or the
 * laid-out pages from a ReportRun into a PageStore. Each test starts from optionsAsOf, which sets
 * only the as-of day and an English locale, then changes single selection fields to reach one
 * case. Amounts passed to the books are in cents, so 10000 prints as 100.00.
 */
#include "CsvExport.h"
#include "PageStore.h"
#include "PaymentBooks.h"
#include "ReportRun.h"
#include "TrptReceivables.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The United States English locale fixes how the expected text is formatted, such as 100.00 and
// "30 June 2026".
const QLocale English(QLocale::English, QLocale::UnitedStates);
// Invoices are dated relative to this day, so an invoice dated AsOf.addDays(-n) is n days old.
const QDate AsOf(2026, 6, 30);

// Any selection field not set here keeps its default, such as no customer, no minimum owing and no
// minimum age.
ar::ReceivablesReportOptions optionsAsOf(QDate asOf)
{
    ar::ReceivablesReportOptions options;
    options.selection.asOf = asOf;
    options.locale = English;
    return options;
}

// Each call runs the whole report again into a new store. It writes the page count to pages and
// returns the texts of one page, numbered from 1.
QStringList pageTexts(const reports::Report& report, int& pages, int page)
{
    reports::PageStore store;
    reports::ReportRun run(const_cast<reports::Report&>(report), store);
    run.runToEnd();
    pages = store.pageCount();
    QStringList texts;
    // Only text items are collected; items of any other kind are skipped.
    for (const reports::PageItem& item : store.page(page).items()) {
        if (item.kind == reports::PageItem::Kind::Text)
            texts << item.text;
    }
    return texts;
}

} // namespace

// The four columns break after 30, 60 and 90 days.
TEST(AgedTrialBalance, AgesIntoTheirColumnsAtTheBoundaries)
{
    struct Case {
        qint64 age;
        ar::AgeColumn column;
    };
    // The edges are 30/31, 60/61 and 90/91. A negative age, such as an invoice dated after the
    // as-of day, falls into Current rather than a column of its own.
    const Case cases[] = {{0, ar::Current}, {30, ar::Current}, {31, ar::Over30},
                          {60, ar::Over30}, {61, ar::Over60},  {90, ar::Over60},
                          {91, ar::Over90}, {400, ar::Over90}, {-5, ar::Current}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        EXPECT_EQ(ar::ageColumn(c.age), c.column);
    }

    // The same edges are checked again through a built report. The ID, number and amount of each
    // invoice come from its age: 100 * age cents is age dollars, so A91 is 91.00, dated 91 days
    // before 2026-06-30.
    artest::PaymentBooks books;
    for (const qint64 age : {30, 31, 60, 61, 90, 91})
        books.addPostedInvoice(age, 20000, u"A%1"_s.arg(age), 100 * age, AsOf.addDays(-age));
    // Rows run oldest first. The totals are traced as Over 60 = 61 + 90 = 151.00, Over 30 = 31 +
    // 60 = 91.00, and all = 363.00. A total row leaves the Age column empty.
    EXPECT_EQ(reports::csvText(*ar::buildAgedTrialBalanceReport(books.db(), optionsAsOf(AsOf))),
              u"Customer,Invoice no.,Amount,Date,Owing,Current,Over 30,Over 60,Over 90,Age\n"
              u"C1  Adams,,,,,,,,,\n"
              u",A91,91.00,2026-03-31,91.00,,,,91.00,91\n"
              u",A90,90.00,2026-04-01,90.00,,,90.00,,90\n"
              u",A61,61.00,2026-04-30,61.00,,,61.00,,61\n"
              u",A60,60.00,2026-05-01,60.00,,60.00,,,60\n"
              u",A31,31.00,2026-05-30,31.00,,31.00,,,31\n"
              u",A30,30.00,2026-05-31,30.00,30.00,,,,30\n"
              u"Customer Totals:,,,,363.00,30.00,91.00,151.00,91.00,\n"
              u"Report Totals:,,,,363.00,30.00,91.00,151.00,91.00,\n"_s);
}

// A customer at rate 1.5 shows its domestic totals; a customer under the minimum owing is left
// out whole, and an unposted invoice is named.
TEST(AgedTrialBalance, DomesticTotalsAndTheMinimumOwing)
{
    artest::PaymentBooks books;
    // The last argument false leaves D1 unposted; its row is headed "Not Posted". At 45 days old
    // it lands in Over 30.
    books.addPostedInvoice(1, 20001, u"E1"_s, 10000, AsOf.addDays(-10));
    books.addPostedInvoice(2, 20000, u"D1"_s, 49999, AsOf.addDays(-45), 0, 0, 30, false);
    ar::ReceivablesReportOptions options = optionsAsOf(AsOf);
    // Only Baker gets a domestic line: 100.00 becomes 150.00 at rate 1.5. The report total is then
    // domestic: 499.99 + 150.00 = 649.99.
    EXPECT_EQ(reports::csvText(*ar::buildAgedTrialBalanceReport(books.db(), options)),
              u"Customer,Invoice no.,Amount,Date,Owing,Current,Over 30,Over 60,Over 90,Age\n"
              u"C1  Adams,,,,,,,,,\n"
              u"Not Posted,D1,499.99,2026-05-16,499.99,,499.99,,,45\n"
              u"Customer Totals:,,,,499.99,0.00,499.99,0.00,0.00,\n"
              u"C2  Baker,,,,,,,,,\n"
              u",E1,100.00,2026-06-20,100.00,100.00,,,,10\n"
              u"Customer Totals:,,,,100.00,100.00,0.00,0.00,0.00,\n"
              u"Customer Totals (Domestic):,,,,150.00,150.00,0.00,0.00,0.00,\n"
              u"Report Totals (Domestic):,,,,649.99,150.00,499.99,0.00,0.00,\n"_s);

    // A minimum of 500.00 is above both customers' owing (499.99 and 100.00), so both drop out and
    // only the caption line remains.
    options.selection.minOwing = artest::money(50000);
    EXPECT_EQ(reports::csvText(*ar::buildAgedTrialBalanceReport(books.db(), options)),
              u"Customer,Invoice no.,Amount,Date,Owing,Current,Over 30,Over 60,Over 90,Age\n"_s);
    options.selection.minOwing = artest::money(0);
    // At 11 days E1, which is 10 days old, drops out and takes Baker with it. With no foreign
    // customer left, the report total loses "(Domestic)".
    options.selection.minDaysOld = 11;
    EXPECT_TRUE(reports::csvText(*ar::buildAgedTrialBalanceReport(books.db(), options))
                    .endsWith(u"Report Totals:,,,,499.99,0.00,499.99,0.00,0.00,\n"_s));
}

// One statement per customer, each on its own page, with due dates from the invoices' terms; a
// customer without PrintStatement only when chosen alone.
TEST(ARStatements, OnePagePerCustomerWithItsDueDates)
{
    artest::PaymentBooks books;
    books.db().execute(u"UPDATE Company SET AddressLine1 = '1 Mill Lane';"
                       u"UPDATE Customer SET AddressLine1 = '9 Elm St', City = 'Leeds', "
                       u"StateProv = 'YK', ZipCode = 'LS1', Country = 'UK', "
                       u"CustomerMessage = 'Thank you' WHERE CustomerID = 20000"_s);
    // Cole has PrintStatement = 0, so an all-customer run must skip him.
    books.addCustomer(20002, u"C3"_s, 1, u"Cole"_s);
    books.db().execute(u"UPDATE Customer SET PrintStatement = 0 WHERE CustomerID = 20002"_s);
    // The due date is the invoice date plus the net days given as the last argument: 05-01 + 30 =
    // 05-31, 06-10 + 15 = 06-25, and 06-01 + 45 = 07-16.
    books.addPostedInvoice(1, 20000, u"1001"_s, 10000, QDate(2026, 5, 1), 0, 0, 30);
    books.addPostedInvoice(2, 20000, u"1002"_s, 2500, QDate(2026, 6, 10), 0, 0, 15);
    books.addPostedInvoice(3, 20001, u"2001"_s, 7000, QDate(2026, 6, 1), 0, 0, 45);
    books.addPostedInvoice(4, 20002, u"3001"_s, 100, QDate(2026, 6, 1));
    ar::ReceivablesReportOptions options = optionsAsOf(AsOf);
    const auto report = ar::buildARStatementsReport(books.db(), options);
    const QString csv = reports::csvText(*report);
    EXPECT_TRUE(csv.startsWith(u"Customer no.,Customer,Description,Invoice no.,Date,Amount,Owing,"
                               u"Due\n"_s))
        << csv.toStdString();
    // A customer's lines are followed by a total in its currency's name and then its
    // CustomerMessage.
    EXPECT_TRUE(csv.contains(u"C1,Adams,Work 1001,1001,2026-05-01,100.00,100.00,2026-05-31\n"
                             u"C1,Adams,Work 1002,1002,2026-06-10,25.00,25.00,2026-06-25\n"
                             u"C1,Adams,Total: Dollar,,,,125.00,\n"
                             u"C1,Adams,Thank you,"_s))
        << csv.toStdString();
    EXPECT_TRUE(csv.contains(u"C2,Baker,Work 2001,2001,2026-06-01,70.00,70.00,2026-07-16\n"_s));
    EXPECT_FALSE(csv.contains(u"3001"_s));

    int pages = 0;
    const QStringList first = pageTexts(*report, pages, 1);
    // There is one page for Adams and one for Baker; Cole gets none.
    EXPECT_EQ(pages, 2);
    for (const QString& text : {u"1 Mill Lane"_s, u"Statement"_s, u"30 June 2026"_s, u"Customer:"_s,
                                u"C1  Adams"_s, u"9 Elm St"_s, u"Leeds, YK     LS1"_s, u"UK"_s})
        EXPECT_TRUE(first.contains(text)) << text.toStdString();
    // Each page carries only its own customer. The company address repeats on every page, but
    // Adams' address does not reach Baker's page.
    EXPECT_FALSE(first.contains(u"C2  Baker"_s));
    const QStringList second = pageTexts(*report, pages, 2);
    EXPECT_TRUE(second.contains(u"C2  Baker"_s));
    EXPECT_TRUE(second.contains(u"1 Mill Lane"_s));
    EXPECT_FALSE(second.contains(u"9 Elm St"_s));

    // Chosen alone, Cole is printed even though PrintStatement is off.
    options.selection.customerID = 20002;
    EXPECT_TRUE(
        reports::csvText(*ar::buildARStatementsReport(books.db(), options)).contains(u"3001"_s));
}

// A statement is a letter: every page opens with the company, the date and the customer above
// the column captions, none of them printed over another, and a statement that runs over a page
// repeats them with "Page <n>" counted within its customer.
TEST(ARStatements, EachPageOpensWithTheLetterheadAndTheCustomerAboveTheCaptions)
{
    artest::PaymentBooks books;
    books.db().execute(u"UPDATE Company SET CompanyName = 'Harbour Books', "
                       u"AddressLine1 = '1 Mill Lane', AddressLine2 = 'Lunenburg';"
                       u"UPDATE Customer SET AddressLine1 = '9 Elm St', AddressLine2 = 'Unit 4', "
                       u"City = 'Leeds', Country = 'UK' WHERE CustomerID = 20000"_s);
    // Seventy lines for Adams run onto a second page, and Baker's single invoice makes a third.
    for (int i = 1; i <= 70; ++i)
        books.addPostedInvoice(i, 20000, u"A%1"_s.arg(i), 1000 + i, QDate(2026, 5, 1));
    books.addPostedInvoice(100, 20001, u"B1"_s, 7000, QDate(2026, 6, 1));
    const auto report = ar::buildARStatementsReport(books.db(), optionsAsOf(AsOf));
    reports::PageStore store;
    reports::ReportRun(*report, store).runToEnd();
    ASSERT_EQ(store.pageCount(), 3);

    const struct {
        int page;
        QString customer;
        QString pageOfCustomer; // empty: none
    } cases[] = {{1, u"C1  Adams"_s, QString()},
                 {2, u"C1  Adams"_s, u"Page 2"_s},
                 {3, u"C2  Baker"_s, QString()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const reports::ReportPage& page = store.page(c.page);
        // Returns the top of the first text item that equals the given text. If there is none, it
        // records a failure and returns -1, so the comparisons that follow still run.
        const auto topOf = [&](const QString& text) {
            for (const reports::PageItem& item : page.items()) {
                if (item.kind == reports::PageItem::Kind::Text && item.text == text)
                    return item.rect.top();
            }
            ADD_FAILURE() << text.toStdString() << " is not on the page";
            return qreal(-1);
        };
        // The column caption "Description" is the line that every heading line must sit above.
        const qreal captions = topOf(u"Description"_s);
        for (const QString& above : {u"Harbour Books"_s, u"1 Mill Lane"_s, u"Lunenburg"_s,
                                     u"Statement"_s, u"30 June 2026"_s, u"Customer:"_s, c.customer})
            EXPECT_LT(topOf(above), captions) << above.toStdString();
        // The footer counts no pages of the run: only the customer's own from the second on.
        QStringList pageNumbers;
        for (const QString& text : page.texts()) {
            if (text.startsWith(u"Page "_s))
                pageNumbers << text;
        }
        EXPECT_EQ(pageNumbers,
                  c.pageOfCustomer.isEmpty() ? QStringList() : QStringList{c.pageOfCustomer});
        // A statement prints no report title, only the letterhead.
        EXPECT_FALSE(page.containsText(u"AR Statements"_s));
        // No text is printed over another.
        std::vector<QRectF> texts;
        for (const reports::PageItem& item : page.items()) {
            if (item.kind == reports::PageItem::Kind::Text && !item.text.isEmpty())
                texts.push_back(item.rect);
        }
        // Every pair of non-empty texts is compared. An intersection under half a unit wide or
        // high counts as touching, not overprinting; rects that do not meet give an empty
        // intersection and pass.
        for (size_t a = 0; a < texts.size(); ++a) {
            for (size_t b = a + 1; b < texts.size(); ++b) {
                const QRectF overlap = texts[a].intersected(texts[b]);
                EXPECT_TRUE(overlap.width() < 0.5 || overlap.height() < 0.5)
                    << "texts at " << texts[a].top() << " and " << texts[b].top();
            }
        }
    }
}

TEST(ARHistory, APeriodsInvoicesAndChequesByCustomer)
{
    artest::PaymentBooks books;
    books.addPostedInvoice(1, 20000, u"1001"_s, 10000, QDate(2026, 3, 1));
    // The payment's number 77 prints in the Cheque no. column, with the 40.00 applied to invoice
    // 1001.
    books.addPayment(1, u"77"_s, 20000, 1, QDate(2026, 3, 9), {{1, 4000}});
    ar::ReceivablesReportOptions options = optionsAsOf(AsOf);
    options.period = core::GLPeriod{2026, 3};
    EXPECT_EQ(reports::csvText(*ar::buildARHistoryReport(books.db(), options)),
              u"Customer,Name,Invoice no.,Amount,Date,Cheque no.\n"
              u"C1,Adams,,,,\n"
              u",,1001,100.00,2026-03-01,\n"
              u",,,40.00,2026-03-09,77\n"
              u",Report Totals:,,,,\n"
              u",1 invoices,,100.00,,\n"
              u",1 cheques,,40.00,,\n"_s);
    // Period 4 holds neither document. The totals then show zero counts, and the amount cells stay
    // empty rather than 0.00.
    options.period = core::GLPeriod{2026, 4};
    EXPECT_EQ(reports::csvText(*ar::buildARHistoryReport(books.db(), options)),
              u"Customer,Name,Invoice no.,Amount,Date,Cheque no.\n"
              u",Report Totals:,,,,\n"
              u",0 invoices,,,,\n"
              u",0 cheques,,,,\n"_s);
}
