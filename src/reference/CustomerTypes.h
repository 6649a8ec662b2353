#pragma once

// Plain reading and writing of CusType rows.

#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace reference {

struct CustomerTypeRow {
    int customerTypeID = 0; // 0: the next free identifier (max + 1) is taken on insert
    QString typeName;

    bool operator==(const CustomerTypeRow&) const = default;
};

int insertCustomerType(store::Database& db, const CustomerTypeRow& row);
std::optional<CustomerTypeRow> readCustomerType(store::Database& db, int customerTypeID);

} // namespace reference
