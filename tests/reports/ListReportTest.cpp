/*
 * Tests for the list report built from columns, a group and a summary. The four tests at the top
 * share `payablesReport`, which fixes the locale and print time so that dates, money and the
 * footer always print the same text. `addInvoice` fills rows in the same order the columns were
 * added. Each test lays the report out and compares the text lines of the resulting pages. The
 * tests cover the empty frame, the title and its rules, the group and summary totals, band hooks
 * and a memo column that wraps.
 */
#include "ListReport.h"

#include "ReportsTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace reports;

namespace {

// The open-payables shape: invoices grouped by vendor, owing totalled per vendor and overall.
std::unique_ptr<ListReport> payablesReport()
{
    auto report = std::make_unique<ListReport>(u"Open Payables"_s);
    // A fixed locale and print time keep the date, money and "Printed at" texts the same on every
    // machine.
    report->locale = QLocale(QLocale::English, QLocale::UnitedStates);
    report->printedAt = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
    // The order of these columns is the order of the values `addInvoice` appends. Each column's
    // kind picks its format, for example a Date as "02 Jan 26" and negative Money in parentheses.
    report->addColumn(u"Vendor no."_s, u"VendorNo"_s, 60, ColumnKind::Number)
        .addColumn(u"Name"_s, u"VendorName"_s, 120)
        .addColumn(u"Invoice no."_s, u"InvoiceNo"_s, 70)
        .addColumn(u"Date"_s, u"InvoiceDate"_s, 60, ColumnKind::Date)
        .addColumn(u"Owing"_s, u"Owing"_s, 80, ColumnKind::Money);
    // Rows are grouped by VendorNo. The group header repeats the vendor's number and name, and the
    // footer sums Owing under "Vendor Total:".
    report->addGroup(u"VendorNo"_s, {u"VendorNo"_s, u"VendorName"_s}, u"Vendor Total:"_s,
                     {u"Owing"_s});
    report->addSummary(u"Report Total:"_s, {u"Owing"_s});
    return report;
}

void addInvoice(ListReport& report, qint64 vendorNo, const QString& name, const QString& invoice,
                QDate date, qint64 owingCents)
{
    // Values follow the column order. Owing is passed as whole cents, so 12345 prints as 123.45.
    report.data().appendRow({vendorNo, name, invoice, date, cents(owingCents)});
}

TEST(ListReport, AReportWithoutRowsStillPrintsItsFrame)
{
    const auto report = payablesReport();
    const auto store = layOut(*report);
    // Even with no rows the frame fits on one page: the title, the captions, the summary and the
    // footer.
    ASSERT_EQ(store->pageCount(), 1);
    const QStringList lines = pageLines(store->page(1));
    ASSERT_EQ(lines.size(), 4) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[0], u"Open Payables"_s);
    EXPECT_EQ(lines[1], u"Vendor no. | Name | Invoice no. | Date | Owing"_s);
    // The summary prints with a zero total rather than being left out.
    EXPECT_EQ(lines[2], u"Report Total: | 0.00"_s);
    // The US short date gives 1/5/26 for the fixed time of 5 January 2026. The rest of the footer
    // depends on the time format, so only the start and the page part are checked.
    EXPECT_TRUE(lines[3].startsWith(u"Printed at 1/5/26 9:00:00"_s)) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].endsWith(u" | Page 1"_s)) << lines[3].toStdString();
}

TEST(ListReport, TheFrameHasABigTitleAndCaptionsBetweenTwoRules)
{
    const auto report = payablesReport();
    const auto store = layOut(*report);
    const ReportPage& page = store->page(1);
    qreal captionTop = -1;
    std::vector<QRectF> rules;
    // The big title font is checked on the title item, the caption's top is recorded, and every
    // filled rectangle is collected as a candidate rule.
    for (const PageItem& item : page.items()) {
        if (item.text == u"Open Payables"_s) {
            EXPECT_EQ(item.font.pointSize, ListReport::kTitleFontSize);
        }
        if (item.text == u"Name"_s)
            captionTop = item.rect.top();
        if (item.kind == PageItem::Kind::FilledRect)
            rules.push_back(item.rect);
    }
    ASSERT_GE(captionTop, 0);
    const qreal width = report->pageSetup().printableRect().width();
    const auto fullWidthRule = [&](auto above) {
        return std::any_of(rules.begin(), rules.end(), [&](const QRectF& rule) {
            // A rule must span the whole printable width with exactly the report's rule height;
            // `above` adds where it must sit.
            return rule.width() == width && rule.height() == ListReport::kRuleHeight && above(rule);
        });
    };
    EXPECT_TRUE(fullWidthRule([&](const QRectF& r) { return r.bottom() <= captionTop; }));
    // The second rule must start inside the line just below the captions, that is between one and
    // two line heights under their top.
    EXPECT_TRUE(fullWidthRule([&](const QRectF& r) {
        return r.top() >= captionTop + report->lineHeight() &&
               r.top() < captionTop + 2 * report->lineHeight();
    }));
}

