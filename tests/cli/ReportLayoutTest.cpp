// Every report tamsel-cli knows, laid out on Letter and on A4: nothing may pass the printable
// width, and every column caption prints whole. A report that is added to the command's list is
// checked without a line here.

#include "APInvoicePosting.h"
#include "ARInvoicePosting.h"
#include "ARInvoicePrinting.h"
#include "CliCommand.h"
#include "CompanyRecord.h"
#include "CsvExport.h"
#include "DataLocation.h"
#include "Database.h"
#include "JVPosting.h"
#include "ListReport.h"
#include "PageStore.h"
#include "QtPrinters.h"
#include "ReportRequests.h"
#include "ReportRun.h"
#include "SampleCompany.h"
#include "TextMeasure.h"
#include "TrptARInvoice.h"
#include "WaitBudget.h"

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using reports::ColumnKind;

// Paper pairs a label for the failure trace with a Qt page size id; the two layout tests below
// walk the same two papers, Letter and A4.
struct Paper {
    const char* name;
    QPageSize::PageSizeId size;
};

// Builds the sample company once, then for each name that cli::reportNames() lists and each paper
// builds the report, runs it to the end into a PageStore and checks every laid-out item against
// the printable rect; list reports then get a second pass that measures captions and amount, date
// and number texts against their columns.
TEST(ReportLayout, EveryReportFitsTheWidthOfLetterAndA4)
{
    QTemporaryDir dir;
    auto db = store::Database::create(store::databasePathIn(dir.path()));
    // createSampleCompany returns std::nullopt on success, so any other value stops the test
    // before a report runs on empty books.
    ASSERT_EQ(maintenance::createSampleCompany(*db, QDate(2026, 3, 15)), std::nullopt);

    const Paper papers[] = {{"Letter", QPageSize::Letter}, {"A4", QPageSize::A4}};
    // An empty list would let both loops pass without checking anything, so it fails here.
    ASSERT_FALSE(cli::reportNames().isEmpty());
    for (const QString& name : cli::reportNames()) {
        for (const Paper& paper : papers) {
            SCOPED_TRACE(name.toStdString() + " on " + paper.name);
            cli::ReportRequest request;
            request.name = name;
            request.pageSetup.paper = QPageSize(paper.size);
            const cli::ReportDefinition* definition = cli::findReport(name);
            // Only a report whose takes flags include Period or Statement gets that field filled;
            // the period 2026/3 is the month of the sample's date, 2026-03-15.
            if (definition->takes.testFlag(cli::ReportOption::Period))
                request.period = core::GLPeriod{2026, 3};
            if (definition->takes.testFlag(cli::ReportOption::Statement))
                request.statement = QStringLiteral("Balance Sheet");
            const std::unique_ptr<reports::Report> report = definition->build(*db, request);
            ASSERT_NE(report, nullptr);
            // A fixed English (US) locale gives amounts and dates the same text, and so the same
            // width, wherever the test runs.
            report->locale = QLocale(QLocale::English, QLocale::UnitedStates);
            reports::PageStore store;
            reports::ReportRun(*report, store).runToEnd();
            ASSERT_GE(store.pageCount(), 1);

            // A landscape list turns the request's paper and may take narrower margins.
            const QRectF printable = report->pageSetup().printableRect();
            // The 0.01 pt slack on each side absorbs rounding in the layout: with a printable
            // right edge at 576, an item ending at 576.005 passes and one ending at 576.02 fails.
            for (int number = 1; number <= store.pageCount(); ++number) {
                for (const reports::PageItem& item : store.page(number).items()) {
                    // normalized() turns a rect with a negative width or height into the same area
                    // with left <= right, so the edges compared are the true ones.
                    const QRectF at = item.rect.normalized();
                    EXPECT_LE(at.right(), printable.right() + 0.01)
                        << '"' << item.text.toStdString() << "\" on page " << number << " ends at "
                        << at.right() << " pt; the printable width ends at " << printable.right();
                    EXPECT_GE(at.left(), printable.left() - 0.01)
                        << '"' << item.text.toStdString() << "\" on page " << number;
                }
            }
            // A caption cut at its column's edge ("Vendor n") reads as another word, and a cut
            // amount or date as another value: they must fit their columns whole.
            const auto* list = dynamic_cast<const reports::ListReport*>(report.get());
            // Only a ListReport offers columns() and columnRect(), so any other report stops after
            // the width check.
            if (list == nullptr)
                continue;
            reports::TextMeasure measure;
            for (int number = 1; number <= store.pageCount(); ++number) {
                for (const reports::PageItem& item : store.page(number).items()) {
                    // Non-text items and empty texts have nothing that a narrow column could cut.
                    if (item.kind != reports::PageItem::Kind::Text || item.text.isEmpty())
                        continue;
                    for (const reports::ListColumn& column : list->columns()) {
                        const QRectF at = list->columnRect(column.field);
                        // A text must fit whole when it is the column's own caption or when the
                        // column holds money, dates or numbers; other texts in a text column are
                        // not measured here.
                        const bool whole =
                            item.text == column.caption || column.kind == ColumnKind::Money ||
                            column.kind == ColumnKind::Date || column.kind == ColumnKind::Number;
                        // columnRect is measured from the printable area, so its left is shifted
                        // by printable.left() before it is compared; an item counts as in this
                        // column only when both its left edge and its width match the column's.
                        if (!whole ||
                            !qFuzzyCompare(item.rect.left(), at.left() + printable.left()) ||
                            !qFuzzyCompare(item.rect.width(), at.width()))
                            continue;
                        // wrap breaks the text into lines at the given width; exactly one line
                        // means the text prints whole in its column.
                        EXPECT_EQ(measure.wrap(item.text, item.font, item.rect.width()).size(), 1)
                            << '"' << item.text.toStdString() << "\" does not fit its column of "
                            << at.width() << " pt";
                    }
                }
            }
        }
    }
}

