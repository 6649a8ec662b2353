#pragma once

// Plain reading and writing of Bank rows; the bank rules build on these.

#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace reference {

struct BankRow {
    int bankID = 0; // a new bank takes the next free identifier (max + 1) when saved
    QString bankName;
    std::optional<int> currencyID;
    std::optional<int> bankGLAccountID;

    bool operator==(const BankRow&) const = default;
};

int insertBank(store::Database& db, const BankRow& row);
std::optional<BankRow> readBank(store::Database& db, int bankID);

} // namespace reference
