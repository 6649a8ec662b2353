/*
 * Turns the raw bytes of a statement file into text, and amount strings into exact money.
 * decodeStatementText tries each reading in a fixed order: a UTF-8 byte order mark, then a UTF-16
 * one, then a declared (or empty) UTF-8 name, then ICU under the declared name as icuName maps it.
 * Its final fallback is strict UTF-8 with Windows-1252 for bytes that are not UTF-8.
 * xmlDeclaredEncoding reads the encoding name from an XML declaration at the head of the bytes.
 * moneyFromDecimal reads an amount digit by digit with no floating point, checking grouping and
 * overflow, and builds it in ten-thousandths.
 */
#include "StatementText.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <unicode/ucnv.h>

#include <limits>
#include <memory>

namespace bank {

namespace {

bool isUtf8Name(const QString& name)
{
    // Case and surrounding spaces are ignored, so " UTF-8 " matches; an empty name counts as
    // UTF-8.
    const QString n = name.trimmed().toLower();
    return n.isEmpty() || n == u"utf-8" || n == u"utf8";
}

bool isLatin1Name(const QString& name)
{
    const QString n = name.trimmed().toLower();
    // The ASCII names are here too: icuName sends every name in this list to Windows-1252, which
    // agrees with ASCII on its first 128 bytes.
    return n == u"iso-8859-1" || n == u"iso8859-1" || n == u"latin1" || n == u"latin-1" ||
           n == u"iso_8859-1" || n == u"l1" || n == u"us-ascii" || n == u"usascii" || n == u"ascii";
}

// OFX 1 writes Windows code pages by number alone ("CHARSET:1252").
QString icuName(const QString& charset)
{
    // A name made only of digits becomes a Windows code page, for example "1250" ->
    // "windows-1250"; Latin-1 and ASCII names become "windows-1252"; any other name goes to ICU as
    // written.
    const QString name = charset.trimmed();
    bool number = false;
    name.toInt(&number);
    if (number)
        return u"windows-" + name;
    if (isLatin1Name(name))
        return QStringLiteral("windows-1252");
    return name;
}

// A deleter for std::unique_ptr, so that the ICU converter is closed on every return path of
// decodeWithIcu.
struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// nullopt when ICU does not know the character set.
std::optional<QString> decodeWithIcu(const QByteArray& bytes, const QString& charset)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, ConverterCloser> converter(
        ucnv_open(charset.toLatin1().constData(), &status));
    // An unknown name shows as a failure status or a null converter; either makes the caller try
    // its next decoding.
    if (U_FAILURE(status) || !converter)
        return std::nullopt;
    if (bytes.isEmpty())
        return QString();
    // No single-byte or multi-byte set gives more UTF-16 units than it has bytes.
    QString text(bytes.size() + 1, Qt::Uninitialized);
    // The status is reset before the conversion because ICU calls do nothing when they are given a
    // status that is already a failure.
    status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(text.data()),
                                         static_cast<int32_t>(text.size()), bytes.constData(),
                                         static_cast<int32_t>(bytes.size()), &status);
    // Any failed conversion gives nullopt rather than partial text.
    if (U_FAILURE(status))
        return std::nullopt;
    // The conversion returns how many units it wrote, and the buffer is cut back to that count.
    text.truncate(length);
    return text;
}

QString windows1252(const QByteArray& bytes)
{
    // If ICU cannot open windows-1252, Latin-1 is used instead, which maps every byte to one
    // character, so this step always yields text.
    if (std::optional<QString> text = decodeWithIcu(bytes, QStringLiteral("windows-1252")))
        return *text;
    return QString::fromLatin1(bytes);
}

std::optional<QString> strictUtf8(const QByteArray& bytes)
{
    // Decodes the whole buffer in one call; any invalid UTF-8 sequence sets hasError and the text
    // is refused.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString utf8OrWindows1252(const QByteArray& bytes)
{
    if (std::optional<QString> text = strictUtf8(bytes))
        return *text;
    return windows1252(bytes);
}

} // namespace

