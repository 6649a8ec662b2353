#pragma once

// Reading and saving the one company row, with the save checks in their order and the refusal of
// a fiscal year changed by hand while documents or history exist.

#include "Company.h"
#include "Problem.h"

#include <QDate>

#include <optional>

namespace store {
class Database;
}

namespace company {

// The row, or nothing when the company has not been set up yet.
std::optional<Company> readCompany(store::Database& db);

// A row as the company window starts it when the table is empty.
Company newCompany(const QDate& today);

// The checks before a save, first failure first: name, then the fiscal year's range.
std::optional<core::Problem> validateCompany(const Company& company);

// A fiscal year typed by hand is refused while vouchers, invoices or GL history exist; nothing
// is refused while the company has no row yet.
std::optional<core::Problem> checkFiscalYearChange(store::Database& db);

enum class FiscalYearChange {
    ByHand,    // a changed fiscal year is checked against the data that exist
    ByYearEnd, // the year-end step moved it; no check
};

// Writes a new row inside the caller's transaction, without the checks: for whole-data
// operations that have checked their input already (the getting-started finish).
void insertCompany(store::Database& db, const Company& company);

// Inserts the row (original empty) or updates it if it still holds `original`, in one
// transaction. A refusal comes back as a Problem; a store failure throws StoreError (8708/8709
// when another user changed or deleted the row meanwhile).
std::optional<core::Problem> saveCompany(store::Database& db, const Company& edited,
                                         const std::optional<Company>& original,
                                         FiscalYearChange change = FiscalYearChange::ByHand);

// The question asked after a year end was run for fiscal year `fiscalYear`.
QString yearEndQuestion(int fiscalYear);
// Moves the row into the next fiscal year, limits and default period to its first period.
void applyYearEnd(Company& company);

} // namespace company
