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

struct AccountField {
    int CurrencyRow::*member;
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

QVariant optionalId(int id)
{
    return id == 0 ? QVariant() : QVariant(id);
}

store::FieldValues currencyFields(const CurrencyRow& row)
{
    return {
        {QStringLiteral("CurrencyName"), row.currencyName},
        {QStringLiteral("ExchangeRate"),
         row.exchangeRate ? QVariant(*row.exchangeRate) : QVariant()},
        {QStringLiteral("GainLossExchangeGLAccntID"), optionalId(row.gainLossExchangeGLAccntID)},
        {QStringLiteral("APGLAccountID"), optionalId(row.apGLAccountID)},
        {QStringLiteral("APDiscGLAccountID"), optionalId(row.apDiscGLAccountID)},
        {QStringLiteral("ARGLAccountID"), optionalId(row.arGLAccountID)},
        {QStringLiteral("ARDiscGLAccountID"), optionalId(row.arDiscGLAccountID)},
        {QStringLiteral("DfltWriteOffGLAccountID"), optionalId(row.dfltWriteOffGLAccountID)},
    };
}

bool anyRow(store::Database& db, const char* sql, int id)
{
    store::Query read = db.query(QString::fromLatin1(sql));
    read.bindInteger(1, id);
    return read.next();
}

CurrencyRow currencyFromRow(const store::Query& read)
{
    CurrencyRow row;
    row.currencyID = read.toInt(0);
    row.currencyName = read.text(1);
    if (!read.isNull(2))
        row.exchangeRate = read.real(2);
    row.gainLossExchangeGLAccntID = read.toInt(3);
    row.apGLAccountID = read.toInt(4);
    row.apDiscGLAccountID = read.toInt(5);
    row.arGLAccountID = read.toInt(6);
    row.arDiscGLAccountID = read.toInt(7);
    row.dfltWriteOffGLAccountID = read.toInt(8);
    return row;
}

} // namespace

std::optional<core::Problem> validateCurrency(store::Database& db, const CurrencyRow& currency)
{
    const double rate = currency.exchangeRate.value_or(0);
    if (currency.currencyName.trimmed().isEmpty())
        return problem(messages::CurrencyNameRequired, "CurrencyName");
    if (currency.apGLAccountID == 0)
        return problem(messages::APAccountRequired, "APGLAccountID");
    // A negative factor would turn every converted debit into a credit.
    if (rate < 0)
        return problem(messages::NegativeExchangeRate, "ExchangeRate");
    if (rate != 0 && currency.gainLossExchangeGLAccntID == 0)
        return problem(messages::GainLossAccountRequired, "GainLossExchangeGLAccntID");
    if (currency.arGLAccountID == 0)
        return problem(messages::ARAccountRequired, "ARGLAccountID");
    if (currency.apDiscGLAccountID == 0)
        return problem(messages::APDiscountAccountRequired, "APDiscGLAccountID");
    if (currency.arDiscGLAccountID == 0)
        return problem(messages::ARDiscountAccountRequired, "ARDiscGLAccountID");
    for (const AccountField& account : AccountFields) {
        const int id = currency.*account.member;
        if (account.optional && id == 0)
            continue;
        if (!gl::accountById(db, id))
            return problem(messages::AccountNoLongerExists, account.field);
    }
    return std::nullopt;
}

CurrencySave saveCurrency(store::Database& db, const CurrencyRow& edited,
                          const std::optional<CurrencyRow>& original)
{
    CurrencySave result;
    if ((result.problem = validateCurrency(db, edited)))
        return result;
    try {
        store::Transaction transaction(db);
        CurrencyRow row = edited;
        if (original) {
            row.currencyID = original->currencyID;
            store::updateRow(db, CurrencyTable, {{QStringLiteral("CurrencyID"), row.currencyID}},
                             currencyFields(*original), currencyFields(row));
        } else {
            row.currencyID = static_cast<int>(
                store::nextIdentifier(db, CurrencyTable, QStringLiteral("CurrencyID")));
            insertCurrency(db, row);
        }
        transaction.commit();
        result.currencyID = row.currencyID;
    } catch (const store::StoreError& error) {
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
    if (auto refusal = currencyDeleteRefusal(db, currency))
        return refusal;
    store::deleteRow(db, CurrencyTable, {{QStringLiteral("CurrencyID"), currency.currencyID}},
                     currencyFields(currency));
    transaction.commit();
    return std::nullopt;
}

std::vector<CurrencyRow> listCurrencies(store::Database& db)
{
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
