/*
 * Tests checkGLPeriod, which takes a company, an optional year and period and whether they come
 * from a document or a batch, and returns a PeriodCheck holding a refusal (problem), a question
 * (warning) or neither. The table shows the order of the checks: fiscal year defined, year given
 * for a batch, year not before the fiscal year, period given for a batch, the allowed range, then
 * the expected range. A warning carries an id that can be passed back as accepted, and
 * refusalWithoutAsking turns a warning into a refusal. defaultPeriod fills each unset half of the
 * company's default period from today.
 */
#include "GLPeriodRule.h"

#include "CompanyMessages.h"
#include "CompanyTestPrinters.h"

#include <gtest/gtest.h>

using namespace company;

namespace {

// The error pair is the allowed range and the warn pair the expected range; a member left as {} is
// the unset year and period 0.
struct Limits {
    core::GLPeriod errorFrom;
    core::GLPeriod errorTo;
    core::GLPeriod warnFrom;
    core::GLPeriod warnTo;
};

// Only the name, fiscal year and the eight limit fields are set; every other field keeps its
// default.
Company companyWith(int fiscalYear, const Limits& limits)
{
    Company c;
    c.companyName = QStringLiteral("Test");
    c.fiscalYear = fiscalYear;
    c.ePeriodFromYYYY = limits.errorFrom.year;
    c.ePeriodFromPP = limits.errorFrom.period;
    c.ePeriodToYYYY = limits.errorTo.year;
    c.ePeriodToPP = limits.errorTo.period;
    c.wPeriodFromYYYY = limits.warnFrom.year;
    c.wPeriodFromPP = limits.warnFrom.period;
    c.wPeriodToYYYY = limits.warnTo.year;
    c.wPeriodToPP = limits.warnTo.period;
    return c;
}

// Which of the three outcomes of a PeriodCheck a case expects.
enum class Expect { Pass, Refuse, Warn };

TEST(GLPeriodRule, ChecksInOrderWithTheirMessages)
{
    const Limits none{};
    const Limits error2001{{2001, 1}, {2001, 12}, {}, {}};
    const Limits warn2001{{}, {}, {2001, 3}, {2001, 4}};
    const Limits errorFromOnly{{2001, 3}, {}, {}, {}};
    const Limits warnAndError{{2001, 2}, {2001, 6}, {2001, 3}, {2001, 4}};
    // Every limit at 2001/1, as year end leaves them, so 2001/1 is the only period that passes.
    const Limits afterYearEnd{{2001, 1}, {2001, 1}, {2001, 1}, {2001, 1}};
    const auto doc = PeriodEntry::Document;
    const auto batch = PeriodEntry::Batch;
    // An empty optional stands for a year or period not entered.
    const std::optional<int> missing;
    const QString period = QStringLiteral("GLPeriod");
    const QString year = QStringLiteral("GLYear");

    const struct {
        const char* name;
        int fiscalYear;
        Limits limits;
        PeriodEntry entry;
        std::optional<int> year;
        std::optional<int> period;
        Expect expect;
        QString message;
        QString field;
    } cases[] = {
        {"no fiscal year", 0, none, doc, 2001, 1, Expect::Refuse, messages::FiscalYearUndefined,
         period},
        {"no fiscal year comes before a missing year", 0, none, batch, missing, missing,
         Expect::Refuse, messages::FiscalYearUndefined, period},
        {"batch without a year", 2001, none, batch, missing, 1, Expect::Refuse,
         messages::YearOfPeriodRequired, year},
        {"document without a year counts as year 0", 2001, none, doc, missing, 1, Expect::Refuse,
         messages::PeriodBeforeFiscalYear, period},
        {"year before the fiscal year", 2001, none, doc, 2000, 12, Expect::Refuse,
         messages::PeriodBeforeFiscalYear, period},
        {"prior year comes before a missing period", 2001, none, batch, 2000, missing,
         Expect::Refuse, messages::PeriodBeforeFiscalYear, period},
        {"batch without a period", 2001, none, batch, 2001, missing, Expect::Refuse,
         messages::PeriodRequired, period},
        {"no limits: fiscal year", 2001, none, doc, 2001, 1, Expect::Pass, {}, {}},
        {"no limits: far later", 2001, none, doc, 2049, 12, Expect::Pass, {}, {}},
        {"error range: before", 2000, error2001, doc, 2000, 12, Expect::Refuse,
         messages::PeriodOutsideAllowedRange, period},
        {"error range: first", 2000, error2001, doc, 2001, 1, Expect::Pass, {}, {}},
        {"error range: last", 2000, error2001, doc, 2001, 12, Expect::Pass, {}, {}},
        {"error range: after", 2000, error2001, doc, 2002, 1, Expect::Refuse,
         messages::PeriodOutsideAllowedRange, period},
        {"error-after of 0 puts no upper limit",
         2001,
         errorFromOnly,
         doc,
         2040,
         12,
         Expect::Pass,
         {},
         {}},
        {"error-before alone still refuses", 2001, errorFromOnly, doc, 2001, 2, Expect::Refuse,
         messages::PeriodOutsideAllowedRange, period},
        {"warn range: before", 2001, warn2001, doc, 2001, 2, Expect::Warn,
         messages::PeriodOutsideExpectedRange, period},
        {"warn range: first", 2001, warn2001, doc, 2001, 3, Expect::Pass, {}, {}},
        {"warn range: last", 2001, warn2001, doc, 2001, 4, Expect::Pass, {}, {}},
        {"warn range: after", 2001, warn2001, batch, 2001, 5, Expect::Warn,
         messages::PeriodOutsideExpectedRange, period},
        {"error range wins over warning", 2001, warnAndError, doc, 2001, 7, Expect::Refuse,
         messages::PeriodOutsideAllowedRange, period},
        {"inside errors, outside warnings", 2001, warnAndError, doc, 2001, 6, Expect::Warn,
         messages::PeriodOutsideExpectedRange, period},
        {"after year end: the one period", 2001, afterYearEnd, doc, 2001, 1, Expect::Pass, {}, {}},
        {"after year end: the next", 2001, afterYearEnd, doc, 2001, 2, Expect::Refuse,
         messages::PeriodOutsideAllowedRange, period},
    };
    // Each case builds its company afresh, so the limits of one case never reach another.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PeriodCheck result =
            checkGLPeriod(companyWith(c.fiscalYear, c.limits), c.year, c.period, c.entry);
        switch (c.expect) {
        case Expect::Pass:
            EXPECT_TRUE(result.passed());
            break;
        // A refusal must come without a warning, with both the message and the field named.
        case Expect::Refuse:
            ASSERT_TRUE(result.problem);
            EXPECT_FALSE(result.warning);
            EXPECT_EQ(*result.problem, (core::Problem{c.message, c.field}));
            break;
        // A warning must come without a refusal and with the caption "Warning".
        case Expect::Warn:
            ASSERT_TRUE(result.warning);
            EXPECT_FALSE(result.problem);
            EXPECT_EQ(result.warning->message, c.message);
            EXPECT_EQ(result.warning->field, c.field);
            EXPECT_EQ(result.warning->caption, QStringLiteral("Warning"));
            break;
        }
    }
}

