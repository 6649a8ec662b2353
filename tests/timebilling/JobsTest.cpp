/*
 * Tests the job and task store functions against fresh time-billing books that already hold
 * customers 10001 and 10002 and task types 1 and 2. Further jobs, tasks and time sheets are added
 * through the fixture's helpers. Saves return the saved row or a problem naming a message and a
 * field; deletes and moves return nothing when they succeed. Several tests walk the checks in
 * order, each case passing the checks before the one it fails, and confirm nothing was written. A
 * time sheet is the recurring blocker: with time recorded, a job cannot change customer or be
 * deleted, and its task cannot lose its type or be deleted.
 */
#include "Jobs.h"
#include "TimeBillingBooks.h"

#include <gtest/gtest.h>

using timebilling::JobRow;
using timebilling::TaskRow;

namespace {

// Passed to startJob as the day a new job is requested. The first test checks that the saved job
// carries it.
const QDate Today(2026, 3, 10);

// Starts a job with startJob's defaults, fills in only the name and customer, and saves it as new.
JobRow savedJob(tbtest::TimeBillingBooks& books, const char* name, qint64 customerID = 10001)
{
    JobRow job = timebilling::startJob(books.db(), Today);
    job.jobName = QString::fromLatin1(name);
    job.customerID = customerID;
    const timebilling::JobSave saved = timebilling::saveJob(books.db(), job, {});
    // GoogleTest evaluates the streamed message only when the check fails, so the problem is
    // dereferenced only when there is one.
    EXPECT_FALSE(saved.problem) << saved.problem->message.toStdString();
    return saved.saved;
}

// Builds an unsaved task row. Type 1 is held by the fixture, while the 77 used in a later test is
// not.
TaskRow taskOf(int jobID, const char* name, int taskTypeID = 1)
{
    TaskRow task;
    task.jobID = jobID;
    task.taskName = QString::fromLatin1(name);
    task.taskTypeID = taskTypeID;
    return task;
}

std::vector<QString> taskNamesInOrder(tbtest::TimeBillingBooks& books, int jobID)
{
    std::vector<QString> names;
    for (const timebilling::TaskLine& line : timebilling::listTasks(books.db(), jobID))
        names.push_back(QStringLiteral("%1:%2").arg(line.task.lineNo).arg(line.task.taskName));
    return names;
}

TEST(Jobs, AnEmptyJobCtlNumbersTheFirstJobAndTaskOne)
{
    tbtest::TimeBillingBooks books;
    const JobRow job = savedJob(books, "Site");
    EXPECT_EQ(job.jobID, 1);
    // The same save advances JobCtl: 1 was used, so the next is 2.
    EXPECT_EQ(books.count(QStringLiteral("SELECT NextJobID FROM JobCtl")), 2);
    EXPECT_EQ(job.requestedOn, Today);
    // Priority 10, authorized and "B" all come from startJob, since savedJob sets only the name
    // and customer.
    EXPECT_EQ(job.priority, 10);
    EXPECT_TRUE(job.authorized);
    EXPECT_EQ(job.dueDateEntered, QStringLiteral("B"));

    const timebilling::TaskSave first =
        timebilling::saveTask(books.db(), taskOf(job.jobID, "Layout"), {}, 1);
    ASSERT_FALSE(first.problem);
    EXPECT_EQ(first.saved.taskID, 1);
    EXPECT_EQ(first.saved.lineNo, 1);
    EXPECT_EQ(first.nextLineNo, 2);
    EXPECT_EQ(books.count(QStringLiteral("SELECT NextTaskID FROM JobCtl")), 2);
}

TEST(Jobs, AJobOpenedAgainAddsItsTaskAfterTheLargestLineNumber)
{
    tbtest::TimeBillingBooks books;
    books.addJob(1, 10001, QStringLiteral("Site"));
    books.addTask(1, 1, 1, QStringLiteral("One"));
    books.addTask(1, 2, 2, QStringLiteral("Two"));
    books.addTask(1, 3, 5, QStringLiteral("Five"));
    const timebilling::TaskSave added = timebilling::saveTask(books.db(), taskOf(1, "Six"), {}, 0);
    ASSERT_FALSE(added.problem);
    EXPECT_EQ(added.saved.lineNo, 6);
    EXPECT_EQ(added.nextLineNo, 7);
    // JobCtl continues past the task identifiers in use.
    EXPECT_EQ(added.saved.taskID, 4);
}

TEST(Jobs, MovingUpOrDownSwapsLineNumbersWithTheNeighbour)
{
    tbtest::TimeBillingBooks books;
    books.addJob(1, 10001, QStringLiteral("Site"));
    books.addTask(1, 1, 1, QStringLiteral("A"));
    books.addTask(1, 2, 2, QStringLiteral("B"));
    books.addTask(1, 3, 5, QStringLiteral("C"));

    // Moving the first line up or the last line down returns nothing and changes no line number,
    // as the check below shows.
    EXPECT_FALSE(timebilling::moveTask(books.db(), 1, 1, timebilling::MoveDirection::Up));
    EXPECT_FALSE(timebilling::moveTask(books.db(), 1, 5, timebilling::MoveDirection::Down));
    EXPECT_EQ(taskNamesInOrder(books, 1),
              (std::vector<QString>{QStringLiteral("1:A"), QStringLiteral("2:B"),
                                    QStringLiteral("5:C")}));

    EXPECT_EQ(timebilling::moveTask(books.db(), 1, 1, timebilling::MoveDirection::Down), 2);
    EXPECT_EQ(taskNamesInOrder(books, 1),
              (std::vector<QString>{QStringLiteral("1:B"), QStringLiteral("2:A"),
                                    QStringLiteral("5:C")}));
    // Neighbours are found by order, not by consecutive numbers: C at 5 moves up past the gap to
    // 2, and A goes to 5.
    EXPECT_EQ(timebilling::moveTask(books.db(), 1, 5, timebilling::MoveDirection::Up), 2);
    EXPECT_EQ(taskNamesInOrder(books, 1),
              (std::vector<QString>{QStringLiteral("1:B"), QStringLiteral("2:C"),
                                    QStringLiteral("5:A")}));
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM Task WHERE LineNo = 0")), 0);
}

TEST(Jobs, AJobWithATimeSheetKeepsItsCustomerItsTasksAndItself)
{
    tbtest::TimeBillingBooks books;
    books.addJob(1, 10001, QStringLiteral("Site"));
    books.addTask(1, 1, 1, QStringLiteral("Timed"));
    books.addTask(1, 2, 2, QStringLiteral("Untimed"));
    // The time sheet is against job 1 and its first task, "Timed", which is what blocks the
    // changes below.
    books.addTimeSheet(10001, 1, 1, 1);
    const JobRow job = *timebilling::readJob(books.db(), 1);

    const QString refusedChange =
        QStringLiteral("Customer cannot be changed... \rTime Sheet(s) already exist");
    JobRow moved = job;
    moved.customerID = 10002;
    // Passing the read row as the previous one makes this an edit, and changing the customer of a
    // job with time is refused.
    const timebilling::JobSave save = timebilling::saveJob(books.db(), moved, job);
    ASSERT_TRUE(save.problem);
    EXPECT_EQ(save.problem->message, refusedChange);
    // Picking a customer for job 1 by number is refused with the same message on the CustomerID
    // field, even when the number is empty.
    EXPECT_EQ(timebilling::jobCustomerByNumber(books.db(), 1, QStringLiteral("1002")).problem,
              (core::Problem{refusedChange, QStringLiteral("CustomerID")}));
    EXPECT_EQ(timebilling::jobCustomerByNumber(books.db(), 1, QString()).problem->message,
              refusedChange);

    const std::optional<core::Problem> deleteRefused = timebilling::deleteJob(books.db(), job);
    ASSERT_TRUE(deleteRefused);
    EXPECT_EQ(deleteRefused->message, QStringLiteral("Unable to delete job 'Site'...\rTime "
                                                     "Sheet(s) exist"));

    const std::vector<timebilling::TaskLine> tasks = timebilling::listTasks(books.db(), 1);
    TaskRow untyped = tasks[0].task;
    // Clearing the type of the timed task is refused. The message adds the time-sheet reason and
    // the undo hint to the required-field text.
    untyped.taskTypeID.reset();
    const timebilling::TaskSave typeRefused =
        timebilling::saveTask(books.db(), untyped, tasks[0].task, 0);
    ASSERT_TRUE(typeRefused.problem);
    EXPECT_EQ(typeRefused.problem->message,
              QStringLiteral("Field 'Task Type' must have a value...\rTime Sheet(s) exist.\rMake "
                             "changes or press Esc to undo"));
    const std::optional<core::Problem> taskRefused =
        timebilling::deleteTask(books.db(), tasks[0].task);
    ASSERT_TRUE(taskRefused);
    EXPECT_EQ(taskRefused->message,
              QStringLiteral("Unable to delete task 'Timed'...\rTime Sheet(s) exist"));

    // The task without time loses its type and goes.
    untyped = tasks[1].task;
    untyped.taskTypeID.reset();
    EXPECT_FALSE(timebilling::saveTask(books.db(), untyped, tasks[1].task, 0).problem);
    EXPECT_FALSE(timebilling::deleteTask(books.db(), untyped));
    // Only the timed task remains and the job still has customer 10001, so none of the refused
    // changes were written.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM Task")), 1);
    EXPECT_EQ(books.count(QStringLiteral("SELECT CustomerID FROM Job")), 10001);
}

TEST(Jobs, DeletingAJobWithoutTimeDeletesItsTasks)
{
    tbtest::TimeBillingBooks books;
    books.addJob(1, 10001, QStringLiteral("Site"));
    books.addJob(2, 10001, QStringLiteral("Other"));
    books.addTask(1, 1, 1, QStringLiteral("A"));
    books.addTask(2, 2, 1, QStringLiteral("B"));
    // Job 2's task must survive, because the delete takes only the tasks of job 1.
    EXPECT_FALSE(timebilling::deleteJob(books.db(), *timebilling::readJob(books.db(), 1)));
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM Task WHERE JobID = 1")), 0);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM Task")), 1);
    EXPECT_FALSE(timebilling::readJob(books.db(), 1));
}

