#pragma once

// The year end: every account's closing balance of the fiscal year carried into the next year's
// OpeningBal, revenue and expense closed into the one retained-earnings account. Refused while
// documents of the year are unposted; all balances are written in one transaction, so a run
// leaves every balance carried or none, and a rerun overwrites them all.

#include "Problem.h"
#include "StoreError.h"

#include <QString>

#include <optional>

namespace store {
class BusyHandler;
class Database;
} // namespace store

namespace gl {

class YearEndProgress {
public:
    virtual ~YearEndProgress() = default;
    virtual void status(const QString& text) = 0;
    virtual void start(int steps) = 0;
    virtual void advance() = 0;
};

struct YearEndResult {
    enum class Outcome {
        Done,      // balances carried (none when the year has no totals)
        Refused,   // `problem`: unposted documents or no single retained-earnings account
        Cancelled, // a lock stayed busy; nothing written
        Failed,    // `error`; nothing written
    };
    Outcome outcome = Outcome::Done;
    int fiscalYear = 0; // the year closed, as stored
    int balancesWritten = 0;
    std::optional<core::Problem> problem;
    std::optional<store::StoreError> error;
};

// Runs for the fiscal year stored in the company row. Holds JVCtl exclusively and GLActual
// write-locked from the first check to the commit, so no posting run or document posting can
// slip a voucher into the year meanwhile. Each balance written is a kill point for the tests of
// a killed year end (core/KillPoints.h).
YearEndResult runYearEnd(store::Database& db, store::BusyHandler& busy,
                         YearEndProgress* progress = nullptr);

} // namespace gl
