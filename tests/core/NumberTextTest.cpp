/*
 * Tests the field-aware parsers numberFromText, wholeNumberFromText and amountFromText. Each
 * returns a TypedValue that holds either a value or a refusal message. A refusal has two parts
 * joined by a carriage return: what is wrong with the trimmed text, then what the named field
 * needs. Blank input gives neither a value nor a refusal, so an empty field can be treated apart
 * from a bad one. Each parse runs while the case table is built, and the loop then compares the
 * stored results.
 */
#include "NumberText.h"

#include "CoreTestPrinters.h"

#include <gtest/gtest.h>

namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);

// Whatever the field, text that is no number says so, names the field, and keeps what was typed.
TEST(NumberText, TextThatIsNoNumberNamesTheField)
{
    const struct {
        // name only labels the trace. A null refusal means the case expects no refusal at all.
        const char* name;
        core::TypedValue<double> typed;
        std::optional<double> value;
        const char* refusal;
    } cases[] = {
        {"a word",
         core::numberFromText(QStringLiteral(" seven "), QStringLiteral("Hours"), English),
         std::nullopt, "'seven' is not a number...\rField 'Hours' must be a number"},
        {"letters after digits",
         core::numberFromText(QStringLiteral("1.5x"), QStringLiteral("Quantity"), English),
         std::nullopt, "'1.5x' is not a number...\rField 'Quantity' must be a number"},
        {"infinity is no quantity",
         core::numberFromText(QStringLiteral("inf"), QStringLiteral("Quantity"), English),
         std::nullopt, "'inf' is not a number...\rField 'Quantity' must be a number"},
        {"nothing typed is no refusal",
         core::numberFromText(QStringLiteral("  "), QStringLiteral("Hours"), English), std::nullopt,
         nullptr},
        {"the locale's decimal comma",
         core::numberFromText(QStringLiteral("7,5"), QStringLiteral("Hours"), German), 7.5,
         nullptr},
        {"a plain point where the comma is usual",
         core::numberFromText(QStringLiteral("7.25"), QStringLiteral("Hours"), German), 7.25,
         nullptr},
        {"grouping",
         core::numberFromText(QStringLiteral("-1,234.5"), QStringLiteral("Quantity"), English),
         -1234.5, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.typed.value, c.value);
        // value_or turns an absent refusal into an empty string, so a null expected refusal
        // compares equal to no refusal.
        EXPECT_EQ(c.typed.refusal.value_or(QString()),
                  c.refusal ? QString::fromUtf8(c.refusal) : QString());
    }
}

// wholeNumberFromText tells a number with decimals ("2.5") apart from text that is no number at
// all ("ten"), and gives each its own wording.
TEST(NumberText, WholeNumbersAndAmountsSayWhatIsWrongWithTheText)
{
    const core::TypedValue<int> days =
        core::wholeNumberFromText(QStringLiteral("2.5"), QStringLiteral("Net days"), English);
    EXPECT_EQ(days.value, std::nullopt);
    EXPECT_EQ(days.refusal,
              QStringLiteral("'2.5' is not a whole number...\rField 'Net days' must be a whole "
                             "number"));
    EXPECT_EQ(core::wholeNumberFromText(QStringLiteral("ten"), QStringLiteral("Net days"), English)
                  .refusal,
              QStringLiteral("'ten' is not a number...\rField 'Net days' must be a number"));
    EXPECT_EQ(
        core::wholeNumberFromText(QStringLiteral("30"), QStringLiteral("Net days"), English).value,
        30);

    // amountFromText allows at most four decimals, the precision Money stores, and names that
    // limit in the refusal.
    const core::TypedValue<core::Money> price =
        core::amountFromText(QStringLiteral("12.34567"), QStringLiteral("Unit Price"), English);
    EXPECT_EQ(price.refusal,
              QStringLiteral("'12.34567' has too many decimals...\rField 'Unit Price' takes at "
                             "most 4"));
    EXPECT_EQ(
        core::amountFromText(QStringLiteral("abc"), QStringLiteral("Unit Price"), English).refusal,
        QStringLiteral("'abc' is not a number...\rField 'Unit Price' must be a number"));
    // Parentheses read as a negative: (2,500.00) becomes -2500, which is -25000000
    // ten-thousandths.
    EXPECT_EQ(
        core::amountFromText(QStringLiteral("(2,500.00)"), QStringLiteral("Opening Bal"), English)
            .value,
        core::Money::fromTenThousandths(-25000000));
}

} // namespace