TEST(ListReport, GroupFootersTotalTheirGroupAndTheSummaryEveryRow)
{
    const auto report = payablesReport();
    addInvoice(*report, 1001, u"Acme"_s, u"A-1"_s, QDate(2026, 1, 2), 12345);
    addInvoice(*report, 1001, u"Acme"_s, u"A-2"_s, QDate(2026, 1, 3), -2345);
    addInvoice(*report, 1002, u"Bolt"_s, u"B-1"_s, QDate(2026, 2, 1), 123456789);

    const auto store = layOut(*report);
    ASSERT_EQ(store->pageCount(), 1);
    const QStringList lines = pageLines(store->page(1));
    // The first two lines (title and captions) and the last line (footer) are dropped, leaving the
    // groups and the summary.
    const QStringList body = lines.mid(2, lines.size() - 3);
    // Acme's 123.45 and (23.45) sum to 100.00. Bolt's single invoice is its own total. The report
    // total is 100.00 + 1,234,567.89 = 1,234,667.89, which also checks the thousands separators.
    const QStringList expected = {
        u"1001 | Acme"_s,
        u"1001 | Acme | A-1 | 02 Jan 26 | 123.45"_s,
        u"1001 | Acme | A-2 | 03 Jan 26 | (23.45)"_s,
        u"Vendor Total: | 100.00"_s,
        u"1002 | Bolt"_s,
        u"1002 | Bolt | B-1 | 01 Feb 26 | 1,234,567.89"_s,
        u"Vendor Total: | 1,234,567.89"_s,
        u"Report Total: | 1,234,667.89"_s,
    };
    EXPECT_EQ(body, expected);
}

TEST(ListReport, HooksRenameOrDropTheFramesTotals)
{
    // Open payables names its total "domestic" once a vendor printed a domestic line; GL history
    // drops its total when there are no rows.
    for (const int rows : {0, 1}) {
        SCOPED_TRACE(rows);
        const auto report = payablesReport();
        if (rows)
            addInvoice(*report, 1001, u"Acme"_s, u"A-1"_s, QDate(2026, 1, 2), 500);
        ReportBand& summary = *report->band(BandKind::Summary);
        // Returning false suppresses the summary when there are no rows. Otherwise the hook
        // renames the label before the band prints, so the new caption carries the 5.00 total.
        summary.beforePrint = [&](ReportBand& band) {
            if (report->data().rowCount() == 0)
                return false;
            band.label(u"Report Total:"_s)->caption = u"Report Total (Domestic):"_s;
            return true;
        };
        const auto store = layOut(*report);
        const QString text = allLines(*store).join(u'\n');
        EXPECT_EQ(text.contains(u"Report Total (Domestic): | 5.00"_s), rows == 1);
        // In both cases the original caption never reaches the page.
        EXPECT_FALSE(text.contains(u"Report Total:"_s));
    }
}

TEST(ListReport, AMemoColumnPrintsItsWholeTextAndTheRowGrows)
{
    ListReport report(u"GL Accounts"_s);
    report.addColumn(u"Account no."_s, u"GLAccount"_s, 60)
        .addColumn(u"Notes"_s, u"Notes"_s, 90, ColumnKind::Memo)
        .addColumn(u"Type"_s, u"Type"_s, 60);
    report.data().appendRow(
        {u"1000"_s, u"Cash at the bank, counted every Friday afternoon"_s, u"Asset"_s});
    report.data().appendRow({u"2000"_s, u"Owed"_s, u"Liability"_s});

    const auto store = layOut(report);
    const QStringList lines = pageLines(store->page(1));
    // Only the part of the note that fits the 90-point Notes column shares the line with the
    // account number and type.
    const int first = static_cast<int>(lines.indexOf(u"1000 | Cash at the bank, | Asset"_s));
    const int second = static_cast<int>(lines.indexOf(u"2000 | Owed | Liability"_s));
    ASSERT_GE(first, 0) << lines.join(u'\n').toStdString();
    // The second row must start at least two lines lower, which shows that the first row grew to
    // hold the wrapped note.
    ASSERT_GT(second, first + 1) << lines.join(u'\n').toStdString();
    QStringList notes{u"Cash at the bank,"_s};
    // The lines between the two rows hold the rest of the note. Joined with spaces, they must give
    // back the whole text.
    notes << lines.mid(first + 1, second - first - 1);
    EXPECT_EQ(notes.join(u' '), u"Cash at the bank, counted every Friday afternoon"_s);
}

} // namespace
