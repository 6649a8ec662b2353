#pragma once

// Plain reading and writing of Salesman rows (the name part; the telephone fields arrive with
// the salesman window).

#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace reference {

struct SalesmanRow {
    int salesmanID = 0; // 0: the next free identifier (max + 1) is taken on insert
    QString lastName;
    QString firstName;
    QString jobTitle;

    bool operator==(const SalesmanRow&) const = default;
};

int insertSalesman(store::Database& db, const SalesmanRow& row);
std::optional<SalesmanRow> readSalesman(store::Database& db, int salesmanID);

} // namespace reference
