/*
 * Tests the time sheet functions against a fresh TimeBooks per test. It covers listing by filter
 * and order, list captions, defaults for a new sheet and job choices. It also covers the ordered
 * checks that saveTimeSheet makes and the refusals of edits and deletes. saveTimeSheet and
 * deleteTimeSheet are given the sheet as it was first read, so they can tell a sheet changed,
 * billed or deleted since then. A save with no original adds a new row.
 */
#include "TimeSheets.h"
#include "QtPrinters.h"
#include "StoreError.h"
#include "TimeBooks.h"

#include <gtest/gtest.h>

using timebilling::TimeSheet;
using timebilling::TimeSheetFilter;
using timetest::TimeBooks;
using namespace Qt::StringLiterals;

namespace {

// deleteTimeSheet words the sheet with this locale, which gives '02 Mar 26' in its messages.
const QLocale English(QLocale::English, QLocale::Canada);

// Passes every save check against TimeBooks: Ann, Acme, open authorised job 10 and task 100, which
// has a task type. timeSheetID is left unset.
TimeSheet completeSheet()
{
    TimeSheet sheet;
    sheet.employeeID = 1;
    sheet.workDate = QDate(2026, 3, 2);
    sheet.hours = 2.5;
    sheet.customerID = 1;
    sheet.jobID = 10;
    sheet.taskID = 100;
    return sheet;
}

std::vector<qint64> idsOf(const std::vector<timebilling::TimeSheetListRow>& rows)
{
    std::vector<qint64> ids;
    for (const auto& row : rows)
        ids.push_back(row.sheet.timeSheetID);
    return ids;
}

} // namespace

TEST(TimeSheets, ListFilterHidesRowByRow)
{
    TimeBooks books;
    const qint64 a = books.addSheet(1, 1, 10, 100, "2026-03-02", 1);
    const qint64 b = books.addSheet(2, 1, 10, 100, "2026-03-03", 2, "INV7");
    const qint64 c = books.addSheet(1, 2, 20, 200, "2026-03-04", 3);
    const qint64 d = books.addSheet(2, 2, 20, 200, "2026-03-01", 4, "INV8");
    struct Case {
        const char* what;
        TimeSheetFilter filter;
        std::vector<qint64> shown; // newest first, the default order
    };
    // Filter fields run in the order outstanding, employee, customer, job, invoice number. By work
    // date the sheets order c (03-04), b, a, d (03-01). Outstanding drops b and d, which carry
    // invoice numbers.
    const Case cases[] = {
        {"outstanding hides billed sheets", {true, {}, {}, {}, {}}, {c, a}},
        {"everything", {false, {}, {}, {}, {}}, {c, b, a, d}},
        {"one employee", {false, 2, {}, {}, {}}, {b, d}},
        {"one customer", {false, {}, 2, {}, {}}, {c, d}},
        {"one job", {false, {}, {}, 10, {}}, {b, a}},
        {"an invoice number matches exactly", {false, {}, {}, {}, u"INV7"_s}, {b}},
        {"not by its start", {false, {}, {}, {}, u"INV"_s}, {}},
        {"outstanding and an invoice number", {true, 0, 0, 0, u"INV7"_s}, {}},
    };
    // The loop variable is c_ because c already names a sheet id.
    for (const Case& c_ : cases) {
        SCOPED_TRACE(c_.what);
        EXPECT_EQ(idsOf(timebilling::listTimeSheets(
                      books.db(), timebilling::TimeSheetOrder::WorkDateDescending, c_.filter)),
                  c_.shown);
    }
    // Ordered by invoice number, the two sheets without one come first.
    EXPECT_EQ(idsOf(timebilling::listTimeSheets(books.db(), timebilling::TimeSheetOrder::InvoiceNo,
                                                {false, {}, {}, {}, {}})),
              (std::vector<qint64>{a, c, b, d}));
}

TEST(TimeSheets, CaptionsSayOutstandingAndFiltered)
{
    // The first flag adds 'Outstanding' and the second 'Filtered', joined by a comma when both are
    // set.
    EXPECT_EQ(timebilling::timeSheetsCaption(false, false), u"Time Sheets"_s);
    EXPECT_EQ(timebilling::timeSheetsCaption(false, true), u"Time Sheets (Filtered)"_s);
    EXPECT_EQ(timebilling::timeSheetsCaption(true, false), u"Time Sheets (Outstanding)"_s);
    EXPECT_EQ(timebilling::timeSheetsCaption(true, true), u"Time Sheets (Outstanding, Filtered)"_s);
}

