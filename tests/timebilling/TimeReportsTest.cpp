/*
 * Tests the rows behind the time reports. timeLines returns grouped time per report kind for a
 * date selection. jobStatusRows returns open jobs with one row per task. The cases fix the date
 * bounds, the row order and the narrowing by employee or customer. They also fix what happens to
 * time whose employee, job or customer row is gone.
 */
#include "TimeReports.h"
#include "TimeBooks.h"

#include <gtest/gtest.h>

using timebilling::TimeReportKind;
using timetest::TimeBooks;
using namespace Qt::StringLiterals;

namespace {

timebilling::TimeReportSelection march()
{
    return {QDate(2026, 3, 1), QDate(2026, 3, 31), {}, {}};
}

} // namespace

TEST(TimeReports, EmployeeSummaryGroupsByEmployeeAndDayWithinTheDates)
{
    TimeBooks books;
    books.addSheet(1, 1, 10, 100, "2026-03-02", 1.25);
    books.addSheet(1, 2, 20, 200, "2026-03-02", 2.5);
    books.addSheet(1, 1, 10, 100, "2026-03-31", 1);
    // Both bounds are inclusive: 03-01 and 03-31 count, 04-01 does not.
    books.addSheet(1, 1, 10, 100, "2026-04-01", 7); // after To
    books.addSheet(2, 1, 10, 100, "2026-03-01", 3);
    const auto lines = timebilling::timeLines(books.db(), TimeReportKind::EmployeeSummary, march());
    // Three lines come back: Ann on 02 Mar with 1.25 + 2.5 = 3.75 from two customers, Ann on 31
    // Mar, then Bob. Lines therefore run by employee name and then by date.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].employeeName, u"Ann Lee"_s);
    EXPECT_EQ(lines[0].workDate, QDate(2026, 3, 2));
    EXPECT_DOUBLE_EQ(lines[0].totalHours, 3.75);
    EXPECT_EQ(lines[1].workDate, QDate(2026, 3, 31));
    EXPECT_EQ(lines[2].employeeName, u"Bob Roy"_s);

    timebilling::TimeReportSelection bob = march();
    bob.employeeID = 2;
    EXPECT_EQ(timebilling::timeLines(books.db(), TimeReportKind::EmployeeSummary, bob).size(), 1u);

    timebilling::TimeReportSelection backwards = march();
    // A from date after the to date is not swapped back; it matches nothing.
    std::swap(backwards.from, backwards.to);
    EXPECT_TRUE(
        timebilling::timeLines(books.db(), TimeReportKind::EmployeeSummary, backwards).empty());
}

// Time of a deleted employee is kept in the employee reports; time of a deleted job or customer
// drops out of the reports that need them.
TEST(TimeReports, MissingRowsFollowTheirJoins)
{
    TimeBooks books;
    books.addSheet(3, 1, 10, 100, "2026-03-02", 1);
    books.addSheet(1, 1, 99, 100, "2026-03-03", 2); // job 99 does not exist
    books.db().execute(u"DELETE FROM Employee WHERE EmployeeID = 3"_s);
    const auto summary =
        timebilling::timeLines(books.db(), TimeReportKind::EmployeeSummary, march());
    // The summary keeps both sheets, including the one on missing job 99, while the employee
    // detail drops that sheet.
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_TRUE(summary[0].employeeMissing);
    EXPECT_EQ(summary[0].employeeID, 3);
    const auto detail = timebilling::timeLines(books.db(), TimeReportKind::EmployeeDetail, march());
    ASSERT_EQ(detail.size(), 1u);
    EXPECT_TRUE(detail[0].employeeMissing);
    EXPECT_EQ(detail[0].taskName, u"Layout"_s);
    const auto customers =
        timebilling::timeLines(books.db(), TimeReportKind::CustomerDetail, march());
    ASSERT_EQ(customers.size(), 1u);
    EXPECT_EQ(customers[0].employeeName, QString()); // looked up, and gone
}

TEST(TimeReports, JobStatusListsOpenJobsWithTheirTasksAndAllTheirHours)
{
    TimeBooks books;
    books.db().execute(u"INSERT INTO Job (JobID, JobName, CustomerID, Priority, DueDateEntered, "
                       u"Authorized) VALUES (30, 'Empty', 2, 0, 'B', 1)"_s);
    books.addSheet(1, 1, 10, 100, "2020-01-01", 1.5); // any date counts
    books.addSheet(2, 1, 10, 100, "2026-03-02", 2);
    const auto rows = timebilling::jobStatusRows(books.db());
    QStringList seen;
    for (const auto& row : rows)
        seen << row.jobName + u'/' + row.taskName;
    // By priority: the empty job (0), then Audit and Website (1, by name), Shop (3); Old site is
    // done.
    EXPECT_EQ(seen, (QStringList{u"Empty/"_s, u"Audit/Ledger"_s, u"Website/Layout"_s,
                                 u"Website/Review"_s, u"Shop/Cart"_s}));
    // A job without tasks still gets a row, with hasTask false. A task without time has no
    // totalHours rather than 0.
    EXPECT_FALSE(rows[0].hasTask);
    EXPECT_DOUBLE_EQ(rows[2].totalHours.value_or(0), 3.5);
    EXPECT_FALSE(rows[3].totalHours);
    // Passing 2 narrows the rows to customer 2's jobs, Empty and Audit.
    EXPECT_EQ(timebilling::jobStatusRows(books.db(), 2).size(), 2u);
}
