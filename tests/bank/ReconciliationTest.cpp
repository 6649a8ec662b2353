// A month of the bank reconciled: auto-match on the statement in the bank's order and shuffled,
// what it leaves matched by hand, the fee made a voucher, Finish at 0.00 with its marks, Reopen,
// and the refusals on the way.

#include "BankFixtures.h"

#include "BankBooks.h"
#include "BankMessages.h"
#include "BankStatements.h"
#include "CsvExport.h"
#include "GLMessages.h"
#include "JVPosting.h"
#include "PageStore.h"
#include "Reconciliation.h"
#include "ReportRun.h"
#include "StatementCheck.h"
#include "TrptBankReconciliation.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using banktest::BankBooks;

namespace {

// Sums the last comma-separated field of each row as money, so a row ending ",-12.50" adds -12.50;
// the other fields are not read.
core::Money linesTotal(const std::vector<banktest::MonthLine>& lines)
{
    core::Money total;
    for (const banktest::MonthLine& line : lines)
        total += banktest::money(QByteArray(line.row).split(',').last().constData());
    return total;
}

// The March statement imported in the given order of its lines.
qint64 importMarch(BankBooks& books, const bank::BankLock& lock,
                   const std::vector<banktest::MonthLine>& lines)
{
    // The import reads the file through bank 1's CSV layout, so the layout is saved before the
    // request is built.
    bank::saveCsvLayout(books.db(), 1, BankBooks::layout());
    bank::ImportRequest request;
    request.bytes = BankBooks::csvOf(lines);
    request.fileName = QStringLiteral("march.csv");
    request.openingBal = banktest::money(banktest::MarchOpening);
    // The closing balance is the opening plus the sum of the lines. The sum does not depend on
    // order, so a shuffled statement gets the same closing balance and passes the import's balance
    // check the same way.
    request.closingBal = *request.openingBal + linesTotal(lines);
    // A fixed today keeps each run's dates, and so its results, the same.
    request.today = QDate(2026, 4, 2);
    request.user = QStringLiteral("Clerk");
    const bank::ImportResult result = bank::importStatementFile(books.db(), lock, request);
    // Google Test builds the streamed message only when the expectation fails, so `problem` is
    // dereferenced only when it holds a problem.
    EXPECT_FALSE(result.problem) << result.problem->message.toStdString();
    EXPECT_EQ(result.linesAdded, static_cast<int>(lines.size()));
    // Without a statement ID it returns -1, which finds no lines in the lookups that follow.
    return result.statementIDs.empty() ? -1 : result.statementIDs.front();
}

// The book entries each stored line stands for, by the line's text, date and amount.
std::map<int, const banktest::MonthLine*> monthLineBySeq(BankBooks& books, qint64 statement)
{
    // Keyed by each stored line's seq, so the expected entries can be found whatever order the
    // lines were imported in.
    std::map<int, const banktest::MonthLine*> bySeq;
    for (const bank::StoredLine& line : bank::statementLines(books.db(), statement)) {
        // The stored fields are joined back into the fixture's row form: ISO date, reference,
        // counterparty, text and plain amount. A line whose stored text or amount differs from its
        // fixture row finds no entry here.
        const QString row = line.lineDate.toString(Qt::ISODate) + u',' + line.reference + u',' +
                            line.counterparty + u',' + line.lineText + u',' +
                            line.amount.toPlainText();
        // Each stored line is compared with every March row. If two rows had the same text, the
        // last one would win, and the size check in the test would then fail.
        for (const banktest::MonthLine& month : banktest::marchLines()) {
            if (QString::fromUtf8(month.row) == row)
                bySeq[line.seq] = &month;
        }
    }
    return bySeq;
}

bool reconciledMark(BankBooks& books, const char* table, const char* key, qint64 id)
{
    // Reads the single Reconciled value of the row with that key and is true only when that value
    // reads back as 1.
    return books.count(QStringLiteral("SELECT Reconciled FROM %1 WHERE %2 = %3")
                           .arg(QString::fromLatin1(table), QString::fromLatin1(key))
                           .arg(id)) == 1;
}

} // namespace

