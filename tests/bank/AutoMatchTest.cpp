// Auto-match on values: which pairs it proposes, which it leaves to the person, and that the
// order of the lines and entries changes nothing.

#include "BankFixtures.h"

#include "AutoMatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using bank::BookEntry;
using bank::EntryKind;
using bank::MatchLine;

namespace {

// Builds a statement line dated March 2026 on the given day. The amount text goes through
// banktest::money, which records a test failure for text that is not an amount.
MatchLine line(int seq, int day, const char* amount, const char* reference = "",
               const char* text = "", const char* counterparty = "")
{
    // Brace order is seq, date, amount, reference, text, counterparty, so it has to follow the
    // field order of MatchLine.
    return {seq,
            QDate(2026, 3, day),
            banktest::money(amount),
            QString::fromUtf8(reference),
            QString::fromUtf8(text),
            QString::fromUtf8(counterparty)};
}

// Builds a book entry whose key is kind, id and a seq. The seq is 1 for voucher lines and 0 for
// cheques and payments, and described() never prints it.
BookEntry entry(EntryKind kind, qint64 id, int day, const char* amount, const char* number = "",
                const char* party = "")
{
    // The number goes in the slot a cheque's number is matched on, and the party goes in the slot
    // the counterparty is compared with; the last field stays empty.
    return {{kind, id, kind == EntryKind::VoucherLine ? 1 : 0},
            QDate(2026, 3, day),
            banktest::money(amount),
            QString::fromUtf8(number),
            QString::fromUtf8(party),
            std::nullopt};
}

BookEntry cheque(qint64 id, int day, const char* amount, const char* number, const char* party = "")
{
    return entry(EntryKind::Cheque, id, day, amount, number, party);
}

BookEntry payment(qint64 id, int day, const char* amount, const char* party = "")
{
    // Payments carry no number, so only amount, date and party can tell them apart.
    return entry(EntryKind::Payment, id, day, amount, "", party);
}

BookEntry voucher(qint64 id, int day, const char* amount, const char* description = "")
{
    // A voucher's description takes the party slot.
    return entry(EntryKind::VoucherLine, id, day, amount, "", description);
}

// "3:C1", "5:P2+P4", joined by spaces, by line.
QString described(const std::vector<bank::ProposedMatch>& matches)
{
    // Gives one "seq:entries" part per proposed match, in the order returned. A line matched to
    // payments 5, 6 and 7 reads "1:P5+P6+P7", and no matches at all give the empty string that the
    // left-alone cases expect.
    QStringList parts;
    for (const bank::ProposedMatch& match : matches) {
        QStringList entries;
        for (const bank::EntryRef& ref : match.entries) {
            // Any kind other than cheque or payment prints as J, the voucher lines.
            const char* kind = ref.kind == EntryKind::Cheque    ? "C"
                               : ref.kind == EntryKind::Payment ? "P"
                                                                : "J";
            entries << QString::fromLatin1(kind) + QString::number(ref.id);
        }
        parts << QString::number(match.seq) + u':' + entries.join(u'+');
    }
    return parts.join(u' ');
}

// what labels the failure trace, and proposed is the expected described() text. A case without
// settings uses the defaults.
struct Case {
    const char* what;
    std::vector<MatchLine> lines;
    std::vector<BookEntry> entries;
    const char* proposed;
    bank::MatchSettings settings = {};
};

} // namespace

