/*
 * Tests the AP invoices report built from a list query. Its CSV rows follow the query's order and
 * filters, and its printed title and totals line follow the rows. The sort and filter option texts
 * either parse into that query or are refused with a message. Each use builds fresh books with
 * three invoices in two currencies. pageLines runs a report into a page store and flattens its
 * text into lines, so printed output can be matched without positions.
 */
#include "APBooks.h"

#include "APReportOptions.h"
#include "CsvExport.h"
#include "PageStore.h"
#include "QtPrinters.h"
#include "ReportRun.h"
#include "TrptAPInvoices.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;
using aptest::line;

namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);

// The text runs of every page line by line (runs sharing a top), joined by " | ".
QStringList pageLines(reports::Report& report)
{
    reports::PageStore store;
    reports::ReportRun run(report, store);
    run.runToEnd();
    QStringList result;
    // Pages are numbered from 1 through pageCount inclusive.
    for (int number = 1; number <= store.pageCount(); ++number) {
        // Runs are keyed by top, then by left, so lines come out top to bottom and runs within a
        // line left to right. The multimap keeps runs that share a left edge.
        std::map<qreal, std::multimap<qreal, QString>> lines;
        for (const reports::PageItem& item : store.page(number).items()) {
            // Empty and non-text items are skipped so they add no empty runs between the
            // separators.
            if (item.kind == reports::PageItem::Kind::Text && !item.text.isEmpty())
                lines[item.rect.top()].emplace(item.rect.left(), item.text);
        }
        for (const auto& [top, runs] : lines) {
            QStringList texts;
            for (const auto& [left, text] : runs)
                texts << text;
            result << texts.join(u" | "_s);
        }
    }
    return result;
}

// Acme (Dollar) owes on invoices A-1 (March) and A-2 (April, posted); Bern (Euro) has B-1
// (February) fully paid.
struct InvoiceBooks : aptest::APBooks {
    InvoiceBooks()
    {
        addVendor(20, u"2001"_s, 1, u"Acme"_s);
        addVendor(21, u"2002"_s, 2, u"Bern"_s);
        // The amount 123456 prints as 1234.56 in the expected CSV below.
        addInvoice(1, 20, u"A-1"_s, 123456, {line(1, 5, 123456)}, 2026, 3);
        addInvoice(2, 20, u"A-2"_s, -5000, {line(1, 5, -5000)}, 2026, 4);
        addInvoice(3, 21, u"B-1"_s, 20000, {line(1, 6, 20000)}, 2026, 2);
        // B-1's Owing of 0 drops it from outstanding queries, while its amount still prints as
        // 200.00.
        db().execute(u"UPDATE APInv SET Posted = 1 WHERE APInvoiceID = 2;"
                     "UPDATE APInv SET PaidAmount = 20000 * 10000 / 100, Owing = 0 "
                     "WHERE APInvoiceID = 3"_s);
    }
};

// The US English locale gives amounts a decimal point and a thousands comma, as in 1,184.56.
std::unique_ptr<ap::TrptAPInvoices> build(InvoiceBooks& books, const ap::APInvoiceListQuery& query)
{
    ap::APInvoicesReportOptions options;
    options.query = query;
    options.locale = English;
    return ap::buildAPInvoicesReport(books.db(), options);
}

