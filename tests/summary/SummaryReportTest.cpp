// The printed summary: every tile the user may see boxed on one page with its figures, the CSV
// with each figure as tile, label and plain value, and a tile left out by the rights left out of
// both.

#include "SummaryBooks.h"
#include "TrptSummary.h"

#include "CsvExport.h"
#include "PageStore.h"
#include "ReportRun.h"

#include <gtest/gtest.h>

namespace {

using summarytest::InitBooks;
using summarytest::requestFor;

QStringList pageTexts(reports::Report& report, int* pages)
{
    reports::PageStore store;
    reports::ReportRun run(report, store);
    run.runToEnd();
    *pages = store.pageCount();
    QStringList texts;
    for (int number = 1; number <= store.pageCount(); ++number) {
        for (const reports::PageItem& item : store.page(number).items()) {
            if (item.kind == reports::PageItem::Kind::Text)
                texts << item.text;
        }
    }
    return texts;
}

// The filled rectangles of the first page: the rules and the boxes' sides.
int filledRects(reports::Report& report)
{
    reports::PageStore store;
    reports::ReportRun run(report, store);
    run.runToEnd();
    int count = 0;
    for (const reports::PageItem& item : store.page(1).items())
        count += item.kind == reports::PageItem::Kind::FilledRect ? 1 : 0;
    return count;
}

} // namespace

TEST(SummaryReport, EveryTileBoxedOnOnePageAndEveryFigureInTheCsv)
{
    InitBooks books(true, true);
    const summary::Summary all = summary::computeSummary(
        books.db(), requestFor(core::GLPeriod{2026, 4}), summary::everyRight);
    summary::SummaryReportOptions options;
    options.currencyName = QStringLiteral("Dollars");

    const auto printed = summary::buildSummaryReport(all, options);
    int pages = 0;
    const QStringList texts = pageTexts(*printed, &pages);
    EXPECT_EQ(pages, 1);
    for (summary::Tile tile : summary::allTiles())
        EXPECT_TRUE(texts.contains(summary::tileTitle(tile))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(u"Period: 04/2026"_qs));
    EXPECT_TRUE(texts.contains(u"Currency: Dollars"_qs));
    EXPECT_FALSE(texts.contains(u"Period 01 revenue"_qs)) << "each period only in the CSV";
    // Each box: a rule over and under it and two sides for its title and each of its lines.
    EXPECT_GE(filledRects(*printed), 6 * 4);

    const QStringList csv =
        reports::csvText(*summary::buildSummaryReport(all, options)).split(u'\n');
    EXPECT_EQ(csv.first(), u"Tile,Label,Value"_qs);
    EXPECT_TRUE(csv.contains(u"Receivables,Total,"_qs + all.receivables->total.toPlainText()));
    EXPECT_TRUE(csv.contains(u"Cash,Total,"_qs + all.cash->total.toPlainText()));
    EXPECT_TRUE(csv.contains(u"Payables,Cheques printed not posted,"_qs +
                             QString::number(all.payables->chequesToPost)));
    EXPECT_TRUE(csv.contains(u"Fiscal Year,Net income to date,"_qs +
                             all.year->netIncomeToDate.toPlainText()));
    int periodLines = 0;
    for (const QString& line : csv)
        periodLines += line.startsWith(u"Fiscal Year,Period "_qs) ? 1 : 0;
    EXPECT_EQ(periodLines, 12 * 6);
}

TEST(SummaryReport, ATileTheRightsLeaveOutIsNeitherPrintedNorExported)
{
    InitBooks books(true);
    const summary::Summary some =
        summary::computeSummary(books.db(), requestFor(core::GLPeriod{2026, 4}),
                                [](const QString& right) { return right != u"ARReports"; });
    const auto printed = summary::buildSummaryReport(some, {});
    int pages = 0;
    const QStringList texts = pageTexts(*printed, &pages);
    EXPECT_FALSE(texts.contains(u"Receivables"_qs));
    EXPECT_TRUE(texts.contains(u"Cash"_qs));
    const QString csv = reports::csvText(*summary::buildSummaryReport(some, {}));
    EXPECT_FALSE(csv.contains(u"\nReceivables,"_qs));
    EXPECT_TRUE(csv.contains(u"\nCash,"_qs));
}
