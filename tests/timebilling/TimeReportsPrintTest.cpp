/*
 * Runs time reports to the end into a page store and compares their printed lines with expected
 * text. Each test builds TimeBooks, adds time sheets with addSheet and sometimes edits rows with
 * SQL. It then builds a report with buildTimeReport or buildTimeSheetsReport. The expected lines
 * show cells joined by ' | ', with a group's name only on its first line.
 */
#include "ReportsTestSupport.h"
#include "TimeBooks.h"
#include "TimeReportOptions.h"
#include "TrptTimeSheets.h"

#include <QLocale>

#include <gtest/gtest.h>

using timebilling::TimeReportKind;
using timetest::TimeBooks;
using namespace Qt::StringLiterals;

namespace {

// A fixed locale keeps the printed dates and numbers the same wherever the tests run.
const QLocale English(QLocale::English, QLocale::UnitedStates);

// The body of the first page: the lines between the column captions and the page footer.
QStringList bodyLines(const reports::Report& report)
{
    // ReportRun takes the report by non-const reference, hence the cast. Trailing lines that start
    // with 'Printed at' are dropped, so the expected lists end at the last body line.
    reports::PageStore store;
    reports::ReportRun run(const_cast<reports::Report&>(report), store);
    run.runToEnd();
    QStringList lines = allLines(store);
    while (!lines.isEmpty() && lines.last().startsWith(u"Printed at"_s))
        lines.removeLast();
    return lines;
}

timebilling::TimeReportOptions optionsFor(TimeReportKind kind)
{
    timebilling::TimeReportOptions options;
    options.kind = kind;
    // Selects March 2026, with both optional selections left empty.
    options.selection = {QDate(2026, 3, 1), QDate(2026, 3, 31), std::nullopt, std::nullopt};
    options.locale = English;
    return options;
}

} // namespace

// Ann has two days (a total), Bob one (none); Cy was deleted and prints as "<Unknown>", first
// since his name is gone.
TEST(TimeReportsPrint, EmployeeTotalsOnlyUnderMoreThanOneLine)
{
    TimeBooks books;
    books.addSheet(1, 1, 10, 100, "2026-03-02", 1.25);
    books.addSheet(1, 2, 20, 200, "2026-03-02", 2.5);
    books.addSheet(1, 1, 10, 100, "2026-03-03", 0.333);
    books.addSheet(2, 1, 10, 100, "2026-03-04", 3);
    books.addSheet(3, 1, 10, 100, "2026-03-05", 0.5);
    // Deleting employee 3 after writing his sheet leaves time with no employee row behind it.
    books.db().execute(u"DELETE FROM Employee WHERE EmployeeID = 3"_s);
    const auto report =
        timebilling::buildTimeReport(books.db(), optionsFor(TimeReportKind::EmployeeSummary));
    // Ann's 02 Mar line adds her two sheets: 1.25 + 2.5 = 3.75. A day line keeps 0.333 as written,
    // while her total of 4.083 prints as 4.08 and the report total of 7.583 as 7.58.
    EXPECT_EQ(bodyLines(*report), (QStringList{
                                      u"Employee Time Summary"_s,
                                      u"01 Mar 26 - 31 Mar 26"_s,
                                      u"Employee | Date | Hours"_s,
                                      u"<Unknown> | 05 Mar 26 | 0.50"_s,
                                      u"Ann Lee | 02 Mar 26 | 3.75"_s,
                                      u"03 Mar 26 | 0.333"_s,
                                      u"Employee Total: | 4.08"_s,
                                      u"Bob Roy | 04 Mar 26 | 3.00"_s,
                                      u"Report Total: | 7.58"_s,
                                  }));
}

