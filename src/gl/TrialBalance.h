#pragma once

// The trial balance of one period: every account with an actual or a budget row for the year,
// its period change and its balance at the end of the period, actual and budget side by side.

#include "GLPeriod.h"
#include "Money.h"

#include <QString>

#include <vector>

namespace store {
class Database;
}

namespace gl {

struct TrialBalanceLine {
    QString glAccount;
    QString accountName;
    int accountType = 0;
    core::Money actualChange;
    core::Money actualBalance;
    core::Money budgetChange;
    core::Money budgetBalance;
};

// One line per account in account-number order; accounts with neither row for the year are
// left out.
std::vector<TrialBalanceLine> trialBalance(store::Database& db, core::GLPeriod period);

} // namespace gl
