/*
 * Turns a ReportValue into text in two ways. formatValue serves pages, choosing by the held type
 * and the display mask among the core money, hours and date formatters. plainValue and
 * appendPlainValue serve exports and use no locale; appendPlainValue writes text, whole numbers
 * and in-range dates straight into the target and leaves every other case to plainValue.
 */
#include "ValueFormat.h"

#include "DisplayFormats.h"

#include <QLocale>

#include <algorithm>
#include <iterator>

namespace reports {

namespace {

// Merges the lambdas below into one visitor, so a single std::visit handles each alternative of
// ReportValue with its own lambda.
template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};

// Every mask other than Money and HoursTotal, None and Date included, formats the number as hours.
QString numberText(double value, DisplayMask mask, const QLocale& locale)
{
    switch (mask) {
    case DisplayMask::Money:
        return core::Money::fromDouble(value).toDisplayText(locale);
    case DisplayMask::HoursTotal:
        return core::formatHoursTotal(value, locale);
    default:
        return core::formatHours(value, locale);
    }
}

// YYYY-MM-DD without a format string to parse: exports write this for every date of a book.
// False for no date or one outside the years 1 to 9999.
bool plainDateChars(const QDate& date, char (&text)[10])
{
    // Digits come from division and % 10, so each field is zero-padded: year 987, month 3, day 7
    // give "0987-03-07".
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // The range 1 to 9999 keeps the year to four digits with no sign, which the fixed
    // ten-character buffer needs.
    if (!date.isValid() || year < 1 || year > 9999)
        return false;
    const auto digit = [](int value) {
        return static_cast<char>('0' + value % 10);
    };
    const char chars[10] = {digit(year / 1000),
                            digit(year / 100),
                            digit(year / 10),
                            digit(year),
                            '-',
                            digit(month / 10),
                            digit(month),
                            '-',
                            digit(day / 10),
                            digit(day)};
    std::copy(std::begin(chars), std::end(chars), std::begin(text));
    return true;
}

QString plainDate(const QDate& date)
{
    char text[10];
    // An invalid or out-of-range date falls back to the core ISO formatter.
    if (!plainDateChars(date, text))
        return core::toIsoDate(date);
    return QString::fromLatin1(text, 10);
}

} // namespace

QString formatValue(const ReportValue& value, DisplayMask mask, const QLocale& locale)
{
    // Dates ignore the mask; Hours with no mask read as Hours; money under an hours mask prints as
    // an hours number.
    return std::visit(
        Overloaded{
            [](std::monostate) { return QString(); },
            [](const QString& text) { return text; },
            [&](core::Money money) {
                if (mask == DisplayMask::Hours || mask == DisplayMask::HoursTotal)
                    return numberText(money.toDouble(), mask, locale);
                return money.toDisplayText(locale);
            },
            [&](const QDate& date) { return core::formatDate(date, locale); },
            [&](Hours hours) {
                return numberText(hours.value,
                                  mask == DisplayMask::None ? DisplayMask::Hours : mask, locale);
            },
            [&](qint64 number) {
                // A whole number under the Money mask counts whole currency units, scaled by
                // kScale into ten-thousandths before display.
                if (mask == DisplayMask::Money)
                    return core::Money::fromTenThousandths(number * core::Money::kScale)
                        .toDisplayText(locale);
                if (mask == DisplayMask::Hours || mask == DisplayMask::HoursTotal)
                    return numberText(static_cast<double>(number), mask, locale);
                return QString::number(number);
            },
        },
        value);
}

QString plainValue(const ReportValue& value)
{
    // Hours write up to 15 significant digits with no trailing zeros, so 1.5 writes as "1.5".
    return std::visit(Overloaded{
                          [](std::monostate) { return QString(); },
                          [](const QString& text) { return text; },
                          [](core::Money money) { return money.toPlainText(); },
                          [](const QDate& date) { return plainDate(date); },
                          [](Hours hours) { return QString::number(hours.value, 'g', 15); },
                          [](qint64 number) { return QString::number(number); },
                      },
                      value);
}

// Writes the same text as plainValue, but text, whole numbers and in-range dates make no temporary
// string on the way.
void appendPlainValue(QString& text, const ReportValue& value)
{
    if (const QString* held = std::get_if<QString>(&value)) {
        text += *held;
        return;
    }
    if (const qint64* number = std::get_if<qint64>(&value)) {
        char digits[24];
        char* const end = digits + sizeof digits;
        char* at = end;
        // The magnitude is taken in unsigned arithmetic, so even the most negative qint64 negates
        // without overflow; 24 characters hold its 19 digits and the sign.
        quint64 magnitude =
            *number < 0 ? 0 - static_cast<quint64>(*number) : static_cast<quint64>(*number);
        // Digits are written backwards from the buffer's end; the do/while writes a single '0' for
        // zero.
        do {
            *--at = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude > 0);
        if (*number < 0)
            *--at = '-';
        text += QLatin1String(at, end - at);
        return;
    }
    if (const QDate* date = std::get_if<QDate>(&value)) {
        char chars[10];
        if (plainDateChars(*date, chars)) {
            text += QLatin1String(chars, 10);
            return;
        }
    }
    text += plainValue(value);
}

bool sameValue(const ReportValue& a, const ReportValue& b)
{
    // Variant equality compares the held type first, so qint64 5 and Hours 5.0 differ and two
    // unwritten values are equal.
    return a == b;
}

} // namespace reports
