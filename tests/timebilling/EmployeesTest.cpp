/*
 * Tests the employee store functions against fresh books. saveEmployee takes the row and the
 * previously stored row, empty for a new employee, and returns the identifier or a problem.
 * deleteEmployee returns a problem only when it refuses. The tests cover identifier numbering, the
 * required name, edits, and the refusals a delete meets while other records refer to the employee.
 * The last test builds new time-billing books for each case, so no case sees what an earlier one
 * added.
 */
#include "Employees.h"
#include "TimeBillingBooks.h"

#include <gtest/gtest.h>

using timebilling::EmployeeRow;
using timebilling::EmployeeSave;

namespace {

EmployeeRow named(const char* name)
{
    EmployeeRow row;
    row.employeeName = QString::fromLatin1(name);
    return row;
}

TEST(Employees, NumbersFromOneAndReusesOnlyTheLargestFreedIdentifier)
{
    testsupport::TestBooks books;
    EXPECT_EQ(timebilling::saveEmployee(books.db(), named("First"), {}).employeeID, 1);
    EXPECT_EQ(timebilling::saveEmployee(books.db(), named("Second"), {}).employeeID, 2);
    const EmployeeRow second = *timebilling::readEmployee(books.db(), 2);
    // An empty result means the delete went through. The assertion stops the test if it was
    // refused, because the numbering below depends on the row being gone.
    ASSERT_FALSE(timebilling::deleteEmployee(books.db(), second));
    // With only 1 left, the next identifier is the largest in use plus one: 1 + 1 = 2, the one
    // just freed.
    EXPECT_EQ(timebilling::saveEmployee(books.db(), named("Third"), {}).employeeID, 2);

    const EmployeeRow first = *timebilling::readEmployee(books.db(), 1);
    ASSERT_FALSE(timebilling::deleteEmployee(books.db(), first));
    // Now only 2 (Third) remains, so Fourth gets 2 + 1 = 3 and the freed 1 is not reused.
    EXPECT_EQ(timebilling::saveEmployee(books.db(), named("Fourth"), {}).employeeID, 3);
}

TEST(Employees, ANameIsRequiredAndAnEditKeepsTheIdentifier)
{
    testsupport::TestBooks books;
    // A name of spaces only counts as blank.
    const EmployeeSave blank = timebilling::saveEmployee(books.db(), named("   "), {});
    ASSERT_TRUE(blank.problem);
    EXPECT_EQ(blank.problem->message, QStringLiteral("Field 'Employee Name' must have a value"));
    EXPECT_EQ(blank.problem->field, QStringLiteral("EmployeeName"));

    const int id = timebilling::saveEmployee(books.db(), named("Ann"), {}).employeeID;
    const std::optional<EmployeeRow> stored = timebilling::readEmployee(books.db(), id);
    EmployeeRow edited = *stored;
    edited.jobTitle = QStringLiteral("Designer");
    edited.eMail = QStringLiteral("ann@example.com");
    // Passing the stored row as the previous one makes this an edit of the same identifier rather
    // than a new employee.
    EXPECT_EQ(timebilling::saveEmployee(books.db(), edited, stored).employeeID, id);
    // Every edited field, not just the identifier, must read back as saved.
    EXPECT_EQ(timebilling::readEmployee(books.db(), id), edited);
}

// Each use alone, then all together: the first in the order time sheets, tasks, jobs is named.
TEST(Employees, DeleteIsRefusedWhileTimeSheetsTasksOrJobsReferToTheEmployee)
{
    const struct {
        const char* name;
        bool timeSheet;
        bool task;
        bool job;
        const char* expected;
    } cases[] = {
        {"time sheet", true, false, false, "Unable to delete 'Ann Baker'...\rTime Sheet(s) exist"},
        {"task", false, true, false, "Unable to delete 'Ann Baker'...\rTask(s) exist"},
        {"project leader", false, false, true, "Unable to delete 'Ann Baker'...\rJob(s) exist"},
        {"all three", true, true, true, "Unable to delete 'Ann Baker'...\rTime Sheet(s) exist"},
        {"task and job", false, true, true, "Unable to delete 'Ann Baker'...\rTask(s) exist"},
        {"none", false, false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tbtest::TimeBillingBooks books;
        // The job's project leader (last argument) and the task's last argument point at 2 instead
        // of 1 unless the case asks for that use. This leaves only the chosen uses referring to
        // employee 1, Ann Baker.
        books.addJob(1, 10001, QStringLiteral("Site"), 10, false, true, c.job ? 1 : 2);
        books.addTask(1, 1, 1, QStringLiteral("Layout"), 1, c.task ? 1 : 2);
        if (c.timeSheet)
            books.addTimeSheet(10001, 1, 1, 1);
        const EmployeeRow ann = *timebilling::readEmployee(books.db(), 1);
        const std::optional<core::Problem> refused = timebilling::deleteEmployee(books.db(), ann);
        if (c.expected) {
            ASSERT_TRUE(refused);
            EXPECT_EQ(refused->message, QString::fromLatin1(c.expected));
            // A refused delete leaves the employee readable. In the none case the row must be
            // gone.
            EXPECT_TRUE(timebilling::readEmployee(books.db(), 1));
        } else {
            EXPECT_FALSE(refused);
            EXPECT_FALSE(timebilling::readEmployee(books.db(), 1));
        }
    }
}

} // namespace
