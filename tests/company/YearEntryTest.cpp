/*
 * Checks how typed years are read for the company settings fields. Text is trimmed and read as a
 * number: 00 to 49 land in the 2000s, 50 to 99 in the 1900s, and anything that is not one or two
 * digits is refused. Each field refuses with its own message and the name of the control to focus.
 * The last test covers the way back for edit boxes, four digits to two, and the batch reading,
 * which never refuses.
 */
#include "YearEntry.h"

#include "CompanyMessages.h"
#include "CompanyTestPrinters.h"

#include <gtest/gtest.h>

using namespace company;

namespace {

TEST(YearEntry, TwoDigitsBecomeFourAndOthersAreRefused)
{
    // Each row gives the typed text, the year expected and whether a problem must be reported. A
    // refused row expects year 0. The empty text also gives year 0 but no problem, so a blank
    // field is accepted.
    const struct {
        const char* typed;
        int year;
        bool refused;
    } cases[] = {
        {"49", 2049, false}, {"50", 1950, false}, {"0", 2000, false},   {"00", 2000, false},
        {"99", 1999, false}, {"1", 2001, false},  {" 7 ", 2007, false}, {"", 0, false},
        {"100", 0, true},    {"-1", 0, true},     {"2001", 0, true},    {"ab", 0, true},
        {"4.5", 0, true},
    };
    for (const auto& c : cases) {
        // The typed text labels any failure, so the failing row can be found among the others.
        SCOPED_TRACE(c.typed);
        // FiscalYear is used for every row here; the field only chooses the message, which the
        // next test checks.
        const YearEntry entry =
            yearFromTwoDigits(QString::fromLatin1(c.typed), YearField::FiscalYear);
        EXPECT_EQ(entry.year, c.year);
        EXPECT_EQ(entry.problem.has_value(), c.refused);
    }
}

TEST(YearEntry, EachFieldRefusesWithItsOwnMessage)
{
    const struct {
        YearField field;
        QString message;
        QString focus;
    } cases[] = {
        {YearField::FiscalYear, messages::FiscalYearTwoDigits, QStringLiteral("FiscalYear")},
        {YearField::DefaultPeriod, messages::DefaultPeriodTwoDigits,
         QStringLiteral("DefaultPeriodYYYY")},
        {YearField::WarnBefore, messages::WarnBeforeTwoDigits, QStringLiteral("WPeriodFromYYYY")},
        {YearField::WarnAfter, messages::WarnAfterTwoDigits, QStringLiteral("WPeriodToYYYY")},
        {YearField::ErrorBefore, messages::ErrorBeforeTwoDigits, QStringLiteral("EPeriodFromYYYY")},
        {YearField::ErrorAfter, messages::ErrorAfterTwoDigits, QStringLiteral("EPeriodToYYYY")},
        {YearField::DocumentPeriod, messages::DocumentPeriodTwoDigits, QStringLiteral("GLYear")},
        {YearField::BudgetYear, messages::BudgetYearTwoDigits, QStringLiteral("GLYear")},
    };
    for (const auto& c : cases) {
        // "100" has three digits, so every field is refused and each row reaches the problem
        // branch.
        const YearEntry entry = yearFromTwoDigits(QStringLiteral("100"), c.field);
        ASSERT_TRUE(entry.problem);
        // Message and focus are compared together; DocumentPeriod and BudgetYear share the focus
        // name but not the message.
        EXPECT_EQ(*entry.problem, (core::Problem{c.message, c.focus}));
    }
    // One message is pinned to its exact text, including the carriage return that splits it over
    // two lines.
    EXPECT_EQ(messages::FiscalYearTwoDigits,
              QStringLiteral("Current Fiscal Year invalid...\rEnter year as 2 digits"));
}

TEST(YearEntry, EditTextAndBatchBoxes)
{
    EXPECT_EQ(twoDigitYearText(2049), QStringLiteral("49"));
    EXPECT_EQ(twoDigitYearText(2005), QStringLiteral("05"));
    EXPECT_EQ(twoDigitYearText(1950), QStringLiteral("50"));
    // Year 0, the year a blank entry gives, shows as an empty box rather than 00.
    EXPECT_EQ(twoDigitYearText(0), QString());

    // Unlike yearFromTwoDigits, text with no number is read as 0 and so becomes 2000, never a
    // refusal.
    EXPECT_EQ(batchYearFromText(QStringLiteral("x")), 2000) << "no number counts as 0";
    EXPECT_EQ(batchYearFromText(QString()), 2000);
    EXPECT_EQ(batchYearFromText(QStringLiteral("51")), 1951);
    EXPECT_EQ(batchYearFromText(QStringLiteral("3")), 2003);
}

} // namespace