TEST(TimeSheets, NewSheetTakesTheRememberedDefaults)
{
    const QDate today(2026, 3, 9);
    TimeSheet fresh = timebilling::newTimeSheet({}, today);
    EXPECT_EQ(fresh.workDate, today);
    EXPECT_EQ(fresh.employeeID, std::nullopt);

    TimeSheet saved = completeSheet();
    // defaultsFrom carries over the employee, customer, job, task and the saved work date, which
    // wins over today. Hours are left empty.
    const TimeSheet next = timebilling::newTimeSheet(timebilling::defaultsFrom(saved), today);
    EXPECT_EQ(next.employeeID, 1);
    EXPECT_EQ(next.customerID, 1);
    EXPECT_EQ(next.jobID, 10);
    EXPECT_EQ(next.taskID, 100);
    EXPECT_EQ(next.workDate, QDate(2026, 3, 2));
    EXPECT_FALSE(next.hours);
}

// A new sheet offers only the customer's open, authorised jobs; an older sheet of a job since
// completed or not authorised is edited with that job still in the list.
TEST(TimeSheets, NewSheetsNarrowJobsToOpenAuthorisedOnes)
{
    TimeBooks books;
    auto names = [&](std::optional<qint64> customer, bool newSheet) {
        QStringList jobs;
        for (const auto& job : timebilling::jobChoices(books.db(), customer, newSheet))
            jobs << job.jobName;
        return jobs;
    };
    // For a new sheet, customer 1 is offered only Website. For an older sheet, all three of its
    // jobs are offered, by name. With no customer, nothing is offered.
    EXPECT_EQ(names(1, true), QStringList{u"Website"_s});
    EXPECT_EQ(names(1, false), (QStringList{u"Old site"_s, u"Shop"_s, u"Website"_s}));
    EXPECT_EQ(names(std::nullopt, true), QStringList());

    // A sheet on completed job 11 still saves when edited, because the original is given. The same
    // sheet with id 0 and no original counts as new and is refused on JobID.
    const qint64 old = books.addSheet(1, 1, 11, 110, "2026-01-05", 1.5);
    const TimeSheet original = *timebilling::readTimeSheet(books.db(), old);
    TimeSheet edited = original;
    edited.hours = 2;
    const timebilling::TimeSheetSave save =
        timebilling::saveTimeSheet(books.db(), edited, original);
    EXPECT_FALSE(save.problem);
    EXPECT_EQ(timebilling::readTimeSheet(books.db(), old)->hours, 2.0);

    TimeSheet copy = original;
    copy.timeSheetID = 0;
    EXPECT_EQ(
        timebilling::saveTimeSheet(books.db(), copy, std::nullopt).problem,
        (core::Problem{u"Job no longer exists or is not for selected customer"_s, u"JobID"_s}));
}