TEST(Jobs, SaveChecksInOrder)
{
    // Each case adds one field to the one before, so the next check in order is the one that
    // fails: customer present, then name, then the customer still existing.
    JobRow noCustomer;
    noCustomer.jobID = 7;
    JobRow noName = noCustomer;
    noName.customerID = 10001;
    JobRow gone = noName;
    gone.jobName = QStringLiteral("Site");
    // The fixture has no customer with ID 99999.
    gone.customerID = 99999;
    const struct {
        const char* name;
        JobRow job;
        const char* message;
        const char* field;
    } cases[] = {
        {"no customer", noCustomer, "Field 'Customer' must have a value", "CustomerID"},
        {"no name", noName, "Field 'Job Name' must have a value", "JobName"},
        {"customer gone", gone, "Customer no longer exists", "CustomerID"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tbtest::TimeBillingBooks books;
        const timebilling::JobSave save = timebilling::saveJob(books.db(), c.job, {});
        EXPECT_EQ(save.problem,
                  (core::Problem{QString::fromLatin1(c.message), QString::fromLatin1(c.field)}));
        // A refused save writes no job.
        EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM Job")), 0);
    }

    tbtest::TimeBillingBooks books;
    JobRow dated = gone;
    dated.customerID = 10001;
    dated.dueDate = QDate(2026, 4, 1);
    // Saved with a due date, the job records "A", where the job from startJob in the first test
    // records "B".
    EXPECT_EQ(timebilling::saveJob(books.db(), dated, {}).saved.dueDateEntered,
              QStringLiteral("A"));
}

TEST(Jobs, ACustomerIsTakenByNumberUnlessMissingOrSuspended)
{
    tbtest::TimeBillingBooks books;
    // Customer 10002 (number 1002) becomes suspended, and 10001 is given a contact that a
    // successful lookup must return.
    books.db().execute(
        QStringLiteral("UPDATE Customer SET Suspended = 1 WHERE CustomerID = 10002;"
                       "UPDATE Customer SET Contact = 'Jo Ames' WHERE CustomerID = 10001;"));
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"1001", nullptr},
        {"9999", "Customer no. '9999' not found"},
        {"1002", "Customer no. '1002' has been suspended"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A typed number finds the customer by number: 1001 gives ID 10001.
        const timebilling::JobCustomer found =
            timebilling::jobCustomerByNumber(books.db(), 0, QString::fromLatin1(c.typed));
        if (c.message) {
            ASSERT_TRUE(found.problem);
            EXPECT_EQ(found.problem->message, QString::fromLatin1(c.message));
        } else {
            ASSERT_FALSE(found.problem);
            EXPECT_EQ(found.customerID, 10001);
            EXPECT_EQ(found.contact, QStringLiteral("Jo Ames"));
        }
    }
    // Looked up by ID, a suspended customer's message names it by number and name, "1002: Brill".
    // An unknown ID gives a plain "not found".
    EXPECT_EQ(timebilling::jobCustomerById(books.db(), 0, 10002).problem->message,
              QStringLiteral("Customer '1002: Brill' has been suspended"));
    EXPECT_EQ(timebilling::jobCustomerById(books.db(), 0, 4242).problem->message,
              QStringLiteral("Customer not found"));
}

