/*
 * Decides which reader a statement file needs and hands the bytes to it. The content is tried
 * first, then the file suffix. Anything still unknown is taken as CSV, which can only be read with
 * a layout.
 */
#include "StatementFormat.h"

#include "BankMessages.h"
#include "CamtParser.h"
#include "CsvParser.h"
#include "Mt940Parser.h"
#include "OfxParser.h"
#include "StatementText.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace bank {

namespace {

std::optional<StatementFormat> formatFromContent(const QByteArray& bytes)
{
    // Only the first 4096 bytes are examined. Reading non-UTF-16 text as Latin-1 means no byte
    // sequence can fail to decode.
    const QByteArray head = bytes.left(4096);
    // A file in UTF-16 says so by its byte-order mark; any other is read byte by byte here.
    const bool utf16 = head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF");
    const QString text = utf16 ? decodeStatementText(head, QString()) : QString::fromLatin1(head);
    // OFX is tested first, so a file holding both an OFX marker and "camt.053" is read as OFX.
    if (text.contains(u"OFXHEADER", Qt::CaseInsensitive) ||
        text.contains(u"<OFX>", Qt::CaseInsensitive))
        return StatementFormat::Ofx;
    if (text.contains(u"camt.053", Qt::CaseInsensitive))
        return StatementFormat::Camt053;
    // A :20: field near the start, then a balance or a line; SWIFT's blocks may come first.
    static const QRegularExpression mt940(
        QStringLiteral(R"((^|\n)(\{[^\n]*)?:20:[^\n]*\n(.*\n)*?:(25|28C|60F|60M|61):)"));
    if (mt940.match(text).hasMatch())
        return StatementFormat::Mt940;
    return std::nullopt;
}

std::optional<StatementFormat> formatFromName(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"ofx" || suffix == u"qfx" || suffix == u"qbo")
        return StatementFormat::Ofx;
    if (suffix == u"sta" || suffix == u"mt940" || suffix == u"940")
        return StatementFormat::Mt940;
    return std::nullopt;
}

} // namespace

StatementFormat sniffStatementFormat(const QByteArray& bytes, const QString& fileName)
{
    if (std::optional<StatementFormat> format = formatFromContent(bytes))
        return *format;
    if (std::optional<StatementFormat> format = formatFromName(fileName))
        return *format;
    return StatementFormat::Csv;
}

StatementParse parseStatementFile(const QByteArray& bytes, const QString& fileName,
                                  const std::optional<CsvLayout>& layout)
{
    switch (sniffStatementFormat(bytes, fileName)) {
    case StatementFormat::Ofx:
        return parseOfx(bytes);
    case StatementFormat::Camt053:
        return parseCamt053(bytes);
    case StatementFormat::Mt940:
        // MT940 takes only the layout's encoding; without a layout it gets an empty string.
        return parseMt940(bytes, layout ? layout->encoding : QString());
    case StatementFormat::Csv:
        break;
    }
    // Only CSV reaches this point.
    if (!layout)
        return StatementParse::refused({std::nullopt, messages::NeedsLayout});
    return parseCsv(bytes, *layout);
}

} // namespace bank
