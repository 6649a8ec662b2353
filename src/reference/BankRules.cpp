/*
 * Rules for the bank record. validateBank checks, in order, the name, that a currency and an
 * account are given, that both still exist, and then any currency change. saveBank validates and
 * writes inside one transaction, updating from the original or inserting under the next
 * identifier. A key violation becomes BankExists. deleteBank refuses when cheques or payments
 * refer to the bank. listBanks orders banks by name ignoring case, and firstBankOfCurrency and
 * bankForCurrency choose from that list.
 */
#include "BankRules.h"

#include "AccountRules.h"
#include "Currencies.h"
#include "Database.h"
#include "Identifiers.h"
#include "Query.h"
#include "ReferenceMessages.h"
#include "RowValues.h"
#include "Rows.h"
#include "StoreError.h"
#include "Transaction.h"

namespace reference {

namespace {

const QString BankTable = QStringLiteral("Bank");

core::Problem problem(const QString& message, const char* field)
{
    return core::Problem{message, QString::fromLatin1(field)};
}

// True when the query yields any row; the SQL must take exactly one parameter, bound to id.
bool anyRow(store::Database& db, const char* sql, int id)
{
    store::Query read = db.query(QString::fromLatin1(sql));
    read.bindInteger(1, id);
    return read.next();
}

// Passed both as the values read and as the values written, so the same three columns take part in
// update and delete.
store::FieldValues bankFields(const BankRow& row)
{
    return {
        {QStringLiteral("BankName"), row.bankName},
        {QStringLiteral("CurrencyID"), store::optionalId(row.currencyID)},
        {QStringLiteral("BankGLAccountID"), store::optionalId(row.bankGLAccountID)},
    };
}

// Amounts posted to the bank's account are in its currency: once a cheque or a payment is drawn
// on it, another currency would mix two currencies in one account.
std::optional<core::Problem> currencyChangeRefusal(store::Database& db, const BankRow& bank,
                                                   const std::optional<BankRow>& original)
{
    // A new bank, or an edit that keeps the currency, is never refused here.
    if (!original || original->currencyID == bank.currencyID)
        return std::nullopt;
    // Uses the original's ID: the cheques and payments refer to the stored row.
    if (anyRow(db, "SELECT 1 FROM APCheq WHERE BankID = ? LIMIT 1", original->bankID))
        return problem(messages::BankCurrencyChequesExist, "CurrencyID");
    if (anyRow(db, "SELECT 1 FROM ARPmt WHERE BankID = ? LIMIT 1", original->bankID))
        return problem(messages::BankCurrencyPaymentsExist, "CurrencyID");
    return std::nullopt;
}

} // namespace

std::optional<core::Problem> validateBank(store::Database& db, const BankRow& bank,
                                          const std::optional<BankRow>& original)
{
    // A name of only whitespace counts as empty.
    if (bank.bankName.trimmed().isEmpty())
        return problem(messages::BankNameRequired, "BankName");
    if (!bank.currencyID)
        return problem(messages::BankCurrencyRequired, "CurrencyID");
    if (!bank.bankGLAccountID)
        return problem(messages::BankAccountRequired, "BankGLAccountID");
    if (!readCurrency(db, *bank.currencyID))
        return problem(messages::BankCurrencyNoLongerExists, "CurrencyID");
    if (!gl::accountById(db, *bank.bankGLAccountID))
        return problem(messages::AccountNoLongerExists, "BankGLAccountID");
    return currencyChangeRefusal(db, bank, original);
}

BankSave saveBank(store::Database& db, const BankRow& edited,
                  const std::optional<BankRow>& original)
{
    BankSave result;
    try {
        store::Transaction transaction(db);
        // Validating inside the transaction lets the checks and the write see the same data;
        // returning here skips the commit.
        if ((result.problem = validateBank(db, edited, original)))
            return result;
        BankRow row = edited;
        // The stored name is trimmed, matching the trimmed test in validation.
        row.bankName = row.bankName.trimmed();
        if (original) {
            // The ID comes from the original, so edited.bankID is ignored on an update.
            row.bankID = original->bankID;
            store::updateRow(db, BankTable, {{QStringLiteral("BankID"), row.bankID}},
                             bankFields(*original), bankFields(row));
        } else {
            row.bankID = detail::nextIdentifierOf(db, "Bank", "BankID");
            insertBank(db, row);
        }
        transaction.commit();
        // Set only after the commit, so any problem leaves bankID at 0.
        result.bankID = row.bankID;
    } catch (const store::StoreError& error) {
        // Other store errors are rethrown; a key violation is reported against the bank name.
        if (error.kind() != store::StoreError::Kind::KeyViolation)
            throw;
        result.problem = problem(messages::BankExists, "BankName");
    }
    return result;
}

std::optional<core::Problem> deleteBank(store::Database& db, const BankRow& bank)
{
    struct Reference {
        const char* sql;
        const QString& reason;
    };
    // The first matching reference wins, so cheques are reported before payments.
    const Reference references[] = {
        {"SELECT 1 FROM APCheq WHERE BankID = ? LIMIT 1", messages::ChequesExistForBank},
        {"SELECT 1 FROM ARPmt WHERE BankID = ? LIMIT 1", messages::PaymentsExistForBank},
    };
    // The checks and the delete share one transaction; an early return skips the commit.
    store::Transaction transaction(db);
    for (const Reference& reference : references) {
        if (anyRow(db, reference.sql, bank.bankID))
            return core::Problem{messages::unableToDeleteBank(bank.bankName, reference.reason),
                                 QString()};
    }
    store::deleteRow(db, BankTable, {{QStringLiteral("BankID"), bank.bankID}}, bankFields(bank));
    transaction.commit();
    return std::nullopt;
}

std::vector<BankListRow> listBanks(store::Database& db)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT B.BankID, B.BankName, B.CurrencyID, B.BankGLAccountID, C.CurrencyName FROM Bank B "
        "LEFT JOIN Currency C ON C.CurrencyID = B.CurrencyID "
        "ORDER BY B.BankName COLLATE UNICODE_NOCASE, B.BankID"));
    std::vector<BankListRow> rows;
    while (read.next())
        rows.push_back(BankListRow{
            BankRow{read.toInt(0), read.text(1), read.optionalInt(2), read.optionalInt(3)},
            read.text(4)});
    return rows;
}

std::optional<BankRow> firstBankOfCurrency(store::Database& db, std::optional<int> currencyID)
{
    if (!currencyID)
        return std::nullopt;
    for (const BankListRow& row : listBanks(db)) {
        if (row.bank.currencyID == currencyID)
            return row.bank;
    }
    return std::nullopt;
}

std::optional<int> bankForCurrency(store::Database& db, std::optional<int> currencyID,
                                   std::optional<int> currentBankID)
{
    const std::vector<BankListRow> banks = listBanks(db);
    for (const BankListRow& row : banks) {
        // A current bank that still has the currency is kept; a null currentBankID never matches.
        if (row.bank.bankID == currentBankID && row.bank.currencyID == currencyID)
            return currentBankID;
    }
    std::optional<int> chosen = currentBankID;
    // There is no break, so the last match in name order wins: among A, B and C in the currency,
    // C. With no match, the current bank stays.
    for (const BankListRow& row : banks) {
        if (row.bank.currencyID == currencyID)
            chosen = row.bank.bankID;
    }
    return chosen;
}

} // namespace reference