// Every seed shuffles the statement's lines; the first keeps the bank's order. Set
// TAMSEL_BANK_SEED to repeat one.
TEST(Reconciliation, AutoMatchTakesNineInTenLinesRightInAnyOrderAndLeavesTiesToThePerson)
{
    // Seed 0 keeps the bank's order. The three random_device seeds differ on every run, while 7
    // and 1234567 give the same shuffles each time.
    std::vector<unsigned> seeds = {
        0, std::random_device{}(), std::random_device{}(), std::random_device{}(), 7, 1234567};
    bool given = false;
    const unsigned fixed = qEnvironmentVariable("TAMSEL_BANK_SEED").toUInt(&given);
    // A value that parses as an unsigned number replaces the whole list, so only that seed runs.
    if (given)
        seeds = {fixed};
    for (const unsigned seed : seeds) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << " (0: the bank's order)");
        // The seed is printed as well as traced, so a failing random seed can be given back
        // through TAMSEL_BANK_SEED.
        std::cout << "statement lines shuffled with seed " << seed << '\n';
        // Fresh books for each seed, so matches from one order never carry into the next.
        BankBooks books;
        auto lock = books.lock();
        const auto lines = seed == 0 ? banktest::marchLines() : BankBooks::shuffled(seed);
        const qint64 statement = importMarch(books, *lock, lines);
        const auto expected = monthLineBySeq(books, statement);
        // Every imported line must map back to exactly one March row, or the checks below could
        // not tell right from wrong.
        ASSERT_EQ(expected.size(), lines.size());

        const bank::AutoMatchResult result = bank::autoMatchStatement(books.db(), *lock, statement);
        ASSERT_FALSE(result.problem);
        int wrong = 0;
        for (const bank::ProposedMatch& match : result.matched) {
            // at() throws for a seq with no March row, so an unknown line fails the test rather
            // than passing silently.
            const banktest::MonthLine* line = expected.at(match.seq);
            const auto want = banktest::entriesNamed(QString::fromUtf8(line->entries));
            // A match is counted wrong if it names other entries than the fixture row lists, or if
            // it touches a line the fixture leaves for the person, even when its entries are
            // right.
            if (match.entries != want || line->leftForPerson) {
                ++wrong;
                ADD_FAILURE() << "line " << line->row << " matched wrongly";
            }
        }
        EXPECT_EQ(wrong, 0);
        // At least nine in ten lines must be matched: matched * 10 >= lines * 9. With the 22 March
        // lines that is 20 matched, which leaves exactly the two lines checked below.
        EXPECT_GE(result.matched.size() * 10, lines.size() * 9)
            << result.matched.size() << " of " << lines.size() << " lines matched";
        // What is left: the tie, and the fee the books do not hold yet.
        std::vector<QString> left;
        // The lines left are turned back into row text and sorted, so the comparison does not
        // depend on the order auto-match reports them in.
        for (const int seq : result.linesLeft)
            left.push_back(QString::fromUtf8(expected.at(seq)->row));
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<QString>{QStringLiteral("2026-03-30,,,DEPOSIT,95.00"),
                                              QStringLiteral("2026-03-31,,,MONTHLY SERVICE "
                                                             "FEE,-12.50")}));
    }
}

