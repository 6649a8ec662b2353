/*
 * Tests for the general report engine, which lays bands out from a report's data into a page
 * store. Each test builds a `Report` from rows and bands (title, column header, detail, group
 * headers and footers, summary, page header and footer, child and sub-detail bands), lays it out
 * and checks the page text, the item positions or the fonts. The tests cover totals that restart
 * per group, pagination with repeated headers and footers, and pages that arrive while the layout
 * is still running. They also cover empty reports, stretching and formatted text, bands that move
 * whole to the next page, and print hooks. The last tests check sub-detail rows linked to their
 * master row and the locale's short date.
 */
#include "Report.h"

#include "ReportsTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace reports;

namespace {

// One line height in points, shared by every band and element here.
constexpr qreal kLine = 12;

// An element rectangle on the band's first line, placed by its left edge and width.
QRectF at(qreal left, qreal width = 100)
{
    return QRectF(left, 0, width, kLine);
}

// Rows of (Region, Vendor, Amount in cents).
void addSales(Report& report, std::initializer_list<std::tuple<const char*, const char*, int>> rows)
{
    // The field order Region, Vendor, Amount matches the order of the tuple in each row.
    report.data().setFields({u"Region"_s, u"Vendor"_s, u"Amount"_s});
    for (const auto& [region, vendor, amount] : rows)
        report.data().appendRow(
            {QString::fromUtf8(region), QString::fromUtf8(vendor), cents(amount)});
}

TEST(ReportEngine, NestedGroupsCloseInnerFirstAndTotalsRestartPerGroup)
{
    Report report(u"Sales"_s);
    addSales(report,
             {{"East", "A", 1000}, {"East", "A", 500}, {"East", "B", 100}, {"West", "C", 200}});
    // The outer group is added first, so the Region group encloses the Vendor group.
    ReportBand& region = report.addGroup(u"Region"_s, kLine, kLine);
    region.addLabel(at(0), u"Region"_s);
    region.addDataText(at(120), u"Region"_s);
    region.footer->addLabel(at(0), u"Region total"_s);
    // `resetAfterPrint` restarts the sum after each footer prints, so each region and vendor total
    // covers only its own rows.
    region.footer->addExpression(at(240), Aggregate::Sum, u"Amount"_s, DisplayMask::Money)
        .resetAfterPrint = true;
    ReportBand& vendor = report.addGroup(u"Vendor"_s, kLine, kLine);
    vendor.addDataText(at(0), u"Vendor"_s);
    vendor.footer->addLabel(at(0), u"Vendor total"_s);
    vendor.footer->addExpression(at(240), Aggregate::Sum, u"Amount"_s, DisplayMask::Money)
        .resetAfterPrint = true;
    report.addBand(BandKind::Detail, kLine)
        .addDataText(at(240), u"Amount"_s, DisplayMask::Money, Qt::AlignRight);
    ReportBand& summary = report.addBand(BandKind::Summary, kLine);
    summary.addLabel(at(0), u"Total"_s);
    summary.addExpression(at(240), Aggregate::Sum, u"Amount"_s, DisplayMask::Money);
    // Count with no field counts the detail rows.
    summary.addExpression(at(360), Aggregate::Count, QString(), DisplayMask::None);

    const auto store = layOut(report);

    // Inner footers close before outer ones. East A gives 10.00 + 5.00 = 15.00, East B gives 1.00,
    // and the East region gives 16.00. The summary never resets, so it totals 18.00 over 4 rows.
    const QStringList expected = {
        u"Region | East"_s,
        u"A"_s,
        u"10.00"_s,
        u"5.00"_s,
        u"Vendor total | 15.00"_s,
        u"B"_s,
        u"1.00"_s,
        u"Vendor total | 1.00"_s,
        u"Region total | 16.00"_s,
        u"Region | West"_s,
        u"C"_s,
        u"2.00"_s,
        u"Vendor total | 2.00"_s,
        u"Region total | 2.00"_s,
        u"Total | 18.00 | 4"_s,
    };
    EXPECT_EQ(allLines(*store), expected);
}

// A page header, a title, column captions, 150 detail lines and a page footer on Letter.
class PaginatedReport : public ::testing::Test {
protected:
    // 150 one-line rows exceed one Letter page, so the report needs several pages.
    void SetUp() override
    {
        report.data().setFields({u"No"_s});
        for (qint64 i = 1; i <= kRows; ++i)
            report.data().appendRow({i});
        report.addBand(BandKind::PageHeader, kLine).addLabel(at(0), u"Header"_s);
        report.addBand(BandKind::Title, 20).addLabel(at(0), u"Title"_s);
        report.addBand(BandKind::ColumnHeader, kLine).addLabel(at(0), u"Caption"_s);
        report.addBand(BandKind::Detail, kLine).addDataText(at(0), u"No"_s);
        report.addBand(BandKind::PageFooter, kLine).addSystemData(at(0), SystemField::PageNumber);
    }

