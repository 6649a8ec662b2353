#pragma once

// Budgets: one GLBudget row per account and year, typed in the budget window. The year entry,
// the checks and the save, the delete, and the sliders' scale and positions, which follow the
// account's natural direction (assets and expenses debit, the others credit).

#include "LedgerYears.h"
#include "Problem.h"

#include <optional>

namespace store {
class Database;
}

namespace gl {

struct Budget {
    std::optional<int> glAccountID; // none chosen yet
    int glYear = 0;
    std::optional<core::Money> openingBal;
    PeriodAmounts amounts;
};

std::optional<Budget> readBudget(store::Database& db, int glAccountID, int glYear);

// The year typed as two digits: 0..49 give 2000..2049, 50..99 give 1950..1999; anything else
// is refused with "Year invalid...\rEnter year as 2 digits".
struct BudgetYear {
    int year = 0;
    std::optional<core::Problem> problem;
};
BudgetYear budgetYearFromText(const QString& text);

// Saves a new budget (original empty) or an edited one in one transaction: an account, one
// that still exists, and no second budget for the account and year. The problem names the field
// to focus ("GLAccount").
std::optional<core::Problem> saveBudget(store::Database& db, const Budget& edited,
                                        const std::optional<Budget>& original);
void deleteBudget(store::Database& db, int glAccountID, int glYear);

// Types 1 (Asset) and 4 (Expense) are debit accounts.
bool isDebitAccount(int accountType);
// The amount a slider at its right end stands for: 10,000.00 for a new budget; otherwise from
// the largest amount in the natural direction M, E = M x 1.5, the first of 2,000, 4,000,
// 10,000, 20,000, 40,000, 100,000 above E, beyond that the next whole 100,000.
core::Money sliderScale(const Budget& budget, bool isNew, int accountType);
constexpr int SliderMaximum = 10000;
int sliderPosition(std::optional<core::Money> amount, core::Money scale, bool debit);
core::Money sliderAmount(int position, core::Money scale, bool debit);

} // namespace gl
