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

struct DateCase {
    QString text;
    const QLocale& locale;
    std::optional<QDate> expected;
};

void expectDates(std::initializer_list<DateCase> cases)
{
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString() + " \"" + c.text.toStdString() + '"');
        EXPECT_EQ(core::DateFromText(c.text, c.locale), c.expected);
    }
}

TEST(DateFromText, TwoDigitYearsFallInTheFixedWindow)
{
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

TEST(DateFromText, FourDigitYearsAreMovedIntoTheSameWindow)
{
    expectDates({
        {u"07/04/1945"_s, monthFirst, QDate(2045, 7, 4)},
        {u"07/04/2075"_s, monthFirst, QDate(1975, 7, 4)},
        {u"07/04/2050"_s, monthFirst, QDate(2050, 7, 4)},
        {u"07/04/1950"_s, monthFirst, QDate(1950, 7, 4)},
        {u"07/04/1899"_s, monthFirst, QDate(1899, 7, 4)},
        {u"04/07/1900"_s, dayFirst, QDate(2000, 7, 4)},
        {u"2075-01-02"_s, yearFirst, QDate(1975, 1, 2)},
    });
}

TEST(DateFromText, DayAndMonthFollowTheLocaleOrder)
{
    expectDates({
        {u"13/01/20"_s, monthFirst, std::nullopt},
        {u"13/01/20"_s, dayFirst, QDate(2020, 1, 13)},
        {u"13.01.20"_s, dotted, QDate(2020, 1, 13)},
        {u"01/13/20"_s, dayFirst, std::nullopt},
    });
}

TEST(DateFromText, DayAndMonthAloneMeanTheCurrentYear)
{
    const int year = QDate::currentDate().year();
    expectDates({
        {u"12/31"_s, monthFirst, QDate(year, 12, 31)},
        {u"31/12"_s, dayFirst, QDate(year, 12, 31)},
        {u"31.12"_s, dotted, QDate(year, 12, 31)},
        {u"12-31"_s, yearFirst, QDate(year, 12, 31)},
    });
}

TEST(DateFromText, RefusesWhatIsNotADate)
{
    expectDates({
        {u""_s, monthFirst, std::nullopt},
        {u"  /  /  "_s, monthFirst, std::nullopt},
        {u"abc"_s, monthFirst, std::nullopt},
        {u"12"_s, monthFirst, std::nullopt},
        {u"12-31-49"_s, monthFirst, std::nullopt},
        {u"13/01/20"_s, dotted, std::nullopt},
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
    EXPECT_EQ(core::dateNotValidMessage(u"13/45/20"_s), u"'13/45/20' is not a valid date"_s);
}

TEST(DateFromText, EmptyMaskIsBlanksBetweenTheLocaleSeparators)
{
    const struct {
        QString text;
        const QLocale& locale;
        bool expected;
    } cases[] = {
        {u"  /  /  "_s, monthFirst, true},  {u""_s, monthFirst, true},
        {u"  .  .  "_s, dotted, true},      {u"  .  .  "_s, monthFirst, false},
        {u"01/  /  "_s, monthFirst, false}, {u"__/__/__"_s, monthFirst, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(core::isEmptyDateMask(c.text, c.locale), c.expected);
    }
}

} // namespace
