#pragma once

// Task types: the hourly rate, the tax code letters and the sales account of billed time; the
// save with its checks (a name in use is "Task Type already exists") and the delete refused while
// any task has the type.

#include "Money.h"
#include "Problem.h"

#include <QString>

#include <optional>
#include <vector>

namespace company {
struct Company;
}

namespace store {
class Database;
}

namespace timebilling {

struct TaskTypeRow {
    int taskTypeID = 0; // a new type takes the next free identifier (max + 1) when saved
    QString typeName;
    std::optional<core::Money> rate;
    QString taxCodes; // up to three upper-case letters, each a tax's code
    std::optional<int> salesGLAccountID;

    bool operator==(const TaskTypeRow&) const = default;
};

// A new type takes the company's default sales account, when it has one.
TaskTypeRow newTaskType(const std::optional<company::Company>& company);

// Upper case, letters only, each once: what a typed tax code text is stored as.
QString taskTypeTaxCodes(const QString& typed);

std::optional<TaskTypeRow> readTaskType(store::Database& db, int taskTypeID);

struct TaskTypeSave {
    std::optional<core::Problem> problem;
    int taskTypeID = 0;
};

TaskTypeSave saveTaskType(store::Database& db, const TaskTypeRow& edited,
                          const std::optional<TaskTypeRow>& original);
std::optional<core::Problem> deleteTaskType(store::Database& db, const TaskTypeRow& row);
// Every task type by name.
std::vector<TaskTypeRow> listTaskTypes(store::Database& db);

} // namespace timebilling