    static constexpr qint64 kRows = 150;
    Report report{u"Numbers"_s};
};

TEST_F(PaginatedReport, EveryRowPrintsOnceInOrderBetweenHeadersAndFooter)
{
    const auto store = layOut(report);
    ASSERT_GT(store->pageCount(), 2);
    // The page footer is expected to sit flush against the bottom of the printable area.
    const qreal footerTop = report.pageSetup().printableRect().bottom() - kLine;
    qint64 nextRow = 1;
    for (int number = 1; number <= store->pageCount(); ++number) {
        SCOPED_TRACE(number);
        const ReportPage& page = store->page(number);
        const QStringList lines = pageLines(page);
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines.first(), u"Header"_s);
        EXPECT_EQ(lines.contains(u"Title"_s), number == 1);
        // The title prints only on page 1, so the captions are the third line there and the second
        // line on later pages.
        EXPECT_EQ(lines[number == 1 ? 2 : 1], u"Caption"_s);
        EXPECT_EQ(lines.last(), u"Page %1"_s.arg(number));
        for (const PageItem& item : page.items()) {
            if (item.text == u"Page %1"_s.arg(number)) {
                EXPECT_DOUBLE_EQ(item.rect.top(), footerTop);
            } else {
                // Every item other than the footer must end above the footer's top, so nothing
                // overlaps it.
                EXPECT_LE(item.rect.bottom(), footerTop) << item.text.toStdString();
            }
            bool isNumber = false;
            const qint64 value = item.text.toLongLong(&isNumber);
            // Only the detail values parse as numbers, so `nextRow` checks that each row prints
            // once and in order across the pages.
            if (isNumber) {
                EXPECT_EQ(value, nextRow++);
            }
        }
    }
    EXPECT_EQ(nextRow, kRows + 1);
}

TEST_F(PaginatedReport, PagesArriveBeforeTheLayoutEnds)
{
    PageStore store;
    QList<int> announced;
    QObject::connect(&store, &PageStore::pageAdded, [&](int number) { announced << number; });
    // The run lays the report into `store` in slices of work.
    ReportRun run(report, store);
    // `runFor` with no time does one slice and returns false until the layout ends. The loop stops
    // as soon as the first page is added.
    while (store.pageCount() == 0)
        ASSERT_FALSE(run.runFor(std::chrono::milliseconds(0)));
    // The first page exists while the store is still incomplete, which shows that pages arrive
    // before the layout ends.
    EXPECT_FALSE(store.isComplete());
    run.runToEnd();
    EXPECT_TRUE(store.isComplete());
    QList<int> expected;
    for (int number = 1; number <= store.pageCount(); ++number)
        expected << number;
    // Every page is announced once, in order from 1.
    EXPECT_EQ(announced, expected);
}

TEST(ReportEngine, EmptyReportPrintsOnePageOnlyWhenAsked)
{
    for (const bool printIfEmpty : {true, false}) {
        SCOPED_TRACE(printIfEmpty);
        Report report(u"Nothing"_s);
        report.printIfEmpty = printIfEmpty;
        report.addBand(BandKind::Title, kLine).addSystemData(at(0), SystemField::ReportTitle);
        report.addBand(BandKind::ColumnHeader, kLine).addLabel(at(0), u"Caption"_s);
        // With no rows the detail band has nothing to print, so its label never appears.
        report.addBand(BandKind::Detail, kLine).addLabel(at(0), u"Row"_s);
        report.addBand(BandKind::PageFooter, kLine).addSystemData(at(0), SystemField::PageNumber);
        const auto store = layOut(report);
        EXPECT_TRUE(store->isComplete());
        if (printIfEmpty) {
            // `printIfEmpty` gives a single page with the title, the captions and the footer.
            // Without it the layout adds no page, but the store is still marked complete.
            EXPECT_EQ(allLines(*store), (QStringList{u"Nothing"_s, u"Caption"_s, u"Page 1"_s}));
        } else {
            EXPECT_EQ(store->pageCount(), 0);
        }
    }
}

