/*
 * Decides whether a GL year and period may be used against the company's fiscal year, its error
 * range and its warning range, and supplies the default period. checkGLPeriod returns at most one
 * of a refusal or a warning; refusalWithoutAsking turns a warning into a refusal for callers with
 * nobody to answer it.
 */
#include "GLPeriodRule.h"

#include "CompanyMessages.h"

namespace company {

namespace {

const QString YearField = QStringLiteral("GLYear");
const QString PeriodField = QStringLiteral("GLPeriod");

PeriodCheck refused(const QString& message, const QString& field)
{
    return {core::Problem{message, field}, std::nullopt};
}

int limitKey(int year, int period)
{
    return core::GLPeriod{year, period}.key();
}

} // namespace

// Each part falls back on its own, so year 0 with period 3 gives today's year with period 3.
core::GLPeriod defaultPeriod(const Company& company, const QDate& today)
{
    return {company.defaultPeriodYYYY >= 1 ? company.defaultPeriodYYYY : today.year(),
            company.defaultPeriodPP >= 1 ? company.defaultPeriodPP : today.month()};
}

PeriodCheck checkGLPeriod(const Company& company, std::optional<int> year,
                          std::optional<int> period, PeriodEntry entry,
                          const core::AcceptedWarnings& accepted)
{
    // In batch entry a missing year or period is refused by name. Otherwise a missing year reads
    // as 0, which falls below any set fiscal year.
    const bool batch = entry == PeriodEntry::Batch;
    if (company.fiscalYear == 0)
        return refused(messages::FiscalYearUndefined, PeriodField);
    if (batch && !year)
        return refused(messages::YearOfPeriodRequired, YearField);
    if (year.value_or(0) < company.fiscalYear)
        return refused(messages::PeriodBeforeFiscalYear, PeriodField);
    if (batch && !period)
        return refused(messages::PeriodRequired, PeriodField);

    const int p = limitKey(year.value_or(0), period.value_or(0));
    const int errorFrom = limitKey(company.ePeriodFromYYYY, company.ePeriodFromPP);
    const int errorTo = limitKey(company.ePeriodToYYYY, company.ePeriodToPP);
    // The lower limit always applies; an upper limit whose key is 0 or less is not applied.
    if (p < errorFrom || (errorTo > 0 && p > errorTo))
        return refused(messages::PeriodOutsideAllowedRange, PeriodField);

    const int warnFrom = limitKey(company.wPeriodFromYYYY, company.wPeriodFromPP);
    const int warnTo = limitKey(company.wPeriodToYYYY, company.wPeriodToPP);
    // The warning is skipped once the caller has accepted OutsideExpectedRangeWarning.
    if ((p < warnFrom || (warnTo > 0 && p > warnTo)) &&
        !accepted.contains(OutsideExpectedRangeWarning))
        return {std::nullopt, core::Warning{OutsideExpectedRangeWarning, messages::WarningCaption,
                                            messages::PeriodOutsideExpectedRange, PeriodField}};
    return {};
}

// A warning becomes a Problem with the same message and field.
std::optional<core::Problem> refusalWithoutAsking(const PeriodCheck& check)
{
    if (check.problem)
        return check.problem;
    if (check.warning)
        return core::Problem{check.warning->message, check.warning->field};
    return std::nullopt;
}

} // namespace company