TEST(TimeReportsPrint, CustomerDetailNamesTheChosenCustomer)
{
    TimeBooks books;
    books.addSheet(1, 1, 10, 100, "2026-03-02", 1.25);
    books.addSheet(2, 1, 10, 100, "2026-03-02", 2);
    books.addSheet(1, 2, 20, 200, "2026-03-02", 9);
    timebilling::TimeReportOptions options = optionsFor(TimeReportKind::CustomerDetail);
    options.selection.customerID = 1;
    options.customerName = u"Acme Ltd"_s;
    // Bolt's 9 hours drop out because customer 1 is chosen. The test sets customerName itself,
    // alongside the id, for the heading.
    const auto report = timebilling::buildTimeReport(books.db(), options);
    EXPECT_EQ(report->pageSetup().orientation, QPageLayout::Landscape);
    EXPECT_EQ(bodyLines(*report), (QStringList{
                                      u"Customer Time Detail"_s,
                                      u"01 Mar 26 - 31 Mar 26 | Customer: Acme Ltd"_s,
                                      u"Customer | Hours | Job | Task | Employee"_s,
                                      u"Acme Ltd | 1.25 | Website | Layout | Ann Lee"_s,
                                      u"2.00 | Website | Layout | Bob Roy"_s,
                                      u"Customer Total: | 3.25"_s,
                                      u"Report Total: | 3.25"_s,
                                  }));
}

// Job 10 has two tasks with estimates (a sum) but hours on one only (no sum); the job not
// authorised says "Hold"; a completed task says "Done"; a job without tasks prints its header
// alone.
TEST(TimeReportsPrint, JobStatusSumsWhereMoreThanOneTaskAdds)
{
    TimeBooks books;
    books.db().execute(
        u"UPDATE Task SET EstimatedHours = 6, Completed = 1, DueDate = '2026-04-01' "
        u"WHERE TaskID = 101;"
        u"UPDATE Job SET EstimatedPrice = 1250000 WHERE JobID = 10;"
        u"INSERT INTO Job (JobID, JobName, CustomerID, Priority, DueDateEntered, Authorized) "
        u"VALUES (30, 'Empty', 2, 4, 'B', 1);"_s);
    // This sheet's 2020 date lies outside March yet still counts: Layout's actual is 1.5 + 2 =
    // 3.50.
    books.addSheet(1, 1, 10, 100, "2020-01-01", 1.5);
    books.addSheet(2, 1, 10, 100, "2026-03-02", 2);
    const auto report =
        timebilling::buildTimeReport(books.db(), optionsFor(TimeReportKind::JobStatus));
    // Jobs come in priority order, with Audit before Website at priority 1. Website's estimates
    // add to 10 + 6 = 16.00, and its price of 1250000 prints as 125.00. The completed job Old site
    // is left out.
    EXPECT_EQ(bodyLines(*report),
              (QStringList{
                  u"Job Status Report"_s,
                  u"Priority | Due | Job | Est.Hrs | Actual | Task | Est.Price | Max | Fixed | "
                  u"Customer"_s,
                  u"1 | Audit | Bolt Inc"_s,
                  u"2.50 | Ledger"_s,
                  u"1 | Website | 125.00 | Acme Ltd"_s,
                  u"10.00 | 3.50 | Layout"_s,
                  u"Done | 6.00 | Review"_s,
                  u"16.00"_s,
                  u"3 | Shop | Hold | Acme Ltd"_s,
                  u"4.00 | Cart"_s,
                  u"4 | Empty | Bolt Inc"_s,
              }));
}

// Default options list only outstanding sheets, so the INV1 sheet is missing, and the newest date
// comes first.
TEST(TimeReportsPrint, TimeSheetListPrintsNotesOnASecondLine)
{
    TimeBooks books;
    books.addSheet(1, 1, 10, 100, "2026-03-02", 1.25);
    const qint64 noted = books.addSheet(2, 1, 10, 100, "2026-03-03", 2);
    books.addSheet(2, 1, 10, 100, "2026-03-04", 4, "INV1");
    books.db().execute(
        u"UPDATE TimeSht SET Notes = 'Phone call' WHERE TimeSheetID = %1"_s.arg(noted));
    timebilling::TimeSheetsReportOptions options;
    options.locale = English;
    const auto report = timebilling::buildTimeSheetsReport(books.db(), options);
    EXPECT_EQ(bodyLines(*report), (QStringList{
                                      u"Time Sheets (Outstanding)"_s,
                                      u"Date | Hours | Employee | Customer | Job | Invoice no."_s,
                                      u"03 Mar 26 | 2.00 | Bob Roy | Acme Ltd | Website"_s,
                                      u"Phone call"_s,
                                      u"02 Mar 26 | 1.25 | Ann Lee | Acme Ltd | Website"_s,
                                  }));
}
