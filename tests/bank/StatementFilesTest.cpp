// Every fixture read as a user's bank gave it: to the cent, its first and last lines word for
// word (names with accents as the bank wrote them, whatever the character set), and each
// statement's lines leading from its opening to its closing balance.

#include "BankFixtures.h"
#include "CamtParser.h"
#include "CsvParser.h"
#include "Mt940Parser.h"
#include "OfxParser.h"
#include "StatementFormat.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using bank::Statement;
using bank::StatementFormat;
using bank::StatementLine;
using banktest::money;

// One booked line as the bank wrote it, all in UTF-8 text: the date in ISO form and the amount as
// a decimal string that `money` turns into the value compared.
struct ExpectedLine {
    const char* date;
    const char* amount;
    const char* text;
    const char* reference;
    const char* counterparty;
    // A null here means the line must carry no bank id at all, which is not the same as an empty
    // one; `expectLine` then checks that the optional is empty instead of comparing text.
    const char* bankId; // nullptr: none
};

// One statement of a fixture, in file order, with its balances, its line count and total, and only
// its first and last lines spelled out.
struct ExpectedStatement {
    const char* accountId;
    const char* currency;
    const char* date;
    const char* opening; // nullptr: the file states none, and the test supplies `supplied`
    // Read only when `opening` is null, as the balance a user would type in. For example, the
    // Quillmoor OFX states none, so 10000.00 is supplied, and 10000.00 + 2185.15 gives the stated
    // closing 12185.15.
    const char* supplied;
    const char* closing;
    // Checked with ASSERT before `front()` and `back()` are used, so a statement that parsed with
    // no lines stops the check instead of reading an empty vector.
    int lineCount;
    // The sum of every line's amount, not only of the first and last lines. For Veldmark, four
    // lines give 254.56, and 980.00 + 254.56 = 1234.56.
    const char* linesTotal;
    // For a one-line statement, `first` and `last` describe the same line and are written out
    // twice.
    ExpectedLine first;
    ExpectedLine last;
};

// One fixture file, the format that sniffing must report for it, the CSV layout handed to
// `parseStatementFile` (nullopt for formats that carry their own structure), and its statements in
// the order the file gives them.
struct FixtureCase {
    const char* file;
    StatementFormat format;
    std::optional<bank::CsvLayout> layout;
    std::vector<ExpectedStatement> statements;
};

// Compares every field with EXPECT rather than ASSERT, so a line that is wrong in several fields
// reports each of them.
void expectLine(const StatementLine& line, const ExpectedLine& expected)
{
    EXPECT_EQ(line.date, QDate::fromString(QString::fromUtf8(expected.date), Qt::ISODate));
    EXPECT_EQ(line.amount, money(expected.amount));
    EXPECT_EQ(line.text, QString::fromUtf8(expected.text));
    EXPECT_EQ(line.reference, QString::fromUtf8(expected.reference));
    EXPECT_EQ(line.counterparty, QString::fromUtf8(expected.counterparty));
    // A null expectation checks that the optional is unset; an empty string would instead require
    // an empty id to be present.
    if (expected.bankId) {
        EXPECT_EQ(line.bankId, QString::fromUtf8(expected.bankId));
    } else {
        EXPECT_FALSE(line.bankId);
    }
}

