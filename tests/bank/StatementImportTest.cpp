// Statement files into a bank's statements: each line kept once however often a file comes,
// the new lines of an overlapping file as a statement of their own, and a file refused whole.

#include "BankFixtures.h"

#include "BankBooks.h"
#include "BankMessages.h"
#include "BankStatements.h"
#include "StatementFormat.h"

#include <gtest/gtest.h>

using banktest::BankBooks;

namespace {

// Every row of the statement tables, to tell that a refused import changed nothing.
QStringList statementRows(BankBooks& books)
{
    QStringList rows;
    // Statement headers come first, then every line with its sequence, amount and key. The list
    // therefore also changes if a line moves to another statement or gets another key.
    for (const char* sql : {"SELECT BankStmtID, OpeningBal, ClosingBal FROM BankStmt",
                            "SELECT BankStmtID, Seq, Amount, LineKey FROM BankStmtLine"}) {
        store::Query read = books.db().query(QString::fromLatin1(sql));
        while (read.next()) {
            QStringList values;
            for (int i = 0; i < read.columnCount(); ++i)
                values << read.text(i);
            // Each row becomes one string with its fields joined by '|', so two snapshots compare
            // as plain lists of strings.
            rows << values.join(u'|');
        }
    }
    return rows;
}

// Fills what every import here shares: the file's bytes and name, a fixed day and the user. It
// leaves the balances and the account unset for each case to set as it needs.
bank::ImportRequest requestFor(const QByteArray& bytes, const QString& name)
{
    bank::ImportRequest request;
    request.bytes = bytes;
    request.fileName = name;
    // A fixed day keeps the request the same whenever the tests run.
    request.today = QDate(2026, 12, 1);
    request.user = QStringLiteral("Clerk");
    return request;
}

// A fixture file and the CSV column layout it needs. The OFX, QFX, CAMT and MT940 fixtures carry
// their own structure and take none.
struct FixtureFile {
    const char* file;
    std::optional<bank::CsvLayout> layout;
};

const std::vector<FixtureFile>& everyFixture()
{
    // A function-local static, built on first use and then shared. The CSV entries take their
    // layouts from the fixture helpers.
    static const std::vector<FixtureFile> files = {
        {"ofx1-quillmoor.ofx", std::nullopt},
        {"ofx2-caisse-verinac.ofx", std::nullopt},
        {"qfx-fennick.qfx", std::nullopt},
        {"camt053-v02-kesselbank.xml", std::nullopt},
        {"camt053-v08-veldmark.xml", std::nullopt},
        {"camt053-v04-latin1-labelled-utf8.xml", std::nullopt},
        {"mt940-kesselbank.sta", std::nullopt},
        {"csv-uferkasse-de.csv", banktest::germanLayout()},
        {"csv-quillmoor-signed.csv", banktest::signedLayout()},
        {"csv-tarnwick-debit-credit.csv", banktest::debitCreditLayout()},
    };
    return files;
}

} // namespace

