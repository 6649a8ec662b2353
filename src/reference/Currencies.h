#pragma once

// Plain reading and writing of Currency rows; the currency rules build on these.

#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace reference {

struct CurrencyRow {
    int currencyID = 0; // a new currency takes the next free identifier (max + 1) when saved
    QString currencyName;
    std::optional<double> exchangeRate;
    std::optional<int> gainLossExchangeGLAccntID;
    std::optional<int> apGLAccountID;
    std::optional<int> apDiscGLAccountID;
    std::optional<int> arGLAccountID;
    std::optional<int> arDiscGLAccountID;
    std::optional<int> dfltWriteOffGLAccountID;

    bool operator==(const CurrencyRow&) const = default;
};

// Inside the caller's transaction; returns the row's identifier.
int insertCurrency(store::Database& db, const CurrencyRow& row);
std::optional<CurrencyRow> readCurrency(store::Database& db, int currencyID);

} // namespace reference
