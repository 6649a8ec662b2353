#include "RoundHalfAway.h"

#include <cmath>

namespace core {

// Kept step for step as the books were always rounded, without any decimal correction: 1.005 is
// stored as 1.00499..., so 1.005 * 100 rounds to 100, and amounts already posted must keep
// agreeing with amounts computed now.
double RoundHalfAway(double x)
{
    const double whole = std::trunc(x);
    if (x > 0)
        return std::trunc(x + 0.5) > whole ? whole + 1 : whole;
    return std::trunc(x - 0.5) >= whole ? whole : whole - 1;
}

Money roundToCents(double amount)
{
    return Money::fromDouble(RoundHalfAway(amount * 100) / 100);
}

double percentOfRoundedToCents(double ratePercent, double amount)
{
    return RoundHalfAway(ratePercent * amount) / 100;
}

} // namespace core