TEST(StatementImport, EveryFixtureImportedTwiceAddsNothingTheSecondTime)
{
    // Each fixture gets its own books. The first import's counts then start from empty, and no
    // fixture's lines can be taken as known by the next.
    for (const FixtureFile& c : everyFixture()) {
        SCOPED_TRACE(c.file);
        BankBooks books;
        auto lock = books.lock();
        // The layout is saved under bank 1 before anything reads the file. The same layout is
        // handed to the parser below.
        if (c.layout)
            bank::saveCsvLayout(books.db(), 1, *c.layout);
        const QByteArray bytes = banktest::fixture(c.file);
        // The file is parsed here as well, apart from the import, to work out the line and
        // statement counts the import must report.
        const bank::StatementParse parse =
            bank::parseStatementFile(bytes, QString::fromUtf8(c.file), c.layout);
        // An ASSERT here ends the whole test at the first fixture that does not parse;
        // SCOPED_TRACE names which one.
        ASSERT_FALSE(parse.problem);
        // A file of several accounts goes to the bank of its first.
        const QString account = parse.statements.front().accountId;
        // Only statements of the first account count, since that is the account the import keeps.
        // A three-statement file with one statement of another account gives statements = 2.
        int lines = 0;
        size_t statements = 0;
        for (const bank::Statement& statement : parse.statements) {
            if (statement.accountId != account)
                continue;
            lines += static_cast<int>(statement.lines.size());
            ++statements;
        }
        bank::ImportRequest request = requestFor(bytes, QString::fromUtf8(c.file));
        // Fewer matching statements than statements means the file holds other accounts. The
        // import refuses that unless an account is named, as the refusal test's two-account case
        // shows.
        if (statements < parse.statements.size())
            request.accountId = account;
        // A file without an opening balance needs one typed: the first statement's; the
        // others open where the one before closed.
        const bank::Statement& first = parse.statements.front();
        // Worked example: a first statement closing at 500.00 whose lines total -120.00 gets
        // 500.00 - (-120.00) = 620.00 typed as its opening. closingBalance is dereferenced, so a
        // fixture without an opening must carry a closing balance.
        if (!first.openingBalance)
            request.openingBal = *first.closingBalance - first.linesTotal();

        const bank::ImportResult once = bank::importStatementFile(books.db(), *lock, request);
        // gtest evaluates the streamed message only when the assertion fails, which is exactly
        // when problem is set.
        ASSERT_FALSE(once.problem) << once.problem->message.toStdString();
        EXPECT_EQ(once.linesAdded, lines);
        EXPECT_EQ(once.statementIDs.size(), statements);
        // The rows after the first import, for the second import to be compared against.
        const QStringList after = statementRows(books);

        // The same request again: every line must be recognised as held already. Nothing is added,
        // no statement is made, and every row reads as before.
        const bank::ImportResult twice = bank::importStatementFile(books.db(), *lock, request);
        ASSERT_FALSE(twice.problem) << twice.problem->message.toStdString();
        EXPECT_EQ(twice.linesAdded, 0);
        // linesKnown counts the file's lines that the bank already held; here that is every line
        // the first import added.
        EXPECT_EQ(twice.linesKnown, lines);
        EXPECT_TRUE(twice.statementIDs.empty());
        EXPECT_EQ(statementRows(books), after);
    }
}

// The second file repeats the first's last two lines (one of them twice over, as the bank wrote
// two identical fees) and adds two: those form a statement of their own, opening where the first
// closed.
TEST(StatementImport, OverlappingFilesKeepEachLineOnceAndTheNewLinesFormAStatement)
{
    BankBooks books;
    auto lock = books.lock();
    // Bank 1's CSV layout; both files below are read with it.
    bank::saveCsvLayout(books.db(), 1, BankBooks::layout());
    const QByteArray header = "Date,Reference,Counterparty,Text,Amount\n";
    // The two FEE rows are identical in every column, yet the first import adds three lines, so
    // identical rows within one file stay separate lines.
    const QByteArray first = header + "2026-03-04,1001,,CHEQUE 1001,-186.40\n"
                                      "2026-03-05,,,FEE,-2.00\n"
                                      "2026-03-05,,,FEE,-2.00\n";
    // The second file repeats both fees before its two new lines. The import must take the pair as
    // known (linesKnown 2), not one known and one new.
    const QByteArray second = header + "2026-03-05,,,FEE,-2.00\n"
                                       "2026-03-05,,,FEE,-2.00\n"
                                       "2026-03-06,,,DEPOSIT,430.50\n"
                                       "2026-03-07,1002,,CHEQUE 1002,-213.90\n";
    bank::ImportRequest one = requestFor(first, QStringLiteral("one.csv"));
    one.openingBal = banktest::money("1000.00");
    // 1000.00 - 186.40 - 2.00 - 2.00 = 809.60.
    one.closingBal = banktest::money("809.60");
    const bank::ImportResult a = bank::importStatementFile(books.db(), *lock, one);
    ASSERT_FALSE(a.problem) << a.problem->message.toStdString();
    EXPECT_EQ(a.linesAdded, 3);

    bank::ImportRequest two = requestFor(second, QStringLiteral("two.csv"));
    // No opening balance is typed, so the new statement opens at the first one's close, 809.60.
    // Then 809.60 + 430.50 - 213.90 = 1026.20, the closing typed here.
    two.closingBal = banktest::money("1026.20");
    const bank::ImportResult b = bank::importStatementFile(books.db(), *lock, two);
    ASSERT_FALSE(b.problem) << b.problem->message.toStdString();
    EXPECT_EQ(b.linesAdded, 2);
    EXPECT_EQ(b.linesKnown, 2);
    // Only the two new lines form a statement; the repeated fees stay on the first one.
    ASSERT_EQ(b.statementIDs.size(), 1u);
    const std::optional<bank::StoredStatement> added =
        bank::readStatement(books.db(), b.statementIDs.front());
    EXPECT_EQ(added->openingBal, banktest::money("809.60"));
    EXPECT_EQ(added->closingBal, banktest::money("1026.20"));
    EXPECT_EQ(added->fileName, QStringLiteral("two.csv"));
    // 3 lines from the first file plus 2 from the second.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM BankStmtLine")), 5);

    // The same lines belong to each bank on its own.
    auto other = books.lock(2);
    bank::saveCsvLayout(books.db(), 2, BankBooks::layout());
    // Request one is reused unchanged, and its three lines are new to bank 2: a line counts as
    // known only for the bank that imported it.
    const bank::ImportResult elsewhere = bank::importStatementFile(books.db(), *other, one);
    EXPECT_EQ(elsewhere.linesAdded, 3);
}

