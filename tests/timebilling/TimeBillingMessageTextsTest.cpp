// The words of employees, task types, jobs and their tasks, written out as a user reads them and
// as the system words them. The rules' own tests show which input gives which text; here a wrong
// word fails.

#include "TimeBillingMessages.h"

#include "MessageTexts.h"

#include <gtest/gtest.h>

namespace {

// Each case holds a label, the text a message function builds and the expected text. The \r in the
// expected strings splits the heading from the reason, and it must sit exactly where shown.
TEST(TimeBillingMessageTexts, TextsWithPlaceholdersReadAsWritten)
{
    namespace m = timebilling::messages;
    // unableToDelete takes a reason constant as its second argument, so one function words the
    // refusals for employees and for task types alike. errorPostingTask takes only the task name
    // and adds 'Key already existed.' on its own.
    const testsupport::WrittenText cases[] = {
        {"unableToDelete employee", m::unableToDelete(QStringLiteral("Ann Lee"), m::JobsExist),
         "Unable to delete 'Ann Lee'...\rJob(s) exist"},
        {"unableToDelete task type",
         m::unableToDelete(QStringLiteral("Consulting"), m::TasksExistForTaskType),
         "Unable to delete 'Consulting'...\rTask(s) exist for this task type"},
        {"customerSuspended",
         m::customerSuspended(QStringLiteral("C-104"), QStringLiteral("Harbour Supply")),
         "Customer 'C-104: Harbour Supply' has been suspended"},
        {"errorPostingTask", m::errorPostingTask(QStringLiteral("Design")),
         "Error posting task 'Design'...\rKey already existed."},
        {"deleteTaskQuestion", m::deleteTaskQuestion(QStringLiteral("Design")),
         "Delete task 'Design'?"},
        {"unableToDeleteTask", m::unableToDeleteTask(QStringLiteral("Design")),
         "Unable to delete task 'Design'...\rTime Sheet(s) exist"},
        {"deleteJobQuestion", m::deleteJobQuestion(QStringLiteral("Warehouse fit-out")),
         "Delete job 'Warehouse fit-out'?"},
        {"unableToDeleteJob", m::unableToDeleteJob(QStringLiteral("Warehouse fit-out")),
         "Unable to delete job 'Warehouse fit-out'...\rTime Sheet(s) exist"},
    };
    // One call checks the whole array, and each case carries its label.
    testsupport::expectEachReadsAsWritten(cases);
}

// These messages are constants rather than functions, and they are compared spacing included.
// TaxCodesHint has two spaces before 'example' and two after 'PG'. CustomerCannotBeChanged has a
// space before its \r where the other messages have none.
TEST(TimeBillingMessageTexts, FixedTextsReadAsWritten)
{
    namespace m = timebilling::messages;
    // Both task messages end in the line 'Make changes or press Esc to undo', which the
    // expectations spell out in full.
    const testsupport::WrittenText cases[] = {
        {"EmployeeNameRequired", m::EmployeeNameRequired,
         "Field 'Employee Name' must have a value"},
        {"TimeSheetsExist", m::TimeSheetsExist, "Time Sheet(s) exist"},
        {"TasksExist", m::TasksExist, "Task(s) exist"},
        {"TypeNameRequired", m::TypeNameRequired, "Field 'Type Name' must have a value"},
        {"SalesAccountRequired", m::SalesAccountRequired,
         "Field 'Sales GL Account' must have a value"},
        {"AccountNoLongerExists", m::AccountNoLongerExists, "GL Account no longer exists"},
        {"TaskTypeExists", m::TaskTypeExists, "Task Type already exists"},
        {"TaxCodesHint", m::TaxCodesHint, "Applicable taxes.  example: PG  (PST and GST)"},
        {"CustomerCannotBeChanged", m::CustomerCannotBeChanged,
         "Customer cannot be changed... \rTime Sheet(s) already exist"},
        {"CustomerNotFound", m::CustomerNotFound, "Customer not found"},
        {"JobNameRequired", m::JobNameRequired, "Field 'Job Name' must have a value"},
        {"PriorityHint", m::PriorityHint, "Priority: 1=Highest"},
        {"TaskNameRequired", m::TaskNameRequired,
         "Field 'Task Name' must have a value...\rMake changes or press Esc to undo"},
        {"TaskTypeNoLongerExists", m::TaskTypeNoLongerExists, "Task Type no longer exists"},
        {"TaskTypeRequiredWithTime", m::TaskTypeRequiredWithTime,
         "Field 'Task Type' must have a value...\rTime Sheet(s) exist.\rMake changes or press Esc "
         "to undo"},
    };
    testsupport::expectEachReadsAsWritten(cases);
}

} // namespace