// Takes the statement by value because, when the file states no opening balance, it writes the
// supplied one into its own copy so the sum and `balanceProblem` checks can run; the parse result
// stays as parsed.
void expectStatement(Statement statement, const ExpectedStatement& expected)
{
    EXPECT_EQ(statement.accountId, QString::fromUtf8(expected.accountId));
    EXPECT_EQ(statement.currency, QString::fromUtf8(expected.currency));
    EXPECT_EQ(statement.date, QDate::fromString(QString::fromUtf8(expected.date), Qt::ISODate));
    // ASSERT returns from this function on a wrong count, which keeps the `front()` and `back()`
    // calls below off an empty vector.
    ASSERT_EQ(static_cast<int>(statement.lines.size()), expected.lineCount);
    EXPECT_EQ(statement.linesTotal(), money(expected.linesTotal));
    expectLine(statement.lines.front(), expected.first);
    expectLine(statement.lines.back(), expected.last);
    EXPECT_EQ(statement.closingBalance, money(expected.closing));
    // A stated opening balance must match exactly. When the file states none, the parse must also
    // leave it unset, and only then is the supplied value filled in.
    if (expected.opening) {
        EXPECT_EQ(statement.openingBalance, money(expected.opening));
    } else {
        EXPECT_FALSE(statement.openingBalance);
        statement.openingBalance = money(expected.supplied);
    }
    // The core invariant: the opening balance plus the lines gives the closing balance. For
    // Kesselbank's CHF account, 2000.00 + (-2250.00) = -250.00; for the second MT940 statement,
    // -250.00 + 250.00 = 0.00.
    EXPECT_EQ(*statement.openingBalance + statement.linesTotal(), *statement.closingBalance);
    // Once the opening balance is known, the library's own balance check must agree with the sum
    // above and report nothing.
    EXPECT_EQ(bank::balanceProblem(statement), std::nullopt);
}

