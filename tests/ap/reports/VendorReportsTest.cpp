/*
 * Tests the vendors report and the parsing of its options. Each use builds fresh books with three
 * vendors: mixed-case names, two currencies and one suspended. The tests check the CSV order and
 * the quoting of a multi-line note, and that the currency and suspended filters limit the rows.
 * They also check that a printed page carries the title, headers, note text and footer. Finally,
 * they check which sort and filter texts become a list query and which are refused.
 */
#include "APBooks.h"

#include "CsvExport.h"
#include "PageStore.h"
#include "QtPrinters.h"
#include "ReportRun.h"
#include "TrptVendors.h"
#include "VendorReportOptions.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);

// Vendors 10 "1003" Acme (Dollar), 11 "1001" Zenith (Euro, suspended), 12 "1002" baker (Euro).
struct VendorReportBooks : aptest::APBooks {
    VendorReportBooks()
    {
        addVendor(10, u"1003"_s, 1, u"Acme"_s);
        addVendor(11, u"1001"_s, 2, u"Zenith"_s);
        addVendor(12, u"1002"_s, 2, u"baker"_s);
        // Acme's note holds a comma, double quotes and a newline, so its CSV field must be quoted
        // with the inner quotes doubled.
        db().execute(u"UPDATE Vendor SET Suspended = 1 WHERE VendorID = 11;"
                     "UPDATE Vendor SET Phone = '555-0101', Notes = 'Pays late, "
                     "\"rush\" orders only\nSecond line' WHERE VendorID = 10"_s);
    }
};

// Fixes the US English locale and returns only the CSV text, so tests compare plain strings.
QString csvFor(store::Database& db, const ap::VendorListQuery& query)
{
    ap::VendorsReportOptions options;
    options.locale = English;
    options.query = query;
    return reports::csvText(*ap::buildVendorsReport(db, options));
}

TEST(TrptVendors, PrintsTheVendorsInTheListsOrderWithTheirWholeNotes)
{
    VendorReportBooks books;
    // The default query sorts by name ignoring case: baker comes before Zenith even though 'b'
    // sorts after 'Z' by character code. Suspended Zenith still lists.
    EXPECT_EQ(csvFor(books.db(), {}),
              u"Vendor no.,Name,Phone,Notes\n"
              "1003,Acme,555-0101,\"Pays late, \"\"rush\"\" orders only\nSecond line\"\n"
              "1002,baker,,\n"
              "1001,Zenith,,\n"_s);

    ap::VendorListQuery byNumber;
    byNumber.order = ap::VendorOrder::ByNumber;
    // By number the order is 1001, 1002, 1003, so only the head of the text is checked.
    EXPECT_TRUE(csvFor(books.db(), byNumber)
                    .startsWith(u"Vendor no.,Name,Phone,Notes\n1001,Zenith,,\n1002,baker,,\n"_s));
}

TEST(TrptVendors, TheListsFilterLimitsTheRows)
{
    struct Case {
        std::optional<int> currency;
        ap::SuspendedFilter suspended;
        QStringList numbers;
    };
    // SuspendedFilter::No drops Zenith, and the rows keep name order. Currency 1 holds only Acme,
    // which is not suspended, so the last case has no rows.
    const Case cases[] = {
        {std::nullopt, ap::SuspendedFilter::No, {u"1003"_s, u"1002"_s}},
        {std::nullopt, ap::SuspendedFilter::Yes, {u"1001"_s}},
        {2, ap::SuspendedFilter::All, {u"1002"_s, u"1001"_s}},
        {2, ap::SuspendedFilter::No, {u"1002"_s}},
        {1, ap::SuspendedFilter::Yes, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numbers.join(u',').toStdString());
        VendorReportBooks books;
        // One line per vendor, so the first field of each line is its number.
        books.db().execute(u"UPDATE Vendor SET Notes = NULL"_s);
        ap::VendorListQuery query;
        query.currencyID = c.currency;
        query.suspended = c.suspended;
        QStringList lines = csvFor(books.db(), query).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        // The header line is dropped before the numbers are collected.
        lines.removeFirst();
        QStringList numbers;
        for (const QString& line : lines)
            numbers << line.section(u',', 0, 0);
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST(TrptVendors, ThePagesCarryTheTitleColumnsAndFooter)
{
    VendorReportBooks books;
    ap::VendorsReportOptions options;
    options.locale = English;
    const auto report = ap::buildVendorsReport(books.db(), options);
    reports::PageStore store;
    reports::ReportRun run(*report, store);
    run.runToEnd();
    // Three vendors fit on a single page.
    ASSERT_EQ(store.pageCount(), 1);
    QStringList texts;
    for (const reports::PageItem& item : store.page(1).items()) {
        if (item.kind == reports::PageItem::Kind::Text)
            texts << item.text;
    }
    // 'Second line' appears as a text run of its own, which shows the whole note prints, broken at
    // its newline.
    for (const QString& expected :
         {u"Vendors"_s, u"Vendor no."_s, u"Name"_s, u"Phone"_s, u"Notes"_s, u"Second line"_s}) {
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    }
    // The footer words are matched as substrings of the joined runs, since the footer runs hold
    // more than these words.
    EXPECT_TRUE(texts.join(u'|').contains(u"Page 1"_s));
    EXPECT_TRUE(texts.join(u'|').contains(u"Printed at"_s));
}

TEST(VendorReportOptions, TurnsSortAndFiltersIntoTheListsQuery)
{
    struct Case {
        QString sort;
        QStringList filters;
        std::optional<ap::VendorOrder> order; // empty: refused
        std::optional<int> currency;
        ap::SuspendedFilter suspended;
    };
    // An empty sort gives name order with no filters. Field names and values match in any case, as
    // 'suspended=YES' shows. 'number' is not a sort name, a currency given by name is refused, and
    // so is a filter without '='.
    const Case cases[] = {
        {QString(), {}, ap::VendorOrder::ByName, std::nullopt, ap::SuspendedFilter::All},
        {u"vendor-no"_s,
         {u"Suspended=no"_s},
         ap::VendorOrder::ByNumber,
         std::nullopt,
         ap::SuspendedFilter::No},
        {u"name"_s,
         {u"Currency=2"_s, u"suspended=YES"_s},
         ap::VendorOrder::ByName,
         2,
         ap::SuspendedFilter::Yes},
        {u"number"_s, {}, std::nullopt, std::nullopt, ap::SuspendedFilter::All},
        {QString(), {u"Currency=Euro"_s}, std::nullopt, std::nullopt, ap::SuspendedFilter::All},
        {QString(), {u"Suspended=maybe"_s}, std::nullopt, std::nullopt, ap::SuspendedFilter::All},
        {QString(), {u"Balance=0"_s}, std::nullopt, std::nullopt, ap::SuspendedFilter::All},
        {QString(), {u"Suspended"_s}, std::nullopt, std::nullopt, ap::SuspendedFilter::All},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.sort + u' ' + c.filters.join(u' ')).toStdString());
        QString error;
        const std::optional<ap::VendorListQuery> query =
            ap::vendorListQueryFromOptions(c.sort, c.filters, &error);
        // A refused case must return no query and leave a message. Accepted cases are checked
        // field by field.
        ASSERT_EQ(query.has_value(), c.order.has_value());
        if (!query) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_EQ(query->order, *c.order);
        EXPECT_EQ(query->currencyID, c.currency);
        EXPECT_EQ(query->suspended, c.suspended);
    }
}

} // namespace
