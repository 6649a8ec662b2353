// The words of time sheets and the time reports, written out as a user reads them and as the
// system words them. Kept apart from the other time billing texts: both headers name a
// CustomerRequired of their own.

#include "TimeSheetMessages.h"

#include "MessageTexts.h"

#include <gtest/gtest.h>

namespace {

// The three delete refusals share one heading and differ only in the reason constant passed as the
// second argument.
TEST(TimeSheetMessageTexts, TextsWithPlaceholdersReadAsWritten)
{
    namespace m = timebilling::messages;
    // The sheet is named by its date and employee, the form of '02 Mar 26 Ann Lee' in the delete
    // messages of TimeSheetsTest. The functions quote it as given.
    const QString sheet = QStringLiteral("05 Jan 26 Ann Lee");
    // unableToEdit has a fixed reason: the sheet was deleted by another user.
    const testsupport::WrittenText cases[] = {
        {"unableToEdit", m::unableToEdit(sheet),
         "Unable to edit time sheet '05 Jan 26 Ann Lee'...\rIt has been deleted by another user"},
        {"deleteQuestion", m::deleteQuestion(sheet), "Delete time sheet '05 Jan 26 Ann Lee'?"},
        {"unableToDeleteTimeSheet billed", m::unableToDeleteTimeSheet(sheet, m::AlreadyBilled),
         "Unable to delete time sheet '05 Jan 26 Ann Lee'...\rIt has already been billed"},
        {"unableToDeleteTimeSheet deleted", m::unableToDeleteTimeSheet(sheet, m::AlreadyDeleted),
         "Unable to delete time sheet '05 Jan 26 Ann Lee'...\rIt has already been deleted"},
        {"unableToDeleteTimeSheet maybe billed",
         m::unableToDeleteTimeSheet(sheet, m::MayHaveBeenBilled),
         "Unable to delete time sheet '05 Jan 26 Ann Lee'...\rIt may have been billed by another "
         "user"},
    };
    testsupport::expectEachReadsAsWritten(cases);
}

TEST(TimeSheetMessageTexts, FixedTextsReadAsWritten)
{
    namespace m = timebilling::messages;
    // The cases keep small details: Billed is in capitals, UnknownEmployee carries angle brackets
    // and ReportTotal ends in a colon.
    const testsupport::WrittenText cases[] = {
        {"TimeSheetsOutstandingFiltered", m::TimeSheetsOutstandingFiltered,
         "Time Sheets (Outstanding, Filtered)"},
        {"TimeSheetsFilter", m::TimeSheetsFilter, "Time Sheets Filter"},
        {"NewTimeSheet", m::NewTimeSheet, "New Time Sheet"},
        {"Billed", m::Billed, "BILLED"},
        {"StartTimer", m::StartTimer, "Start timer"},
        {"EmployeeRequired", m::EmployeeRequired, "Field 'Employee' must have a value"},
        {"WorkDateRequired", m::WorkDateRequired, "Field 'Work Date' must have a value"},
        {"HoursRequired", m::HoursRequired, "Field 'Hours' must have a value"},
        {"JobNotForCustomer", m::JobNotForCustomer,
         "Job no longer exists or is not for selected customer"},
        {"TaskNotForJob", m::TaskNotForJob, "Task no longer exists or is not for selected job"},
        {"TaskTypeRequired", m::TaskTypeRequired,
         "Task Type has not been entered on this job task...\rTask Type is required for "
         "invoicing info"},
        {"JobStatusReport", m::JobStatusReport, "Job Status Report"},
        {"EmployeeTimeDetail", m::EmployeeTimeDetail, "Employee Time Detail"},
        {"CustomerTimeSummary", m::CustomerTimeSummary, "Customer Time Summary"},
        {"UnknownEmployee", m::UnknownEmployee, "<Unknown>"},
        {"ReportTotal", m::ReportTotal, "Report Total:"},
    };
    // TaskTypeRequired is the same text that saveTimeSheet reports for a task without a task type
    // in TimeSheetsTest.
    testsupport::expectEachReadsAsWritten(cases);
}

} // namespace