// Built afresh on each call. Three of these files hold two statements each, and the cases cover
// both a stated and a supplied opening balance.
std::vector<FixtureCase> fixtureCases()
{
    return {
        {"ofx1-quillmoor.ofx",
         StatementFormat::Ofx,
         std::nullopt,
         {{"000123456789",
           "CAD",
           "2026-11-30",
           nullptr,
           "10000.00",
           "12185.15",
           3,
           "2185.15",
           {"2026-11-02", "-1250.00", "Cheque 1043", "1043", "Pacific Paper Supply",
            "20261102-0001"},
           {"2026-11-12", "-45.10", "Quillmoor Savings", "", "Quillmoor Savings",
            "20261112-0001"}}}},
        {"ofx2-caisse-verinac.ofx",
         StatementFormat::Ofx,
         std::nullopt,
         {{"FR7630077000010001234567890",
           "EUR",
           "2026-11-30",
           nullptr,
           "6000.00",
           "8100.00",
           3,
           "2100.00",
           {"2026-11-03", "2500.00", "Facture 118 – réglée", "FAC-2026-118",
            "Société Lyonnaise des Tuiles", "FR-1103-01"},
           {"2026-11-20", "-87.60", "Papeterie Dufrêne", "", "Papeterie Dufrêne", "FR-1120-01"}},
          {"4970-XXXX-XXXX-0042",
           "EUR",
           "2026-11-30",
           nullptr,
           "0.00",
           "-59.90",
           1,
           "-59.90",
           {"2026-11-14", "-59.90", "Hôtel du Port de Vérinac", "", "Hôtel du Port de Vérinac",
            "CC-1114-01"},
           {"2026-11-14", "-59.90", "Hôtel du Port de Vérinac", "", "Hôtel du Port de Vérinac",
            "CC-1114-01"}}}},
        {"qfx-fennick.qfx",
         StatementFormat::Ofx,
         std::nullopt,
         {{"7788001234",
           "USD",
           "2026-11-30",
           nullptr,
           "4000.00",
           "5234.25",
           2,
           "1234.25",
           {"2026-11-04", "1875.00", "Invoice 3301", "INV-3301", "José Núñez Landscaping",
            "BW2026110401"},
           {"2026-11-18", "-640.75", "Valley Office Rentals", "5012", "Valley Office Rentals",
            "BW2026111801"}}}},
        {"camt053-v02-kesselbank.xml",
         StatementFormat::Camt053,
         std::nullopt,
         {{"DE00123456780001234567",
           "EUR",
           "2026-11-30",
           "15000.00",
           nullptr,
           "16543.21",
           2,
           "1543.21",
           {"2026-11-04", "1899.71", "Rechnung 2026-0815 Kunde 4471", "RE-2026-0815",
            "Müller Gartenbau GmbH", "ALPB-0411-7781"},
           {"2026-11-15", "-356.50", "Strom November", "", "Stadtwerke Ödenfurt",
            "ALPB-1511-0032"}},
          {"5407324999",
           "CHF",
           "2026-11-30",
           "2000.00",
           nullptr,
           "-250.00",
           1,
           "-2250.00",
           {"2026-11-20", "-2250.00", "Überweisung an Zürlinger Holzbau AG", "", "", nullptr},
           {"2026-11-20", "-2250.00", "Überweisung an Zürlinger Holzbau AG", "", "", nullptr}}}},
        {"camt053-v08-veldmark.xml",
         StatementFormat::Camt053,
         std::nullopt,
         {{"NL00VELD0123456789",
           "EUR",
           "2026-11-30",
           "980.00",
           nullptr,
           "1234.56",
           4,
           "254.56",
           {"2026-11-06", "420.00", "Factuur F2026-0042", "F2026-0042", "Björk & Dahl AB",
            "VELD-0611-01"},
           {"2026-11-28", "-140.44", "Commande 5567", "", "Société Lyonnaise des Tuiles",
            "VELD-2811-07"}}}},
        {"camt053-v04-latin1-labelled-utf8.xml",
         StatementFormat::Camt053,
         std::nullopt,
         {{"DE12370502990000123456",
           "EUR",
           "2026-11-30",
           "500.00",
           nullptr,
           "775.00",
           1,
           "275.00",
           {"2026-11-12", "275.00", "Miete Büro Dezember", "", "Jürgen Lemaître", "RH-1211-5"},
           {"2026-11-12", "275.00", "Miete Büro Dezember", "", "Jürgen Lemaître", "RH-1211-5"}}}},
        {"mt940-kesselbank.sta",
         StatementFormat::Mt940,
         std::nullopt,
         {{"12345678/5407324931",
           "EUR",
           "2026-11-30",
           "15000.00",
           nullptr,
           "16443.21",
           3,
           "1443.21",
           {"2026-11-04", "1899.71", "EREF+RE-2026-0815 Rechnung 2026-0815 Kunde 4471",
            "RE-2026-0815", "Müller Gartenbau GmbH", "ALPB04117781"},
           {"2026-11-20", "-100.00",
            "Storno der Gutschrift vom 18.11. wegen doppelter Buchung, Beleg 77123", "", "",
            nullptr}},
          {"12345678/5407324999",
           "EUR",
           "2026-12-31",
           "-250.00",
           nullptr,
           "0.00",
           2,
           "250.00",
           {"2026-12-31", "300.00", "Bareinzahlung Filiale Kesselfurt", "1043", "", nullptr},
           {"2026-12-31", "-50.00", "Scheck Nr. 0077", "", "", nullptr}}}},
        {"csv-uferkasse-de.csv",
         StatementFormat::Csv,
         banktest::germanLayout(),
         {{"DE00123456780001234567",
           "EUR",
           "2026-11-28",
           "2500.29",
           nullptr,
           "3315.80",
           3,
           "815.51",
           {"2026-11-03", "-1000.00", "Strom Oktober", "", "Stadtwerke Ödenfurt", nullptr},
           {"2026-11-28", "-84.20", "Brot; Brötchen November", "", "Bäckerei Krüger", nullptr}}}},
        {"csv-quillmoor-signed.csv",
         StatementFormat::Csv,
         banktest::signedLayout(),
         {{"000123456789",
           "CAD",
           "2026-11-12",
           "10000.00",
           nullptr,
           "12185.15",
           3,
           "2185.15",
           {"2026-11-02", "-1250.00", "Cheque 1043, office paper", "1043", "Pacific Paper Supply",
            nullptr},
           {"2026-11-12", "-45.10", "Service charge", "", "Quillmoor Savings", nullptr}}}},
        {"csv-tarnwick-debit-credit.csv",
         StatementFormat::Csv,
         banktest::debitCreditLayout(),
         {{"88-1200-7",
           "GBP",
           "2026-11-21",
           "0.00",
           nullptr,
           "1000.00",
           4,
           "1000.00",
           {"2026-11-01", "1000.00", "Opening deposit - Société Fromagère du Jura", "", "",
            "TCU-90001"},
           {"2026-11-21", "144.70", "Transfer from Françoise Aubert", "", "", "TCU-90044"}}}},
    };
}

