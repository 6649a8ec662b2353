/*
 * Tests the text builders for display: a full name from a first and a last name, an address from
 * six lines, and a vendor's terms line. Each test lists inputs with the exact text expected and
 * loops over them, so a new rule is added as one more row.
 */
#include "DisplayTexts.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(FullNameTest, BlankOnlyBetweenTwoNonEmptyNames)
{
    struct Case {
        const char* first;
        const char* last;
        const char* expected;
    };
    for (const Case& c : {Case{"Ann", "Lee", "Ann Lee"}, Case{"Ann", "", "Ann"},
                          Case{"", "Lee", "Lee"}, Case{"", "", ""}}) {
        // Both names go into the failure message, split by a bar, so an empty name can be seen.
        EXPECT_EQ(core::FullName(QString::fromUtf8(c.first), QString::fromUtf8(c.last)),
                  QString::fromUtf8(c.expected))
            << c.first << "|" << c.last;
    }
}

TEST(AddressTest, JoinsNonEmptyPartsAfterLineOne)
{
    struct Case {
        core::AddressLines lines;
        const char* expected;
    };
    // Empty lines are skipped and the others joined with a comma and a blank. The first line keeps
    // its place even when empty, which is why a lone second line starts with the separator.
    const Case cases[] = {
        {{"1 Main St", "Suite 2", "Springfield", "IL", "62701", "USA"},
         "1 Main St, Suite 2, Springfield, IL, 62701, USA"},
        {{"1 Main St", "", "Springfield", "", "", "USA"}, "1 Main St, Springfield, USA"},
        // Only the second line: the text still starts with the separator.
        {{"", "Suite 2", "", "", "", ""}, ", Suite 2"},
        {{"", "", "", "", "", ""}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::Address(c.lines), QString::fromUtf8(c.expected));
}

TEST(TermsTest, DiscountPartOnlyWhenPercentIsPositive)
{
    struct Case {
        core::VendorTerms terms;
        const char* expected;
    };
    // The fields are discount percent, discount days, net days and delay. A missing number prints
    // as 0. The discount part appears only for a percent above zero, as the 0.0 and -1.0 rows
    // show.
    const Case cases[] = {
        {{2.0, 10, 30, 25}, "Terms: 2% 10   Net 30   Delay 25"},
        {{0.0, std::nullopt, 30, std::nullopt}, "Terms: Net 30   Delay 0"},
        {{std::nullopt, std::nullopt, std::nullopt, std::nullopt}, "Terms: Net 0   Delay 0"},
        {{1.5, std::nullopt, 30, 20}, "Terms: 1.5% 0   Net 30   Delay 20"},
        {{-1.0, 10, 30, 20}, "Terms: Net 30   Delay 20"},
        {{0.1, 5, 15, 10}, "Terms: 0.1% 5   Net 15   Delay 10"},
    };
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const Case& c : cases)
        EXPECT_EQ(core::Terms(c.terms, english), QString::fromUtf8(c.expected));
}

TEST(TermsTest, PercentUsesTheLocaleDecimalPoint)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(core::Terms({2.5, 10, 30, 25}, german),
              QStringLiteral("Terms: 2,5% 10   Net 30   Delay 25"));
}

} // namespace