TEST(Reconciliation, TheRestByHandAFeeAsAVoucherThenFinishSetsEveryMarkAndReopenClearsThem)
{
    BankBooks books;
    auto lock = books.lock();
    const qint64 statement = importMarch(books, *lock, banktest::marchLines());
    // Auto-match runs first, so only the tie and the fee are left for the steps by hand.
    ASSERT_FALSE(bank::autoMatchStatement(books.db(), *lock, statement).problem);
    const auto lines = monthLineBySeq(books, statement);
    // Finds the seq of a line by its fixture row text; -1 when no stored line carries that row.
    const auto seqOf = [&](const char* row) {
        for (const auto& [seq, line] : lines) {
            if (qstrcmp(line->row, row) == 0)
                return seq;
        }
        return -1;
    };
    const int deposit = seqOf("2026-03-30,,,DEPOSIT,95.00");
    // The two lines left make the difference 95.00 + (-12.50) = 82.50, the amount the first Finish
    // is refused with.
    const int fee = seqOf("2026-03-31,,,MONTHLY SERVICE FEE,-12.50");

    // Not yet: the difference is the two lines left.
    EXPECT_EQ(
        bank::finishStatement(books.db(), *lock, statement, QDate(2026, 4, 2), "Clerk"),
        (core::Problem{bank::messages::differenceNotZero(banktest::money("82.50")), QString()}));

    // An entry that is not the bank's, or is matched already, is refused.
    EXPECT_EQ(
        bank::matchLine(books.db(), *lock, statement, deposit, banktest::entriesNamed("P0")),
        (core::Problem{QStringLiteral("The payment 4410 is not an unmatched entry of this bank."),
                       QString()}));
    // matchLine returns a problem when it refuses. C13 is refused for the deposit, and P10 is then
    // taken without one.
    EXPECT_TRUE(
        bank::matchLine(books.db(), *lock, statement, deposit, banktest::entriesNamed("C13")));
    EXPECT_FALSE(
        bank::matchLine(books.db(), *lock, statement, deposit, banktest::entriesNamed("P10")));
    // With the 95.00 deposit matched, 82.50 - 95.00 leaves -12.50, the fee alone.
    EXPECT_EQ(bank::reconciliationOf(books.db(), statement).difference, banktest::money("-12.50"));
    // Taken off again, the payment is the bank's to match once more.
    EXPECT_FALSE(bank::unmatchLine(books.db(), *lock, statement, deposit));
    EXPECT_EQ(bank::reconciliationOf(books.db(), statement).difference, banktest::money("82.50"));
    EXPECT_FALSE(
        bank::matchLine(books.db(), *lock, statement, deposit, banktest::entriesNamed("P9")));

    // The fee: no rule yet, then the rule names the account.
    EXPECT_EQ(bank::voucherFromLine(books.db(), *lock, books.company, statement, fee, std::nullopt,
                                    QLocale::c())
                  .problem,
              (core::Problem{bank::messages::noAccountForLine(fee), QString()}));
    // The rule text is lower case, yet the voucher below finds account 4 for the line "MONTHLY
    // SERVICE FEE", so the rule's text matches the line whatever its case.
    bank::saveBankRule(books.db(), 1, QStringLiteral("service fee"), 4);
    const bank::LineVoucher voucher = bank::voucherFromLine(
        books.db(), *lock, books.company, statement, fee, std::nullopt, QLocale::c());
    ASSERT_FALSE(voucher.problem) << voucher.problem->message.toStdString();
    // The voucher line on account 4 carries 125000, the fee's 12.50 held in ten-thousandths of a
    // unit.
    EXPECT_EQ(books.count(QStringLiteral("SELECT GLAmount FROM JVDet WHERE JVID = %1 AND "
                                         "GLAccountID = 4")
                              .arg(*voucher.jvid)),
              125000);
    // Matching the fee's voucher brings the difference to a default Money, the difference of
    // nothing that Finish needs.
    EXPECT_EQ(bank::reconciliationOf(books.db(), statement).difference, core::Money());

    // Matched to an unposted voucher, the statement waits for its posting.
    const std::optional<core::Problem> unposted =
        bank::finishStatement(books.db(), *lock, statement, QDate(2026, 4, 2), "Clerk");
    ASSERT_TRUE(unposted);
    // Finish still refuses while the matched voucher is unposted, naming it in a message that
    // contains "is not posted".
    EXPECT_TRUE(unposted->message.contains(u"is not posted")) << unposted->message.toStdString();
    banktest::CancelBusy busy;
    // Exactly one voucher is posted, the one made from the fee, after which Finish can go through.
    ASSERT_EQ(gl::postJournalVouchers(books.db(), busy, nullptr, false).posted, 1);

    ASSERT_EQ(bank::finishStatement(books.db(), *lock, statement, QDate(2026, 4, 2), "Clerk"),
              std::nullopt);
    EXPECT_TRUE(bank::readStatement(books.db(), statement)->finished);
    // Finish marks reconciled only the entries matched on the statement. Cheques 5, 7 and 13 keep
    // no mark.
    for (const qint64 cheque : {0, 1, 2, 3, 4, 6, 8, 9, 10, 11, 12})
        EXPECT_TRUE(reconciledMark(books, "APCheq", "ChequeID", cheque)) << "cheque " << cheque;
    for (const qint64 cheque : {5, 7, 13})
        EXPECT_FALSE(reconciledMark(books, "APCheq", "ChequeID", cheque)) << "cheque " << cheque;
    for (qint64 payment = 0; payment <= 9; ++payment)
        EXPECT_TRUE(reconciledMark(books, "ARPmt", "PaymentID", payment)) << "payment " << payment;
    // Payment 10 is not on the statement, so it stays unmarked and outstanding.
    EXPECT_FALSE(reconciledMark(books, "ARPmt", "PaymentID", 10)) << "still outstanding";
    // Right after a clean Finish, the consistency check over finished statements names nothing.
    EXPECT_EQ(bank::finishedStatementFaults(books.db()), QStringList());

    // Finished, its matches are fixed, and its vouchers stay posted.
    EXPECT_EQ(bank::unmatchLine(books.db(), *lock, statement, deposit),
              (core::Problem{bank::messages::StatementFinished, QString()}));
    // While the statement is finished, its voucher cannot be unposted, because it is reconciled on
    // it.
    const gl::JVUnpostResult unpost =
        gl::unpostJournalVoucher(books.db(), busy, *voucher.jvid, books.company);
    EXPECT_EQ(unpost.problem, (core::Problem{gl::messages::ReconciledOnBankStatement, QString()}));

    // Reopening clears every Reconciled mark that Finish set, and it frees the voucher to be
    // unposted again.
    ASSERT_EQ(bank::reopenStatement(books.db(), *lock, statement), std::nullopt);
    EXPECT_FALSE(bank::readStatement(books.db(), statement)->finished);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM APCheq WHERE Reconciled = 1")), 0);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM ARPmt WHERE Reconciled = 1")), 0);
    EXPECT_FALSE(gl::unpostJournalVoucher(books.db(), busy, *voucher.jvid, books.company).problem);
}

