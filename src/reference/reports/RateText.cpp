#include "RateText.h"

#include <cmath>

namespace reference {

QString rateText(double rate, const QLocale& locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(rate, 'f', QLocale::FloatingPointShortest);
}

std::optional<double> rateFromText(const QString& text, const QLocale& locale, bool* ok)
{
    const QString trimmed = text.trimmed();
    *ok = true;
    if (trimmed.isEmpty())
        return std::nullopt;
    bool parsed = false;
    double value = locale.toDouble(trimmed, &parsed);
    if (!parsed)
        value = QLocale::c().toDouble(trimmed, &parsed);
    // "inf" and "nan" read as numbers but are no rate anyone can book with.
    if (!parsed || !std::isfinite(value)) {
        *ok = false;
        return std::nullopt;
    }
    return value;
}

} // namespace reference
