/*
 * Each reader trims the text and gives an empty result, with no refusal, when nothing was typed.
 * Otherwise it tries the field's own parse first. On failure, parsedNumber picks the refusal: text
 * that still reads as a plain number gets the narrower message (not whole, too many decimals), and
 * anything else gets notANumber.
 */
#include "NumberText.h"

#include <cmath>

namespace core {

namespace {

// The user's own way first, then the plain one ("7.5" where the comma is the decimal point).
std::optional<double> parsedNumber(const QString& text, const QLocale& locale)
{
    bool ok = false;
    double number = locale.toDouble(text, &ok);
    if (!ok)
        number = QLocale::c().toDouble(text, &ok);
    // "inf" and "nan" read as numbers, but nobody can count or book with them.
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

} // namespace

TypedValue<double> numberFromText(const QString& text, const QString& field, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    // Empty text leaves both members nullopt, so the caller decides whether the field may be
    // blank.
    if (trimmed.isEmpty())
        return {};
    if (const std::optional<double> number = parsedNumber(trimmed, locale))
        return {number, std::nullopt};
    return {std::nullopt, notANumber(trimmed, field)};
}

TypedValue<int> wholeNumberFromText(const QString& text, const QString& field,
                                    const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    bool ok = false;
    int number = locale.toInt(trimmed, &ok);
    if (!ok)
        number = QLocale::c().toInt(trimmed, &ok);
    if (ok)
        return {number, std::nullopt};
    // "3.5" fails toInt in both locales but reads as a double, so it is refused as not whole
    // rather than as not a number.
    if (parsedNumber(trimmed, locale))
        return {std::nullopt, notAWholeNumber(trimmed, field)};
    return {std::nullopt, notANumber(trimmed, field)};
}

TypedValue<Money> amountFromText(const QString& text, const QString& field, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (std::optional<Money> amount = Money::fromText(trimmed, locale))
        return {amount, std::nullopt};
    // Money::fromText refused the text, yet it reads as a number; the refusal then names too many
    // decimals, as for "1.23456".
    if (parsedNumber(trimmed, locale))
        return {std::nullopt, tooManyDecimals(trimmed, field)};
    return {std::nullopt, notANumber(trimmed, field)};
}

QString notANumber(const QString& text, const QString& field)
{
    // The "\r" splits the message into two lines.
    return u"'" + text + u"' is not a number...\rField '" + field + u"' must be a number";
}

QString notAWholeNumber(const QString& text, const QString& field)
{
    return u"'" + text + u"' is not a whole number...\rField '" + field +
           u"' must be a whole number";
}

QString tooManyDecimals(const QString& text, const QString& field)
{
    return u"'" + text + u"' has too many decimals...\rField '" + field + u"' takes at most 4";
}

} // namespace core