TEST(ReportEngine, StretchingTextWrapsAndPushesTheNextRowDown)
{
    Report report;
    report.data().setFields({u"Name"_s, u"Notes"_s});
    const QString notes = u"The quick brown fox jumps over the lazy dog again and again"_s;
    report.data().appendRow({u"First"_s, notes});
    report.data().appendRow({u"Second"_s, u"Short"_s});
    report.data().appendRow({u"Third"_s, u"Line one\r\nLine two"_s});
    ReportBand& detail = report.addBand(BandKind::Detail, kLine);
    detail.addDataText(at(0), u"Name"_s);
    // A stretching element grows downward to hold its wrapped text, and the rows below are pushed
    // further down.
    detail.addDataText(at(100, 80), u"Notes"_s).stretch = true;

    const auto store = layOut(report);
    ASSERT_EQ(store->pageCount(), 1);
    const QStringList lines = pageLines(store->page(1));
    ASSERT_GE(lines.size(), 6);
    EXPECT_TRUE(lines.first().startsWith(u"First | The"_s)) << lines.first().toStdString();
    const int second = static_cast<int>(lines.indexOf(u"Second | Short"_s));
    ASSERT_GT(second, 1) << "the long note takes more than one line";
    QStringList wrapped;
    for (int i = 0; i < second; ++i)
        wrapped << lines[i].section(u" | "_s, -1);
    EXPECT_EQ(wrapped.join(u' '), notes);
    // A CRLF line break in the data starts a new line inside the same row.
    EXPECT_EQ(lines.mid(second + 1), (QStringList{u"Third | Line one"_s, u"Line two"_s}));
}

// A text editor's formatted text: each stretch in one style is a run of its own, in that style,
// the runs of a line side by side on one baseline, the lines within the element's width, and the
// row after it pushed below it.
TEST(ReportEngine, FormattedTextPrintsItsStylesAndPushesTheNextRowDown)
{
    Report report;
    report.data().setFields({u"Notes"_s});
    report.data().appendRow(
        {u"<html><body><p>Call <b>first</b>, then <i>write</i> <u>today</u> or <s>never</s>; "
         "the landlord's electrician must sign off before any cable is pulled through.</p>"
         "<p><span style=\" font-size:14pt;\">Budget is firm.</span></p></body></html>"_s});
    report.data().appendRow({u"Next row"_s});
    ReportBand& detail = report.addBand(BandKind::Detail, kLine);
    detail.addRichText(at(100, 150), u"Notes"_s);

    const auto store = layOut(report);
    ASSERT_EQ(store->pageCount(), 1);
    const std::vector<PageItem>& items = store->page(1).items();
    // Finds the first item whose trimmed text is `text`, so a run is matched even with surrounding
    // spaces.
    const auto run = [&](const QString& text) -> const PageItem* {
        for (const PageItem& item : items) {
            if (item.text.trimmed() == text)
                return &item;
        }
        return nullptr;
    };
    struct Styled {
        QString text;
        bool bold, italic, underline, strikeOut;
    };
    for (const Styled& expected : {Styled{u"Call"_s, false, false, false, false},
                                   Styled{u"first"_s, true, false, false, false},
                                   Styled{u"write"_s, false, true, false, false},
                                   Styled{u"today"_s, false, false, true, false},
                                   Styled{u"never"_s, false, false, false, true}}) {
        SCOPED_TRACE(expected.text.toStdString());
        const PageItem* found = run(expected.text);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->font.bold, expected.bold);
        EXPECT_EQ(found->font.italic, expected.italic);
        EXPECT_EQ(found->font.underline, expected.underline);
        EXPECT_EQ(found->font.strikeOut, expected.strikeOut);
    }
    const PageItem* call = run(u"Call"_s);
    const PageItem* first = run(u"first"_s);
    // A small tolerance allows for rounding in the text measurement.
    EXPECT_LE(call->rect.right(), first->rect.left() + 0.01) << "side by side";
    EXPECT_NEAR(call->rect.bottom(), first->rect.bottom(), 0.5) << "on one line";

    const PageItem* big = run(u"Budget is firm."_s);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->font.pointSize, 14);
    const PageItem* next = run(u"Next row"_s);
    ASSERT_NE(next, nullptr);
    // The next row starts at the element's left edge, so it marks where the rich text's column
    // begins.
    const qreal left = next->rect.left(); // the element's, within the page's margin
    qreal notesBottom = 0;
    for (const PageItem& item : items) {
        if (&item == next)
            continue;
        // Every run of the formatted text must stay inside the element's 150-point width.
        EXPECT_GE(item.rect.left(), left - 0.01) << item.text.toStdString();
        EXPECT_LE(item.rect.right(), left + 150 + 0.01) << item.text.toStdString();
        notesBottom = std::max(notesBottom, item.rect.bottom());
    }
    // The text must take more than four times the height of one 14-point line, which shows that it
    // wrapped rather than overflowed.
    EXPECT_GT(notesBottom - call->rect.top(), 4 * big->rect.height()) << "wrapped";
    // The next row starts below the bottom of the formatted text.
    EXPECT_GE(next->rect.top(), notesBottom - 0.01);
}