// A damaged file of each kind, a file whose lines do not reach its closing balance and one whose
// balances are missing: refused with the problem, the books as they were.
TEST(StatementImport, ARefusedFileLeavesTheBooksAsTheyWere)
{
    BankBooks books;
    auto lock = books.lock();
    bank::saveCsvLayout(books.db(), 1, BankBooks::layout());
    // An earlier statement runs from 1000.00 to 813.60 (1000.00 - 186.40). The cases below type no
    // opening and so continue from 813.60.
    bank::ImportRequest earlier = requestFor(
        "Date,Reference,Counterparty,Text,Amount\n2026-03-04,1001,,CHEQUE 1001,-186.40\n",
        QStringLiteral("earlier.csv"));
    earlier.openingBal = banktest::money("1000.00");
    earlier.closingBal = banktest::money("813.60");
    ASSERT_FALSE(bank::importStatementFile(books.db(), *lock, earlier).problem);
    // Every refusal below is compared with this snapshot.
    const QStringList before = statementRows(books);

    // Two lines, -2.00 and +430.50; from 813.60 they reach 813.60 - 2.00 + 430.50 = 1242.10.
    const QByteArray csv = "Date,Reference,Counterparty,Text,Amount\n"
                           "2026-03-05,,,FEE,-2.00\n"
                           "2026-03-06,,,DEPOSIT,430.50\n";
    // what names the case; bytes and name make the request; closing is the balance typed; message
    // is the exact text expected, or null where only a line number is required. The OFX and CAMT
    // cases are fixtures cut after a fixed number of bytes, the MT940 case loses one :61: amount,
    // the CSV case has a letter O inside an amount, and the short case types a closing 0.01 above
    // the lines.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* name;
        std::optional<core::Money> closing;
        const char* message;
    } cases[] = {
        {"damaged OFX", banktest::fixture("ofx1-quillmoor.ofx").left(900), "cut.ofx", std::nullopt,
         nullptr},
        {"damaged CAMT", banktest::fixture("camt053-v08-veldmark.xml").left(1500), "cut.xml",
         std::nullopt, nullptr},
        {"damaged MT940",
         banktest::fixture("mt940-kesselbank.sta")
             .replace(":61:261115D356,50NDDT", ":61:261115DNDDT"),
         "bad.sta", std::nullopt, "Line 11: the :61: line has no amount"},
        {"damaged CSV", QByteArray(csv).replace("430.50", "43O.50"), "bad.csv",
         banktest::money("1242.10"), "Line 3: the amount '43O.50' is not a number"},
        {"lines short of the closing balance", csv, "short.csv", banktest::money("1242.11"),
         "The lines take the opening balance of 813.60 to 1242.10, but the closing balance is "
         "1242.11: a difference of 0.01."},
        {"statements of two accounts, none chosen", banktest::fixture("ofx2-caisse-verinac.ofx"),
         "two.ofx", std::nullopt,
         "The file holds the statements of several accounts (FR7630077000010001234567890, "
         "4970-XXXX-XXXX-0042).\rChoose the account of this bank."},
        {"no closing balance", csv, "open.csv", std::nullopt,
         "The file gives no closing balance.\rType the closing balance."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bank::ImportRequest request = requestFor(c.bytes, QString::fromUtf8(c.name));
        // No case types an opening. The short case therefore opens at the earlier statement's
        // 813.60, as its message says.
        request.closingBal = c.closing;
        const bank::ImportResult result = bank::importStatementFile(books.db(), *lock, request);
        ASSERT_TRUE(result.problem);
        // For the cut files no exact text is fixed; the problem must at least name a line.
        if (c.message)
            EXPECT_EQ(result.problem->message, QString::fromUtf8(c.message));
        else
            EXPECT_TRUE(result.problem->line) << result.problem->message.toStdString();
        // For every kind of refusal nothing is added and every row stays as it was.
        EXPECT_EQ(result.linesAdded, 0);
        EXPECT_EQ(statementRows(books), before);
    }
}
