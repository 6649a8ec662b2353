/*
 * Reads the currencies, each bank's GL account and the GL account ids once into maps. A posting
 * run's look-ups are then answered from memory: a currency or a bank account by id, the accounts a
 * cheque or payment settles through, and whether every journal line names a known account.
 */
#include "PostingReferences.h"

#include "AllocateJV.h"
#include "CurrencyRules.h"
#include "Database.h"
#include "PartyDocumentPosting.h"
#include "Query.h"

namespace reference {

const CurrencyRow* PostingReferences::currency(int currencyID) const
{
    const auto found = currencies.find(currencyID);
    // Null for an unknown currency id.
    return found == currencies.end() ? nullptr : &found->second;
}

std::optional<int> PostingReferences::bankAccount(int bankID) const
{
    const auto found = bankAccounts.find(bankID);
    return found == bankAccounts.end() ? std::nullopt : std::optional<int>(found->second);
}

std::variant<SettlingAccounts, QString>
PostingReferences::settlingAccounts(const gl::PartyPaymentHead& document,
                                    const SettlingRefusals& refusals) const
{
    // The checks run party, then currency, then bank, and stop at the first failure, returning its
    // refusal text instead of accounts.
    if (!document.party.exists)
        return refusals.partyMissing;
    const CurrencyRow* partyCurrency =
        document.party.currencyID ? currency(*document.party.currencyID) : nullptr;
    if (!partyCurrency)
        return refusals.currencyMissing;
    // A document without a bank gives bankMissing, and so does a bank without an account, since
    // such banks are never loaded.
    const std::optional<int> bank = document.bankID ? bankAccount(*document.bankID) : std::nullopt;
    if (!bank)
        return refusals.bankMissing;
    return SettlingAccounts{partyCurrency, *bank};
}

bool PostingReferences::accountsExist(const std::vector<gl::JVLine>& lines) const
{
    for (const gl::JVLine& line : lines) {
        // A line with no account fails just as one naming an account outside the chart does.
        if (!line.glAccountID || !accounts.count(*line.glAccountID))
            return false;
    }
    return true;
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
