/*
 * Tests the customer list report, its sort and filter options, and the receivables invoice list.
 * CustomerReportBooks seeds three customers whose numbers and names sort differently, so each
 * order can be told apart. csvFor builds the customers report for a query and renders it as CSV
 * text.
 */
#include "ARBooks.h"

#include "CsvExport.h"
#include "CustomerReportOptions.h"
#include "PageStore.h"
#include "QtPrinters.h"
#include "ReportRun.h"
#include "TrptARInvoices.h"
#include "TrptCustomers.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A fixed locale keeps amounts and dates independent of the machine running the tests.
const QLocale English(QLocale::English, QLocale::UnitedStates);

// Customers 10 "1003" Acme (Dollar, salesman 1), 11 "1001" Zenith (Euro, suspended, type 1),
// 12 "1002" baker (Euro, salesman 1, type 1).
struct CustomerReportBooks : artest::ARBooks {
    CustomerReportBooks()
    {
        // The numbers run opposite to the names, and "baker" is lower case, so the two orders and
        // case handling each show. Acme's notes hold a comma, quotes and a newline, to test CSV
        // quoting.
        addCustomer(10, u"1003"_s, 1, u"Acme"_s);
        addCustomer(11, u"1001"_s, 2, u"Zenith"_s);
        addCustomer(12, u"1002"_s, 2, u"baker"_s);
        db().execute(u"UPDATE Customer SET Suspended = 1, CustomerTypeID = 1 WHERE CustomerID = 11;"
                     "UPDATE Customer SET SalesmanID = 1, CustomerTypeID = 1 WHERE CustomerID = 12;"
                     "UPDATE Customer SET SalesmanID = 1, Phone = '555-0101', Notes = 'Pays late, "
                     "\"rush\" orders only\nSecond line' WHERE CustomerID = 10"_s);
    }
};

QString csvFor(store::Database& db, const ar::CustomerListQuery& query)
{
    ar::CustomersReportOptions options;
    options.locale = English;
    options.query = query;
    return reports::csvText(*ar::buildCustomersReport(db, options));
}

TEST(TrptCustomers, PrintsTheCustomersInTheListsOrderWithTheirWholeNotes)
{
    CustomerReportBooks books;
    // The default order puts "baker" between Acme and Zenith, so name order ignores case. Missing
    // phone and notes become empty fields. The notes field is quoted, with inner quotes doubled
    // and the newline kept.
    EXPECT_EQ(csvFor(books.db(), {}),
              u"Customer no.,Name,Phone,Notes\n"
              "1003,Acme,555-0101,\"Pays late, \"\"rush\"\" orders only\nSecond line\"\n"
              "1002,baker,,\n"
              "1001,Zenith,,\n"_s);

    ar::CustomerListQuery byNumber;
    byNumber.order = ar::CustomerOrder::ByNumber;
    EXPECT_TRUE(csvFor(books.db(), byNumber)
                    .startsWith(u"Customer no.,Name,Phone,Notes\n1001,Zenith,,\n1002,baker,,\n"_s));

    ar::CustomerListQuery filtered;
    filtered.salesmanID = 1;
    filtered.customerTypeID = 1;
    // Only 1002 passes both the salesman and the type filter.
    EXPECT_EQ(csvFor(books.db(), filtered), u"Customer no.,Name,Phone,Notes\n1002,baker,,\n"_s);
}

TEST(TrptCustomers, ThePagesCarryTheTitleColumnsAndFooter)
{
    CustomerReportBooks books;
    ar::CustomersReportOptions options;
    options.locale = English;
    const auto report = ar::buildCustomersReport(books.db(), options);
    reports::PageStore store;
    reports::ReportRun run(*report, store);
    run.runToEnd();
    ASSERT_EQ(store.pageCount(), 1);
    QStringList texts;
    // Only text items are collected, so lines and boxes on the page are skipped.
    for (const reports::PageItem& item : store.page(1).items()) {
        if (item.kind == reports::PageItem::Kind::Text)
            texts << item.text;
    }
    for (const QString& expected :
         {u"Customers"_s, u"Customer no."_s, u"Name"_s, u"Phone"_s, u"Notes"_s, u"Second line"_s}) {
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    }
    // The page number and print stamp are checked as substrings, as they share a text item with
    // other words.
    EXPECT_TRUE(texts.join(u'|').contains(u"Page 1"_s));
    EXPECT_TRUE(texts.join(u'|').contains(u"Printed at"_s));
}

