#pragma once
// The period and year every document window is entered in: an empty period or one outside 1 to
// 12 is refused before the save, and the GL period rule's OK/Cancel warning is asked first.

#include "Company.h"
#include "Problem.h"
#include "Warning.h"

#include <optional>

class QLineEdit;

namespace gl {

class YearEdit;

class DocumentPeriod {
public:
    DocumentPeriod(QLineEdit* period, YearEdit* year)
        : m_period(period)
        , m_year(year)
    {}

    std::optional<core::Problem> problem() const;
    // The warning to ask before the save; nothing when the period is refused anyway (with its
    // own message) or passes.
    std::optional<core::Warning> warning(const company::Company& company,
                                         const core::AcceptedWarnings& accepted) const;

private:
    QLineEdit* m_period;
    YearEdit* m_year;
};

} // namespace gl
