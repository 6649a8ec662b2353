/*
 * Tests the two ways a report value becomes text: formatValue, which follows a display mask and a
 * locale, and plainValue with appendPlainValue, which ignore the locale and give text for programs
 * to read. Each test is a table of values and their exact expected strings.
 */
#include "ValueFormat.h"

#include "ReportsTestSupport.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using reports::DisplayMask;
using reports::Hours;
using reports::ReportValue;

namespace {

// Fixed locales keep the results independent of the machine's own locale; the German one swaps the
// roles of "." and ",".
const QLocale us(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

// Money counts ten-thousandths: 12345000 is 1234.5000, shown as "1,234.50".
core::Money tenThousandths(qint64 value)
{
    return core::Money::fromTenThousandths(value);
}

// Money keeps two decimals, shows a third only when it is non-zero and rounds the fourth: -11255
// is -1.1255, shown as "(1.126)". HoursTotal rounds to two decimals, so 0.125 shows as "0.13", and
// an unset value shows as an empty text.
TEST(ValueFormat, MasksShowEachKindAsReportsPrintIt)
{
    const struct {
        const char* what;
        ReportValue value;
        DisplayMask mask;
        const QLocale& locale;
        QString expected;
    } cases[] = {
        {"positive money", tenThousandths(12345000), DisplayMask::Money, us, u"1,234.50"_s},
        {"negative money in parentheses", tenThousandths(-12345000), DisplayMask::Money, us,
         u"(1,234.50)"_s},
        {"third decimal shown", tenThousandths(11250), DisplayMask::Money, us, u"1.125"_s},
        {"fourth decimal rounded away", tenThousandths(-11255), DisplayMask::Money, us,
         u"(1.126)"_s},
        {"millions grouped", tenThousandths(12345678900), DisplayMask::Money, us,
         u"1,234,567.89"_s},
        {"zero money", tenThousandths(0), DisplayMask::Money, us, u"0.00"_s},
        {"day-first locale", tenThousandths(12345000), DisplayMask::Money, german, u"1.234,50"_s},
        {"money without a mask reads the same", tenThousandths(-5000), DisplayMask::None, us,
         u"(0.50)"_s},
        {"date", QDate(2026, 1, 5), DisplayMask::Date, us, u"05 Jan 26"_s},
        {"hours", Hours{7.5}, DisplayMask::Hours, us, u"7.50"_s},
        {"hours with a third decimal", Hours{0.125}, DisplayMask::Hours, us, u"0.125"_s},
        {"hours total", Hours{0.125}, DisplayMask::HoursTotal, us, u"0.13"_s},
        {"whole number", qint64{1001}, DisplayMask::None, us, u"1001"_s},
        {"text", u"Acme, Inc."_s, DisplayMask::None, us, u"Acme, Inc."_s},
        {"never written", std::monostate(), DisplayMask::Money, us, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reports::formatValue(c.value, c.mask, c.locale), c.expected);
    }
}

// Plain values use a minus sign, no grouping and only the decimals needed, e.g. 12345678 as
// "1234.5678". Dates are year-month-day with a four-digit year, so the year 999 gives "0999", and
// an invalid date gives an empty text.
TEST(ValueFormat, PlainValuesAreForPrograms)
{
    const struct {
        ReportValue value;
        QString expected;
    } cases[] = {
        {tenThousandths(-12345600), u"-1234.56"_s},
        {tenThousandths(12345678), u"1234.5678"_s},
        {QDate(1999, 12, 31), u"1999-12-31"_s},
        {Hours{7.25}, u"7.25"_s},
        {qint64{10000000}, u"10000000"_s},
        {std::monostate(), QString()},
        {QDate(2026, 1, 5), u"2026-01-05"_s},
        {QDate(999, 10, 9), u"0999-10-09"_s},
        {QDate(), QString()},
        {qint64{-42}, u"-42"_s},
        {qint64{0}, u"0"_s},
        {std::numeric_limits<qint64>::min(), u"-9223372036854775808"_s},
        {u"a, \"b\""_s, u"a, \"b\""_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reports::plainValue(c.value), c.expected);
        // Added to a text as an export writes it: the same after what was there.
        QString text = u"x,"_s;
        // Appending must keep what the text already held, so "x," plus the value must come out.
        reports::appendPlainValue(text, c.value);
        EXPECT_EQ(text, u"x,"_s + c.expected);
    }
}

} // namespace
