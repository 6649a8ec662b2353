/*
 * Checks a document window's period: problem refuses a period that is empty or outside 1 to 12,
 * and warning consults the company's GL period rule only when both the year and the period are
 * usable.
 */
#include "DocumentPeriod.h"

#include "GLPeriodRule.h"
#include "GLWindowTexts.h"
#include "YearEdit.h"

#include <QLineEdit>

namespace gl {

namespace {

const QString PeriodRequired = QStringLiteral("Field 'Period' must have a value");

} // namespace

std::optional<core::Problem> DocumentPeriod::problem() const
{
    const QString text = m_period->text().trimmed();
    if (text.isEmpty())
        return core::Problem{PeriodRequired, QStringLiteral("GLPeriod")};
    // Text that is not a number reads as 0, so "abc" is refused as an invalid period, not a
    // missing one; "13" is refused too.
    const int period = text.toInt();
    if (period < 1 || period > 12)
        return core::Problem{windowtexts::PeriodInvalid, QStringLiteral("GLPeriod")};
    return std::nullopt;
}

std::optional<core::Warning> DocumentPeriod::warning(const company::Company& company,
                                                     const core::AcceptedWarnings& accepted) const
{
    const std::optional<int> year = m_year->pendingYear();
    const int period = m_period->text().trimmed().toInt();
    // With no year yet, or a period that problem refuses, no warning is asked.
    if (!year || period < 1 || period > 12)
        return std::nullopt;
    const company::PeriodCheck check =
        company::checkGLPeriod(company, *year, period, company::PeriodEntry::Document, accepted);
    if (check.warning && !check.problem)
        return check.warning;
    return std::nullopt;
}

} // namespace gl