TEST(Jobs, TaskSaveChecksAndADuplicateLine)
{
    tbtest::TimeBillingBooks books;
    books.addJob(1, 10001, QStringLiteral("Site"));
    books.addTask(1, 1, 1, QStringLiteral("A"));

    // A name of one space is blank. The task message adds the undo hint.
    const timebilling::TaskSave noName = timebilling::saveTask(books.db(), taskOf(1, " "), {}, 0);
    EXPECT_EQ(noName.problem,
              (core::Problem{QStringLiteral("Field 'Task Name' must have a value...\rMake changes "
                                            "or press Esc to undo"),
                             QStringLiteral("TaskName")}));
    const timebilling::TaskSave noType =
        timebilling::saveTask(books.db(), taskOf(1, "B", 77), {}, 0);
    EXPECT_EQ(noType.problem, (core::Problem{QStringLiteral("Task Type no longer exists"),
                                             QStringLiteral("TaskTypeID")}));

    // The window's next line number may be stale when another workstation added a line.
    const timebilling::TaskSave clash = timebilling::saveTask(books.db(), taskOf(1, "B"), {}, 1);
    ASSERT_TRUE(clash.problem);
    EXPECT_EQ(clash.problem->message,
              QStringLiteral("Error posting task 'B'...\rKey already existed."));
    EXPECT_EQ(clash.saved.lineNo, 0);
    EXPECT_EQ(clash.nextLineNo, 1);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM Task")), 1);
}

