#pragma once

// A number as the user types it into a field, in an edit or a grid's cell alike: the locale's
// decimal point and grouping (a plain "." too), and one message, naming the field, for text that
// is no number. Every numeric field of the windows reads its text through these.

#include "Money.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace core {

template <typename T> struct TypedValue {
    std::optional<T> value;         // nullopt: nothing typed (or refused)
    std::optional<QString> refusal; // why the text is not a value of the field
};

// A number with a fraction (hours, quantities, percentages, rates).
TypedValue<double> numberFromText(const QString& text, const QString& field, const QLocale& locale);
// A whole number (days, counts).
TypedValue<int> wholeNumberFromText(const QString& text, const QString& field,
                                    const QLocale& locale);
// An amount of money: at most four decimals.
TypedValue<Money> amountFromText(const QString& text, const QString& field, const QLocale& locale);

// "'<text>' is not a number...\rField '<field>' must be a number"
QString notANumber(const QString& text, const QString& field);
// "'<text>' is not a whole number...\rField '<field>' must be a whole number"
QString notAWholeNumber(const QString& text, const QString& field);
// "'<text>' has too many decimals...\rField '<field>' takes at most 4"
QString tooManyDecimals(const QString& text, const QString& field);

} // namespace core
