/*
 * Tests reading typed dates against a locale, and the helpers that give a locale's date separator
 * and order, the refusal message and the check for an empty input mask. expectDates runs each case
 * through DateFromText and compares with an optional date, where nullopt means the text is
 * refused. The cases fix these rules: two-digit years go through the 00–49 / 50–99 window, and
 * four-digit years stay as typed. Day and month follow the locale, and a missing year means the
 * current one. A set of forms the program uses everywhere is taken in every locale.
 */
#include "DateFromText.h"

#include "CoreTestPrinters.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QLocale monthFirst(QLocale::English, QLocale::UnitedStates); // M/d/yy
const QLocale dayFirst(QLocale::English, QLocale::UnitedKingdom);  // dd/MM/yyyy
const QLocale dotted(QLocale::German, QLocale::Germany);           // dd.MM.yy
const QLocale yearFirst(QLocale::Swedish, QLocale::Sweden);        // yyyy-MM-dd
const QLocale spaced = QLocale::c();                               // d MMM yyyy
const QLocale croatian(QLocale::Croatian, QLocale::Croatia);       // dd. MM. yyyy.

// The locale is held by reference. This works because every case refers to the locales at
// namespace level, which outlive every test.
struct DateCase {
    QString text;
    const QLocale& locale;
    std::optional<QDate> expected;
};

void expectDates(std::initializer_list<DateCase> cases)
{
    for (const DateCase& c : cases) {
        // The trace shows both the locale name and the text, since the same text is tried under
        // several locales.
        SCOPED_TRACE(c.locale.name().toStdString() + " \"" + c.text.toStdString() + '"');
        EXPECT_EQ(core::DateFromText(c.text, c.locale), c.expected);
    }
}

TEST(DateFromText, TwoDigitYearsFallInTheFixedWindow)
{
    // A single-digit year such as 3 becomes 2003, and blanks around the text are trimmed.
    expectDates({
        {u"12/31/49"_s, monthFirst, QDate(2049, 12, 31)},
        {u"01/01/50"_s, monthFirst, QDate(1950, 1, 1)},
        {u"01/01/00"_s, monthFirst, QDate(2000, 1, 1)},
        {u"12/31/99"_s, monthFirst, QDate(1999, 12, 31)},
        {u"1/2/3"_s, monthFirst, QDate(2003, 1, 2)},
        {u" 07/04/76 "_s, monthFirst, QDate(1976, 7, 4)},
        {u"31/12/49"_s, dayFirst, QDate(2049, 12, 31)},
        {u"01.01.50"_s, dotted, QDate(1950, 1, 1)},
        {u"49-12-31"_s, yearFirst, QDate(2049, 12, 31)},
    });
}

// 00 is the only two-digit year on which the two centuries disagree about 29 February: 2000 has
// one and 1900 does not.
TEST(DateFromText, LeapDaysAreCheckedInTheWindowedCentury)
{
    expectDates({
        // 1900 had no 29 February, so these texts are recognised before any parsing...
        {u"02/29/00"_s, monthFirst, QDate(2000, 2, 29)},
        {u"29/02/00"_s, monthFirst, QDate(2000, 2, 29)},
        {u"02/29/00"_s, dayFirst, QDate(2000, 2, 29)},
        {u"29/02/00"_s, dayFirst, QDate(2000, 2, 29)},
        {u"29.02.00"_s, dotted, QDate(2000, 2, 29)},
        {u" 2/29/00"_s, monthFirst, QDate(2000, 2, 29)},
        {u"29/ 2/00"_s, dayFirst, QDate(2000, 2, 29)},
        // ...and only exactly as written: otherwise the year reads as 1900 and fails.
        {u"2/29/00"_s, monthFirst, std::nullopt},
        {u"29/02/00"_s, dotted, std::nullopt},
        {u"02/29/2000"_s, monthFirst, QDate(2000, 2, 29)},
        {u"02/29/04"_s, monthFirst, QDate(2004, 2, 29)},
        {u"02/29/25"_s, monthFirst, std::nullopt},
    });
}

