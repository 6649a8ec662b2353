#pragma once

// The bank record's rules: the checks before a save (the currency fixed once cheques or payments
// are drawn on it), the save, the delete rule, the rows of the bank list and the bank book's
// default bank.

#include "Banks.h"
#include "Problem.h"

#include <vector>

namespace reference {

// The first failing check of a save, in the order the window shows them. `original`: the bank as
// read, when it is edited.
std::optional<core::Problem> validateBank(store::Database& db, const BankRow& bank,
                                          const std::optional<BankRow>& original);

struct BankSave {
    std::optional<core::Problem> problem;
    int bankID = 0;
};

// Saves a new bank (original empty: the identifier is the largest + 1) or an edited one that
// still holds `original` (otherwise StoreError 8708/8709), checks and write in one transaction.
BankSave saveBank(store::Database& db, const BankRow& edited,
                  const std::optional<BankRow>& original);

// Deletes the bank (as read) unless cheques or payments are drawn on it.
std::optional<core::Problem> deleteBank(store::Database& db, const BankRow& bank);

struct BankListRow {
    BankRow bank;
    QString currencyName;
};
// Every bank by name, with its currency's name (empty when the currency is gone).
std::vector<BankListRow> listBanks(store::Database& db);

// The first bank by name in the given currency, or nothing (no currency has none).
std::optional<BankRow> firstBankOfCurrency(store::Database& db, std::optional<int> currencyID);

// The bank a party's cheque or payment goes through: the current one while it has the party's
// currency, otherwise the last bank in name order of that currency, otherwise the current one.
std::optional<int> bankForCurrency(store::Database& db, std::optional<int> currencyID,
                                   std::optional<int> currentBankID);

} // namespace reference