TEST(TimeSheets, SaveChecksRunInOrder)
{
    TimeBooks books;
    struct Case {
        const char* what;
        std::function<void(TimeSheet&)> change;
        QString message;
        QString field;
    };
    // Each case breaks one or two fields. Where two are missing, only the earlier check is
    // reported, in the order employee, date, hours, customer, job, job for customer, task, task
    // for job, task type.
    const Case cases[] = {
        {"no employee, no date: the employee first",
         [](TimeSheet& s) {
             s.employeeID.reset();
             s.workDate = QDate();
         },
         u"Field 'Employee' must have a value"_s, u"EmployeeID"_s},
        {"no date", [](TimeSheet& s) { s.workDate = QDate(); },
         u"Field 'Work Date' must have a value"_s, u"WorkDate"_s},
        {"no hours, no customer",
         [](TimeSheet& s) {
             s.hours.reset();
             s.customerID.reset();
         },
         u"Field 'Hours' must have a value"_s, u"Hours"_s},
        {"no customer", [](TimeSheet& s) { s.customerID.reset(); },
         u"Field 'Customer' must have a value"_s, u"CustomerID"_s},
        {"no job", [](TimeSheet& s) { s.jobID.reset(); }, u"Field 'Job' must have a value"_s,
         u"JobID"_s},
        {"another customer's job", [](TimeSheet& s) { s.jobID = 20; },
         u"Job no longer exists or is not for selected customer"_s, u"JobID"_s},
        {"a job not authorised", [](TimeSheet& s) { s.jobID = 12; },
         u"Job no longer exists or is not for selected customer"_s, u"JobID"_s},
        {"no task", [](TimeSheet& s) { s.taskID.reset(); }, u"Field 'Task' must have a value"_s,
         u"TaskID"_s},
        {"another job's task", [](TimeSheet& s) { s.taskID = 200; },
         u"Task no longer exists or is not for selected job"_s, u"TaskID"_s},
        {"a task without a task type", [](TimeSheet& s) { s.taskID = 101; },
         u"Task Type has not been entered on this job task...\rTask Type is required for "
         u"invoicing info"_s,
         u"TaskID"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimeSheet sheet = completeSheet();
        c.change(sheet);
        const timebilling::TimeSheetSave save =
            timebilling::saveTimeSheet(books.db(), sheet, std::nullopt);
        ASSERT_TRUE(save.problem);
        EXPECT_EQ(save.problem->message, c.message);
        EXPECT_EQ(save.problem->field, c.field);
    }
    // None of the refused saves wrote a row.
    EXPECT_TRUE(timebilling::listTimeSheets(books.db(),
                                            timebilling::TimeSheetOrder::WorkDateAscending,
                                            {false, {}, {}, {}, {}})
                    .empty());

    const timebilling::TimeSheetSave save =
        timebilling::saveTimeSheet(books.db(), completeSheet(), std::nullopt);
    ASSERT_FALSE(save.problem);
    EXPECT_GT(save.saved.timeSheetID, 0);
    TimeSheet stored = completeSheet();
    stored.timeSheetID = save.saved.timeSheetID;
    // Read back, the sheet equals the one saved, with only its new id added.
    EXPECT_EQ(timebilling::readTimeSheet(books.db(), stored.timeSheetID), stored);
}

// An edit is written only over what was read: billed or changed meanwhile, it is refused.
TEST(TimeSheets, EditsOfSheetsBilledMeanwhileAreRefused)
{
    TimeBooks books;
    const qint64 id = books.addSheet(1, 1, 10, 100, "2026-03-02", 1);
    const TimeSheet original = *timebilling::readTimeSheet(books.db(), id);
    books.db().execute(u"UPDATE TimeSht SET InvoiceNo = 'INV1' WHERE TimeSheetID = %1"_s.arg(id));
    TimeSheet edited = original;
    edited.hours = 9;
    // The sheet is billed between reading and saving, so saveTimeSheet throws StoreError with code
    // 8709. The inner catch checks the code and rethrows it for EXPECT_THROW. The stored hours
    // stay 1.
    EXPECT_THROW(
        {
            try {
                timebilling::saveTimeSheet(books.db(), edited, original);
            } catch (const store::StoreError& error) {
                EXPECT_EQ(error.code(), 8709);
                throw;
            }
        },
        store::StoreError);
    EXPECT_EQ(timebilling::readTimeSheet(books.db(), id)->hours, 1.0);

    const TimeSheet billed = *timebilling::readTimeSheet(books.db(), id);
    TimeSheet changed = billed;
    changed.hours = 9;
    // When the original read already shows an invoice number, the save returns refusedBilled with
    // no problem and no throw, and it writes nothing.
    const timebilling::TimeSheetSave save = timebilling::saveTimeSheet(books.db(), changed, billed);
    EXPECT_TRUE(save.refusedBilled);
    EXPECT_FALSE(save.problem);
    EXPECT_EQ(timebilling::readTimeSheet(books.db(), id)->hours, 1.0);
}

TEST(TimeSheets, DeleteRefusesGoneChangedAndBilledSheets)
{
    TimeBooks books;
    struct Case {
        const char* what;
        const char* invoiceNo;
        const char* meanwhile; // SQL run between reading and deleting; %1 the sheet
        QString message;       // empty: deleted
    };
    // One TimeBooks serves all cases, each adding its own sheet. A sheet billed before reading
    // gives 'already been billed'. One billed after reading gives 'may have been billed', and one
    // deleted after reading gives 'already been deleted'.
    const Case cases[] = {
        {"unbilled and unchanged", nullptr, "", QString()},
        {"deleted by another user", nullptr, "DELETE FROM TimeSht WHERE TimeSheetID = %1",
         u"Unable to delete time sheet '02 Mar 26 Ann Lee'...\rIt has already been deleted"_s},
        {"billed by another user", nullptr,
         "UPDATE TimeSht SET InvoiceNo = 'INV3' WHERE TimeSheetID = %1",
         u"Unable to delete time sheet '02 Mar 26 Ann Lee'...\rIt may have been billed by "
         u"another user"_s},
        {"billed", "INV2", "",
         u"Unable to delete time sheet '02 Mar 26 Ann Lee'...\rIt has already been billed"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 id = books.addSheet(1, 1, 10, 100, "2026-03-02", 1, c.invoiceNo);
        const TimeSheet original = *timebilling::readTimeSheet(books.db(), id);
        if (*c.meanwhile)
            books.db().execute(QString::fromLatin1(c.meanwhile).arg(id));
        const std::optional<core::Problem> problem =
            timebilling::deleteTimeSheet(books.db(), original, English);
        EXPECT_EQ(problem ? problem->message : QString(), c.message);
        const bool stillThere = timebilling::readTimeSheet(books.db(), id).has_value();
        // The sheet must remain when it carries an invoice number or was billed by the UPDATE
        // meanwhile. Otherwise it is gone, deleted by this call or by the SQL.
        EXPECT_EQ(stillThere, c.invoiceNo != nullptr ||
                                  QLatin1String(c.meanwhile).contains(QLatin1String("UPDATE")));
    }
}