TEST(Reconciliation, StatementsFinishInTheirOrderAndOnlyTheLastReopens)
{
    BankBooks books;
    auto lock = books.lock();
    bank::saveCsvLayout(books.db(), 1, BankBooks::layout());
    const auto import = [&](const char* rows, const char* closing) {
        bank::ImportRequest request;
        request.bytes = QByteArray("Date,Reference,Counterparty,Text,Amount\n") + rows;
        request.fileName = QStringLiteral("part.csv");
        // Only the bank's first statement is given an opening balance. Later ones take the closing
        // balance of the one before, as the check on `second` shows.
        if (bank::bankStatements(books.db(), 1).empty())
            request.openingBal = banktest::money(banktest::MarchOpening);
        request.closingBal = banktest::money(closing);
        const bank::ImportResult result = bank::importStatementFile(books.db(), *lock, request);
        EXPECT_FALSE(result.problem);
        return result.statementIDs.at(0);
    };
    const qint64 first = import("2026-03-04,1001,,CHEQUE 1001,-186.40\n", "4813.60");
    // Each closing balance follows the one before: 4813.60 - 213.90 = 4599.70.
    const qint64 second = import("2026-03-07,1002,,CHEQUE 1002,-213.90\n", "4599.70");
    EXPECT_EQ(bank::readStatement(books.db(), second)->openingBal, banktest::money("4813.60"))
        << "the opening balance of the statement before";
    for (const qint64 statement : {first, second})
        ASSERT_EQ(bank::autoMatchStatement(books.db(), *lock, statement).matched.size(), 1u);
    const QDate today(2026, 4, 2);
    // Statements finish in order, so the second is refused while the first is still open.
    EXPECT_EQ(bank::finishStatement(books.db(), *lock, second, today, "Clerk"),
              (core::Problem{bank::messages::EarlierStatementOpen, QString()}));
    ASSERT_EQ(bank::finishStatement(books.db(), *lock, first, today, "Clerk"), std::nullopt);
    ASSERT_EQ(bank::finishStatement(books.db(), *lock, second, today, "Clerk"), std::nullopt);
    // Only the last finished statement reopens. The first is refused while the second stays
    // finished.
    EXPECT_EQ(bank::reopenStatement(books.db(), *lock, first),
              (core::Problem{bank::messages::LaterStatementFinished, QString()}));
    EXPECT_EQ(bank::reopenStatement(books.db(), *lock, second), std::nullopt);
    // Reopening the second clears only its own cheque's mark; cheque ID 0 of the first statement
    // keeps its mark.
    EXPECT_TRUE(reconciledMark(books, "APCheq", "ChequeID", 0));
    EXPECT_FALSE(reconciledMark(books, "APCheq", "ChequeID", 1));

    // Another bank's lock does not reach this bank's statements.
    auto other = books.lock(2);
    // A lock taken on bank 2 does not find bank 1's statement, so it is answered as if there were
    // no such statement.
    EXPECT_EQ(bank::finishStatement(books.db(), *other, second, today, "Clerk"),
              (core::Problem{bank::messages::NoSuchStatement, QString()}));
}