// For each fixture, sniffs the format from the bytes and the name, parses through the single entry
// point with the case's layout, and then checks every statement against the table.
TEST(StatementFiles, EachFixtureReadsToTheCentAndAddsUp)
{
    for (const FixtureCase& c : fixtureCases()) {
        // The loop runs every fixture inside one test, so the file name is attached to any failure
        // message.
        SCOPED_TRACE(c.file);
        const QByteArray bytes = banktest::fixture(c.file);
        const QString name = QString::fromUtf8(c.file);
        EXPECT_EQ(bank::sniffStatementFormat(bytes, name), c.format);
        const bank::StatementParse parse = bank::parseStatementFile(bytes, name, c.layout);
        // gtest evaluates the streamed message only when the assertion fails, so `problem` is
        // dereferenced only when it holds a value.
        ASSERT_EQ(parse.problem, std::nullopt) << parse.problem->message.toStdString();
        // The counts must match before the index loop below reads both vectors.
        ASSERT_EQ(parse.statements.size(), c.statements.size());
        for (std::size_t i = 0; i < c.statements.size(); ++i) {
            SCOPED_TRACE(i);
            expectStatement(parse.statements[i], c.statements[i]);
        }
    }
}

// Checks fields the table leaves out: statement numbers, and the file line numbers kept for each
// line and each closing balance so that messages can point at them.
TEST(StatementFiles, FixturesTellEveryOtherFieldAsWritten)
{
    const bank::StatementParse mt940 = bank::parseMt940(banktest::fixture("mt940-kesselbank.sta"));
    ASSERT_EQ(mt940.statements.size(), 2u);
    EXPECT_EQ(mt940.statements[0].number, u"211/1");
    EXPECT_EQ(mt940.statements[0].closingBalanceLine, 16);
    // A reversed credit takes the money out again; NONREF is no reference.
    const StatementLine& reversal = mt940.statements[0].lines[2];
    EXPECT_EQ(reversal.amount, money("-100.00"));
    EXPECT_EQ(reversal.fileLine, 13);
    // The second line has an empty reference but still keeps its own bank id.
    EXPECT_EQ(mt940.statements[0].lines[1].reference, QString());
    EXPECT_EQ(mt940.statements[0].lines[1].bankId, u"ALPB15110032");
    // Booked on the last day of the year for a value date in the next.
    EXPECT_EQ(mt940.statements[1].lines[1].date, QDate(2026, 12, 31));

    const bank::StatementParse camt =
        bank::parseCamt053(banktest::fixture("camt053-v02-kesselbank.xml"));
    ASSERT_EQ(camt.statements.size(), 2u);
    EXPECT_EQ(camt.statements[0].number, u"ALPB-STMT-2026-11-A");
    // A line's `fileLine` and the closing balance's line are both numbers in the XML text.
    EXPECT_EQ(camt.statements[0].lines[1].fileLine, 47);
    EXPECT_EQ(camt.statements[0].closingBalanceLine, 24);

    const bank::StatementParse ofx = bank::parseOfx(banktest::fixture("ofx1-quillmoor.ofx"));
    ASSERT_EQ(ofx.statements.size(), 1u);
    // Windows-1252's en dash, which Latin-1 does not have.
    EXPECT_EQ(ofx.statements[0].lines[1].text, QString::fromUtf8("Zahlung – Rechnung 2211"));
    EXPECT_EQ(ofx.statements[0].lines[1].counterparty, QString::fromUtf8("Müller Gartenbau"));
    EXPECT_EQ(ofx.statements[0].closingBalanceLine, 66);
}

// An edit to one fixture and the exact message with which the parse must refuse the edited file.
struct Damage {
    const char* file;
    std::optional<bank::CsvLayout> layout;
    // The first occurrence of this text in the fixture marks where the edit goes.
    const char* from;
    const char* to; // nullptr: the file is cut off where `from` begins
    const char* message;
};

