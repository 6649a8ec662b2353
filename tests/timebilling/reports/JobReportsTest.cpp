/*
 * Tests the time-billing reports for the jobs list, a single job, employees and task types against
 * a small book of three jobs and two tasks. Each test builds a report from the fixture's database
 * and checks it in two ways. rowsOf flattens the data rows as the CSV reads them. printedText lays
 * the report out into a PageStore and reads back the text of page one. The fixture seeds jobs and
 * tasks through TimeBillingBooks, then sets with direct SQL the columns those helpers leave alone.
 */
#include "PageStore.h"
#include "ReportRun.h"
#include "TimeBillingBooks.h"
#include "TrptEmployees.h"
#include "TrptJobs.h"
#include "TrptTaskTypes.h"

#include <gtest/gtest.h>

namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);

// Each data row as its non-empty values joined by "|", as the CSV would read them.
QStringList rowsOf(const reports::Report& report)
{
    QStringList rows;
    const reports::DataSet& data = report.data();
    for (int row = 0; row < data.rowCount(); ++row) {
        QStringList values;
        for (const QString& field : data.fields()) {
            const reports::ReportValue& value = data.value(row, field);
            // An empty string falls through every later branch, since none of them matches a
            // QString, so it adds nothing; a value of any kind other than these four is dropped
            // the same way.
            if (const auto* text = std::get_if<QString>(&value); text && !text->isEmpty())
                values << *text;
            else if (const auto* number = std::get_if<qint64>(&value))
                values << QString::number(*number);
            else if (const auto* date = std::get_if<QDate>(&value))
                values << date->toString(Qt::ISODate);
            else if (const auto* amount = std::get_if<core::Money>(&value))
                values << amount->toPlainText();
        }
        // A row with no non-empty value becomes "", which is how the expected lists show a job
        // whose notes row is blank.
        rows << values.join(u'|');
    }
    return rows;
}

QStringList printedText(reports::Report& report)
{
    reports::PageStore store;
    // runToEnd lays out every page, but only page 1 is read, so these checks see all of a report's
    // text only while it fits on one page.
    reports::ReportRun(report, store).runToEnd();
    QStringList texts;
    for (const reports::PageItem& item : store.page(1).items())
        texts << item.text;
    return texts;
}

class JobReports : public ::testing::Test {
protected:
    JobReports()
    {
        // Of the three jobs only the third passes true as its fifth argument, and it is the one
        // the outstanding list leaves out and the full list marks Done.
        books.addJob(1, 10001, QStringLiteral("Website"), 2, false, true, 1);
        books.addJob(2, 10002, QStringLiteral("Audit"), 1, false, false);
        books.addJob(3, 10001, QStringLiteral("Old"), 3, true);
        books.addTask(1, 1, 1, QStringLiteral("Layout"));
        books.addTask(1, 2, 2, QStringLiteral("Copy"));
        // Task 2 becomes completed, so it shows Done and drops out of the outstanding list. Job 1
        // gets HTML notes whose plain text is "Call first". Task 1's rate override of 950000
        // prints as 95.00.
        books.db().execute(QStringLiteral(
            "UPDATE Task SET Completed = 1 WHERE TaskID = 2;"
            "UPDATE Job SET Notes = '<html><body><p>Call <b>first</b></p></body></html>' "
            "WHERE JobID = 1;"
            "UPDATE Task SET EstimatedHours = 2.5, RateOverride = 950000 WHERE TaskID = 1;"));
    }
    tbtest::TimeBillingBooks books;
};

TEST_F(JobReports, TheOutstandingListLeavesOutCompletedJobsAndTasks)
{
    timebilling::JobsReportOptions options;
    options.locale = English;
    options.query.outstanding = true;
    auto report = timebilling::buildJobsReport(books.db(), options);
    EXPECT_EQ(report->title(), QStringLiteral("Jobs (Outstanding)"));
    // Each job row is followed by a row for its notes, empty when it has none, then one row per
    // task; the leading number of a job row matches the fourth addJob argument.
    EXPECT_EQ(rowsOf(*report),
              (QStringList{"1|Brill|Audit", "", "2|Acme|Website|OK", "Call first", "Layout"}));

    options.query.outstanding = false;
    // With completed items back in, Copy shows with Done and job 3 follows with its own blank
    // notes row.
    options.query.sort = timebilling::JobSort::DueDatePriority;
    report = timebilling::buildJobsReport(books.db(), options);
    EXPECT_EQ(report->title(), QStringLiteral("Jobs"));
    EXPECT_EQ(rowsOf(*report), (QStringList{"1|Brill|Audit", "", "2|Acme|Website|OK", "Call first",
                                            "Layout", "Copy|Done", "3|Acme|Old|OK|Done", ""}));
}

TEST_F(JobReports, AFilteredListNamesItsSelectionInTheHeader)
{
    timebilling::JobsReportOptions options;
    options.locale = English;
    timebilling::JobFilter filter;
    filter.projectLeaderID = 1;
    filter.customerID = 10001;
    filter.minPriority = 5;
    filter.okToProceed = timebilling::YesNoAll::Yes;
    options.query.filter = filter;
    auto report = timebilling::buildJobsReport(books.db(), options);
    EXPECT_EQ(rowsOf(*report).first(), QStringLiteral("2|Acme|Website|OK"));
    const QStringList texts = printedText(*report);
    // Each header line of the selection is indented by five spaces; leader ID 1 prints as Ann
    // Baker and customer 10001 as Acme.
    EXPECT_TRUE(texts.contains(QStringLiteral("     Project Leader: Ann Baker     Customer: Acme")))
        << texts.join(u'/').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("     Min Priority: 5     OK to Proceed: Yes")));
}

