#pragma once

// Time sheets without windows: the list's rows and its row filter, the defaults a new sheet takes
// from the last one saved, the jobs and tasks a sheet may choose, the save checks in their order,
// and the delete that never removes a billed sheet.

#include "Problem.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace timebilling {

struct TimeSheet {
    qint64 timeSheetID = 0;           // given by the store when first saved
    std::optional<qint64> customerID; // none chosen yet, likewise below
    std::optional<qint64> jobID;
    std::optional<qint64> taskID;
    std::optional<qint64> employeeID;
    QDate workDate;
    std::optional<double> hours;
    QString notes;
    QString invoiceNo; // set by invoicing; a billed sheet is read-only

    bool billed() const { return !invoiceNo.isEmpty(); }
    bool operator==(const TimeSheet&) const = default;
};

std::optional<TimeSheet> readTimeSheet(store::Database& db, qint64 timeSheetID);

// The employee's name; nullopt when there is no such employee.
std::optional<QString> employeeNameOf(store::Database& db, qint64 employeeID);

// "dd mmm yy <employee name>": how the messages and the window's caption name a sheet.
QString timeSheetName(store::Database& db, const TimeSheet& sheet, const QLocale& locale);

// The list's filter dialog and its Outstanding item.
struct TimeSheetFilter {
    bool outstanding = true;
    std::optional<qint64> employeeID; // none: any, likewise below
    std::optional<qint64> customerID;
    std::optional<qint64> jobID;
    QString invoiceNo;

    // Any of the dialog's four settings: what OK ticks the Filter item for.
    bool anySet() const;
};
bool passesFilter(const TimeSheetFilter& filter, const TimeSheet& sheet);
QString timeSheetsCaption(bool outstanding, bool filtered);

enum class TimeSheetOrder {
    WorkDateAscending,  // WorkDateID
    WorkDateDescending, // WorkDateIDDESC, the default
    InvoiceNo,          // InvoiceNoWorkDate
};

struct TimeSheetListRow {
    TimeSheet sheet;
    QString employeeName;
    QString customerName;
    QString phone;
    QString eMail;
    QString jobName;
    std::optional<qint64> projectLeaderID;
};

// Rows in `order` that pass `filter`.
std::vector<TimeSheetListRow> listTimeSheets(store::Database& db, TimeSheetOrder order,
                                             const TimeSheetFilter& filter);

// What the list remembers from the last sheet saved through it.
struct TimeSheetDefaults {
    std::optional<qint64> employeeID;
    std::optional<qint64> customerID;
    std::optional<qint64> jobID;
    std::optional<qint64> taskID;
    QDate workDate;
};
TimeSheet newTimeSheet(const TimeSheetDefaults& defaults, const QDate& today);
TimeSheetDefaults defaultsFrom(const TimeSheet& saved);

// The jobs a sheet may choose for a customer: while the sheet is new only open, authorised ones;
// an edited sheet may keep any job of its customer. None without a customer.
struct JobChoice {
    qint64 jobID = 0;
    QString jobName;
};
std::vector<JobChoice> jobChoices(store::Database& db, std::optional<qint64> customerID,
                                  bool newSheet);

struct TaskChoice {
    qint64 taskID = 0;
    QString taskName;
    std::optional<qint64> taskTypeID;
};
std::vector<TaskChoice> taskChoices(store::Database& db, std::optional<qint64> jobID);

// Field names the problems point at.
namespace fields {
inline const QString Employee = QStringLiteral("EmployeeID");
inline const QString WorkDate = QStringLiteral("WorkDate");
inline const QString Hours = QStringLiteral("Hours");
inline const QString Customer = QStringLiteral("CustomerID");
inline const QString Job = QStringLiteral("JobID");
inline const QString Task = QStringLiteral("TaskID");
} // namespace fields

// The checks of a save, in order; the first failing one.
std::optional<core::Problem> checkTimeSheet(store::Database& db, const TimeSheet& sheet,
                                            bool newSheet);

struct TimeSheetSave {
    std::optional<core::Problem> problem;
    // The stored sheet is billed: nothing was written, and nothing is said.
    bool refusedBilled = false;
    TimeSheet saved;
};

// Saves a new sheet (original empty) or an edited one as it was read. An edited sheet is written
// only while the store still holds what was read and it is unbilled; otherwise StoreError 8708
// (gone) or 8709 (changed, billed meanwhile).
TimeSheetSave saveTimeSheet(store::Database& db, const TimeSheet& edited,
                            const std::optional<TimeSheet>& original);

// Deletes the sheet as it was read, or gives the message why not: gone, changed (billed by
// another user, most likely) or billed.
std::optional<core::Problem> deleteTimeSheet(store::Database& db, const TimeSheet& original,
                                             const QLocale& locale);

} // namespace timebilling
