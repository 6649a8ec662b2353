#pragma once

// What a payment posting run looks up for every document, read once before its first group:
// the currencies with their accounts and rates, each bank's account, and the accounts that exist.

#include "Currencies.h"

#include <map>
#include <set>

namespace store {
class Database;
}

namespace reference {

struct PostingReferences {
    std::map<int, CurrencyRow> currencies;
    std::map<int, int> bankAccounts; // BankID -> BankGLAccountID
    std::set<int> accounts;

    const CurrencyRow* currency(int currencyID) const;
    std::optional<int> bankAccount(int bankID) const;
};

PostingReferences readPostingReferences(store::Database& db);

} // namespace reference
