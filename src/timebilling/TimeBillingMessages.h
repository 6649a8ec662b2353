/*
 * Holds the user-facing texts for employees, task types, jobs and tasks as shared constants, plus
 * inline builders that quote a name into a delete question, a refusal or a posting error. The
 * builders concatenate the literal parts around the given name as is, so any quote or "\r" in a
 * name shows up unchanged in the message.
 */
#pragma once

// Time billing's own texts, word for word ("\r" breaks a line).

#include <QString>

namespace timebilling::messages {

// Employees
inline const QString EmployeeNameRequired =
    QStringLiteral("Field 'Employee Name' must have a value");
// Short reasons meant to follow the "\r" in unableToDelete. TimeSheetsExist is also the second
// line of the task and job refusals below.
inline const QString TimeSheetsExist = QStringLiteral("Time Sheet(s) exist");
inline const QString TasksExist = QStringLiteral("Task(s) exist");
inline const QString JobsExist = QStringLiteral("Job(s) exist");

// Task types
inline const QString TypeNameRequired = QStringLiteral("Field 'Type Name' must have a value");
// Field-missing texts share the pattern "Field '<label>' must have a value", using the label the
// user sees rather than the column name.
inline const QString SalesAccountRequired =
    QStringLiteral("Field 'Sales GL Account' must have a value");
inline const QString AccountNoLongerExists = QStringLiteral("GL Account no longer exists");
inline const QString TaskTypeExists = QStringLiteral("Task Type already exists");
// deleteTaskType passes this reason to unableToDelete when any Task row still uses the type.
inline const QString TasksExistForTaskType = QStringLiteral("Task(s) exist for this task type");
// Hint for the tax code field; it shows several single letters typed together, the form
// taskTypeTaxCodes keeps.
inline const QString TaxCodesHint = QStringLiteral("Applicable taxes.  example: PG  (PST and GST)");

// Jobs
inline const QString CustomerCannotBeChanged =
    QStringLiteral("Customer cannot be changed... \rTime Sheet(s) already exist");
inline const QString CustomerNotFound = QStringLiteral("Customer not found");
inline const QString CustomerRequired = QStringLiteral("Field 'Customer' must have a value");
inline const QString JobNameRequired = QStringLiteral("Field 'Job Name' must have a value");
inline const QString CustomerNoLongerExists = QStringLiteral("Customer no longer exists");
inline const QString PriorityHint = QStringLiteral("Priority: 1=Highest");

// Tasks
inline const QString TaskNameRequired =
    QStringLiteral("Field 'Task Name' must have a value...\rMake changes or press Esc to undo");
inline const QString TaskTypeNoLongerExists = QStringLiteral("Task Type no longer exists");
inline const QString TaskTypeRequiredWithTime =
    QStringLiteral("Field 'Task Type' must have a value...\rTime Sheet(s) exist.\rMake changes "
                   "or press Esc to undo");

// "Unable to delete '<name>'...\r<reason>"
inline QString unableToDelete(const QString& name, const QString& reason)
{
    // For example, unableToDelete("Design", TasksExistForTaskType) gives "Unable to delete
    // 'Design'..." followed by a new line with the reason.
    return u"Unable to delete '" + name + u"'...\r" + reason;
}

// "Customer '<CustomerNo>: <CustomerName>' has been suspended"
inline QString customerSuspended(const QString& customerNo, const QString& customerName)
{
    return u"Customer '" + customerNo + u": " + customerName + u"' has been suspended";
}

// "Error posting task '<TaskName>'...\rKey already existed."
inline QString errorPostingTask(const QString& taskName)
{
    return u"Error posting task '" + taskName + u"'...\rKey already existed.";
}

// A plain one-line question, with no "\r" break, unlike the refusals.
inline QString deleteTaskQuestion(const QString& taskName)
{
    return u"Delete task '" + taskName + u"'?";
}

// "Unable to delete task '<TaskName>'...\rTime Sheet(s) exist"
inline QString unableToDeleteTask(const QString& taskName)
{
    // Reuses TimeSheetsExist so the refusal's second line matches the short reason text exactly.
    return u"Unable to delete task '" + taskName + u"'...\r" + TimeSheetsExist;
}

inline QString deleteJobQuestion(const QString& jobName)
{
    return u"Delete job '" + jobName + u"'?";
}

// "Unable to delete job '<JobName>'...\rTime Sheet(s) exist"
inline QString unableToDeleteJob(const QString& jobName)
{
    return u"Unable to delete job '" + jobName + u"'...\r" + TimeSheetsExist;
}

} // namespace timebilling::messages
