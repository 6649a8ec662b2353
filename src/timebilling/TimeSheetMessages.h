#pragma once

// The texts of time sheets, the time calculator and the time reports, word for word ("\r" breaks
// a line).

#include <QString>

namespace timebilling::messages {

// Captions
inline const QString TimeSheets = QStringLiteral("Time Sheets");
inline const QString TimeSheetsFiltered = QStringLiteral("Time Sheets (Filtered)");
inline const QString TimeSheetsOutstanding = QStringLiteral("Time Sheets (Outstanding)");
inline const QString TimeSheetsOutstandingFiltered =
    QStringLiteral("Time Sheets (Outstanding, Filtered)");
inline const QString TimeSheetsFilter = QStringLiteral("Time Sheets Filter");
inline const QString NewTimeSheet = QStringLiteral("New Time Sheet");
inline const QString TimeSheetsHelp = QStringLiteral("Time Sheets &Help");
inline const QString Billed = QStringLiteral("BILLED");
inline const QString StartTimer = QStringLiteral("Start timer");
inline const QString StopTimer = QStringLiteral("Stop timer");
inline const QString HoursCaption = QStringLiteral("Hours");
inline const QString WorkDateCalendar = QStringLiteral("Work Date");
inline const QString TimeBillingReports = QStringLiteral("Time Billing Reports");

// Saving, in the order the checks run
inline const QString EmployeeRequired = QStringLiteral("Field 'Employee' must have a value");
inline const QString WorkDateRequired = QStringLiteral("Field 'Work Date' must have a value");
inline const QString HoursRequired = QStringLiteral("Field 'Hours' must have a value");
inline const QString CustomerRequired = QStringLiteral("Field 'Customer' must have a value");
inline const QString JobRequired = QStringLiteral("Field 'Job' must have a value");
inline const QString JobNotForCustomer =
    QStringLiteral("Job no longer exists or is not for selected customer");
inline const QString TaskRequired = QStringLiteral("Field 'Task' must have a value");
inline const QString TaskNotForJob =
    QStringLiteral("Task no longer exists or is not for selected job");
inline const QString TaskTypeRequired = QStringLiteral(
    "Task Type has not been entered on this job task...\rTask Type is required for invoicing info");

// Editing and deleting: the sheet is named by its date and employee ("05 Jan 26 Ann Lee").
inline QString unableToEdit(const QString& sheet)
{
    return u"Unable to edit time sheet '" + sheet + u"'...\rIt has been deleted by another user";
}
inline QString deleteQuestion(const QString& sheet)
{
    return u"Delete time sheet '" + sheet + u"'?";
}
// Named apart from the employees' and task types' unableToDelete: both are inline functions of one
// namespace in one library, and two bodies under one name would leave the linker to pick one.
inline QString unableToDeleteTimeSheet(const QString& sheet, const QString& reason)
{
    return u"Unable to delete time sheet '" + sheet + u"'...\r" + reason;
}
inline const QString AlreadyDeleted = QStringLiteral("It has already been deleted");
inline const QString MayHaveBeenBilled = QStringLiteral("It may have been billed by another user");
inline const QString AlreadyBilled = QStringLiteral("It has already been billed");

// Time reports
inline const QString JobStatusReport = QStringLiteral("Job Status Report");
inline const QString EmployeeTimeSummary = QStringLiteral("Employee Time Summary");
inline const QString EmployeeTimeDetail = QStringLiteral("Employee Time Detail");
inline const QString CustomerTimeSummary = QStringLiteral("Customer Time Summary");
inline const QString CustomerTimeDetail = QStringLiteral("Customer Time Detail");
inline const QString UnknownEmployee = QStringLiteral("<Unknown>");
inline const QString EmployeeTotal = QStringLiteral("Employee Total:");
inline const QString CustomerTotal = QStringLiteral("Customer Total:");
inline const QString ReportTotal = QStringLiteral("Report Total:");
inline const QString Hold = QStringLiteral("Hold");
inline const QString Done = QStringLiteral("Done");

} // namespace timebilling::messages