TEST_F(JobReports, TheSelectedJobShowsItsHeaderAndTaskColumns)
{
    timebilling::TimeBillingReportOptions options;
    options.locale = English;
    const auto report = timebilling::buildJobReport(books.db(), 1, options);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->title(), QStringLiteral("Job: Website"));
    EXPECT_EQ(rowsOf(*report), (QStringList{"Design|Layout|95.00", "Design|Copy|Done"}));
    const QStringList texts = printedText(*report);
    for (const char* expected : {"Customer: Acme", "Project Leader: Ann Baker", "Call first",
                                 "Task Type", "Est.Hrs", "Rate Ov.", "2.50", "95.00"}) {
        SCOPED_TRACE(expected);
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected)))
            << texts.join(u'/').toStdString();
    }
    // An unknown job ID yields no report at all rather than an empty one.
    EXPECT_EQ(timebilling::buildJobReport(books.db(), 99, options), nullptr);
}

// With "PrintRichText" the notes print in their styles, in place of their plain text, which the
// rows keep for the CSV.
TEST_F(JobReports, NotesPrintFormattedWhenAskedAndPlainOtherwise)
{
    // Splits page one's text, trimmed, by whether its font is bold, so a styled word shows as its
    // own bold run.
    const auto boldRuns = [](reports::Report& report) {
        reports::PageStore store;
        reports::ReportRun(report, store).runToEnd();
        QStringList bold;
        QStringList plain;
        for (const reports::PageItem& item : store.page(1).items())
            (item.font.bold ? bold : plain) << item.text.trimmed();
        return std::pair{bold, plain};
    };
    for (const bool formatted : {false, true}) {
        SCOPED_TRACE(formatted ? "formatted" : "plain");
        timebilling::JobsReportOptions options;
        options.locale = English;
        options.formattedNotes = formatted;
        auto list = timebilling::buildJobsReport(books.db(), options);
        const reports::DataSet& data = list->data();
        bool plainKept = false;
        // In both modes the notes row keeps the plain text in its JobName field, which is what the
        // CSV writes.
        for (int row = 0; row < data.rowCount(); ++row)
            plainKept = plainKept || data.value(row, QStringLiteral("JobName")) ==
                                         reports::ReportValue(QStringLiteral("Call first"));
        EXPECT_TRUE(plainKept);
        // The column count is the same whether or not the notes are formatted.
        EXPECT_EQ(list->csvColumns().size(), 7U) << "the formatted notes are not a column";
        auto [bold, plain] = boldRuns(*list);
        // Formatted, "Call <b>first</b>" prints as a plain "Call" and a bold "first"; plain, it
        // prints as one "Call first".
        EXPECT_EQ(bold.contains(QStringLiteral("first")), formatted);
        EXPECT_EQ(plain.contains(QStringLiteral("Call first")), !formatted);
        EXPECT_EQ(plain.contains(QStringLiteral("Call")), formatted);

        const auto job = timebilling::buildJobReport(books.db(), 1, options);
        std::tie(bold, plain) = boldRuns(*job);
        EXPECT_EQ(bold.contains(QStringLiteral("first")), formatted);
        EXPECT_EQ(plain.contains(QStringLiteral("Call first")), !formatted);

        // The notes stand clear of the rule above the column captions.
        reports::PageStore store;
        reports::ReportRun(*job, store).runToEnd();
        qreal notesBottom = 0;
        qreal captionTop = 0;
        for (const reports::PageItem& item : store.page(1).items()) {
            if (item.text.contains(QStringLiteral("first")))
                notesBottom = std::max(notesBottom, item.rect.bottom());
            if (item.text == u"Task Type")
                captionTop = item.rect.top();
        }
        qreal ruleTop = 0;
        // The lowest filled rectangle still above the "Task Type" caption is taken as the rule
        // under the notes.
        for (const reports::PageItem& item : store.page(1).items()) {
            if (item.kind == reports::PageItem::Kind::FilledRect && item.rect.top() < captionTop)
                ruleTop = std::max(ruleTop, item.rect.top());
        }
        // The gap between the notes' lowest edge and that rule must be at least 2 page units.
        EXPECT_GE(ruleTop - notesBottom, 2) << notesBottom << " " << ruleTop;
    }
}

TEST_F(JobReports, EmployeesAndTaskTypesListByName)
{
    timebilling::TimeBillingReportOptions options;
    options.locale = English;
    const auto employees = timebilling::buildEmployeesReport(books.db(), options);
    EXPECT_EQ(employees->title(), QStringLiteral("Employees"));
    // Employees come sorted by name.
    EXPECT_EQ(rowsOf(*employees), (QStringList{"Ann Baker", "Bob Cole"}));
    const auto types = timebilling::buildTaskTypesReport(books.db(), options);
    EXPECT_EQ(types->title(), QStringLiteral("Task Types"));
    EXPECT_EQ(rowsOf(*types), (QStringList{"Design|80.00|G", "Support|50.00|GP"}));
}

} // namespace
