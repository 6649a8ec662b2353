/*
 * Tests Money, an amount held as a whole count of ten-thousandths, through its text forms, its
 * conversion from doubles and from typed text, its arithmetic and its transport in a QVariant.
 * Most tests run a table of cases through one public call, and SCOPED_TRACE labels each row with
 * its input so a failure names the row. The display text keeps at most three decimals and puts
 * negatives in parentheses, while the plain text keeps all four decimals with a minus sign and no
 * grouping. The round-trip test depends on fromText reading back both forms.
 */
#include "Money.h"

#include "CoreTestPrinters.h"

#include <QLocale>
#include <QVariant>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using core::Money;
using namespace Qt::StringLiterals;

namespace {

// Three grouping styles are covered: comma groups with a decimal point, point groups with a
// decimal comma, and narrow no-break space groups with a decimal comma, as the French expected
// strings show.
const QLocale us(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);
const QLocale french(QLocale::French, QLocale::France);

// The qint64 extremes check that formatting and parsing reach both ends of the range without
// overflow.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// Builds a Money from raw ten-thousandths, so 12500 is 1.25 and 1 is 0.0001.
Money money(qint64 tenThousandths)
{
    return Money::fromTenThousandths(tenThousandths);
}

TEST(Money, DisplayTextFollowsTheAmountFormat)
{
    const struct {
        qint64 tenThousandths;
        // A reference is enough here because the locales are namespace constants that outlive the
        // table.
        const QLocale& locale;
        QString expected;
    } cases[] = {
        {12500, us, u"1.25"_s},
        {12000, us, u"1.20"_s},
        {1250, us, u"0.125"_s},
        {12345, us, u"1.235"_s},    // the fourth decimal rounds half up...
        {-12345, us, u"(1.235)"_s}, // ...and half away from zero below zero
        {12344, us, u"1.234"_s},
        {12349, us, u"1.235"_s},
        {-50000, us, u"(5.00)"_s},
        {0, us, u"0.00"_s},
        {5, us, u"0.001"_s},
        {-5, us, u"(0.001)"_s},
        {-4, us, u"0.00"_s}, // shows as zero, so not as a negative
        {9999995, us, u"1,000.00"_s},
        {9999000, us, u"999.90"_s},
        {12345675000, us, u"1,234,567.50"_s},
        {-12345675000, us, u"(1,234,567.50)"_s},
        {kMax, us, u"922,337,203,685,477.581"_s},
        {kMin, us, u"(922,337,203,685,477.581)"_s},
        {12345675000, german, u"1.234.567,50"_s},
        {-12345, german, u"(1,235)"_s},
        {12345675000, french, u"1\u202F234\u202F567,50"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tenThousandths);
        // Worked example: 9999995 is 999.9995, and rounding the fourth decimal carries all the way
        // up to 1,000.00, so the carry reaches the group separator. -4 is -0.0004, which rounds to
        // zero and so shows without parentheses.
        EXPECT_EQ(money(c.tenThousandths).toDisplayText(c.locale), c.expected);
    }
}

// At least two decimals are shown and up to four are kept, so 10000 gives 1.00 and 1 gives 0.0001.
TEST(Money, PlainTextKeepsEveryDecimalWithoutGrouping)
{
    const struct {
        qint64 tenThousandths;
        QString expected;
    } cases[] = {
        {0, u"0.00"_s},
        {-12345600, u"-1234.56"_s},
        {1250, u"0.125"_s},
        {1, u"0.0001"_s},
        {-1, u"-0.0001"_s},
        {10000, u"1.00"_s},
        {123456789012345, u"12345678901.2345"_s},
        {kMin, u"-922337203685477.5808"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tenThousandths);
        EXPECT_EQ(money(c.tenThousandths).toPlainText(), c.expected);
    }
}

TEST(Money, FromDoubleTakesTheNearestTenThousandthWithTiesToEven)
{
    // Each tie below is exact in binary after the multiplication (0.00025 * 10000 is exactly 2.5),
    // while 0.00015 * 10000 is 1.4999999999999998 and so no tie at all.
    const struct {
        // NaN maps to zero, and infinities or doubles beyond the qint64 range saturate at kMax or
        // kMin instead of wrapping.
        double amount;
        qint64 expected;
    } cases[] = {
        {1.25, 12500},
        {-1.25, -12500},
        {0.00005, 0},
        {0.00025, 2},
        {-0.00025, -2},
        {0.00035, 4},
        {0.12345, 1234},
        {0.00015, 1},
        {1.00005, 10001},
        {0.1 + 0.2, 3000},
        {-0.00004, 0},
        {123456789.0123, 1234567890123},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), kMax},
        {-std::numeric_limits<double>::infinity(), kMin},
        {1e300, kMax},
        {-1e300, kMin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // 0.1 + 0.2 is 0.30000000000000004 as a double, and it still lands on 3000.
        EXPECT_EQ(Money::fromDouble(c.amount).tenThousandths(), c.expected);
    }
}

