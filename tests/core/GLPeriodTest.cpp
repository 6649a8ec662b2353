/*
 * Tests GLPeriod, a year with a period from 1 to 12. The tests cover stepping forward and back
 * across year ends, ordering, the yyyymm key and its inverse, and the two-digit year window.
 */
#include "GLPeriod.h"

#include "CoreTestPrinters.h"

#include <gtest/gtest.h>

using core::GLPeriod;

namespace {

TEST(GLPeriod, StepsAcrossYearEnds)
{
    const struct {
        GLPeriod period;
        GLPeriod following;
    } cases[] = {
        {{2024, 1}, {2024, 2}},
        {{2024, 11}, {2024, 12}},
        {{2024, 12}, {2025, 1}},
        {{1999, 12}, {2000, 1}},
    };
    for (const auto& c : cases) {
        // The key names the failing row, for example 202412 for period 12 of 2024.
        SCOPED_TRACE(c.period.key());
        EXPECT_EQ(c.period.next(), c.following);
        EXPECT_EQ(c.following.previous(), c.period);
    }
}

TEST(GLPeriod, OrdersByYearThenPeriod)
{
    EXPECT_LT((GLPeriod{2024, 12}), (GLPeriod{2025, 1}));
    EXPECT_GT((GLPeriod{2025, 2}), (GLPeriod{2025, 1}));
    EXPECT_EQ((GLPeriod{2025, 3}).key(), 202503);
    EXPECT_EQ(GLPeriod::fromKey(202503), (GLPeriod{2025, 3}));
}

TEST(GLPeriod, OnlyPeriodsOneToTwelveAreValid)
{
    for (int period : {0, 1, 12, 13, -1}) {
        SCOPED_TRACE(period);
        EXPECT_EQ((GLPeriod{2025, period}).isValidPeriod(), period >= 1 && period <= 12);
    }
}

TEST(GLPeriod, TwoDigitYearsFallInTheFixedWindow)
{
    // Only values from 0 to 99 are windowed; 2024, 100 and -1 come back unchanged.
    const struct {
        int typed;
        int expected;
    } cases[] = {{0, 2000}, {49, 2049}, {50, 1950}, {99, 1999}, {2024, 2024}, {100, 100}, {-1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(core::twoDigitYearToFour(c.typed), c.expected);
    }
}

} // namespace