// Only two-digit years go through the window: a date outside it, shown with four digits, must
// read back as itself.
TEST(DateFromText, FourDigitYearsStayAsTyped)
{
    // 1950 and 2050 sit just past the window's ends on either side, and 1899 is earlier than any
    // year the window can give.
    expectDates({
        {u"07/04/1945"_s, monthFirst, QDate(1945, 7, 4)},
        {u"07/04/2075"_s, monthFirst, QDate(2075, 7, 4)},
        {u"01/01/2050"_s, monthFirst, QDate(2050, 1, 1)},
        {u"07/04/1950"_s, monthFirst, QDate(1950, 7, 4)},
        {u"07/04/1899"_s, monthFirst, QDate(1899, 7, 4)},
        {u"04/07/1900"_s, dayFirst, QDate(1900, 7, 4)},
        {u"2075-01-02"_s, yearFirst, QDate(2075, 1, 2)},
        {u"01.01.2050"_s, dotted, QDate(2050, 1, 1)},
    });
}

TEST(DateFromText, DayAndMonthFollowTheLocaleOrder)
{
    // 13 cannot be a month, so 13/01/20 is read only where the day comes first; 01/13/20 fails the
    // same way when the day comes first.
    expectDates({
        {u"13/01/20"_s, monthFirst, std::nullopt},
        {u"13/01/20"_s, dayFirst, QDate(2020, 1, 13)},
        {u"13.01.20"_s, dotted, QDate(2020, 1, 13)},
        {u"01/13/20"_s, dayFirst, std::nullopt},
    });
}

TEST(DateFromText, DayAndMonthAloneMeanTheCurrentYear)
{
    // Expected dates take the year from the clock, as DateFromText must when the text has no year.
    const int year = QDate::currentDate().year();
    expectDates({
        {u"12/31"_s, monthFirst, QDate(year, 12, 31)},
        {u"31/12"_s, dayFirst, QDate(year, 12, 31)},
        {u"31.12"_s, dotted, QDate(year, 12, 31)},
        {u"12-31"_s, yearFirst, QDate(year, 12, 31)},
    });
}

// Whatever the locale's own form, a date field takes the program's entry form with "/" in the
// locale's order, the program's "dd mmm yy", ISO dates and digits without separators.
TEST(DateFromText, EveryLocaleTakesTheProgramsFormsIsoDatesAndBareDigits)
{
    // Every row that is accepted must give this one date, so each form is checked against the same
    // value.
    const QDate christmasEve(2026, 12, 24);
    // Six digits read as day, month and two-digit year in the locale's order, so 241226 and 122426
    // give the same date in their locales. Eight digits may also come year first, and seven
    // digits, as in 2412261, are refused.
    expectDates({
        {u"24 12 26"_s, spaced, christmasEve},
        {u"24/12/26"_s, spaced, christmasEve},
        {u"2026-12-24"_s, spaced, christmasEve},
        {u"241226"_s, spaced, christmasEve},
        {u"24122026"_s, spaced, christmasEve},
        {u"20261224"_s, spaced, christmasEve},
        {u"24 Dec 26"_s, spaced, christmasEve},
        {u"24 december 2026"_s, spaced, christmasEve},
        {u"24-Dec-26"_s, spaced, christmasEve},
        {u"24. 12. 2026."_s, croatian, christmasEve},
        {u"24.12.26"_s, croatian, christmasEve},
        {u"24/12/26"_s, croatian, christmasEve},
        {u"241226"_s, croatian, christmasEve},
        {u"24/12/26"_s, dotted, christmasEve},
        {u"24. Dez. 2026"_s, dotted, christmasEve},
        {u"24 Dec 26"_s, dotted, christmasEve},
        {u"13/01/20"_s, dotted, QDate(2020, 1, 13)},
        {u"122426"_s, monthFirst, christmasEve},
        {u"12242026"_s, monthFirst, christmasEve},
        {u"20261224"_s, monthFirst, christmasEve},
        {u"2026-12-24"_s, monthFirst, christmasEve},
        {u"24 Dec 26"_s, monthFirst, christmasEve},
        {u"261224"_s, yearFirst, christmasEve},
        {u"20261224"_s, yearFirst, christmasEve},
        {u"24/12/26"_s, dayFirst, christmasEve},
        {u"1 Jan 2050"_s, dayFirst, QDate(2050, 1, 1)},
        {u"01 Jan 50"_s, dayFirst, QDate(1950, 1, 1)},
        {u"010150"_s, dayFirst, QDate(1950, 1, 1)},
        {u"2412"_s, dayFirst, QDate(QDate::currentDate().year(), 12, 24)},
        {u"24 Dec"_s, spaced, QDate(QDate::currentDate().year(), 12, 24)},
        // Still no date: a wrong order, a month that is none, a wrong count of digits.
        {u"24/12/26"_s, monthFirst, std::nullopt},
        {u"24 Foo 26"_s, spaced, std::nullopt},
        {u"2026-13-01"_s, spaced, std::nullopt},
        {u"2412261"_s, spaced, std::nullopt},
        {u"24//26"_s, spaced, std::nullopt},
        {u"24 12 26 1"_s, spaced, std::nullopt},
    });
}