// Each format's parser refuses broken amounts, dates, tags, marks, balances and truncated files,
// and names the line where it noticed the damage.
TEST(StatementFiles, ADamagedFileIsRefusedNamingItsLine)
{
    // An empty `to` deletes the `from` text in place; a null `to` cuts the file off where `from`
    // begins.
    const Damage cases[] = {
        {"ofx1-quillmoor.ofx", std::nullopt, "<TRNAMT>3480.25", "<TRNAMT>3480,2.5",
         "Line 51: the amount '3480,2.5' is not a number"},
        {"ofx1-quillmoor.ofx", std::nullopt, "<TRNAMT>3480.25\r\n", "",
         "Line 48: TRNAMT is missing"},
        {"ofx2-caisse-verinac.ofx", std::nullopt, "            <FITID>FR-1109-01", nullptr,
         "Line 37: the file ends before <STMTTRN> is closed"},
        {"ofx2-caisse-verinac.ofx", std::nullopt, "</BANKTRANLIST>", "</BANKTRANLST>",
         "Line 50: </BANKTRANLST> closes nothing that is open"},
        {"qfx-fennick.qfx", std::nullopt, "<DTPOSTED>20261118", "<DTPOSTED>20261318",
         "Line 62: '20261318' is not a date"},
        {"camt053-v02-kesselbank.xml", std::nullopt, "            <RmtInf><Ustrd>Strom November",
         nullptr, "Line 60: the file is damaged or cut short (Premature end of document.)"},
        {"camt053-v02-kesselbank.xml", std::nullopt, "camt.053.001.02", "camt.053.001.09",
         "Line 2: 'urn:iso:std:iso:20022:tech:xsd:camt.053.001.09' is not a CAMT.053 statement "
         "of version 2 to 8"},
        {"camt053-v08-veldmark.xml", std::nullopt, "140.44</Amt>\n        <CdtDbtInd>DBIT",
         "140.44</Amt>\n        <CdtDbtInd>DBTI", "Line 72: 'DBTI' is neither CRDT nor DBIT"},
        {"camt053-v04-latin1-labelled-utf8.xml", std::nullopt, "<Dt>2026-11-12</Dt>",
         "<Dt>2026-11-31</Dt>", "Line 25: '2026-11-31' is not a date"},
        {"mt940-kesselbank.sta", std::nullopt, ":61:261115D356,50NDDT", ":61:261115DNDDT",
         "Line 11: the :61: line has no amount"},
        {"mt940-kesselbank.sta", std::nullopt, ":61:261120RC100,00", ":61:261131RC100,00",
         "Line 13: '261131' is not a date"},
        {"mt940-kesselbank.sta", std::nullopt, ":62F:C261130EUR16443,21", ":62F:C261130EUR16443,12",
         "Line 16: the lines take the opening balance of 15000.00 to 16443.21, but the closing "
         "balance is 16443.12: a difference of -0.09"},
        {"mt940-kesselbank.sta", std::nullopt, ":60F:C261031EUR15000,00", ":60F:C261031EUR15.000",
         "Line 5: ':60F:C261031EUR15.000' is not a balance"},
        {"csv-uferkasse-de.csv", banktest::germanLayout(), ";-84,20;", ";",
         "Line 2: the row has 6 columns, the layout needs 7"},
        {"csv-uferkasse-de.csv", banktest::germanLayout(), "1.899,71", "18.99,71",
         "Line 3: the amount '18.99,71' is not a number"},
        {"csv-quillmoor-signed.csv", banktest::signedLayout(), "11/12/2026", "11/31/2026",
         "Line 4: '11/31/2026' is not a date"},
        {"csv-tarnwick-debit-credit.csv", banktest::debitCreditLayout(), "855.30", "855.03",
         "Line 5: the balance 855.03 does not follow from the row before, which gives 855.30"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.message);
        QByteArray bytes = banktest::fixture(c.file);
        // `indexOf` finds only the first match, so text that appears more than once is edited only
        // at its first place.
        const qsizetype at = bytes.indexOf(c.from);
        // Stops on a fixture that no longer contains the text; otherwise the parse would run on an
        // unedited file and fail in a way that misleads.
        ASSERT_GE(at, 0) << c.from;
        if (c.to)
            bytes.replace(at, qsizetype(qstrlen(c.from)), c.to);
        else
            bytes.truncate(at);
        const bank::StatementParse parse =
            bank::parseStatementFile(bytes, QString::fromUtf8(c.file), c.layout);
        // A refusal must come with no statements, so nothing read before the damage is returned.
        ASSERT_TRUE(parse.problem);
        EXPECT_EQ(parse.problem->message, QString::fromUtf8(c.message));
        EXPECT_TRUE(parse.statements.empty());
    }
}