// The texts of every page, in the order they were laid out.
QStringList pageTexts(reports::Report& report)
{
    // A fresh PageStore for each call, so the pages of two separately built reports can be
    // compared list for list.
    reports::PageStore store;
    reports::ReportRun(report, store).runToEnd();
    QStringList texts;
    for (int number = 1; number <= store.pageCount(); ++number) {
        // Items of every kind are appended, empty texts included, so an item added, dropped or
        // moved anywhere changes the list.
        for (const reports::PageItem& item : store.page(number).items())
            texts << item.text;
    }
    return texts;
}

// A report the command writes reading its rows as it goes writes the file of the same report
// with its rows held whole: CSV and pages, in the sort and selection asked for.
TEST(ReportLayout, AReportStreamedToItsFileWritesWhatItsRowsHeldWholeDo)
{
    QTemporaryDir dir;
    auto db = store::Database::create(store::databasePathIn(dir.path()));
    ASSERT_EQ(maintenance::createSampleCompany(*db, QDate(2026, 3, 15)), std::nullopt);
    // Counts the streamed definitions, so the last check fails both when none is found and when
    // another is added.
    int streamed = 0;
    for (const QString& name : cli::reportNames()) {
        const cli::ReportDefinition* definition = cli::findReport(name);
        // Definitions with an empty streamed builder have only the held form and are skipped.
        if (!definition->streamed)
            continue;
        ++streamed;
        // An empty sort leaves the report in its default order; "amount" runs a second order
        // through both builders.
        for (const QString& sort : {QString(), QStringLiteral("amount")}) {
            SCOPED_TRACE(name.toStdString() + " sorted by " + sort.toStdString());
            cli::ReportRequest request;
            request.name = name;
            request.sort = sort;
            // Both builders get the same request, locale and printedAt, so a difference in the
            // output can only come from how the rows were read, not from the clock or the number
            // format.
            const auto build = [&](const cli::ReportBuilder& builder) {
                std::unique_ptr<reports::Report> report = builder(*db, request);
                report->locale = QLocale(QLocale::English, QLocale::UnitedStates);
                report->printedAt = QDateTime(QDate(2026, 3, 15), QTime(9, 30));
                return report;
            };
            const auto held = build(definition->build);
            const QStringList heldPages = pageTexts(*held);
            // More than 20 texts shows the comparison covers rows and not only the headings of an
            // empty report.
            EXPECT_GT(heldPages.size(), 20);
            // A new streamed report is built for the pages and another for the CSV, so neither
            // comparison starts from a report that has already been run.
            EXPECT_EQ(pageTexts(*build(definition->streamed)), heldPages);
            EXPECT_EQ(reports::csvText(*build(definition->streamed)), reports::csvText(*held));
        }
    }
    // Raising this count is part of adding another streamed report.
    EXPECT_EQ(streamed, 1); // journal-vouchers
}

