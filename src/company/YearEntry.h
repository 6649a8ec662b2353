#pragma once

// Years typed as two digits (50..99 are 1950..1999, 0..49 are 2000..2049) in the company window
// and the document windows, each field with its own refusal.

#include "Problem.h"

#include <QString>

#include <optional>

namespace company {

enum class YearField {
    FiscalYear,
    DefaultPeriod,
    WarnBefore,
    WarnAfter,
    ErrorBefore,
    ErrorAfter,
    DocumentPeriod, // "Year of Period" of a document window
    BudgetYear,     // "Year:" of the budget window
};

struct YearEntry {
    int year = 0; // four digits; 0 for an empty entry, stored as null
    std::optional<core::Problem> problem;
};

// The text typed into a year field: empty, or a whole number 0..99.
YearEntry yearFromTwoDigits(const QString& text, YearField field);

// What a year field shows while it is edited: the stored year's last two digits, "" for none.
QString twoDigitYearText(int year);

// The plain year boxes of the batch windows: text that is no number counts as 0, that is 2000.
int batchYearFromText(const QString& text);

} // namespace company