// Accepted input includes surrounding blanks, a leading sign, parentheses for a negative, group
// separators in threes or none, a missing integer part or a missing fraction part, at most four
// decimals, and values up to both ends of the qint64 range.
TEST(Money, FromTextAcceptsWhatUsersTypeInAnAmountField)
{
    const struct {
        QString text;
        const QLocale& locale;
        qint64 expected;
    } cases[] = {
        {u"1234.56"_s, us, 12345600},
        {u"1,234.56"_s, us, 12345600},
        {u" -1,234.5 "_s, us, -12345000},
        {u"(1,234.50)"_s, us, -12345000},
        {u"+7"_s, us, 70000},
        {u".5"_s, us, 5000},
        {u"5."_s, us, 50000},
        {u"0.0001"_s, us, 1},
        {u"-0"_s, us, 0},
        {u"1,234,567"_s, us, 12345670000},
        {u"1.234,56"_s, german, 12345600},
        {u"-0,5"_s, german, -5000},
        {u"1 234,5"_s, french, 12345000}, // a typed blank for the no-break group separator
        {u"922337203685477.5807"_s, us, kMax},
        {u"-922337203685477.5808"_s, us, kMin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const std::optional<Money> parsed = Money::fromText(c.text, c.locale);
        // An ASSERT returns from the whole test, so the first row that fails to parse stops the
        // rows after it. It also keeps parsed-> from dereferencing an empty optional.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->tenThousandths(), c.expected);
    }
}

// Refusal is an empty optional, not zero, for every row. This covers misplaced signs and
// parentheses, bad grouping, separators of the wrong locale, exponents, hex, non-ASCII digits, a
// fifth decimal, and one ten-thousandth above kMax.
TEST(Money, FromTextRefusesAnythingElse)
{
    const struct {
        QString text;
        const QLocale& locale;
    } cases[] = {
        {u""_s, us},
        {u"   "_s, us},
        {u"-"_s, us},
        {u"()"_s, us},
        {u"."_s, us},
        {u"abc"_s, us},
        {u"1.23456"_s, us}, // a fifth decimal cannot be stored
        {u"1,23"_s, us},    // groups are of three digits
        {u"12,34,567"_s, us},
        {u",123"_s, us},
        {u"1,234.5.6"_s, us},
        {u"1.5"_s, german}, // '.' groups in German: a decimal typed the English way
        {u"1,5"_s, us},
        {u"(-5)"_s, us},
        {u"--5"_s, us},
        {u"- 5"_s, us},
        {u"5-"_s, us},
        {u"(5"_s, us},
        {u"5)"_s, us},
        {u"1e3"_s, us},
        {u"0x10"_s, us},
        {u"\uFF11\uFF12"_s, us}, // full-width digits
        {u"922337203685477.5808"_s, us},
        {u"99999999999999999999"_s, us},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Money::fromText(c.text, c.locale), std::nullopt);
    }
}

TEST(Money, TextsReadBackAsTheSameAmount)
{
    const qint64 amounts[] = {0, 1, -1, 1250, -12345600, 12345675000, -999990000, kMax, kMin};
    for (qint64 amount : amounts) {
        SCOPED_TRACE(amount);
        // Plain text is read back under the C locale, whose decimal point and lack of grouping
        // match what toPlainText writes.
        EXPECT_EQ(Money::fromText(money(amount).toPlainText(), QLocale::c()), money(amount));
        // The display keeps three decimals, so only those amounts come back unchanged.
        if (amount % 10 != 0)
            continue;
        // Example: 1250 (0.125) survives the display in every locale, but 1 (0.0001) would display
        // as 0.00 and so is skipped above.
        for (const QLocale& locale : {us, german, french})
            EXPECT_EQ(Money::fromText(money(amount).toDisplayText(locale), locale), money(amount));
    }
}

TEST(Money, SumsAreExactWhereDoublesDrift)
{
    // A default Money is zero. Each fromDouble(0.1) is exactly 1000 ten-thousandths, so ten of
    // them make exactly 10000, where ten added doubles would not.
    Money total;
    for (int i = 0; i < 10; ++i)
        total += Money::fromDouble(0.1);
    EXPECT_EQ(total, money(10000));
    total -= money(30000);
    EXPECT_EQ(total, -money(20000));
    EXPECT_LT(total, Money());
    EXPECT_EQ(money(12500) - money(2500) + money(-10000), Money());
    EXPECT_TRUE((money(1) - money(1)).isZero());
    EXPECT_DOUBLE_EQ(money(-12345).toDouble(), -1.2345);
}

TEST(Money, TravelsInAVariant)
{
    // Checks that a Money stored in a QVariant comes back out equal.
    const QVariant variant = QVariant::fromValue(money(-12345));
    EXPECT_EQ(variant.value<Money>(), money(-12345));
}

} // namespace