// The bytes decide the format first; the file name's extension decides only when the bytes say
// nothing, as with the empty files.
TEST(StatementFiles, FormatsAreToldByTheirContentBeforeTheirName)
{
    const struct {
        const char* name;
        QByteArray bytes;
        StatementFormat format;
    } cases[] = {
        {"export.csv", banktest::fixture("ofx1-quillmoor.ofx"), StatementFormat::Ofx},
        {"statement.txt", banktest::fixture("camt053-v08-veldmark.xml"), StatementFormat::Camt053},
        {"statement.txt", banktest::fixture("mt940-kesselbank.sta"), StatementFormat::Mt940},
        {"plain.txt", ":20:REF\n:25:123/456\n:28C:1/1\n:60F:C261031EUR0,00\n",
         StatementFormat::Mt940},
        {"empty.qfx", "", StatementFormat::Ofx},
        {"bank.STA", "", StatementFormat::Mt940},
        {"bank.xml", "<?xml version=\"1.0\"?><Document/>", StatementFormat::Csv},
        {"umsatz.csv", banktest::fixture("csv-uferkasse-de.csv"), StatementFormat::Csv},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bank::sniffStatementFormat(c.bytes, QString::fromUtf8(c.name)), c.format);
    }
    // A CSV file with no layout cannot be read, and the message asks the user to choose their
    // bank's layout.
    const bank::StatementParse noLayout = bank::parseStatementFile(
        banktest::fixture("csv-uferkasse-de.csv"), QStringLiteral("umsatz.csv"), std::nullopt);
    ASSERT_TRUE(noLayout.problem);
    EXPECT_EQ(noLayout.problem->message,
              u"The file is not OFX, CAMT.053 or MT940.\rChoose the column layout of its bank to "
              u"read it.");
}

// Uses a tab-delimited file with no header and an amount column plus a credit/debit column, whose
// columns are numbered from 1 (the amount is the second field).
TEST(StatementFiles, CsvRowsReadThroughEachAmountStyleAndQuotedLineBreaks)
{
    bank::CsvLayout layout;
    layout.delimiter = u'\t';
    layout.headerRows = 0;
    layout.amountStyle = bank::CsvLayout::AmountStyle::AmountAndIndicator;
    layout.amountColumn = 2;
    layout.indicatorColumn = 3;
    layout.creditMark = QStringLiteral("CR");
    layout.debitMark = QStringLiteral("DR");
    layout.textColumn = 4;
    const QByteArray bytes = "2026-11-01\t10.00\tcr\t\"two\nlines\"\n"
                             "\n"
                             "2026-11-02\t2.50\tDR\tthird line\n";
    const bank::StatementParse parse = bank::parseCsv(bytes, layout);
    ASSERT_EQ(parse.problem, std::nullopt);
    const Statement& statement = parse.statements.front();
    ASSERT_EQ(statement.lines.size(), 2u);
    EXPECT_EQ(statement.lines[0].amount, money("10.00"));
    // The quoted line break comes back as a single space.
    EXPECT_EQ(statement.lines[0].text, u"two lines");
    EXPECT_EQ(statement.lines[1].amount, money("-2.50"));
    EXPECT_EQ(statement.lines[1].fileLine, 4);
    // The layout names no balance column, so no closing balance is known.
    EXPECT_FALSE(statement.closingBalance);

    // Swaps the debit mark for one the layout does not know; the row must be refused, naming both
    // marks.
    QByteArray wrongMark = bytes;
    wrongMark.replace("\tDR\t", "\tXX\t");
    const bank::StatementParse refused = bank::parseCsv(wrongMark, layout);
    ASSERT_TRUE(refused.problem);
    EXPECT_EQ(refused.problem->message,
              u"Line 4: 'XX' is neither the credit mark 'CR' nor the debit mark 'DR'");
}

