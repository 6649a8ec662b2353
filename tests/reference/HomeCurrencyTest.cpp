/*
 * Tests the conversion of foreign-currency amounts and document lines into home currency. It
 * checks rounding to whole cents with halves away from zero, and that a rate of 0, 1 or no rate
 * leaves amounts unchanged. It also checks that converting a document's lines keeps the control
 * line as entered and adds one gain/loss line that brings the lines back into balance.
 */
#include "HomeCurrency.h"

#include <gtest/gtest.h>

using core::Money;
using reference::DocumentLine;

namespace {

// Money is held in ten-thousandths, so whole cents are scaled by 100: cents(5) is 500
// ten-thousandths, that is 0.05.
Money cents(qint64 value)
{
    return Money::fromTenThousandths(value * 100);
}

// The currency posts exchange differences to GL account 90, which the balancing tests check the
// gain/loss line against.
reference::CurrencyRow currencyAt(std::optional<double> rate)
{
    reference::CurrencyRow currency;
    currency.currencyID = 1;
    currency.exchangeRate = rate;
    currency.apGLAccountID = 20;
    currency.gainLossExchangeGLAccntID = 90;
    return currency;
}

} // namespace

TEST(HomeCurrency, ConvertsOneAmountToWholeCentsHalvesAwayFromZero)
{
    struct Case {
        qint64 amount;
        std::optional<double> rate;
        qint64 expected;
    };
    // Worked case: 3.33 x 1.005 = 3.34665, which rounds to 3.35; 0.01 x 1.2345 = 0.012345, which
    // rounds down to 0.01.
    const Case cases[] = {
        {5, 0.5, 3},                              // 0.025 rounds up
        {-5, 0.5, -3},                            // and down, away from zero
        {6000, 1.5, 9000},   {12345, 0.0, 12345}, // 0, 1 and no rate book the amount as it is
        {12345, 1.0, 12345}, {12345, std::nullopt, 12345}, {1, 1.2345, 1}, // 0.012345 -> 0.01
        {333, 1.005, 335},                                                 // 3.34665 -> 3.35
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(reference::toHomeCurrency(cents(c.amount), c.rate), cents(c.expected));
    }
}

TEST(HomeCurrency, ConvertedLinesKeepControlLinesAndAddOneBalancingGainLossLine)
{
    const std::vector<DocumentLine> lines{
        {1, 11, cents(6000), false},
        {2, 12, cents(4000), false},
        {3, 20, cents(-10000), true},
    };

    // At 1.5, 60.00 becomes 90.00 and 40.00 becomes 60.00, while the control line stays at
    // -100.00. The lines now sum to +50.00, so the gain/loss line must be -50.00.
    const reference::HomeCurrencyLines home = reference::toHomeCurrency(lines, currencyAt(1.5));

    ASSERT_EQ(home.lines.size(), 3u);
    EXPECT_EQ(home.lines[0].amount, cents(9000));
    EXPECT_EQ(home.lines[1].amount, cents(6000));
    EXPECT_EQ(home.lines[2].amount, cents(-10000));
    EXPECT_EQ(home.exchangeDifference, cents(5000));
    ASSERT_TRUE(home.gainLoss);
    EXPECT_EQ(home.gainLoss->glAccountID, 90);
    EXPECT_EQ(home.gainLoss->amount, cents(-5000));
    // The gain/loss line plus every converted line must come to exactly zero.
    Money sum = home.gainLoss->amount;
    for (const DocumentLine& line : home.lines)
        sum += line.amount;
    EXPECT_TRUE(sum.isZero());
}

TEST(HomeCurrency, PerLineRoundingIsBalancedByTheGainLossLine)
{
    // Three lines of 0.05 at 0.5 each round up to 0.03: 0.09 in all, where the total
    // (0.15 x 0.5 = 0.075) would round to 0.08. The gain/loss line absorbs exactly that.
    const std::vector<DocumentLine> lines{
        {1, 11, cents(5), false},
        {2, 12, cents(5), false},
        {3, 13, cents(5), false},
        {4, 20, cents(-15), true},
    };

    const reference::HomeCurrencyLines home = reference::toHomeCurrency(lines, currencyAt(0.5));

    // The converted lines sum to 0.09 - 0.15 = -0.06, which is the exchange difference; the
    // gain/loss line books its negation, +0.06.
    EXPECT_EQ(home.exchangeDifference, cents(-6));
    ASSERT_TRUE(home.gainLoss);
    EXPECT_EQ(home.gainLoss->amount, cents(6));
}

TEST(HomeCurrency, RatesThatDoNotConvertWriteNoGainLossLine)
{
    const std::vector<DocumentLine> lines{{1, 11, cents(6000), false}, {2, 20, cents(-6000), true}};
    // None of these rates changes an amount, so the lines already balance and no gain/loss line is
    // added.
    for (const std::optional<double> rate :
         {std::optional<double>(0.0), std::optional<double>(1.0), std::optional<double>()}) {
        const reference::HomeCurrencyLines home =
            reference::toHomeCurrency(lines, currencyAt(rate));
        EXPECT_EQ(home.lines[0].amount, cents(6000));
        EXPECT_FALSE(home.gainLoss);
    }
}
