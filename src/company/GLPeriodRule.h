#pragma once

// The two rules every document entry applies with the company's settings: the default GL period
// of a new document, and the validation of a document's period against the fiscal year and the
// allowed and expected ranges.

#include "Company.h"
#include "GLPeriod.h"
#include "Problem.h"
#include "Warning.h"

#include <QDate>

#include <optional>

namespace company {

// Each half falls back on today's on its own: month if no default period, year if no default
// year.
core::GLPeriod defaultPeriod(const Company& company, const QDate& today);

enum class PeriodEntry {
    Document, // a document window saving an unposted document
    Batch,    // a batch window about to create documents; year and period may be missing
};

struct PeriodCheck {
    std::optional<core::Problem> problem; // refused
    std::optional<core::Warning> warning; // ask OK/Cancel; on OK check again with it accepted

    bool passed() const { return !problem && !warning; }
};

inline const QString OutsideExpectedRangeWarning = QStringLiteral("GLPeriodOutsideExpectedRange");

// Posting runs do not call this: a posted document keeps the period it was saved with.
PeriodCheck checkGLPeriod(const Company& company, std::optional<int> year,
                          std::optional<int> period, PeriodEntry entry,
                          const core::AcceptedWarnings& accepted = {});

// For callers that cannot ask (tamsel-cli): the refusal, or the warning's text as one.
std::optional<core::Problem> refusalWithoutAsking(const PeriodCheck& check);

} // namespace company
