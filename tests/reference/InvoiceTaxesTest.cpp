/*
 * Tests the invoice tax accumulator. It has three taxable slots, each holding one tax-code letter
 * and the base amount of the lines carrying that letter. Tax 1 and tax 2 are computed from the
 * slot whose letter matches their code, rounded to whole cents. changeLine moves a line's amount
 * from its old letters to its new ones and returns a Problem when the change is refused.
 * removeLine takes an amount back out, and a slot whose base reaches zero is freed for another
 * letter.
 */
#include "InvoiceTaxes.h"
#include "ReferenceMessages.h"

#include <QLocale>

#include <gtest/gtest.h>

using core::Money;
using reference::InvoiceTaxes;

namespace {

// Whole cents are scaled to Money's ten-thousandths.
Money cents(qint64 value)
{
    return Money::fromTenThousandths(value * 100);
}

// The code letter is passed as both the code and the description, and GL account 1 completes the
// row.
reference::TaxRow tax(int id, const char* code, double rate)
{
    return reference::TaxRow{id,
                             QStringLiteral("Tax %1").arg(id),
                             rate,
                             QString::fromLatin1(code),
                             QString::fromLatin1(code),
                             1};
}

// Tax 1 "P" at 8 %, tax 2 "G" at 7 %.
InvoiceTaxes provincialAndGoods()
{
    InvoiceTaxes taxes;
    taxes.setTax1(1, tax(1, "P", 8));
    taxes.setTax2(2, tax(2, "G", 7));
    return taxes;
}

// Renders the three slots as one string, with '-' for a slot that has no letter: "PG-" means slots
// one and two hold P and G and the third is free.
QString codesOf(const InvoiceTaxes& taxes)
{
    QString codes;
    for (const reference::TaxableSlot& slot : taxes.taxableSlots())
        codes += slot.code.isEmpty() ? QStringLiteral("-") : slot.code;
    return codes;
}

} // namespace

TEST(InvoiceTaxes, LineAmountRoundsHalvesAwayFromZeroAndIsEmptyWithoutAFactor)
{
    // 3 x 0.125 = 0.375 rounds to 0.38, and -0.375 rounds to -0.38. A missing quantity or price
    // gives no amount rather than zero.
    EXPECT_EQ(InvoiceTaxes::lineAmount(3, Money::fromTenThousandths(1250)), cents(38));
    EXPECT_EQ(InvoiceTaxes::lineAmount(-3, Money::fromTenThousandths(1250)), cents(-38));
    EXPECT_FALSE(InvoiceTaxes::lineAmount(std::nullopt, cents(100)));
    EXPECT_FALSE(InvoiceTaxes::lineAmount(2, std::nullopt));
}

TEST(InvoiceTaxes, BothTaxesOnOneLineAndTheTotal)
{
    InvoiceTaxes taxes = provincialAndGoods();

    // An empty old code and amount adds a new line. A falsy result means the change was accepted.
    // 100.00 taxed at P 8 % and G 7 % gives 8.00 and 7.00, so the invoice total is 115.00.
    ASSERT_FALSE(taxes.changeLine({}, {}, QStringLiteral("PG"), cents(10000)));

    EXPECT_EQ(codesOf(taxes), QStringLiteral("PG-"));
    EXPECT_EQ(taxes.tax1Amount(), cents(800));
    EXPECT_EQ(taxes.tax2Amount(), cents(700));
    EXPECT_EQ(taxes.invoiceAmount({cents(10000)}), cents(11500));
    // The label shows each applied tax as its name and its rate to two decimals, separated by five
    // spaces.
    EXPECT_EQ(taxes.label(QStringLiteral("PST"), QStringLiteral("GST"), QLocale::c()),
              QStringLiteral("PST: 8.00     GST: 7.00"));
}

TEST(InvoiceTaxes, AnExemptCustomerHasNoFirstTax)
{
    InvoiceTaxes taxes;
    // A non-empty exemption string makes the customer's first tax empty.
    const std::optional<int> first = InvoiceTaxes::customerTax(1, QStringLiteral("EX-123"));
    const std::optional<int> second = InvoiceTaxes::customerTax(2, QString());
    taxes.setTax1(first, std::nullopt);
    taxes.setTax2(second, tax(2, "G", 7));
    ASSERT_FALSE(taxes.changeLine({}, {}, QStringLiteral("PG"), cents(10000)));

    EXPECT_FALSE(first);
    EXPECT_TRUE(taxes.tax1().code.isEmpty());
    EXPECT_EQ(taxes.tax1Amount(), Money());
    // Only G applies here: 100.00 + 7.00 = 107.00.
    EXPECT_EQ(taxes.invoiceAmount({cents(10000)}), cents(10700));
    EXPECT_EQ(taxes.label(QStringLiteral("PST"), QStringLiteral("GST"), QLocale::c()),
              QStringLiteral("GST: 7.00"));
}

