/*
 * Tests RoundHalfAway on doubles exactly as they are computed, then roundToCents, which rounds an
 * amount to whole cents and returns Money, and percentOfRoundedToCents.
 */
#include "RoundHalfAway.h"

#include "CoreTestPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(RoundHalfAway, RoundsHalvesAwayFromZeroInPlainDoubles)
{
    // The products below are what the double multiplication gives, not the decimal one: 1.005 * 100
    // is 100.49999999999999 and 8.345 * 100 is 834.5000000000001. No decimal correction applies.
    const struct {
        double x;
        double expected;
    } cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {2.4999, 2},
        {-2.4999, -2},
        {0.5, 1},
        {-0.5, -1},
        {0, 0},
        {3, 3},
        {-3, -3},
        {0.125 * 100, 13},
        {-0.125 * 100, -13},
        {1.005 * 100, 100},
        {-1.005 * 100, -100},
        {1.015 * 100, 101},
        {8.345 * 100, 835},
        {2.675 * 100, 268},
        // x + 0.5 rounds up to exactly 1 in doubles, so the largest double below one half goes up
        {0.49999999999999994, 1},
        {-0.49999999999999994, -1},
        {1e15 + 0.5, 1e15 + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(core::RoundHalfAway(c.x), c.expected);
    }
}

TEST(RoundHalfAway, AmountsComeToWholeCents)
{
    // Example: 0.125 is 12.5 cents, which rounds away from zero to 13 cents, or 1300
    // ten-thousandths. 1.005 falls to 100 cents because its double product lies below 100.5.
    const struct {
        double amount;
        qint64 expectedTenThousandths;
    } cases[] = {
        {0.125, 1300},    {-0.125, -1300},       {1.005, 10000}, {2.675, 26800},
        {10.499, 105000}, {1234.5678, 12345700}, {0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(core::roundToCents(c.amount),
                  core::Money::fromTenThousandths(c.expectedTenThousandths));
    }
}

TEST(RoundHalfAway, PercentagesComeToWholeCents)
{
    const struct {
        double ratePercent;
        double amount;
        double expected;
    } cases[] = {
        {7, 10.50, 0.74}, {15, 19.99, 3.00}, {2.5, -19.99, -0.50}, {13, 0.5, 0.07}, {0, 99.99, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ratePercent << "% of " << c.amount);
        EXPECT_DOUBLE_EQ(core::percentOfRoundedToCents(c.ratePercent, c.amount), c.expected);
    }
}

} // namespace
