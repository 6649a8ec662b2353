#pragma once

// The one rounding rule for computed amounts: halves away from zero, worked in plain double
// arithmetic, so a figure lands on the same cent wherever it is computed.

#include "Money.h"

namespace core {

double RoundHalfAway(double x);

// An amount brought to whole cents and stored as money.
Money roundToCents(double amount);

// A tax or discount of ratePercent on amount, in currency units rounded to whole cents.
double percentOfRoundedToCents(double ratePercent, double amount);

} // namespace core
