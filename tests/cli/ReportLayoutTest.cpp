// Every report tamsel-cli knows, laid out on Letter and on A4: nothing may pass the printable
// width, and every column caption prints whole. A report that is added to the command's list is
// checked without a line here.

#include "DataLocation.h"
#include "Database.h"
#include "ListReport.h"
#include "PageStore.h"
#include "QtPrinters.h"
#include "ReportRequests.h"
#include "ReportRun.h"
#include "SampleCompany.h"
#include "TextMeasure.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using reports::ColumnKind;

struct Paper {
    const char* name;
    QPageSize::PageSizeId size;
};

TEST(ReportLayout, EveryReportFitsTheWidthOfLetterAndA4)
{
    QTemporaryDir dir;
    auto db = store::Database::create(store::databasePathIn(dir.path()));
    ASSERT_EQ(maintenance::createSampleCompany(*db, QDate(2026, 3, 15)), std::nullopt);

    const Paper papers[] = {{"Letter", QPageSize::Letter}, {"A4", QPageSize::A4}};
    ASSERT_FALSE(cli::reportNames().isEmpty());
    for (const QString& name : cli::reportNames()) {
        for (const Paper& paper : papers) {
            SCOPED_TRACE(name.toStdString() + " on " + paper.name);
            cli::ReportRequest request;
            request.name = name;
            request.pageSetup.paper = QPageSize(paper.size);
            const cli::ReportDefinition* definition = cli::findReport(name);
            if (definition->takes.testFlag(cli::ReportOption::Period))
                request.period = core::GLPeriod{2026, 3};
            if (definition->takes.testFlag(cli::ReportOption::Statement))
                request.statement = QStringLiteral("Balance Sheet");
            const std::unique_ptr<reports::Report> report = definition->build(*db, request);
            ASSERT_NE(report, nullptr);
            report->locale = QLocale(QLocale::English, QLocale::UnitedStates);
            reports::PageStore store;
            reports::ReportRun(*report, store).runToEnd();
            ASSERT_GE(store.pageCount(), 1);

            // The report's own page: a report of many columns turns the paper to landscape.
            const QRectF printable = report->pageSetup().printableRect();
            for (int number = 1; number <= store.pageCount(); ++number) {
                for (const reports::PageItem& item : store.page(number).items()) {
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
            if (list == nullptr)
                continue;
            reports::TextMeasure measure;
            for (int number = 1; number <= store.pageCount(); ++number) {
                for (const reports::PageItem& item : store.page(number).items()) {
                    if (item.kind != reports::PageItem::Kind::Text || item.text.isEmpty())
                        continue;
                    for (const reports::ListColumn& column : list->columns()) {
                        const QRectF at = list->columnRect(column.field);
                        const bool whole =
                            item.text == column.caption || column.kind == ColumnKind::Money ||
                            column.kind == ColumnKind::Date || column.kind == ColumnKind::Number;
                        if (!whole ||
                            !qFuzzyCompare(item.rect.left(), at.left() + printable.left()) ||
                            !qFuzzyCompare(item.rect.width(), at.width()))
                            continue;
                        EXPECT_EQ(measure.wrap(item.text, item.font, item.rect.width()).size(), 1)
                            << '"' << item.text.toStdString() << "\" does not fit its column of "
                            << at.width() << " pt";
                    }
                }
            }
        }
    }
}

} // namespace
