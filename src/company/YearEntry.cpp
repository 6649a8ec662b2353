/*
 * Turns the text of a two-digit year field into a four-digit year, or into a refusal that belongs
 * to that field, and turns a stored year back into two digits for editing. yearFromTwoDigits is
 * the checked path used by the company and document windows. batchYearFromText never refuses. Both
 * widen the two digits through core::twoDigitYearToFour.
 */
#include "YearEntry.h"

#include "CompanyMessages.h"
#include "GLPeriod.h"

namespace company {

namespace {

// Each kind of field gets its own message and the name of the field the problem points to.
// BudgetYear and DocumentPeriod both point to "GLYear". DocumentPeriod, and any value not listed,
// falls through to the document-period message.
core::Problem refusal(YearField field)
{
    switch (field) {
    case YearField::FiscalYear:
        return {messages::FiscalYearTwoDigits, QStringLiteral("FiscalYear")};
    case YearField::DefaultPeriod:
        return {messages::DefaultPeriodTwoDigits, QStringLiteral("DefaultPeriodYYYY")};
    case YearField::WarnBefore:
        return {messages::WarnBeforeTwoDigits, QStringLiteral("WPeriodFromYYYY")};
    case YearField::WarnAfter:
        return {messages::WarnAfterTwoDigits, QStringLiteral("WPeriodToYYYY")};
    case YearField::ErrorBefore:
        return {messages::ErrorBeforeTwoDigits, QStringLiteral("EPeriodFromYYYY")};
    case YearField::ErrorAfter:
        return {messages::ErrorAfterTwoDigits, QStringLiteral("EPeriodToYYYY")};
    case YearField::BudgetYear:
        return {messages::BudgetYearTwoDigits, QStringLiteral("GLYear")};
    case YearField::DocumentPeriod:
        break;
    }
    return {messages::DocumentPeriodTwoDigits, QStringLiteral("GLYear")};
}

} // namespace

YearEntry yearFromTwoDigits(const QString& text, YearField field)
{
    const QString typed = text.trimmed();
    // An empty or blank entry gives year 0 with no problem, so leaving a year field empty is
    // allowed.
    if (typed.isEmpty())
        return {};
    bool isNumber = false;
    const int value = typed.toInt(&isNumber);
    // A refusal still carries year 0, so a caller that reads only .year gets the same as from an
    // empty field. For example " 7 " is trimmed to 7 and accepted, while "123" and "-1" fall
    // outside 0..99 and are refused.
    if (!isNumber || value < 0 || value > 99)
        return {0, refusal(field)};
    return {core::twoDigitYearToFour(value), std::nullopt};
}

QString twoDigitYearText(int year)
{
    // 0 means no year, so the field shows empty.
    if (year == 0)
        return QString();
    // Years of fewer than four digits (never written by this program) show their last two.
    return QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'));
}

int batchYearFromText(const QString& text)
{
    bool isNumber = false;
    const int value = text.trimmed().toInt(&isNumber);
    // Text that is not a number passes 0 on instead of being refused.
    return core::twoDigitYearToFour(isNumber ? value : 0);
}

} // namespace company
