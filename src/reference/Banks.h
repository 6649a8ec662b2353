#pragma once

// Plain reading and writing of Bank rows; the bank rules build on these.

#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace reference {

struct BankRow {
    int bankID = 0; // 0: the next free identifier (max + 1) is taken on insert
    QString bankName;
    int currencyID = 0;
    int bankGLAccountID = 0; // 0: none, stored as null

    bool operator==(const BankRow&) const = default;
};

int insertBank(store::Database& db, const BankRow& row);
std::optional<BankRow> readBank(store::Database& db, int bankID);

} // namespace reference
