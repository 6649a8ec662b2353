/*
 * Holds the tax record's rules on top of the plain Tax row functions. validateTax checks the
 * fields. saveTax validates first and then, inside one transaction, updates using the original's
 * identifier and values or inserts under the next identifier; a key violation is turned into a
 * TaxExists problem. deleteTax runs taxDeleteRefusal inside its transaction before removing the
 * row, and listTaxes returns every tax by name.
 */
#include "TaxRules.h"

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

const QString TaxTable = QStringLiteral("Tax");

store::FieldValues taxFields(const TaxRow& row)
{
    return {
        {QStringLiteral("TaxName"), row.taxName},
        {QStringLiteral("Rate"), row.rate},
        {QStringLiteral("TaxCode"), row.taxCode},
        {QStringLiteral("TaxDescription"), row.taxDescription},
        {QStringLiteral("TaxGLAccountID"), store::optionalId(row.taxGLAccountID)},
    };
}

// Binds the same id to the first two placeholders, so each query passed must hold exactly two,
// both standing for the identifier (Tax1ID and Tax2ID).
bool anyRow(store::Database& db, const char* sql, int id)
{
    store::Query read = db.query(QString::fromLatin1(sql));
    read.bindInteger(1, id).bindInteger(2, id);
    return read.next();
}

} // namespace

std::optional<core::Problem> validateTax(store::Database& db, const TaxRow& tax)
{
    if (tax.taxName.trimmed().isEmpty())
        return core::Problem{messages::TaxNameRequired, QStringLiteral("TaxName")};
    if (tax.taxCode.trimmed().isEmpty())
        return core::Problem{messages::TaxCodeRequired, QStringLiteral("TaxCode")};
    if (tax.taxDescription.trimmed().isEmpty())
        return core::Problem{messages::TaxDescriptionRequired, QStringLiteral("TaxDescription")};
    // Only exactly 0 counts as missing; any other value, negative ones included, passes this
    // check.
    if (tax.rate == 0)
        return core::Problem{messages::TaxRateRequired, QStringLiteral("Rate")};
    if (!tax.taxGLAccountID)
        return core::Problem{messages::TaxAccountRequired, QStringLiteral("TaxGLAccountID")};
    if (!gl::accountById(db, *tax.taxGLAccountID))
        return core::Problem{messages::AccountNoLongerExists, QStringLiteral("TaxGLAccountID")};
    return std::nullopt;
}

TaxSave saveTax(store::Database& db, const TaxRow& edited, const std::optional<TaxRow>& original)
{
    TaxSave result;
    // Validation happens before the transaction opens, so a refused tax touches no table.
    if ((result.problem = validateTax(db, edited)))
        return result;
    try {
        store::Transaction transaction(db);
        TaxRow row = edited;
        if (original) {
            row.taxID = original->taxID;
            store::updateRow(db, TaxTable, {{QStringLiteral("TaxID"), row.taxID}},
                             taxFields(*original), taxFields(row));
        } else {
            row.taxID =
                static_cast<int>(store::nextIdentifier(db, TaxTable, QStringLiteral("TaxID")));
            insertTax(db, row);
        }
        transaction.commit();
        result.taxID = row.taxID;
    } catch (const store::StoreError& error) {
        // Any other store error propagates to the caller.
        if (error.kind() != store::StoreError::Kind::KeyViolation)
            throw;
        result.problem = core::Problem{messages::TaxExists, QStringLiteral("TaxName")};
    }
    return result;
}

std::optional<core::Problem> taxDeleteRefusal(store::Database& db, const TaxRow& tax)
{
    // Customers are checked before invoices; the first hit decides the reason given.
    if (anyRow(db, "SELECT 1 FROM Customer WHERE Tax1ID = ? OR Tax2ID = ? LIMIT 1", tax.taxID))
        return core::Problem{
            messages::unableToDeleteTax(tax.taxName, messages::CustomersExistForTax), QString()};
    if (anyRow(db, "SELECT 1 FROM ARInv WHERE Tax1ID = ? OR Tax2ID = ? LIMIT 1", tax.taxID))
        return core::Problem{
            messages::unableToDeleteTax(tax.taxName, messages::InvoicesExistForTax), QString()};
    return std::nullopt;
}

std::optional<core::Problem> deleteTax(store::Database& db, const TaxRow& tax)
{
    store::Transaction transaction(db);
    // The check runs inside the same transaction as the delete and returns before deleteRow and
    // commit.
    if (auto refusal = taxDeleteRefusal(db, tax))
        return refusal;
    store::deleteRow(db, TaxTable, {{QStringLiteral("TaxID"), tax.taxID}}, taxFields(tax));
    transaction.commit();
    return std::nullopt;
}

std::vector<TaxRow> listTaxes(store::Database& db)
{
    // Names compare without case; TaxID breaks ties between equal names.
    store::Query read = db.query(
        QStringLiteral("SELECT TaxID, TaxName, Rate, TaxCode, TaxDescription, TaxGLAccountID "
                       "FROM Tax ORDER BY TaxName COLLATE UNICODE_NOCASE, TaxID"));
    std::vector<TaxRow> rows;
    while (read.next())
        rows.push_back(TaxRow{read.toInt(0), read.text(1), read.real(2), read.text(3), read.text(4),
                              read.optionalInt(5)});
    return rows;
}

} // namespace reference