QString decodeStatementText(const QByteArray& bytes, const QString& charset)
{
    // The BOM is dropped before decoding; the same strict-UTF-8-else-1252 rule then applies to the
    // remaining bytes.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return utf8OrWindows1252(bytes.sliced(3));
    // A UTF-16 byte order mark chooses the byte order, whatever charset is declared; FF FE is
    // little-endian and FE FF is big-endian.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                            : QStringDecoder::Utf16BE);
        return decoder.decode(bytes.sliced(2));
    }
    // A declared UTF-8 name is still checked strictly: bytes that are not valid UTF-8 are read as
    // Windows-1252 instead.
    if (isUtf8Name(charset))
        return utf8OrWindows1252(bytes);
    // Reached only for other names; Latin-1 names arrive here as windows-1252 through icuName.
    if (std::optional<QString> text = decodeWithIcu(bytes, icuName(charset)))
        return *text;
    // ICU does not know this name, so the reading is the same as for an undeclared file.
    return utf8OrWindows1252(bytes);
}

QString xmlDeclaredEncoding(const QByteArray& bytes)
{
    // The regex is anchored at the start with optional leading whitespace, so the declaration must
    // open the text; it captures the quoted name after encoding=.
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*<\?xml[^>]*?\bencoding\s*=\s*["']([A-Za-z0-9._:-]+)["'])"));
    // Only the first 300 bytes are searched, read as Latin-1 so that each byte becomes one
    // character whatever the file's real encoding.
    const QString head = QString::fromLatin1(bytes.left(300));
    const QRegularExpressionMatch match = declaration.match(head);
    return match.hasMatch() ? match.captured(1) : QString();
}

std::optional<QString> presentText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<core::Money> moneyFromDecimal(QStringView text, QChar decimalPoint,
                                            std::optional<QChar> groupSeparator)
{
    QStringView body = text.trimmed();
    bool negative = false;
    // One leading sign is allowed, and spaces may follow it, so "- 12.50" reads as negative 12.50.
    if (body.startsWith(u'-') || body.startsWith(u'+')) {
        negative = body.front() == u'-';
        body = body.sliced(1).trimmed();
    }
    // The first decimal point splits the text; a second point would land in the fraction and be
    // refused there as a non-digit.
    const qsizetype pointAt = body.indexOf(decimalPoint);
    const QStringView whole = pointAt < 0 ? body : body.first(pointAt);
    const QStringView fraction = pointAt < 0 ? QStringView() : body.sliced(pointAt + 1);

    qint64 value = 0;
    int digitsInGroup = 0;
    bool grouped = false;
    // A value above this limit is refused before another digit is appended, which keeps value * 10
    // + 9 inside qint64.
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 100;
    for (QChar c : whole) {
        if (groupSeparator && c == *groupSeparator) {
            // A separator is refused when it comes first, when it follows a group that is not
            // exactly three digits, or when the leading group is more than three digits: "1,234"
            // passes, but ",123" and "1234,567" are refused.
            if (digitsInGroup == 0 || (grouped && digitsInGroup != 3) ||
                (!grouped && digitsInGroup > 3))
                return std::nullopt;
            grouped = true;
            digitsInGroup = 0;
            continue;
        }
        if (c < u'0' || c > u'9' || value > kLimit)
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        ++digitsInGroup;
    }
    // The last group must also have three digits, so "12,34" is refused.
    if (grouped && digitsInGroup != 3)
        return std::nullopt;
    // At least one side of the point must hold something: ".5" and "5." pass, while "-" and "."
    // are refused.
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    qint64 decimals = 0;
    for (qsizetype i = 0; i < fraction.size(); ++i) {
        const QChar c = fraction[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Up to four decimals are kept, and any further ones must be zero: "12.34500" keeps 3450,
        // while "1.00001" is refused.
        if (i < 4)
            decimals = decimals * 10 + (c.unicode() - u'0');
        else if (c != u'0')
            return std::nullopt;
    }
    // Short fractions are padded to four places: "1,234.5" gives decimals 5 -> 5000, and the whole
    // part 1234 is scaled by kScale and has 5000 added.
    for (qsizetype i = fraction.size(); i < 4; ++i)
        decimals *= 10;
    // Checks that scaling by kScale and adding the decimals cannot pass the qint64 maximum.
    if (value > (std::numeric_limits<qint64>::max() - decimals) / core::Money::kScale)
        return std::nullopt;
    const qint64 tenThousandths = value * core::Money::kScale + decimals;
    return core::Money::fromTenThousandths(negative ? -tenThousandths : tenThousandths);
}

} // namespace bank
