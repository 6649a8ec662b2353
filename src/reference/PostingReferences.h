#pragma once

// What a payment posting run looks up for every document, read once before its first group:
// the currencies with their accounts and rates, each bank's account, and the accounts that exist.

#include "Currencies.h"

#include <QString>

#include <map>
#include <set>
#include <variant>
#include <vector>

namespace store {
class Database;
}
namespace gl {
struct JVLine;
struct PartyPaymentHead;
} // namespace gl

namespace reference {

// What a cheque or payment posts through: its party's currency and its bank's account.
struct SettlingAccounts {
    const CurrencyRow* currency = nullptr;
    int bankAccount = 0;
};

// Why a cheque or payment cannot be posted, in the order it is checked: its party is gone, the
// party's currency is gone, its bank (or the bank's account) is gone.
struct SettlingRefusals {
    QString partyMissing;
    QString currencyMissing;
    QString bankMissing;
};

struct PostingReferences {
    std::map<int, CurrencyRow> currencies;
    std::map<int, int> bankAccounts; // BankID -> BankGLAccountID
    std::set<int> accounts;

    const CurrencyRow* currency(int currencyID) const;
    std::optional<int> bankAccount(int bankID) const;
    // The accounts `document` posts through, or the first of `refusals` that applies.
    std::variant<SettlingAccounts, QString>
    settlingAccounts(const gl::PartyPaymentHead& document, const SettlingRefusals& refusals) const;
    // Every line names an account of the chart.
    bool accountsExist(const std::vector<gl::JVLine>& lines) const;
};

PostingReferences readPostingReferences(store::Database& db);

} // namespace reference
