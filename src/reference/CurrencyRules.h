#pragma once

// The currency record's rules: the checks before a save, the save itself, the references that
// forbid a delete, and the rows of the currency list.

#include "Currencies.h"
#include "Problem.h"

#include <optional>
#include <vector>

namespace reference {

// The first failing check of a save, in the order the window shows them; reads GLAccnt.
std::optional<core::Problem> validateCurrency(store::Database& db, const CurrencyRow& currency);

struct CurrencySave {
    std::optional<core::Problem> problem;
    int currencyID = 0; // the saved row's identifier
};

// Saves a new currency (original empty: the identifier is the largest + 1) or an edited one that
// still holds `original` (otherwise StoreError 8708/8709), in one transaction.
CurrencySave saveCurrency(store::Database& db, const CurrencyRow& edited,
                          const std::optional<CurrencyRow>& original);

// The refusal of the first row that still uses the currency (banks, vendors, customers), or
// nothing.
std::optional<core::Problem> currencyDeleteRefusal(store::Database& db,
                                                   const CurrencyRow& currency);
// Checks the references and deletes the row (as read) in one transaction.
std::optional<core::Problem> deleteCurrency(store::Database& db, const CurrencyRow& currency);

// Every currency ordered by name, as the list and the lookups show them.
std::vector<CurrencyRow> listCurrencies(store::Database& db);

} // namespace reference
