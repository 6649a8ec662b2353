#pragma once

// Employees: reading and writing Employee rows, the save with its check and max+1 numbering, and
// the delete refused while time sheets, tasks or jobs still name the employee.

#include "Problem.h"

#include <QString>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace timebilling {

struct EmployeeRow {
    int employeeID = 0; // a new employee takes the next free identifier (max + 1) when saved
    QString employeeName;
    QString jobTitle;
    QString businessPhone;
    QString businessPhoneExt;
    QString businessPhone2;
    QString businessPhone2Ext;
    QString homePhone;
    QString fax;
    QString cellular;
    QString pager;
    QString eMail;
    QString notes;

    bool operator==(const EmployeeRow&) const = default;
};

std::optional<EmployeeRow> readEmployee(store::Database& db, int employeeID);

struct EmployeeSave {
    std::optional<core::Problem> problem;
    int employeeID = 0;
};

// A new employee (original empty) or an edited one that still holds `original`.
EmployeeSave saveEmployee(store::Database& db, const EmployeeRow& edited,
                          const std::optional<EmployeeRow>& original);

// Refused while time sheets, tasks or jobs (as project leader) refer to the employee, checked in
// that order: a later employee taking the freed identifier would inherit them.
std::optional<core::Problem> deleteEmployee(store::Database& db, const EmployeeRow& row);

// Every employee by name.
std::vector<EmployeeRow> listEmployees(store::Database& db);

} // namespace timebilling
