/*
 * Converts between periods and their keys, and steps periods across year ends.
 */
#include "GLPeriod.h"

namespace core {

GLPeriod GLPeriod::fromKey(int key)
{
    return {key / 100, key % 100};
}

GLPeriod GLPeriod::next() const
{
    // Any period from 12 up, not only 12 itself, steps to period 1 of the next year.
    if (period >= 12)
        return {year + 1, 1};
    return {year, period + 1};
}

GLPeriod GLPeriod::previous() const
{
    if (period <= 1)
        return {year - 1, 12};
    return {year, period - 1};
}

int twoDigitYearToFour(int yy)
{
    if (yy >= 0 && yy <= 49)
        return 2000 + yy;
    if (yy >= 50 && yy <= 99)
        return 1900 + yy;
    return yy;
}

} // namespace core
