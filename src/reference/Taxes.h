#pragma once

// Plain reading and writing of Tax rows; the tax rules build on these.

#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace reference {

struct TaxRow {
    int taxID = 0; // 0: the next free identifier (max + 1) is taken on insert
    QString taxName;
    double rate = 0; // percent: 7 means 7 %
    QString taxCode;
    QString taxDescription;
    int taxGLAccountID = 0;

    bool operator==(const TaxRow&) const = default;
};

int insertTax(store::Database& db, const TaxRow& row);
std::optional<TaxRow> readTax(store::Database& db, int taxID);

} // namespace reference