TEST(CustomerReportOptions, TurnsSortAndFiltersIntoTheListsQuery)
{
    struct Case {
        QString sort;
        QStringList filters;
        std::optional<ar::CustomerOrder> order; // empty: refused
        std::optional<int> salesman;
        std::optional<int> type;
        std::optional<int> currency;
        ar::CustomerSuspended suspended;
    };
    const auto All = ar::CustomerSuspended::All;
    // Sort names and filter keys ignore case. "customer-no" gives number order, but "number" is
    // refused. Non-numeric ids, a zero salesman, an unknown value or key, and a key without a
    // value are all refused. An empty sort defaults to name order with every suspended state.
    const Case cases[] = {
        {QString(), {}, ar::CustomerOrder::ByName, {}, {}, {}, All},
        {u"customer-no"_s,
         {u"Suspended=no"_s},
         ar::CustomerOrder::ByNumber,
         {},
         {},
         {},
         ar::CustomerSuspended::No},
        {u"name"_s,
         {u"Salesman=3"_s, u"type=4"_s, u"CurrencyID=2"_s, u"suspended=YES"_s},
         ar::CustomerOrder::ByName,
         3,
         4,
         2,
         ar::CustomerSuspended::Yes},
        {u"number"_s, {}, {}, {}, {}, {}, All},
        {QString(), {u"Currency=Euro"_s}, {}, {}, {}, {}, All},
        {QString(), {u"Salesman=0"_s}, {}, {}, {}, {}, All},
        {QString(), {u"Suspended=maybe"_s}, {}, {}, {}, {}, All},
        {QString(), {u"Balance=0"_s}, {}, {}, {}, {}, All},
        {QString(), {u"Suspended"_s}, {}, {}, {}, {}, All},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.sort + u' ' + c.filters.join(u' ')).toStdString());
        QString error;
        const std::optional<ar::CustomerListQuery> query =
            ar::customerListQueryFromOptions(c.sort, c.filters, &error);
        // A case expects refusal exactly when it has no order, and each refusal must leave an
        // error message.
        ASSERT_EQ(query.has_value(), c.order.has_value());
        if (!query) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_EQ(query->order, *c.order);
        EXPECT_EQ(query->salesmanID, c.salesman);
        EXPECT_EQ(query->customerTypeID, c.type);
        EXPECT_EQ(query->currencyID, c.currency);
        EXPECT_EQ(query->suspended, c.suspended);
    }
}

} // namespace

namespace {

TEST(TrptARInvoices, ListsTheInvoicesWithTheirAgeAndTotals)
{
    artest::ARBooks books;
    books.addCustomer(10, u"1001"_s, 1, u"Acme"_s);
    // The stored 226000 and -11300 print as 22.60 and -1.13.
    books.db().execute(
        u"INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo, InvoiceDate, InvoiceAmount, "
        "Owing, GLPeriod, GLYear, Printed, Posted) VALUES "
        "(1, 10, '10001', '2026-03-01', 226000, 226000, 3, 2026, 1, 0), "
        "(2, 10, '10002', '2026-03-05', -11300, 0, 3, 2026, 1, 1)"_s);
    ar::ARInvoicesReportOptions options;
    options.locale = English;
    // today falls 10 and 6 days after the two invoice dates, which gives the Age column.
    options.today = QDate(2026, 3, 11);
    options.query.order = ar::ARInvoiceOrder::InvoiceNo;
    // With outstanding off, the paid invoice 10002 (owing 0) is listed too.
    options.query.outstanding = false;
    EXPECT_EQ(reports::csvText(*ar::buildARInvoicesReport(books.db(), options)),
              u"Customer,Name,Invoice no.,Amount,Date,Owing,Printed,Period,Posted,Age\n"
              "1001,Acme,10001,22.60,2026-03-01,22.60,Yes,3/2026,No,10\n"
              "1001,Acme,10002,-1.13,2026-03-05,0.00,Yes,3/2026,Yes,6\n"_s);

    QString error;
    // The third argument is carried into outstanding. Customer takes only a numeric id.
    const auto query = ar::arInvoiceListQueryFromOptions(
        u"owing"_s, {u"Posted=no"_s, u"Customer=10"_s}, true, &error);
    ASSERT_TRUE(query);
    EXPECT_EQ(query->order, ar::ARInvoiceOrder::Owing);
    EXPECT_EQ(query->posted, ar::ARPostedFilter::No);
    EXPECT_EQ(query->customerID, std::optional<qint64>(10));
    EXPECT_TRUE(query->outstanding);
    // "due" is not a known sort, and a customer name in place of an id is refused.
    EXPECT_FALSE(ar::arInvoiceListQueryFromOptions(u"due"_s, {}, true, &error));
    EXPECT_FALSE(ar::arInvoiceListQueryFromOptions({}, {u"Customer=Acme"_s}, true, &error));
}

} // namespace
