#include "Money.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace core {

namespace {

constexpr qint64 kMaxTenThousandths = std::numeric_limits<qint64>::max();
constexpr qint64 kMinTenThousandths = std::numeric_limits<qint64>::min();

// Works for the most negative amount too, whose magnitude does not fit a qint64.
quint64 magnitudeOf(qint64 value)
{
    return value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
}

QString groupedDigits(quint64 whole, const QString& separator)
{
    QString digits = QString::number(whole);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, separator);
    return digits;
}

QString zeroPadded(quint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool allAsciiDigits(QStringView text)
{
    for (QChar c : text) {
        if (!isAsciiDigit(c))
            return false;
    }
    return true;
}

bool isBlankSeparator(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

// Locales that group with a (narrow) no-break space get typed with an ordinary blank, so every
// blank counts as the locale's separator there.
QString normalisedGroupSeparators(QStringView digits, const QString& separator)
{
    QString text = digits.toString();
    if (separator.size() == 1 && isBlankSeparator(separator.front())) {
        for (QChar& c : text) {
            if (isBlankSeparator(c))
                c = separator.front();
        }
    }
    return text;
}

// Group separators are optional, but where typed they must sit every three digits: in a locale
// that groups with '.', "1.5" is a mistyped decimal, not fifteen.
std::optional<QString> ungroupedDigits(QStringView integerPart, const QString& separator)
{
    const QString text = normalisedGroupSeparators(integerPart, separator);
    const QStringList groups = separator.isEmpty() ? QStringList{text} : text.split(separator);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString& group = groups.at(i);
        const bool sizeFits = groups.size() == 1 ||
                              (i == 0 ? !group.isEmpty() && group.size() <= 3 : group.size() == 3);
        if (!sizeFits || !allAsciiDigits(group))
            return std::nullopt;
    }
    return groups.join(QString());
}

// The most negative amount has a magnitude one above the largest positive one.
std::optional<quint64> magnitudeFromDigits(QStringView wholeDigits, QStringView fractionDigits,
                                           bool negative)
{
    const quint64 limit = magnitudeOf(negative ? kMinTenThousandths : kMaxTenThousandths);
    const quint64 scale = Money::kScale;
    quint64 whole = 0;
    for (QChar c : wholeDigits) {
        whole = whole * 10 + static_cast<quint64>(c.unicode() - u'0');
        if (whole > limit / scale)
            return std::nullopt;
    }
    quint64 fraction = 0;
    for (qsizetype i = 0; i < 4; ++i) {
        const quint64 digit = i < fractionDigits.size()
                                  ? static_cast<quint64>(fractionDigits[i].unicode() - u'0')
                                  : 0;
        fraction = fraction * 10 + digit;
    }
    const quint64 magnitude = whole * scale + fraction;
    if (magnitude > limit)
        return std::nullopt;
    return magnitude;
}

struct SignedText {
    bool negative = false;
    QStringView digits;
};

std::optional<SignedText> splitSign(QStringView text, const QLocale& locale)
{
    if (text.startsWith(u'(') && text.endsWith(u')') && text.size() >= 2)
        return SignedText{true, text.sliced(1, text.size() - 2)};
    if (text.startsWith(u'-'))
        return SignedText{true, text.sliced(1)};
    if (text.startsWith(u'+'))
        return SignedText{false, text.sliced(1)};
    const QString minus = locale.negativeSign();
    if (!minus.isEmpty() && text.startsWith(minus))
        return SignedText{true, text.sliced(minus.size())};
    const QString plus = locale.positiveSign();
    if (!plus.isEmpty() && text.startsWith(plus))
        return SignedText{false, text.sliced(plus.size())};
    return SignedText{false, text};
}

} // namespace

Money Money::fromDouble(double amount)
{
    // 2^63 is exactly representable; every double below it converts to a qint64 safely.
    constexpr double kLimit = 9223372036854775808.0;
    const double scaled = amount * static_cast<double>(kScale);
    if (std::isnan(scaled))
        return Money();
    if (scaled >= kLimit)
        return Money(kMaxTenThousandths);
    if (scaled < -kLimit)
        return Money(kMinTenThousandths);
    // nearbyint honours the current rounding mode, which is round-to-nearest-even by default.
    return Money(static_cast<qint64>(std::nearbyint(scaled)));
}

std::optional<Money> Money::fromText(const QString& text, const QLocale& locale)
{
    const std::optional<SignedText> signedText = splitSign(QStringView(text).trimmed(), locale);
    if (!signedText)
        return std::nullopt;
    const QStringView body = signedText->digits;
    const QString decimalPoint = locale.decimalPoint();
    const qsizetype pointAt = body.indexOf(decimalPoint);
    const QStringView integerPart = pointAt < 0 ? body : body.first(pointAt);
    const QStringView fractionPart =
        pointAt < 0 ? QStringView() : body.sliced(pointAt + decimalPoint.size());

    if (fractionPart.size() > 4 || !allAsciiDigits(fractionPart))
        return std::nullopt;
    const std::optional<QString> wholeDigits =
        ungroupedDigits(integerPart, locale.groupSeparator());
    if (!wholeDigits || (wholeDigits->isEmpty() && fractionPart.isEmpty()))
        return std::nullopt;
    const bool negative = signedText->negative;
    const std::optional<quint64> magnitude =
        magnitudeFromDigits(*wholeDigits, fractionPart, negative);
    if (!magnitude)
        return std::nullopt;
    // Negated as unsigned, since the most negative magnitude has no positive qint64.
    return Money(static_cast<qint64>(negative ? 0 - *magnitude : *magnitude));
}

QString Money::toDisplayText(const QLocale& locale) const
{
    // Rounded on the exact integer, so 1.2345 shows 1.235 whatever a double would make of it.
    const quint64 thousandths = (magnitudeOf(m_tenThousandths) + 5) / 10;
    QString decimals = zeroPadded(thousandths % 1000, 3);
    if (decimals.endsWith(u'0'))
        decimals.chop(1);
    const QString text = groupedDigits(thousandths / 1000, locale.groupSeparator()) +
                         locale.decimalPoint() + decimals;
    // An amount that shows as zero is not shown as a negative zero.
    if (m_tenThousandths < 0 && thousandths != 0)
        return u'(' + text + u')';
    return text;
}

QString Money::toPlainText() const
{
    // Written digit by digit into one buffer: exports write this for every amount of a book.
    const quint64 magnitude = magnitudeOf(m_tenThousandths);
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* at = end;
    quint64 decimals = magnitude % kScale;
    int places = 4;
    while (places > 2 && decimals % 10 == 0) {
        decimals /= 10;
        --places;
    }
    for (int i = 0; i < places; ++i, decimals /= 10)
        *--at = static_cast<char>('0' + decimals % 10);
    *--at = '.';
    quint64 whole = magnitude / kScale;
    do {
        *--at = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    if (m_tenThousandths < 0)
        *--at = '-';
    return QString::fromLatin1(at, end - at);
}

} // namespace core
