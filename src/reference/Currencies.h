#pragma once

// Plain reading and writing of Currency rows; the currency rules build on these.

#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace reference {

struct CurrencyRow {
    int currencyID = 0; // 0: the next free identifier (max + 1) is taken on insert
    QString currencyName;
    std::optional<double> exchangeRate;
    int gainLossExchangeGLAccntID = 0; // 0: none, stored as null
    int apGLAccountID = 0;
    int apDiscGLAccountID = 0;
    int arGLAccountID = 0;
    int arDiscGLAccountID = 0;
    int dfltWriteOffGLAccountID = 0;

    bool operator==(const CurrencyRow&) const = default;
};

// Inside the caller's transaction; returns the row's identifier.
int insertCurrency(store::Database& db, const CurrencyRow& row);
std::optional<CurrencyRow> readCurrency(store::Database& db, int currencyID);

} // namespace reference