TEST(InvoiceTaxes, ATaxIsRoundedToWholeCents)
{
    struct Case {
        qint64 base;
        qint64 tax;
    };
    // At 7 %: 0.07 gives 0.0049, which rounds to 0; 0.08 gives 0.0056, which rounds to 0.01 (and
    // -0.01 for the negative line); 12.50 gives 0.875, which rounds to 0.88.
    const Case cases[] = {{7, 0}, {8, 1}, {-8, -1}, {1250, 88}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        InvoiceTaxes taxes;
        taxes.setTax1(1, tax(1, "P", 7));
        ASSERT_FALSE(taxes.changeLine({}, {}, QStringLiteral("P"), cents(c.base)));
        EXPECT_EQ(taxes.tax1Amount(), cents(c.tax));
    }
}

TEST(InvoiceTaxes, AFourthLetterIsRefusedAndChangesNothing)
{
    InvoiceTaxes taxes = provincialAndGoods();
    // These three lines fill all three slots with P, G and H.
    ASSERT_FALSE(taxes.changeLine({}, {}, QStringLiteral("P"), cents(100)));
    ASSERT_FALSE(taxes.changeLine({}, {}, QStringLiteral("G"), cents(200)));
    ASSERT_FALSE(taxes.changeLine({}, {}, QStringLiteral("H"), cents(300)));
    const InvoiceTaxes before = taxes;

    // "GQ": G would fit, Q does not; G must not have been added either.
    const std::optional<core::Problem> refused =
        taxes.changeLine({}, {}, QStringLiteral("GQ"), cents(400));

    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, reference::messages::TooManyTaxes);
    // The refusal is all or nothing: the slots are unchanged, and tax 2 is still 7 % of the 2.00 G
    // line, that is 0.14.
    EXPECT_EQ(taxes.taxableSlots(), before.taxableSlots());
    EXPECT_EQ(taxes.tax2Amount(), cents(14));
}

TEST(InvoiceTaxes, ASlotThatReachesZeroIsFreedForAnotherLetter)
{
    InvoiceTaxes taxes = provincialAndGoods();
    ASSERT_FALSE(taxes.changeLine({}, {}, QStringLiteral("P"), cents(100)));
    ASSERT_FALSE(taxes.changeLine({}, {}, QStringLiteral("G"), cents(200)));
    ASSERT_FALSE(taxes.changeLine({}, {}, QStringLiteral("H"), cents(300)));

    // Taking the 3.00 back out brings H's base to zero, which clears the slot's letter.
    ASSERT_FALSE(taxes.removeLine(QStringLiteral("H"), cents(300)));
    EXPECT_EQ(codesOf(taxes), QStringLiteral("PG-"));
    EXPECT_EQ(taxes.taxableSlots()[2].amount, Money());

    // Q fits only because the freed third slot is reused.
    EXPECT_FALSE(taxes.changeLine({}, {}, QStringLiteral("Q"), cents(50)));
    EXPECT_EQ(codesOf(taxes), QStringLiteral("PGQ"));
}

TEST(InvoiceTaxes, EditingALineMovesItsAmountBetweenLetters)
{
    InvoiceTaxes taxes = provincialAndGoods();
    ASSERT_FALSE(taxes.changeLine({}, {}, QStringLiteral("P"), cents(10000)));

    // The line leaves P (its base falls to zero and the slot is freed) and enters G with 50.00, so
    // tax 2 is 3.50 and the total is 53.50.
    ASSERT_FALSE(
        taxes.changeLine(QStringLiteral("P"), cents(10000), QStringLiteral("G"), cents(5000)));

    EXPECT_EQ(codesOf(taxes), QStringLiteral("G--")); // the freed first slot takes G
    EXPECT_EQ(taxes.tax1Amount(), Money());
    EXPECT_EQ(taxes.tax2Amount(), cents(350));
    EXPECT_EQ(taxes.invoiceAmount({cents(5000)}), cents(5350));
}

TEST(InvoiceTaxes, ALetterTwiceCountsTwiceAndBothTaxesOfOneCodeShareTheBase)
{
    InvoiceTaxes taxes;
    taxes.setTax1(1, tax(1, "P", 8));
    taxes.setTax2(2, tax(2, "P", 5));

    // "PP" adds the base twice, giving 200.00 in one slot. Both taxes have code P, so each applies
    // its own rate to that slot: 8 % gives 16.00 and 5 % gives 10.00.
    ASSERT_FALSE(taxes.changeLine({}, {}, QStringLiteral("PP"), cents(10000)));

    EXPECT_EQ(taxes.taxableSlots()[0].amount, cents(20000));
    EXPECT_EQ(taxes.tax1Amount(), cents(1600));
    EXPECT_EQ(taxes.tax2Amount(), cents(1000));
}

TEST(InvoiceTaxes, NoLinesMeansNoInvoiceAmount)
{
    InvoiceTaxes taxes = provincialAndGoods();
    ASSERT_FALSE(taxes.changeLine({}, {}, QStringLiteral("P"), cents(100)));
    // clear empties every slot. With no line amounts, invoiceAmount gives no value rather than
    // zero.
    taxes.clear();
    EXPECT_EQ(codesOf(taxes), QStringLiteral("---"));
    EXPECT_FALSE(taxes.invoiceAmount({}));
}
