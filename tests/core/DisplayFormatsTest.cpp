/*
 * Tests the display formats for dates, hours, hour totals and ISO dates. Each test is a table of
 * inputs and the exact text expected under an English or a German locale. Dates show a two-digit
 * day, the locale's short month name and a two-digit year. Hours show two decimals unless a third
 * one is needed, and totals always show two. ISO dates must read back as the same date, and every
 * other shape is refused.
 */
#include "DisplayFormats.h"

#include "CoreTestPrinters.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QLocale us(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

TEST(DisplayFormats, DatesShowDayShortMonthAndTwoDigitYear)
{
    // The German row shows that the month name comes from the locale; an invalid date gives an
    // empty string.
    const struct {
        QDate date;
        const QLocale& locale;
        QString expected;
    } cases[] = {
        {QDate(2026, 1, 5), us, u"05 Jan 26"_s},
        {QDate(1999, 12, 31), us, u"31 Dec 99"_s},
        {QDate(2000, 3, 1), german, u"01 März 00"_s},
        {QDate(), us, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(core::formatDate(c.date, c.locale), c.expected);
    }
}

TEST(DisplayFormats, HoursShowAThirdDecimalOnlyWhenThereIsOne)
{
    // Rounded as typed: 1.0005 shows 1.001 although the double behind it is 1.000499...
    const struct {
        // 0.9995 rounds to 1.000, whose third decimal is zero, so it shows as 1.00. -0.0004 rounds
        // to zero and loses its sign, while -0.0005 keeps it as -0.001.
        double hours;
        const QLocale& locale;
        QString expected;
    } cases[] = {
        {1.5, us, u"1.50"_s},        {1.125, us, u"1.125"_s},  {0.1234, us, u"0.123"_s},
        {0.1235, us, u"0.124"_s},    {1.0005, us, u"1.001"_s}, {0.9995, us, u"1.00"_s},
        {2, us, u"2.00"_s},          {0, us, u"0.00"_s},       {-1.5, us, u"-1.50"_s},
        {-0.0005, us, u"-0.001"_s},  {-0.0004, us, u"0.00"_s}, {1234.5, us, u"1234.50"_s},
        {1.125, german, u"1,125"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(core::formatHours(c.hours, c.locale), c.expected);
    }
}

TEST(DisplayFormats, HourTotalsShowTwoDecimals)
{
    // 1.005 shows as 1.01 and -2.345 as -2.35, so halves round away from zero, as for single
    // hours. -0.004 rounds to zero and shows without a sign.
    const struct {
        double hours;
        const QLocale& locale;
        QString expected;
    } cases[] = {
        {1.5, us, u"1.50"_s},     {1.125, us, u"1.13"_s},       {1.005, us, u"1.01"_s},
        {-2.345, us, u"-2.35"_s}, {1234.567, us, u"1234.57"_s}, {0, us, u"0.00"_s},
        {-0.004, us, u"0.00"_s},  {7.25, german, u"7,25"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(core::formatHoursTotal(c.hours, c.locale), c.expected);
    }
}

TEST(DisplayFormats, IsoDatesReadBackAndRefuseOtherShapes)
{
    for (const QDate& date : {QDate(2024, 1, 5), QDate(1999, 12, 31), QDate(2000, 2, 29)}) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(core::fromIsoDate(core::toIsoDate(date)), date);
    }
    EXPECT_EQ(core::toIsoDate(QDate(2024, 1, 5)), u"2024-01-05"_s);
    EXPECT_EQ(core::toIsoDate(QDate()), QString());
    // Only the exact yyyy-MM-dd shape of a real date is accepted. A single-digit month, a time
    // part, slashes, a leading blank, 29 February 2023 and month 13 all give an invalid date.
    for (const QString& text : {u""_s, u"2024-1-05"_s, u"2024-01-05T00:00"_s, u"2024/01/05"_s,
                                u" 2024-01-05"_s, u"2023-02-29"_s, u"2024-13-01"_s}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(core::fromIsoDate(text).isValid());
    }
}

} // namespace
