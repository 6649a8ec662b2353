/*
 * Applies the currency record's rules on top of the plain Currency reads and writes.
 * validateCurrency checks a row in a fixed order and stops at the first failure. saveCurrency runs
 * that check and then updates or inserts in one transaction, and deleteCurrency refuses while
 * banks, vendors or customers use the currency. Update and delete hand the row's values as read,
 * from currencyFields, to the store helpers. On save, a key violation becomes a "currency exists"
 * problem and any other StoreError propagates.
 */
#include "CurrencyRules.h"

#include "AccountRules.h"
#include "Database.h"
#include "Identifiers.h"
#include "Query.h"
#include "ReferenceMessages.h"
#include "Rows.h"
#include "StoreError.h"
#include "Transaction.h"

namespace reference {

namespace {

const QString CurrencyTable = QStringLiteral("Currency");

// One entry of the existence check: the CurrencyRow member holding the account identifier, the
// field name the problem points at, and whether an empty value is allowed.
struct AccountField {
    std::optional<int> CurrencyRow::*member;
    const char* field;
    bool optional;
};

// The order in which the accounts are tested for existence.
constexpr AccountField AccountFields[] = {
    {&CurrencyRow::apGLAccountID, "APGLAccountID", false},
    {&CurrencyRow::apDiscGLAccountID, "APDiscGLAccountID", false},
    {&CurrencyRow::arGLAccountID, "ARGLAccountID", false},
    {&CurrencyRow::arDiscGLAccountID, "ARDiscGLAccountID", false},
    {&CurrencyRow::dfltWriteOffGLAccountID, "DfltWriteOffGLAccountID", true},
    {&CurrencyRow::gainLossExchangeGLAccntID, "GainLossExchangeGLAccntID", true},
};

core::Problem problem(const QString& message, const char* field)
{
    return core::Problem{message, QString::fromLatin1(field)};
}

// The column values without CurrencyID, which callers pass separately as the key. An empty rate
// becomes a null QVariant and each account goes through store::optionalId.
store::FieldValues currencyFields(const CurrencyRow& row)
{
    return {
        {QStringLiteral("CurrencyName"), row.currencyName},
        {QStringLiteral("ExchangeRate"),
         row.exchangeRate ? QVariant(*row.exchangeRate) : QVariant()},
        {QStringLiteral("GainLossExchangeGLAccntID"),
         store::optionalId(row.gainLossExchangeGLAccntID)},
        {QStringLiteral("APGLAccountID"), store::optionalId(row.apGLAccountID)},
        {QStringLiteral("APDiscGLAccountID"), store::optionalId(row.apDiscGLAccountID)},
        {QStringLiteral("ARGLAccountID"), store::optionalId(row.arGLAccountID)},
        {QStringLiteral("ARDiscGLAccountID"), store::optionalId(row.arDiscGLAccountID)},
        {QStringLiteral("DfltWriteOffGLAccountID"), store::optionalId(row.dfltWriteOffGLAccountID)},
    };
}

// True as soon as the query, with id bound to its one placeholder, yields a row.
bool anyRow(store::Database& db, const char* sql, int id)
{
    store::Query read = db.query(QString::fromLatin1(sql));
    read.bindInteger(1, id);
    return read.next();
}

// Reads columns 0 to 8 in readCurrency's order, so the list query must select them in that same
// order.
CurrencyRow currencyFromRow(const store::Query& read)
{
    CurrencyRow row;
    row.currencyID = read.toInt(0);
    row.currencyName = read.text(1);
    if (!read.isNull(2))
        row.exchangeRate = read.real(2);
    row.gainLossExchangeGLAccntID = read.optionalInt(3);
    row.apGLAccountID = read.optionalInt(4);
    row.apDiscGLAccountID = read.optionalInt(5);
    row.arGLAccountID = read.optionalInt(6);
    row.arDiscGLAccountID = read.optionalInt(7);
    row.dfltWriteOffGLAccountID = read.optionalInt(8);
    return row;
}

} // namespace

std::optional<core::Problem> validateCurrency(store::Database& db, const CurrencyRow& currency)
{
    // A missing rate counts as 0, so it passes the negative check and needs no gain/loss account.
    const double rate = currency.exchangeRate.value_or(0);
    if (currency.currencyName.trimmed().isEmpty())
        return problem(messages::CurrencyNameRequired, "CurrencyName");
    if (!currency.apGLAccountID)
        return problem(messages::APAccountRequired, "APGLAccountID");
    // A negative factor would turn every converted debit into a credit.
    if (rate < 0)
        return problem(messages::NegativeExchangeRate, "ExchangeRate");
    // A rate of 1.25 with no gain/loss account stops here; a rate of 0, or no rate at all, skips
    // this check.
    if (rate != 0 && !currency.gainLossExchangeGLAccntID)
        return problem(messages::GainLossAccountRequired, "GainLossExchangeGLAccntID");
    if (!currency.arGLAccountID)
        return problem(messages::ARAccountRequired, "ARGLAccountID");
    if (!currency.apDiscGLAccountID)
        return problem(messages::APDiscountAccountRequired, "APDiscGLAccountID");
    if (!currency.arDiscGLAccountID)
        return problem(messages::ARDiscountAccountRequired, "ARDiscGLAccountID");
    // The required accounts were already checked for presence, so for them only existence is left
    // to test. Optional accounts left empty are skipped. The first identifier that gl::accountById
    // does not find names its field in the problem.
    for (const AccountField& account : AccountFields) {
        const std::optional<int> id = currency.*account.member;
        if (account.optional && !id)
            continue;
        if (!id || !gl::accountById(db, *id))
            return problem(messages::AccountNoLongerExists, account.field);
    }
    return std::nullopt;
}

CurrencySave saveCurrency(store::Database& db, const CurrencyRow& edited,
                          const std::optional<CurrencyRow>& original)
{
    CurrencySave result;
    // The check runs before any transaction opens, so a failing row writes nothing and returns
    // with currencyID still 0.
    if ((result.problem = validateCurrency(db, edited)))
        return result;
    try {
        store::Transaction transaction(db);
        CurrencyRow row = edited;
        if (original) {
            // An edited row keeps the original's identifier, whatever edited.currencyID holds.
            row.currencyID = original->currencyID;
            store::updateRow(db, CurrencyTable, {{QStringLiteral("CurrencyID"), row.currencyID}},
                             currencyFields(*original), currencyFields(row));
        } else {
            row.currencyID = static_cast<int>(
                store::nextIdentifier(db, CurrencyTable, QStringLiteral("CurrencyID")));
            insertCurrency(db, row);
        }
        // This is reached only when the write did not throw. result.currencyID is set after it, so
        // a result that carries a problem keeps 0.
        transaction.commit();
        result.currencyID = row.currencyID;
    } catch (const store::StoreError& error) {
        // Only a key violation becomes a problem, reported on CurrencyName; any other StoreError
        // is rethrown.
        if (error.kind() != store::StoreError::Kind::KeyViolation)
            throw;
        result.problem = problem(messages::CurrencyExists, "CurrencyName");
    }
    return result;
}

std::optional<core::Problem> currencyDeleteRefusal(store::Database& db, const CurrencyRow& currency)
{
    struct Reference {
        const char* sql;
        const QString& reason;
    };
    // The tables are checked in this order. The first one holding a row with the currency's
    // identifier gives the refusal, and that refusal has no field.
    const Reference references[] = {
        {"SELECT 1 FROM Bank WHERE CurrencyID = ? LIMIT 1", messages::BanksExistForCurrency},
        {"SELECT 1 FROM Vendor WHERE CurrencyID = ? LIMIT 1", messages::VendorsExistForCurrency},
        {"SELECT 1 FROM Customer WHERE CurrencyID = ? LIMIT 1",
         messages::CustomersExistForCurrency},
    };
    for (const Reference& reference : references) {
        if (anyRow(db, reference.sql, currency.currencyID))
            return core::Problem{
                messages::unableToDeleteCurrency(currency.currencyName, reference.reason),
                QString()};
    }
    return std::nullopt;
}

std::optional<core::Problem> deleteCurrency(store::Database& db, const CurrencyRow& currency)
{
    store::Transaction transaction(db);
    // The reference checks share the delete's transaction; on a refusal the function returns
    // before commit.
    if (auto refusal = currencyDeleteRefusal(db, currency))
        return refusal;
    store::deleteRow(db, CurrencyTable, {{QStringLiteral("CurrencyID"), currency.currencyID}},
                     currencyFields(currency));
    transaction.commit();
    return std::nullopt;
}

std::vector<CurrencyRow> listCurrencies(store::Database& db)
{
    // The columns follow readCurrency's order for currencyFromRow. Names are ordered through the
    // UNICODE_NOCASE collation, and CurrencyID orders rows whose names compare equal.
    store::Query read = db.query(QStringLiteral(
        "SELECT CurrencyID, CurrencyName, ExchangeRate, GainLossExchangeGLAccntID, APGLAccountID, "
        "APDiscGLAccountID, ARGLAccountID, ARDiscGLAccountID, DfltWriteOffGLAccountID "
        "FROM Currency ORDER BY CurrencyName COLLATE UNICODE_NOCASE, CurrencyID"));
    std::vector<CurrencyRow> rows;
    while (read.next())
        rows.push_back(currencyFromRow(read));
    return rows;
}

} // namespace reference