TEST(GLPeriodRule, AnAcceptedWarningLetsTheSaveGoOnButNoRefusal)
{
    // 2001/5 is inside the allowed 2001/2 to 2001/6 but outside the expected 2001/3 to 2001/4, so
    // the first check returns a warning.
    const Company c = companyWith(2001, {{2001, 2}, {2001, 6}, {2001, 3}, {2001, 4}});
    const PeriodCheck first = checkGLPeriod(c, 2001, 5, PeriodEntry::Document);
    ASSERT_TRUE(first.warning);

    // Accepting names the warning by its id, passed back on the next check.
    const core::AcceptedWarnings accepted{first.warning->id};
    EXPECT_TRUE(checkGLPeriod(c, 2001, 5, PeriodEntry::Document, accepted).passed());
    EXPECT_TRUE(checkGLPeriod(c, 2001, 7, PeriodEntry::Document, accepted).problem)
        << "accepting the question must not lift the allowed range";

    // Where nobody can be asked, the question is a refusal.
    EXPECT_EQ(refusalWithoutAsking(first),
              (core::Problem{messages::PeriodOutsideExpectedRange, QStringLiteral("GLPeriod")}));
    // 2001/3 is inside both ranges, so there is no question to turn into a refusal.
    EXPECT_EQ(refusalWithoutAsking(checkGLPeriod(c, 2001, 3, PeriodEntry::Batch)), std::nullopt);
}

TEST(GLPeriodRule, DefaultPeriodTakesEachHalfFromTodayWhenUnset)
{
    // Today is 2026-07-15: an unset year takes 2026 and an unset period takes 7, while a set half
    // is kept.
    const QDate today(2026, 7, 15);
    const struct {
        int defaultYear;
        int defaultPeriod;
        core::GLPeriod expected;
    } cases[] = {
        {0, 0, {2026, 7}},
        {2001, 0, {2001, 7}},
        {0, 3, {2026, 3}},
        {2001, 12, {2001, 12}},
    };
    for (const auto& c : cases) {
        Company company;
        company.defaultPeriodYYYY = c.defaultYear;
        company.defaultPeriodPP = c.defaultPeriod;
        EXPECT_EQ(defaultPeriod(company, today).key(), c.expected.key())
            << c.defaultYear << "/" << c.defaultPeriod;
    }
}

} // namespace