TEST(AutoMatch, ProposesOnlyWhereOneCandidateIsBest)
{
    // Three steps are too few to find 80.00 + 95.25 + 1000.00. The last case therefore expects
    // nothing, although the same data with default settings gives "1:P5+P6+P7".
    bank::MatchSettings fewSteps;
    fewSteps.searchSteps = 3;
    // In the first case both lines are -500.00. Reference 1004 picks cheque 3 and the text "CHQ
    // 0001003" picks cheque 2, giving "1:C3 2:C2". In the "two sets" case, 60+40 and 70+30 both
    // make 100, and in the "two deposits" case 100 = 60+40 and 90 = 60+30 both need payment 1, so
    // nothing is proposed.
    const Case cases[] = {
        {"the cheque number decides between equal amounts",
         {line(1, 12, "-500.00", "1004"), line(2, 12, "-500.00", "", "CHQ 0001003")},
         {cheque(2, 9, "-500.00", "1003"), cheque(3, 10, "-500.00", "1004")},
         "1:C3 2:C2"},
        {"a number on another amount is no match",
         {line(1, 12, "-500.00", "1003")},
         {cheque(2, 9, "-50.00", "1003"), cheque(3, 9, "-60.00", "1004")},
         ""},
        {"the party named decides between equal amounts",
         {line(1, 13, "275.00", "", "DEPOSIT", "ATLAS FITNESS"),
          line(2, 19, "275.00", "", "DEPOSIT", "Maple Street Bakery")},
         {payment(3, 12, "275.00", "Atlas Fitness"),
          payment(4, 12, "275.00", "Maple Street Bakery")},
         "1:P3 2:P4"},
        {"equal amounts with nothing to tell them apart are left",
         {line(1, 18, "-75.00", "", "DIRECT DEBIT"), line(2, 18, "-75.00", "", "DIRECT DEBIT")},
         {voucher(1, 17, "-75.00", "Insurance"), voucher(2, 17, "-75.00", "Alarm")},
         ""},
        {"one line, two equally good entries: left",
         {line(1, 30, "95.00", "", "DEPOSIT")},
         {payment(9, 29, "95.00", "Riverside"), payment(10, 29, "95.00", "Atlas")},
         ""},
        {"an amount alone matches only when nothing else could",
         {line(1, 16, "2000.00", "", "TRANSFER"), line(2, 16, "-12.00", "", "FEE")},
         {voucher(0, 15, "2000.00", "Savings"), voucher(1, 1, "-12.00", "Fee of February")},
         "1:J0"},
        {"a deposit of several payments",
         {line(1, 25, "1175.25", "", "DEPOSIT 3 ITEMS")},
         {payment(5, 23, "80.00"), payment(6, 23, "95.25"), payment(7, 24, "1000.00"),
          payment(8, 24, "640.00")},
         "1:P5+P6+P7"},
        {"two sets of payments add up to the deposit: left",
         {line(1, 25, "100.00", "", "DEPOSIT")},
         {payment(1, 23, "60.00"), payment(2, 23, "40.00"), payment(3, 24, "70.00"),
          payment(4, 24, "30.00")},
         ""},
        {"two deposits that want one payment: both left",
         {line(1, 25, "100.00", "", "DEPOSIT"), line(2, 26, "90.00", "", "DEPOSIT")},
         {payment(1, 23, "60.00"), payment(2, 23, "40.00"), payment(3, 24, "30.00")},
         ""},
        {"payments after the deposit or long before it are not in it",
         {line(1, 20, "100.00", "", "DEPOSIT")},
         {payment(1, 1, "60.00"), payment(2, 19, "40.00"), payment(3, 21, "60.00")},
         ""},
        {"a search that runs out of steps proposes nothing",
         {line(1, 25, "1175.25", "", "DEPOSIT 3 ITEMS")},
         {payment(5, 23, "80.00"), payment(6, 23, "95.25"), payment(7, 24, "1000.00"),
          payment(8, 24, "640.00")},
         "",
         fewSteps},
    };
    for (const Case& c : cases) {
        // Tags any failure with the case's description.
        SCOPED_TRACE(c.what);
        // Comparing text rather than structures shows the whole proposal on failure.
        EXPECT_EQ(described(bank::proposeMatches(c.lines, c.entries, c.settings)),
                  QString::fromUtf8(c.proposed));
    }
}

// Each seed shuffles the lines and the entries; the proposal stays the same. Seeds are printed.
TEST(AutoMatch, TheOrderOfLinesAndEntriesChangesNothing)
{
    const std::vector<MatchLine> lines = {
        line(1, 12, "-500.00", "1003"),
        line(2, 13, "-500.00", "1004"),
        line(3, 13, "275.00", "", "DEPOSIT", "ATLAS FITNESS"),
        line(4, 19, "275.00", "", "DEPOSIT", "MAPLE STREET BAKERY"),
        line(5, 25, "1175.25", "", "DEPOSIT"),
        line(6, 18, "-75.00", "", "DIRECT DEBIT"),
        line(7, 18, "-75.00", "", "DIRECT DEBIT"),
        line(8, 30, "95.00", "", "DEPOSIT"),
        line(9, 16, "2000.00", "", "TRANSFER"),
    };
    // Cheque 3 and payment 3 share an id but differ in kind. Vouchers 1 and 2 have no description,
    // so nothing separates them.
    const std::vector<BookEntry> entries = {
        cheque(2, 9, "-500.00", "1003"),
        cheque(3, 10, "-500.00", "1004"),
        payment(3, 12, "275.00", "Atlas Fitness"),
        payment(4, 18, "275.00", "Maple Street Bakery"),
        payment(5, 23, "80.00"),
        payment(6, 23, "95.25"),
        payment(7, 24, "1000.00"),
        voucher(1, 17, "-75.00"),
        voucher(2, 17, "-75.00"),
        payment(9, 29, "95.00"),
        payment(10, 28, "95.00"),
        voucher(0, 15, "2000.00"),
    };
    const QString expected = QStringLiteral("1:C2 2:C3 3:P3 4:P4 5:P5+P6+P7 9:J0");
    // The unshuffled order is checked first with ASSERT, so the shuffled runs compare against a
    // proposal known to be right and do not run if it is wrong.
    ASSERT_EQ(described(bank::proposeMatches(lines, entries)), expected);
    for (int i = 0; i < 8; ++i) {
        // A fresh seed per run. It is printed and traced so that a failing order can be rebuilt
        // with std::mt19937 and that seed.
        const unsigned seed = std::random_device{}();
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::cout << "lines and entries shuffled with seed " << seed << '\n';
        std::mt19937 random(seed);
        std::vector<MatchLine> someLines = lines;
        std::vector<BookEntry> someEntries = entries;
        // One engine shuffles both vectors in turn, so the lines and the entries get independent
        // permutations.
        std::shuffle(someLines.begin(), someLines.end(), random);
        std::shuffle(someEntries.begin(), someEntries.end(), random);
        EXPECT_EQ(described(bank::proposeMatches(someLines, someEntries)), expected);
    }
}