// Min Priority 3: the window shows priorities none, 0 to 3; the printed list 1 to 3 only.
TEST(Jobs, TheListFilterAndThePrintedListTreatPriorityZeroApart)
{
    tbtest::TimeBillingBooks books;
    books.addJob(1, 10001, QStringLiteral("None"), std::nullopt);
    books.addJob(2, 10001, QStringLiteral("Zero"), 0);
    books.addJob(3, 10001, QStringLiteral("One"), 1);
    books.addJob(4, 10001, QStringLiteral("Three"), 3);
    books.addJob(5, 10001, QStringLiteral("Four"), 4);
    books.addJob(6, 10001, QStringLiteral("Done"), 2, true);
    timebilling::JobFilter filter;
    // Priority 4 is above the minimum and hidden by both lists. Done, added with the fifth
    // argument true, shows in neither.
    filter.minPriority = 3;

    QStringList shown;
    for (const timebilling::JobListRow& row :
         timebilling::listJobs(books.db(), timebilling::JobSort::PriorityDueDate)) {
        if (timebilling::jobShown(row.job, true, filter))
            shown << row.job.jobName;
    }
    // Names come in PriorityDueDate order: no priority first, then 0, 1 and 3.
    EXPECT_EQ(shown, (QStringList{"None", "Zero", "One", "Three"}));

    QStringList printed;
    // With the same sort and filter, the printed rows leave out None and Zero, which the window
    // shows.
    for (const timebilling::JobListRow& row : timebilling::jobsReportRows(
             books.db(), {timebilling::JobSort::PriorityDueDate, true, filter}))
        printed << row.job.jobName;
    EXPECT_EQ(printed, (QStringList{"One", "Three"}));
}

TEST(Jobs, TheRowFilterHidesByEachPart)
{
    JobRow job;
    job.customerID = 10001;
    // The job differs from each non-empty filter in one part: customer 10001, leader 2, and not
    // authorized.
    job.projectLeaderID = 2;
    job.priority = 5;
    job.authorized = false;
    timebilling::JobFilter otherCustomer;
    otherCustomer.customerID = 10002;
    timebilling::JobFilter otherLeader;
    otherLeader.projectLeaderID = 1;
    timebilling::JobFilter okOnly;
    // OK to proceed is compared with authorized. Yes hides this unauthorized job and No shows it.
    okOnly.okToProceed = timebilling::YesNoAll::Yes;
    timebilling::JobFilter notOk;
    notOk.okToProceed = timebilling::YesNoAll::No;
    const struct {
        const char* name;
        timebilling::JobFilter filter;
        bool shown;
    } cases[] = {
        {"nothing set", {}, true},
        {"other customer", otherCustomer, false},
        {"other leader", otherLeader, false},
        {"OK to proceed: Yes", okOnly, false},
        {"OK to proceed: No", notOk, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(timebilling::jobShown(job, false, c.filter), c.shown);
    }
}

} // namespace