// One bank at a time: a second owner of the same bank is refused with the bank's message, while
// another bank stays free; the lock goes with its owner.
TEST(Reconciliation, ABankIsReconciledByOneOwnerAtATime)
{
    BankBooks books;
    // A second connection to the same books stands in for another job.
    auto elsewhere = books.openAnother();
    auto held = books.lock(1);
    banktest::CancelBusy busy;
    // While bank 1 is held, take returns nullptr and tells `busy` the bank's message instead of
    // failing silently.
    EXPECT_EQ(bank::BankLock::take(*elsewhere, 1, QStringLiteral("Main Bank"), busy), nullptr);
    EXPECT_EQ(busy.messages,
              QStringList{QStringLiteral("Unable to lock bank 'Main Bank'... this bank is being "
                                         "reconciled by another job.")});
    // The lock is per bank, so bank 2 can still be taken.
    EXPECT_NE(bank::BankLock::take(*elsewhere, 2, QStringLiteral("Second Bank"), busy), nullptr);
    // Resetting the owner releases bank 1, which the next take then gets.
    held.reset();
    EXPECT_NE(bank::BankLock::take(*elsewhere, 1, QStringLiteral("Main Bank"), busy), nullptr);
}

// What the check names in a finished statement that another tool changed.
TEST(Reconciliation, TheCheckNamesWhatNoLongerHoldsInAFinishedStatement)
{
    BankBooks books;
    auto lock = books.lock();
    bank::saveCsvLayout(books.db(), 1, BankBooks::layout());
    bank::ImportRequest request;
    request.bytes = "Date,Reference,Counterparty,Text,Amount\n"
                    "2026-03-04,1001,,CHEQUE 1001,-186.40\n"
                    "2026-03-07,1002,,CHEQUE 1002,-213.90\n"
                    "2026-03-16,,,TRANSFER FROM SAVINGS,2000.00\n";
    request.fileName = QStringLiteral("march.csv");
    request.openingBal = banktest::money("100.00");
    // The closing balance adds up from the lines: 100.00 - 186.40 - 213.90 + 2000.00 = 1699.70.
    request.closingBal = banktest::money("1699.70");
    const qint64 statement =
        bank::importStatementFile(books.db(), *lock, request).statementIDs.at(0);
    ASSERT_EQ(bank::autoMatchStatement(books.db(), *lock, statement).matched.size(), 3u);
    ASSERT_EQ(bank::finishStatement(books.db(), *lock, statement, QDate(2026, 4, 2), "Clerk"),
              std::nullopt);
    ASSERT_EQ(bank::finishedStatementFaults(books.db()), QStringList());

    books.db().execute(
        QStringLiteral("UPDATE BankStmtLine SET Amount = -2140000 WHERE Seq = 2;"
                       "UPDATE APCheq SET Reconciled = 0 WHERE ChequeID = 0;"
                       "UPDATE JV SET Posted = 0 WHERE JVID = 0;"
                       "DROP INDEX BankMatch_ChequeID;"
                       "INSERT INTO BankMatch (BankStmtID, Seq, ChequeID) VALUES (%1, 9, 1);")
            .arg(statement));
    const QString id = QString::number(statement);
    // The cleared balance 1485.80 is 1699.70 with cheque ID 1's -213.90 counted a second time
    // through the inserted match.
    EXPECT_EQ(bank::finishedStatementFaults(books.db()),
              (QStringList{
                  u"Bank statement " + id +
                      u": its lines take the opening balance 100.00 to 1699.60, not to its "
                      u"closing balance 1699.70.",
                  u"Bank statement " + id +
                      u" is finished with a cleared balance of 1485.80, not its closing balance "
                      u"1699.70.",
                  u"Bank statement " + id +
                      u", line 1: the matched cheque ID 0 is not posted, is void or is not "
                      u"marked reconciled.",
                  u"Bank statement " + id +
                      u", line 3: the matched JV 0 line 1 is not posted, is void or is not "
                      u"marked reconciled.",
                  u"Bank statement " + id + u" has a match for line 9, which it does not hold.",
                  QStringLiteral("The cheque ID 1 is matched on bank statements more than once."),
              }));
}

