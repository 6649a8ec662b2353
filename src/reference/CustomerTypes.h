#pragma once

// Customer types: plain reading and writing of CusType rows, the save with its check, the delete
// rule (no customer of the type) and the list by name.

#include "Problem.h"

#include <QString>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace reference {

struct CustomerTypeRow {
    int customerTypeID = 0; // a new type takes the next free identifier (max + 1) when saved
    QString typeName;

    bool operator==(const CustomerTypeRow&) const = default;
};

int insertCustomerType(store::Database& db, const CustomerTypeRow& row);
std::optional<CustomerTypeRow> readCustomerType(store::Database& db, int customerTypeID);

struct CustomerTypeSave {
    std::optional<core::Problem> problem;
    int customerTypeID = 0;
};

// A new type (original empty: the identifier is the largest + 1) or an edited one that still
// holds `original`, in one transaction; a name in use is "Customer Type already exists".
CustomerTypeSave saveCustomerType(store::Database& db, const CustomerTypeRow& edited,
                                  const std::optional<CustomerTypeRow>& original);
// Refused while any customer, suspended or not, has the type.
std::optional<core::Problem> deleteCustomerType(store::Database& db, const CustomerTypeRow& row);
std::vector<CustomerTypeRow> listCustomerTypes(store::Database& db);

} // namespace reference