// The ledger reports and the statements, each seen cut on paper once: on the sample with its
// documents posted, every text prints whole inside its place and the page's half-inch border,
// which every printer reaches; and an invoice's total names its currency whole.
TEST(ReportLayout, TheLedgerAndStatementsPrintEveryTextWholeInsideTheBorder)
{
    QTemporaryDir dir;
    auto db = store::Database::create(store::databasePathIn(dir.path()));
    const QDate today(2026, 3, 15);
    ASSERT_EQ(maintenance::createSampleCompany(*db, today), std::nullopt);
    // Two long currency names give the invoices' totals texts wide enough to be cut if the field
    // that names the currency is too narrow.
    db->execute(QStringLiteral("UPDATE Currency SET CurrencyName = 'Canadian Dollar' "
                               "WHERE CurrencyID = 1;"
                               "UPDATE Currency SET CurrencyName = 'Pounds Sterling' "
                               "WHERE CurrencyID = 2"));
    // The invoices to print are collected before every ARInv row is marked Printed = 1; the same
    // list feeds the invoice report built for each paper at the end.
    const std::vector<ar::InvoiceToPrint> invoices = ar::invoicesToPrint(*db);
    ASSERT_FALSE(invoices.empty());
    db->execute(QStringLiteral("UPDATE ARInv SET Printed = 1"));
    store::WaitBudget noWait(0);
    cli::WaitingBusyHandler busy(noWait);
    // Posting the AP invoices, the AR invoices and the journal vouchers fills the ledger, and each
    // must post at least one document so the reports below have posted history to print.
    EXPECT_GT(ap::postAPInvoices(*db, busy, nullptr, false, today).posted, 0);
    EXPECT_GT(ar::postARInvoices(*db, busy, nullptr, false, today).posted, 0);
    EXPECT_GT(gl::postJournalVouchers(*db, busy, nullptr, false).posted, 0);
    const QLocale english(QLocale::English, QLocale::UnitedStates);

    const Paper papers[] = {{"Letter", QPageSize::Letter}, {"A4", QPageSize::A4}};
    for (const Paper& paper : papers) {
        reports::PageSetup setup;
        setup.paper = QPageSize(paper.size);
        for (const char* name :
             {"trial-balance", "general-ledger", "gl-totals", "gl-budget", "ar-statements"}) {
            SCOPED_TRACE(std::string(name) + " on " + paper.name);
            cli::ReportRequest request;
            request.name = QLatin1String(name);
            request.pageSetup = setup;
            const cli::ReportDefinition* definition = cli::findReport(request.name);
            if (definition->takes.testFlag(cli::ReportOption::Period))
                request.period = core::GLPeriod{2026, 2};
            const std::unique_ptr<reports::Report> report = definition->build(*db, request);
            report->locale = english;
            reports::PageStore store;
            reports::ReportRun(*report, store).runToEnd();
            ASSERT_GE(store.pageCount(), 1);
            // The border is the page inset by 36 pt (half an inch at 72 pt per inch) on each side,
            // widened by 0.01 pt for rounding: on a 612 pt wide Letter page it runs from 35.99 to
            // 576.01.
            const QRectF border = QRectF(QPointF(0, 0), store.pageSize())
                                      .adjusted(36 - 0.01, 36 - 0.01, 0.01 - 36, 0.01 - 36);
            reports::TextMeasure measure;
            int texts = 0;
            for (int number = 1; number <= store.pageCount(); ++number) {
                for (const reports::PageItem& item : store.page(number).items()) {
                    const QRectF at = item.rect.normalized();
                    // Every item, lines included, must lie inside the border; only texts are then
                    // measured for cutting.
                    EXPECT_TRUE(border.contains(at))
                        << '"' << item.text.toStdString() << "\" on page " << number
                        << " runs from " << at.left() << " to " << at.right() << " pt";
                    if (item.kind != reports::PageItem::Kind::Text || item.text.isEmpty())
                        continue;
                    ++texts;
                    EXPECT_EQ(measure.wrap(item.text, item.font, item.rect.width()).size(), 1)
                        << '"' << item.text.toStdString() << "\" on page " << number
                        << " is cut at " << at.width() << " pt";
                }
            }
            // More than 40 measured texts shows the report printed the posted books rather than
            // headings alone.
            EXPECT_GT(texts, 40) << "a report of the posted books";
        }

        SCOPED_TRACE(std::string("invoices on ") + paper.name);
        // value_or gives a default Company when readCompany finds no row, so the invoice report
        // still builds.
        const auto report = ar::buildARInvoiceReport(
            invoices, company::readCompany(*db).value_or(company::Company{}), setup, english);
        reports::PageStore store;
        reports::ReportRun(*report, store).runToEnd();
        reports::TextMeasure measure;
        QStringList currencies;
        for (int number = 1; number <= store.pageCount(); ++number) {
            for (const reports::PageItem& item : store.page(number).items()) {
                // Only the two renamed currency names are measured; every other text is skipped.
                if (item.text != u"Canadian Dollar" && item.text != u"Pounds Sterling")
                    continue;
                currencies << item.text;
                EXPECT_EQ(measure.wrap(item.text, item.font, item.rect.width()).size(), 1)
                    << '"' << item.text.toStdString() << "\" is cut at " << item.rect.width()
                    << " pt";
            }
        }
        // Both names must turn up, so the measuring above cannot pass by finding neither.
        EXPECT_TRUE(currencies.contains(u"Canadian Dollar"_qs));
        EXPECT_TRUE(currencies.contains(u"Pounds Sterling"_qs));
    }
}

} // namespace
