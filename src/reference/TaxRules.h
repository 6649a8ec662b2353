#pragma once

// The tax record's rules: the checks before a save, the save, the references that forbid a
// delete, and the rows of the tax list.

#include "Problem.h"
#include "Taxes.h"

#include <optional>
#include <vector>

namespace reference {

std::optional<core::Problem> validateTax(store::Database& db, const TaxRow& tax);

struct TaxSave {
    std::optional<core::Problem> problem;
    int taxID = 0;
};

// A new tax (original empty: the identifier is the largest + 1) or an edited one that still
// holds `original` (otherwise StoreError 8708/8709), in one transaction.
TaxSave saveTax(store::Database& db, const TaxRow& edited, const std::optional<TaxRow>& original);

// Customers first, then AR invoices; items and task types carrying the letter do not count.
std::optional<core::Problem> taxDeleteRefusal(store::Database& db, const TaxRow& tax);
std::optional<core::Problem> deleteTax(store::Database& db, const TaxRow& tax);

// Every tax ordered by name.
std::vector<TaxRow> listTaxes(store::Database& db);

} // namespace reference
