#pragma once

// Rates and exchange rates are plain floating-point numbers; these are the texts they are shown
// and typed as.

#include <QLocale>
#include <QString>

#include <optional>

namespace reference {

// The shortest text that reads back as the same number, without group separators and never in
// exponent form: "1.25", "0.00001", "7". CSV and the printed lists use the C locale.
QString rateText(double rate, const QLocale& locale = QLocale::c());

// A typed rate in the locale, or else in the C locale (a point is always accepted). Empty text:
// nullopt with ok true; a text that is not a number: nullopt with ok false.
std::optional<double> rateFromText(const QString& text, const QLocale& locale, bool* ok);

} // namespace reference