// A column of 0 is refused as a layout error before any row is read, with no statements returned.
TEST(StatementFiles, ALayoutColumnBelowOneIsRefusedBeforeAnyRowIsRead)
{
    bank::CsvLayout layout = banktest::signedLayout();
    // Each pointer-to-member names one `std::optional<int>` column, so the same loop zeroes each
    // column in turn on a fresh copy of the layout.
    for (std::optional<int> bank::CsvLayout::*column :
         {&bank::CsvLayout::textColumn, &bank::CsvLayout::balanceColumn,
          &bank::CsvLayout::amountColumn}) {
        bank::CsvLayout wrong = layout;
        wrong.*column = 0;
        const bank::StatementParse parse =
            bank::parseCsv(banktest::fixture("csv-quillmoor-signed.csv"), wrong);
        ASSERT_TRUE(parse.problem);
        EXPECT_EQ(parse.problem->message,
                  u"The column layout names column 0; columns are counted from 1.");
        EXPECT_TRUE(parse.statements.empty());
    }
}

// OFX 1 leaves a value's closing tag out, so a value without text (an empty <MEMO>) cannot be
// told from an aggregate until the aggregate around it closes: what follows it stays its
// sibling.
TEST(StatementFiles, AnOfxValueWithoutTextKeepsTheValuesAfterIt)
{
    // Moves the memo so that it is empty and sits right after TRNTYPE. The amount, date, id and
    // name checked below must still be read as the cheque's own fields.
    QByteArray bytes = banktest::fixture("ofx1-quillmoor.ofx");
    const qsizetype memo = bytes.indexOf("<MEMO>Cheque 1043\r\n");
    ASSERT_GE(memo, 0);
    // Removing the original memo first leaves the transaction with exactly one MEMO, and it is the
    // empty one.
    bytes.remove(memo, qsizetype(qstrlen("<MEMO>Cheque 1043\r\n")));
    const qsizetype type = bytes.indexOf("<TRNTYPE>CHECK\r\n");
    ASSERT_GE(type, 0);
    bytes.insert(type + qsizetype(qstrlen("<TRNTYPE>CHECK\r\n")), "<MEMO>\r\n");

    const bank::StatementParse parse = bank::parseOfx(bytes);
    ASSERT_EQ(parse.problem, std::nullopt) << parse.problem->message.toStdString();
    const StatementLine& cheque = parse.statements.at(0).lines.at(0);
    EXPECT_EQ(cheque.amount, money("-1250.00"));
    EXPECT_EQ(cheque.date, QDate(2026, 11, 2));
    ASSERT_TRUE(cheque.bankId);
    EXPECT_EQ(*cheque.bankId, u"20261102-0001");
    EXPECT_EQ(cheque.counterparty, u"Pacific Paper Supply");
}

// A UTF-16 file must be sniffed and parsed just as its UTF-8 form is, with only the byte-order
// mark to tell the two apart.
TEST(StatementFiles, AFileInUtf16IsToldByItsContent)
{
    for (const char* file : {"ofx2-caisse-verinac.ofx", "camt053-v08-veldmark.xml"}) {
        SCOPED_TRACE(file);
        const QByteArray utf8 = banktest::fixture(file);
        const QString text = QString::fromUtf8(utf8);
        // Appends the text's UTF-16 code units in memory order after the FF FE mark.
        QByteArray utf16("\xFF\xFE");
        utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        // The name `download.dat` gives no hint of the format, so the content alone decides.
        EXPECT_EQ(bank::sniffStatementFormat(utf16, QStringLiteral("download.dat")),
                  bank::sniffStatementFormat(utf8, QStringLiteral("download.dat")));
        const bank::StatementParse fromUtf16 =
            bank::parseStatementFile(utf16, QStringLiteral("download.dat"), std::nullopt);
        const bank::StatementParse fromUtf8 =
            bank::parseStatementFile(utf8, QStringLiteral("download.dat"), std::nullopt);
        ASSERT_EQ(fromUtf16.problem, std::nullopt) << fromUtf16.problem->message.toStdString();
        ASSERT_EQ(fromUtf16.statements.size(), fromUtf8.statements.size());
        // Compares every line of the first statement as a whole, not field by field.
        EXPECT_EQ(fromUtf16.statements.front().lines, fromUtf8.statements.front().lines);
    }
}

