// The keys that find a statement line again in a later import of an overlapping file.

#include "BankFixtures.h"
#include "CamtParser.h"
#include "Statement.h"

#include <gtest/gtest.h>

namespace {

using bank::StatementLine;

// Builds a bare statement line. The date is read as ISO, and the bank id stays empty unless given,
// which exercises the fallback keys.
StatementLine line(const char* date, const char* amount, const char* text,
                   const char* reference = "", std::optional<QString> bankId = std::nullopt)
{
    StatementLine l;
    l.date = QDate::fromString(QString::fromUtf8(date), Qt::ISODate);
    l.amount = banktest::money(amount);
    l.text = QString::fromUtf8(text);
    l.reference = QString::fromUtf8(reference);
    l.bankId = std::move(bankId);
    return l;
}

// A non-blank bank id gives "id:", otherwise a reference gives "ref:", otherwise
// date|amount|text#n. The text is trimmed, so " Bankkosten " counts with "Bankkosten" and gets #2,
// and a repeated reference gets "#2" while its first use stays plain.
TEST(LineKeys, BankIdThenReferenceThenDateAmountAndTextCounted)
{
    const struct {
        const char* rule;
        std::vector<StatementLine> lines;
        QStringList keys;
    } cases[] = {
        {"the bank's id wins over the reference",
         {line("2026-11-02", "-1250.00", "Cheque", "1043", QStringLiteral("F-1"))},
         {QStringLiteral("id:F-1")}},
        {"a blank bank id is none",
         {line("2026-11-02", "-1250.00", "Cheque", "1043", QStringLiteral("  "))},
         {QStringLiteral("ref:1043")}},
        {"without either, date, amount and text with a count",
         {line("2026-11-10", "-12.50", "Bankkosten")},
         {QStringLiteral("2026-11-10|-12.50|Bankkosten#1")}},
        {"two identical lines on a day are told apart by their count",
         {line("2026-11-10", "-12.50", "Bankkosten"), line("2026-11-10", "-12.50", " Bankkosten "),
          line("2026-11-11", "-12.50", "Bankkosten")},
         {QStringLiteral("2026-11-10|-12.50|Bankkosten#1"),
          QStringLiteral("2026-11-10|-12.50|Bankkosten#2"),
          QStringLiteral("2026-11-11|-12.50|Bankkosten#1")}},
        {"lines that differ in amount or text are not counted together",
         {line("2026-11-10", "-12.50", "Bankkosten"), line("2026-11-10", "-12.51", "Bankkosten"),
          line("2026-11-10", "-12.50", "Kontoführung")},
         {QStringLiteral("2026-11-10|-12.50|Bankkosten#1"),
          QStringLiteral("2026-11-10|-12.51|Bankkosten#1"),
          QString::fromUtf8("2026-11-10|-12.50|Kontoführung#1")}},
        {"a reference used twice keeps the keys unique",
         {line("2026-11-01", "-800.00", "Rent", "LEASE-7"),
          line("2026-12-01", "-800.00", "Rent", "LEASE-7")},
         {QStringLiteral("ref:LEASE-7"), QStringLiteral("ref:LEASE-7#2")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // Compares the whole key list, so both the order and the count suffixes are checked.
        EXPECT_EQ(bank::lineKeys(c.lines), c.keys);
    }
}

TEST(LineKeys, ARepeatedImportGivesTheSameKeys)
{
    // Parses the same bytes twice, the way a repeated import of one file would reach the key code.
    const QByteArray bytes = banktest::fixture("camt053-v08-veldmark.xml");
    const bank::StatementParse first = bank::parseCamt053(bytes);
    const bank::StatementParse again = bank::parseCamt053(bytes);
    // Guards the indexing of first.statements[0] below.
    ASSERT_EQ(first.statements.size(), 1u);
    const QStringList keys = bank::lineKeys(first.statements[0].lines);
    // Two lines have bank ids, and the two identical fees of 2026-11-10 are told apart only by #1
    // and #2.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("id:VELD-0611-01"),
                                 QStringLiteral("2026-11-10|-12.50|Bankkosten#1"),
                                 QStringLiteral("2026-11-10|-12.50|Bankkosten#2"),
                                 QStringLiteral("id:VELD-2811-07")}));
    // Equal keys from the second parse are what let a later import recognise lines it already
    // holds.
    EXPECT_EQ(bank::lineKeys(again.statements[0].lines), keys);
}

} // namespace
