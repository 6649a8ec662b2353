/*
 * Turns dates and hour amounts into the texts shown on screen, and dates to and from the
 * database's ISO text. Hours are rounded in decimal: significantDigitsOf reads fifteen significant
 * digits of the double, roundedUnits rounds them to whole units of 10^-decimals, and fixedText
 * writes those units, dropping trailing zeros only down to the decimals always shown.
 */
#include "DisplayFormats.h"

#include "DateFromText.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace core {

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

qint64 powerOfTen(int exponent)
{
    qint64 power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// A finite double as its shortest-rounded fifteen significant digits: mantissa * 10^exponent.
struct SignificantDigits {
    static constexpr int kCount = 15;
    bool negative = false;
    qint64 mantissa = 0;
    int exponent = 0;
};

SignificantDigits significantDigitsOf(double value)
{
    // Scientific notation with 14 digits after the point gives 15 significant digits; 1.0005 is
    // written "1.00050000000000e+00".
    char text[32];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific,
                      SignificantDigits::kCount - 1);
    SignificantDigits digits;
    digits.negative = text[0] == '-';
    const char* at = text;
    // Every digit before the 'e' is collected and the sign and the point are skipped, so the
    // example gives the mantissa 100050000000000.
    for (; at != written.ptr && *at != 'e'; ++at) {
        if (*at >= '0' && *at <= '9')
            digits.mantissa = digits.mantissa * 10 + (*at - '0');
    }
    // from_chars accepts a leading '-' but not '+', so a positive exponent's '+' is stepped over;
    // subtracting 14 gives the exponent of the mantissa's last digit, -14 in the example.
    std::from_chars(at + 1 + (at[1] == '+' ? 1 : 0), written.ptr, digits.exponent);
    digits.exponent -= SignificantDigits::kCount - 1;
    return digits;
}

// Hours are typed as decimals, so they are rounded as the decimal the user sees, not as the
// binary fraction behind it: 1.0005 shows 1.001 although the double is 1.000499...
// Counted in units of 10^-decimals; nullopt for values no hours column can hold.
std::optional<qint64> roundedUnits(double value, int decimals)
{
    if (!std::isfinite(value) || std::abs(value) >= 1e12)
        return std::nullopt;
    const SignificantDigits digits = significantDigitsOf(value);
    const int shift = digits.exponent + decimals;
    qint64 units = 0;
    if (shift >= 0) {
        units = digits.mantissa * powerOfTen(shift);
    } else if (-shift <= SignificantDigits::kCount) {
        const qint64 divisor = powerOfTen(-shift);
        // With 1.0005 and three decimals the shift is -11: 100050000000000 / 10^11 is 1000 with
        // exactly half left over, so the result is 1001; halves round away from zero, because the
        // sign is applied afterwards.
        const bool halfOrMore = digits.mantissa % divisor * 2 >= divisor;
        units = digits.mantissa / divisor + (halfOrMore ? 1 : 0);
    }
    return digits.negative ? -units : units;
}

QString fixedText(qint64 units, int decimals, int decimalsShown, const QLocale& locale)
{
    const qint64 scale = powerOfTen(decimals);
    const qint64 magnitude = units < 0 ? -units : units;
    QString fraction = QStringLiteral("%1").arg(magnitude % scale, decimals, 10, QLatin1Char('0'));
    // Trailing zeros go only down to decimalsShown: 1001 with three decimals shows "1.001", and
    // 1500 shows "1.50".
    while (fraction.size() > decimalsShown && fraction.endsWith(u'0'))
        fraction.chop(1);
    const QString text = QString::number(magnitude / scale) + locale.decimalPoint() + fraction;
    // The sign is taken from units, so a value that rounds to 0 shows no minus.
    return units < 0 ? u'-' + text : text;
}

QString formatFixed(double value, int decimals, int decimalsShown, const QLocale& locale)
{
    const std::optional<qint64> units = roundedUnits(value, decimals);
    if (!units) {
        // Infinities, NaN and magnitudes from 1e12 up are left to QLocale's own rounding, still
        // without group separators.
        QLocale ungrouped = locale;
        ungrouped.setNumberOptions(QLocale::OmitGroupSeparator);
        return ungrouped.toString(value, 'f', decimals);
    }
    return fixedText(*units, decimals, decimalsShown, locale);
}

bool isIsoDateShape(const QString& text)
{
    if (text.size() != 10)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool isDash = i == 4 || i == 7;
        const QChar c = text.at(i);
        if (isDash ? c != u'-' : (c < u'0' || c > u'9'))
            return false;
    }
    return true;
}

} // namespace

QString formatDate(const QDate& date, const QLocale& locale)
{
    if (!date.isValid())
        return {};
    // The last two digits of the year's magnitude: 2026 shows "26".
    return twoDigits(date.day()) + u' ' + locale.monthName(date.month(), QLocale::ShortFormat) +
           u' ' + twoDigits(std::abs(date.year()) % 100);
}

QString formatFieldDate(const QDate& date, const QLocale& locale)
{
    // Inside 1950 to 2049 the two digits read back as the same year; 1949 shows "1949", because
    // "49" would read back as 2049.
    if (!date.isValid() || isInTwoDigitYearWindow(date))
        return formatDate(date, locale);
    return twoDigits(date.day()) + u' ' + locale.monthName(date.month(), QLocale::ShortFormat) +
           u' ' + QString::number(date.year());
}

QString formatHours(double hours, const QLocale& locale)
{
    return formatFixed(hours, 3, 2, locale);
}

QString formatHoursTotal(double hours, const QLocale& locale)
{
    return formatFixed(hours, 2, 2, locale);
}

QString toIsoDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return date.toString(Qt::ISODate);
}

QDate fromIsoDate(const QString& text)
{
    if (!isIsoDateShape(text))
        return {};
    // Only the shape is checked here; a month or day out of range, such as 2026-02-30, makes the
    // QDate invalid.
    return QDate(text.first(4).toInt(), text.sliced(5, 2).toInt(), text.sliced(8, 2).toInt());
}

} // namespace core
