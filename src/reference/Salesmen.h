#pragma once

// Salesmen: plain reading and writing of Salesman rows, the save with its check, the delete rule
// (no customer of the salesman), the list in full-name order and the report's order.

#include "Problem.h"

#include <QString>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace reference {

struct SalesmanRow {
    int salesmanID = 0; // a new salesman takes the next free identifier (max + 1) when saved
    QString lastName;
    QString firstName;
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

    bool operator==(const SalesmanRow&) const = default;
};

// "First Last" when both are there, otherwise whichever is there.
QString salesmanFullName(const SalesmanRow& row);

int insertSalesman(store::Database& db, const SalesmanRow& row);
std::optional<SalesmanRow> readSalesman(store::Database& db, int salesmanID);

struct SalesmanSave {
    std::optional<core::Problem> problem;
    int salesmanID = 0;
};

SalesmanSave saveSalesman(store::Database& db, const SalesmanRow& edited,
                          const std::optional<SalesmanRow>& original);
// Refused while any customer has the salesman.
std::optional<core::Problem> deleteSalesman(store::Database& db, const SalesmanRow& row);

enum class SalesmanOrder {
    ByLastThenFirst, // the list: last name, then first name
    ByJoinedName,    // the report: last name and first name joined without a blank
};
std::vector<SalesmanRow> listSalesmen(store::Database& db,
                                      SalesmanOrder order = SalesmanOrder::ByLastThenFirst);

} // namespace reference
