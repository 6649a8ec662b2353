// Character sets as files declare them (and as they really are), and decimal amounts read
// exactly.

#include "BankFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(StatementText, BytesAreReadInTheirDeclaredCharacterSetOrTheOneTheyAreReallyIn)
{
    // The expected text of every case but the last.
    const QString mueller = QString::fromUtf8("Müller – Größe €");
    // The same text as Windows-1252 bytes. The literal is split because a hex escape takes every
    // hex digit after it, and the following 'e' would otherwise join the escape.
    const QByteArray windows1252 = "M\xFCller \x96 Gr\xF6\xDF"
                                   "e \x80";
    const QByteArray utf8 = mueller.toUtf8();
    // what names the case; bytes are decoded under the charset label the file gives; text is what
    // must come out.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* charset;
        QString text;
    } cases[] = {
        {"OFX's code page number", windows1252, "1252", mueller},
        {"Windows-1252 by name", windows1252, "windows-1252", mueller},
        {"labelled Latin-1, written by Windows", windows1252, "ISO-8859-1", mueller},
        {"UTF-8 as declared", utf8, "UTF-8", mueller},
        {"no declaration: UTF-8", utf8, "", mueller},
        {"labelled UTF-8, written in Windows-1252", windows1252, "UTF-8", mueller},
        {"a character set nobody knows", utf8, "x-no-such-set", mueller},
        {"a byte order mark wins over the label", "\xEF\xBB\xBF" + utf8, "1252", mueller},
        {"Central European Windows",
         "\x8A"
         "koda \xB9",
         "windows-1250", QString::fromUtf8("Škoda ą")},
    };
    // In these cases the label is only a hint. Code page numbers and names are taken, and a
    // Latin-1 label gives the Windows-1252 reading. Bytes that are not UTF-8 under a UTF-8 label
    // are read as Windows-1252. An unknown or empty label falls back to UTF-8. A UTF-8 byte order
    // mark overrides the label and does not appear in the text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bank::decodeStatementText(c.bytes, QString::fromUtf8(c.charset)), c.text);
    }
}

// Both quote styles are accepted. An encoding attribute on an element after the declaration is not
// taken, and text with no declaration gives a null QString.
TEST(StatementText, XmlDeclarationNamesItsEncoding)
{
    EXPECT_EQ(bank::xmlDeclaredEncoding("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>"),
              u"ISO-8859-1");
    EXPECT_EQ(bank::xmlDeclaredEncoding("<?xml version='1.0' encoding='windows-1252'?>"),
              u"windows-1252");
    EXPECT_EQ(bank::xmlDeclaredEncoding("<?xml version=\"1.0\"?><a encoding=\"x\"/>"), QString());
    EXPECT_EQ(bank::xmlDeclaredEncoding("<a/>"), QString());
}

// Amounts are held in ten-thousandths: "1234.56" gives 12345600.
TEST(StatementText, DecimalAmountsAreExactMoney)
{
    const struct {
        const char* text;
        char16_t point;
        std::optional<char16_t> group;
        std::optional<qint64> tenThousandths;
    } cases[] = {
        {"1234.56", u'.', std::nullopt, 12345600},
        {"-0.1", u'.', std::nullopt, -1000},
        {"+7", u'.', std::nullopt, 70000},
        {"1234,", u',', std::nullopt, 12340000},
        {",5", u',', std::nullopt, 5000},
        {"1.234.567,89", u',', u'.', 12345678900},
        {"1,234.5678", u'.', u',', 12345678},
        {"2.50000", u'.', std::nullopt, 25000},
        // Beyond a double's exactness: every digit still counts.
        {"922337203685477.5807", u'.', std::nullopt, 9223372036854775807},
        {"922337203685477.5808", u'.', std::nullopt, std::nullopt},
        {"1.23456", u'.', std::nullopt, std::nullopt},
        {"12,34.5", u'.', u',', std::nullopt},
        {"1234,567.00", u'.', u',', std::nullopt},
        {",234.00", u'.', u',', std::nullopt},
        {"1,234", u'.', std::nullopt, std::nullopt},
        {"12a", u'.', std::nullopt, std::nullopt},
        {"", u'.', std::nullopt, std::nullopt},
        {"-", u'.', std::nullopt, std::nullopt},
        {".", u'.', std::nullopt, std::nullopt},
    };
    // Digits past the fourth decimal are accepted only as zeros ("2.50000", not "1.23456").
    // 922337203685477.5807 is the largest qint64 in ten-thousandths, and one more gives no value.
    // Separators must split three-digit groups after a first group of one to three digits, and an
    // undeclared separator is refused. Empty text, a lone sign and a lone point are no amount.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The table's char16_t separator becomes the optional QChar the function takes, and stays
        // empty when the case has none.
        const std::optional<QChar> group =
            c.group ? std::optional<QChar>(QChar(*c.group)) : std::nullopt;
        const std::optional<core::Money> amount =
            bank::moneyFromDecimal(QString::fromUtf8(c.text), QChar(c.point), group);
        // Presence is compared first, so a refused amount never reaches the value comparison.
        ASSERT_EQ(amount.has_value(), c.tenThousandths.has_value());
        if (amount) {
            EXPECT_EQ(amount->tenThousandths(), *c.tenThousandths);
        }
    }
}

} // namespace
