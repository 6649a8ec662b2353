#include "PostingReferences.h"

#include "CurrencyRules.h"
#include "Database.h"
#include "Query.h"

namespace reference {

const CurrencyRow* PostingReferences::currency(int currencyID) const
{
    const auto found = currencies.find(currencyID);
    return found == currencies.end() ? nullptr : &found->second;
}

std::optional<int> PostingReferences::bankAccount(int bankID) const
{
    const auto found = bankAccounts.find(bankID);
    return found == bankAccounts.end() ? std::nullopt : std::optional<int>(found->second);
}

PostingReferences readPostingReferences(store::Database& db)
{
    PostingReferences references;
    for (const CurrencyRow& currency : listCurrencies(db))
        references.currencies.emplace(currency.currencyID, currency);
    store::Query banks = db.query(QStringLiteral("SELECT BankID, BankGLAccountID FROM Bank"));
    while (banks.next()) {
        // A bank without an account has none to post to.
        if (const std::optional<int> account = banks.optionalInt(1))
            references.bankAccounts.emplace(banks.toInt(0), *account);
    }
    store::Query accounts = db.query(QStringLiteral("SELECT GLAccountID FROM GLAccnt"));
    while (accounts.next())
        references.accounts.insert(accounts.toInt(0));
    return references;
}

} // namespace reference