// The reconciliation report of a statement part-way: every line with what it is matched to, the
// line the books do not hold, and the bank's entries up to the statement's date that no
// statement holds yet.
TEST(Reconciliation, TheReportShowsTheLinesTheirMatchesAndWhatIsOutstanding)
{
    BankBooks books;
    auto lock = books.lock();
    bank::saveCsvLayout(books.db(), 1, BankBooks::layout());
    bank::ImportRequest request;
    request.bytes = "Date,Reference,Counterparty,Text,Amount\n"
                    "2026-03-04,1001,,CHEQUE 1001,-186.40\n"
                    "2026-03-07,,,SERVICE FEE,-2.00\n";
    request.fileName = QStringLiteral("march.csv");
    request.openingBal = banktest::money("1000.00");
    // The closing balance is 1000.00 - 186.40 - 2.00 = 811.60.
    request.closingBal = banktest::money("811.60");
    const qint64 statement =
        bank::importStatementFile(books.db(), *lock, request).statementIDs.at(0);
    ASSERT_EQ(bank::matchLine(books.db(), *lock, statement, 1, banktest::entriesNamed("C0")),
              std::nullopt);

    bank::BankReconciliationOptions options;
    options.bankID = 1;
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    // No statement ID is set in the options. The fee shows both among the statement's lines and as
    // not in the books. Bank entries dated up to the statement's 2026-03-07 that no statement
    // holds are listed as outstanding, even when they are not on this statement.
    const auto report = bank::buildBankReconciliationReport(books.db(), options);
    EXPECT_EQ(reports::csvText(*report),
              QStringLiteral("Section,Date,Description,Reference,Matched to,Amount\n"
                             "Statement,2026-03-04,CHEQUE 1001,1001,cheque 1001,-186.40\n"
                             "Statement,2026-03-07,SERVICE FEE,,,-2.00\n"
                             "Not in the books,2026-03-07,SERVICE FEE,,,-2.00\n"
                             "Outstanding,2026-03-02,Riverside Dental Clinic,4410,payment "
                             "4410,450.00\n"
                             "Outstanding,2026-03-04,City Power and Light,1002,cheque "
                             "1002,-213.90\n"
                             "Outstanding,2026-03-05,Maple Street Bakery,1187,payment "
                             "1187,120.00\n"
                             "Outstanding,2026-03-05,Northwind Traders,5521,payment "
                             "5521,310.50\n"));
}