// One line of a file written in each character set under each label: the label says how the
// body reads, unless the bytes cannot be what it says.
struct Relabelled {
    const char* what;
    bool utf8Body; // else the fixture's own Windows-1252 bytes
    // Replaces the fixture's own label text; an empty string removes the declaration entirely.
    const char* label;
};

// Reads one fixture written in Windows-1252 and swaps its character-set label for each case's
// label, over either the original bytes or a UTF-8 re-encoding of them. It then parses with the
// given parser and checks the text and counterparty of one line.
void expectEachReadsAsItsLabelSays(const char* file, const QByteArray& label,
                                   std::initializer_list<Relabelled> cases,
                                   bank::StatementParse (*parse)(const QByteArray&),
                                   std::size_t line, const char* text, const char* counterparty)
{
    const QByteArray windows1252 = banktest::fixture(file);
    // If the label were absent, `replace` would change nothing and every case would quietly read
    // the fixture unchanged.
    ASSERT_TRUE(windows1252.contains(label));
    // Decoding with the name `1252` and re-encoding gives the same text in UTF-8. The label is
    // plain ASCII, so it can still be found in that copy.
    const QByteArray utf8 = bank::decodeStatementText(windows1252, QStringLiteral("1252")).toUtf8();
    for (const Relabelled& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = c.utf8Body ? utf8 : windows1252;
        bytes.replace(label, c.label);
        const bank::StatementParse parsed = parse(bytes);
        ASSERT_EQ(parsed.problem, std::nullopt);
        EXPECT_EQ(parsed.statements.at(0).lines.at(line).text, QString::fromUtf8(text));
        EXPECT_EQ(parsed.statements.at(0).lines.at(line).counterparty,
                  QString::fromUtf8(counterparty));
    }
}

// The accented name and the Windows-1252 en dash must survive every case, including a body
// labelled ISO-8859-1, one with no character set, and Windows-1252 bytes that claim to be UTF-8.
TEST(StatementFiles, AnOfxHeaderNamesTheCharacterSetOfItsBody)
{
    expectEachReadsAsItsLabelSays(
        "ofx1-quillmoor.ofx", "ENCODING:USASCII\r\nCHARSET:1252",
        {{"UTF-8 by its encoding", true, "ENCODING:UTF-8\r\nCHARSET:NONE"},
         {"Latin-1 as Windows writes it", false, "ENCODING:USASCII\r\nCHARSET:ISO-8859-1"},
         {"no character set at all", false, "ENCODING:USASCII\r\nCHARSET:NONE"},
         {"labelled UTF-8, written in Windows-1252", false, "ENCODING:UTF-8\r\nCHARSET:NONE"}},
        bank::parseOfx, 1, "Zahlung – Rechnung 2211", "Müller Gartenbau");
}

// The XML declaration is followed when the bytes fit it; a UTF-8 body with no declaration at all
// is read as UTF-8.
TEST(StatementFiles, AnXmlDeclarationNamesTheCharacterSetOfItsBody)
{
    expectEachReadsAsItsLabelSays("camt053-v04-latin1-labelled-utf8.xml", "encoding=\"UTF-8\"",
                                  {{"Latin-1 as declared", false, "encoding=\"ISO-8859-1\""},
                                   {"Windows-1252 as declared", false, "encoding=\"windows-1252\""},
                                   {"UTF-8 as declared", true, "encoding=\"UTF-8\""},
                                   {"UTF-8 without a declaration", true, ""}},
                                  bank::parseCamt053, 0, "Miete Büro Dezember", "Jürgen Lemaître");
}

} // namespace