TEST(ReportEngine, ABandThatDoesNotFitMovesWholeToTheNextPage)
{
    Report report;
    report.data().setFields({u"Notes"_s});
    // 60 lines fill most of a Letter page; the second note of 20 lines no longer fits under it.
    QStringList long60, long20;
    for (int i = 1; i <= 60; ++i)
        long60 << u"A%1"_s.arg(i);
    for (int i = 1; i <= 20; ++i)
        long20 << u"B%1"_s.arg(i);
    report.data().appendRow({long60.join(u'\n')});
    report.data().appendRow({long20.join(u'\n')});
    // Each line of the note is a line in one stretching detail band, so the band's height grows
    // with the number of lines.
    report.addBand(BandKind::Detail, kLine).addDataText(at(0), u"Notes"_s).stretch = true;

    const auto store = layOut(report);
    ASSERT_EQ(store->pageCount(), 2);
    // The second band does not fit under the first, so it moves whole to page 2 instead of
    // splitting.
    EXPECT_EQ(pageLines(store->page(1)), long60);
    EXPECT_EQ(pageLines(store->page(2)), long20);
}

TEST(ReportEngine, HooksSuppressBandsFillCaptionsAndHearWhetherTheyPrinted)
{
    Report report;
    addSales(report, {{"East", "A", 100}, {"East", "B", -50}, {"West", "C", 300}});
    int runs = 0;
    // The report-level hook runs once per layout, not once per row.
    report.beforePrint = [&](Report&) {
        ++runs;
    };
    ReportBand& detail = report.addBand(BandKind::Detail, kLine);
    ReportElement& caption = detail.addLabel(at(0), QString());
    detail.addDataText(at(120), u"Amount"_s, DisplayMask::Money);
    int printedRows = 0;
    detail.beforePrint = [&](ReportBand& band) {
        // Negative amounts suppress their row. The caption numbers only the rows that print, so
        // West becomes "Row 2".
        if (std::get<core::Money>(band.value(u"Amount"_s)) < core::Money())
            return false;
        caption.caption = u"Row %1"_s.arg(printedRows + 1);
        return true;
    };
    QList<bool> told;
    // `afterPrint` hears about every row, including a suppressed one, and learns whether it
    // printed.
    detail.afterPrint = [&](ReportBand&, bool printed) {
        told << printed;
        printedRows += printed ? 1 : 0;
    };
    ReportBand& summary = report.addBand(BandKind::Summary, kLine);
    summary.addExpression(at(120), Aggregate::Sum, u"Amount"_s, DisplayMask::Money);

    const auto store = layOut(report);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(told, (QList<bool>{true, false, true}));
    // A suppressed row adds nothing to the totals of its band's expressions.
    EXPECT_EQ(allLines(*store), (QStringList{u"Row 1 | 1.00"_s, u"Row 2 | 3.00"_s, u"4.00"_s}));
}

