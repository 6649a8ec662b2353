#pragma once

// The sample company's time billing: three employees, three task types on the default sales
// account, three jobs of the sample's customers with two tasks each, and a month of time sheets
// whose first half is billed by the invoicing run itself, the rest left for the user to bill.

#include "Company.h"
#include "Problem.h"

#include <optional>

namespace store {
class Database;
}

namespace maintenance {

// After the sample's customers exist. The time sheets are those of March of the fiscal year, up
// to the 15th invoiced on the 16th in period 3 (two invoices, left unprinted).
std::optional<core::Problem> addSampleTime(store::Database& db, const company::Company& company);

} // namespace maintenance
