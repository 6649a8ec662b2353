#pragma once

// Plain reading and writing of Tax rows; the tax rules build on these.

#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace reference {

struct TaxRow {
    int taxID = 0; // a new tax takes the next free identifier (max + 1) when saved
    QString taxName;
    double rate = 0; // percent: 7 means 7 %
    QString taxCode;
    QString taxDescription;
    std::optional<int> taxGLAccountID;

    bool operator==(const TaxRow&) const = default;
};

int insertTax(store::Database& db, const TaxRow& row);
std::optional<TaxRow> readTax(store::Database& db, int taxID);

} // namespace reference