TEST(ReportEngine, NewPageFromABeforePrintHookStartsEachDocumentOnItsOwnPage)
{
    Report report;
    report.printIfEmpty = false;
    addSales(report, {{"East", "A", 100}, {"East", "B", 200}, {"West", "C", 300}});
    // A group on Vendor with a zero-height footer. Its header calls `newPage` before each vendor
    // prints.
    ReportBand& vendor = report.addGroup(u"Vendor"_s, kLine, 0);
    vendor.addDataText(at(0), u"Vendor"_s);
    vendor.beforePrint = [&](ReportBand&) {
        report.newPage();
        return true;
    };
    report.addBand(BandKind::Detail, kLine).addDataText(at(0), u"Amount"_s, DisplayMask::Money);

    const auto store = layOut(report);
    // Three vendors give three pages. The first call to `newPage` on an empty first page adds no
    // blank page.
    ASSERT_EQ(store->pageCount(), 3) << "no blank page before the first document";
    EXPECT_EQ(pageLines(store->page(1)), (QStringList{u"A"_s, u"1.00"_s}));
    EXPECT_EQ(pageLines(store->page(3)), (QStringList{u"C"_s, u"3.00"_s}));
}

TEST(ReportEngine, SubDetailRowsFollowTheirMasterRowAndChildBandsTheirParent)
{
    Report report;
    report.data().setFields({u"VendorID"_s, u"VendorName"_s});
    report.data().appendRow({qint64{1}, u"Acme"_s});
    report.data().appendRow({qint64{2}, u"Bolt"_s});
    report.data().appendRow({qint64{3}, u"Cogs"_s});
    ReportBand& detail = report.addBand(BandKind::Detail, kLine);
    detail.addDataText(at(0), u"VendorName"_s);
    // The child band prints right after each row of its parent band.
    report.addChild(detail, kLine).addLabel(at(0), u"child"_s);

    // Sub-detail rows come from the band's own `subData`. Only the rows whose `linkField` equals
    // the master row's `masterField` print under that master row, in `subData` order.
    ReportBand& invoices = report.addSubDetail(nullptr, kLine);
    invoices.subData.setFields({u"VendorID"_s, u"InvoiceNo"_s, u"Amount"_s});
    invoices.subData.appendRow({qint64{2}, u"B-1"_s, cents(500)});
    invoices.subData.appendRow({qint64{1}, u"A-1"_s, cents(100)});
    invoices.subData.appendRow({qint64{2}, u"B-2"_s, cents(700)});
    invoices.linkField = u"VendorID"_s;
    invoices.masterField = u"VendorID"_s;
    invoices.addDataText(at(20), u"InvoiceNo"_s);
    invoices.addDataText(at(120), u"Amount"_s, DisplayMask::Money);
    ReportBand& summary = report.addBand(BandKind::Summary, kLine);
    // The last argument makes the sum run over the sub-detail band's rows: 1.00 + 5.00 + 7.00 =
    // 13.00.
    summary.addExpression(at(120), Aggregate::Sum, u"Amount"_s, DisplayMask::Money, Qt::AlignLeft,
                          &invoices);

    const auto store = layOut(report);
    EXPECT_EQ(allLines(*store),
              (QStringList{u"Acme"_s, u"child"_s, u"A-1 | 1.00"_s, u"Bolt"_s, u"child"_s,
                           u"B-1 | 5.00"_s, u"B-2 | 7.00"_s, u"Cogs"_s, u"child"_s, u"13.00"_s}));
}

TEST(ReportEngine, PrintedAtUsesTheLocalesShortDate)
{
    const QDateTime when(QDate(2026, 1, 5), QTime(14, 30, 15));
    const struct {
        QLocale locale;
        QString start;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), u"Printed at 1/5/26 "_s},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), u"Printed at 05/01/2026 "_s},
    };
    for (const auto& c : cases) {
        Report report;
        report.locale = c.locale;
        report.printedAt = when;
        report.addBand(BandKind::PageFooter, kLine)
            .addSystemData(at(0, 300), SystemField::PrintedAt);
        const auto store = layOut(report);
        ASSERT_EQ(store->pageCount(), 1);
        const QString footer = pageLines(store->page(1)).value(0);
        EXPECT_TRUE(footer.startsWith(c.start)) << footer.toStdString();
        // Only the minutes and seconds are checked, since the hour's form differs between the
        // locales' time formats.
        EXPECT_TRUE(footer.contains(u"30:15"_s)) << footer.toStdString();
    }
}

} // namespace