// Entries are named as the lists show them: cheques and payments by their cheque numbers, a
// voucher line by the number the voucher list gives its voucher, never by a row's identifier
// (but for a payment without a cheque number, named by its customer, and an entry gone). A
// person names them back the same way, or by their keys where names are shared.
TEST(Reconciliation, EntriesAreNamedByTheNumbersTheListsShowAndFoundByThem)
{
    BankBooks books;
    // Payments 3 and 10 lose their cheque numbers and JV 2 gets the voucher number 41, so the
    // names below must come from the numbers the lists show and from the customer, not from the
    // row IDs.
    books.db().execute(QStringLiteral("UPDATE ARPmt SET ChequeNo = NULL WHERE PaymentID IN (3, 10);"
                                      "UPDATE JV SET JVNumber = 41 WHERE JVID = 2;"));
    const struct {
        bank::EntryRef ref;
        const char* name;
    } named[] = {
        {{bank::EntryKind::Cheque, 2, 0}, "cheque 1003"},
        {{bank::EntryKind::Payment, 1, 0}, "payment 1187"},
        {{bank::EntryKind::Payment, 3, 0}, "payment from Atlas Fitness"},
        {{bank::EntryKind::VoucherLine, 0, 1}, "JV 1 line 1"},
        {{bank::EntryKind::VoucherLine, 2, 2}, "JV 41 line 2"},
        {{bank::EntryKind::Cheque, 99, 0}, "cheque (ID 99)"},
        {{bank::EntryKind::VoucherLine, 99, 1}, "JV (ID 99) line 1"},
    };
    // Each reference, whether a cheque, a payment or a voucher line, is named the way the lists
    // show it. An ID with no row, such as 99, falls back to "(ID 99)".
    for (const auto& c : named) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bank::entryText(books.db(), c.ref), QString::fromLatin1(c.name));
    }

    const bank::BankAccount main = *bank::bankById(books.db(), 1);
    const struct {
        const char* text;
        std::optional<bank::EntryRef> found;
        const char* problem;
    } lookups[] = {
        {"Cheque 1003", bank::EntryRef{bank::EntryKind::Cheque, 2, 0}, nullptr},
        {"jv 41  line 2", bank::EntryRef{bank::EntryKind::VoucherLine, 2, 2}, nullptr},
        {"payment (ID 10)", bank::EntryRef{bank::EntryKind::Payment, 10, 0}, nullptr},
        {"cheque 1006", std::nullopt, "The bank has no unmatched book entry 'cheque 1006'."},
        {"cheque 1014", std::nullopt, "The bank has no unmatched book entry 'cheque 1014'."},
        {"payment from Atlas Fitness", std::nullopt,
         "Several unmatched book entries of the bank are 'payment from Atlas Fitness'.\rName one "
         "by its ID: payment (ID 3), payment (ID 10)."},
    };
    // Lookups ignore case and extra spaces and accept the "(ID n)" form. A name shared by two
    // unmatched payments is refused, and the message lists each by its ID after a carriage return.
    for (const auto& c : lookups) {
        SCOPED_TRACE(c.text);
        const bank::NamedEntry entry =
            bank::unmatchedEntryNamed(books.db(), main, QString::fromLatin1(c.text));
        EXPECT_EQ(entry.ref, c.found);
        EXPECT_EQ(entry.problem ? entry.problem->message : QString(),
                  c.problem ? QString::fromLatin1(c.problem) : QString());
    }
}