TEST(DateFromText, SeparatorsAndOrdersOfTheLocales)
{
    EXPECT_EQ(core::dateSeparator(monthFirst), u'/');
    EXPECT_EQ(core::dateSeparator(dotted), u'.');
    EXPECT_EQ(core::dateSeparator(yearFirst), u'-');
    EXPECT_EQ(core::dateSeparator(spaced), u' ');
    // Croatian's pattern has a blank after each dot and a dot at the end, yet the separator given
    // is still the dot.
    EXPECT_EQ(core::dateSeparator(croatian), u'.');
    // Arabic short dates put direction marks before their slashes.
    EXPECT_EQ(core::dateSeparator(QLocale(QLocale::Arabic, QLocale::Egypt)), u'/');
    // The C locale's short form puts the day first, even though its separator is a blank.
    EXPECT_EQ(core::dateOrder(spaced), core::DateOrder::DayMonthYear);
    EXPECT_EQ(core::dateOrder(monthFirst), core::DateOrder::MonthDayYear);
    EXPECT_EQ(core::dateOrder(yearFirst), core::DateOrder::YearMonthDay);
}

TEST(DateFromText, RefusesWhatIsNotADate)
{
    // The refused rows cover a separator the locale does not use, a field too many, a letter, a
    // minus sign, a three-digit month, a five-digit year, month 0, an empty middle field and 31
    // April.
    expectDates({
        {u""_s, monthFirst, std::nullopt},
        {u"  /  /  "_s, monthFirst, std::nullopt},
        {u"abc"_s, monthFirst, std::nullopt},
        {u"12"_s, monthFirst, std::nullopt},
        {u"12-31-49"_s, monthFirst, std::nullopt},
        {u"12/31/49/1"_s, monthFirst, std::nullopt},
        {u"12/3x/49"_s, monthFirst, std::nullopt},
        {u"-1/31/49"_s, monthFirst, std::nullopt},
        {u"123/1/49"_s, monthFirst, std::nullopt},
        {u"12/31/12345"_s, monthFirst, std::nullopt},
        {u"00/10/20"_s, monthFirst, std::nullopt},
        {u"12//20"_s, monthFirst, std::nullopt},
        {u"04/31/20"_s, monthFirst, std::nullopt},
    });
}

TEST(DateFromText, RefusalMessageQuotesTheText)
{
    // The refused text appears inside single quotes exactly as it was typed.
    EXPECT_EQ(core::dateNotValidMessage(u"13/45/20"_s), u"'13/45/20' is not a valid date"_s);
}

TEST(DateFromText, EmptyMaskIsBlanksBetweenTheLocaleSeparators)
{
    // A mask counts as empty when it holds only blanks and the locale's own separator. Another
    // locale's separator, or any other character, underscores included, makes it not empty.
    const struct {
        QString text;
        const QLocale& locale;
        bool expected;
    } cases[] = {
        {u"  /  /  "_s, monthFirst, true},
        {u""_s, monthFirst, true},
        {u"  .  .  "_s, dotted, true},
        {u"  .  .  "_s, monthFirst, false},
        {u"  "_s, spaced, true},
        {u"//"_s, monthFirst, true},
        {u"01/  /  "_s, monthFirst, false},
        {u"__/__/__"_s, monthFirst, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(core::isEmptyDateMask(c.text, c.locale), c.expected);
    }
}

} // namespace