TEST(TrptAPInvoices, TheCsvFollowsTheListsViewOrderAndFilter)
{
    struct Case {
        const char* name;
        ap::APInvoiceListQuery query;
        QString csv;
    };
    const QString header = u"Vendor no.,Name,Invoice no.,Date,Amount,Owing,Due,Period,Posted\n"_s;
    const QString a1 = u"2001,Acme,A-1,2026-03-01,1234.56,1234.56,2026-03-28,3/2026,No\n"_s;
    const QString a2 = u"2001,Acme,A-2,2026-04-01,-50.00,-50.00,2026-04-28,4/2026,Yes\n"_s;
    const QString b1 = u"2002,Bern,B-1,2026-02-01,200.00,0.00,2026-02-28,2/2026,No\n"_s;
    // Only `all` and the queries copied from it turn off the outstanding limit. acmePosted starts
    // from the default, so it still lists only invoices that owe.
    ap::APInvoiceListQuery all;
    all.outstanding = false;
    ap::APInvoiceListQuery byAmount = all;
    byAmount.order = ap::APInvoiceOrder::Amount;
    ap::APInvoiceListQuery unpostedEuro = all;
    unpostedEuro.posted = ap::PostedFilter::No;
    unpostedEuro.currencyID = 2;
    ap::APInvoiceListQuery acmePosted;
    acmePosted.vendorID = 20;
    acmePosted.posted = ap::PostedFilter::Yes;
    // The default query drops B-1, which owes nothing, and lists A-2 (April) before A-1 (March).
    // By amount the rows run 1234.56, 200.00, -50.00. Bern is the currency-2 vendor, so only B-1
    // is unposted in Euro.
    const Case cases[] = {
        {"outstanding, newest first", ap::APInvoiceListQuery{}, header + a2 + a1},
        {"every invoice by amount", byAmount, header + a1 + b1 + a2},
        {"unposted in Euro", unpostedEuro, header + b1},
        {"Acme's posted ones", acmePosted, header + a2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets fresh books, so no case sees another's data.
        InvoiceBooks books;
        EXPECT_EQ(reports::csvText(*build(books, c.query)), c.csv);
    }
}

TEST(TrptAPInvoices, TitleAndTotalsFollowTheRows)
{
    InvoiceBooks books;
    ap::APInvoiceListQuery outstanding;
    // The outstanding rows are A-1 and A-2, so both the amount and owing totals are 1234.56 -
    // 50.00 = 1,184.56.
    const QStringList lines = pageLines(*build(books, outstanding));
    EXPECT_EQ(lines.first(), u"AP Invoices (Outstanding)"_s);
    EXPECT_TRUE(lines.contains(u"Report Totals: | 1,184.56 | 1,184.56"_s))
        << lines.join(u'\n').toStdString();

    ap::APInvoiceListQuery none;
    none.outstanding = false;
    // Vendor 99 has no invoices, so there are no rows and no totals line. With outstanding off,
    // the title loses its '(Outstanding)' suffix.
    none.vendorID = 99;
    const QStringList empty = pageLines(*build(books, none));
    EXPECT_EQ(empty.first(), u"AP Invoices"_s);
    for (const QString& text : empty)
        EXPECT_FALSE(text.startsWith(u"Report Totals:"_s)) << text.toStdString();
}

TEST(APReportOptions, SortFilterAndOutstandingBecomeTheListQuery)
{
    InvoiceBooks books;
    QString error;
    // The vendor filter takes the vendor number 2001, which resolves through the books to
    // identifier 20. The last flag, true here, sets outstanding.
    const std::optional<ap::APInvoiceListQuery> query = ap::apInvoiceListQueryFromOptions(
        books.db(), u"owing"_s, {u"Vendor=2001"_s, u"Posted=no"_s, u"Currency=1"_s}, true, &error);
    ASSERT_TRUE(query.has_value()) << error.toStdString();
    EXPECT_EQ(query->order, ap::APInvoiceOrder::Owing);
    EXPECT_EQ(query->vendorID, 20);
    EXPECT_EQ(query->posted, ap::PostedFilter::No);
    EXPECT_EQ(query->currencyID, 1);
    EXPECT_TRUE(query->outstanding);

    struct Refused {
        QString sort;
        QStringList filters;
        QString error;
    };
    // An empty sort is accepted, so these cases fail only on their filters. The unknown-sort
    // message lists every accepted sort name.
    const Refused refusals[] = {
        {u"size"_s,
         {},
         u"Unknown sort 'size' (date-desc, date-asc, vendor-no, name, "
         "invoice-no, amount, owing, due-asc, due-desc)"_s},
        {QString(), {u"Vendor=7777"_s}, u"Vendor no. '7777' not found"_s},
        {QString(), {u"Currency=9"_s}, u"Currency '9' not found"_s},
        {QString(), {u"Posted=maybe"_s}, u"Posted must be yes, no or all, not 'maybe'"_s},
        {QString(),
         {u"Colour=red"_s},
         u"Unknown filter field 'Colour' (Currency, Vendor, Posted)"_s},
        {QString(), {u"Vendor"_s}, u"Filter 'Vendor' is not FIELD=VALUE"_s},
    };
    for (const Refused& r : refusals) {
        SCOPED_TRACE(r.error.toStdString());
        // error is reused across cases, so it is cleared so that each check sees only the current
        // call's message.
        error.clear();
        EXPECT_FALSE(
            ap::apInvoiceListQueryFromOptions(books.db(), r.sort, r.filters, false, &error));
        EXPECT_EQ(error, r.error);
    }
}

} // namespace
