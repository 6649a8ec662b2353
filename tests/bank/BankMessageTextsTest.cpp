// The bank statements' words, written out as a user reads them. The readers' tests show which
// damage gives which text; here a wrong word fails.

#include "BankFixtures.h"
#include "BankMessages.h"

#include "MessageTexts.h"

#include <gtest/gtest.h>

namespace {

// Each case gives a name, the text the message code produces, and the exact words expected,
// including each '\r' where a message breaks in two.
TEST(BankMessageTexts, EveryTextReadsAsWritten)
{
    namespace m = bank::messages;
    // fromTenThousandths(100000) is 10.00 and 125000 is 12.50, the figures the expected texts
    // print with two decimals.
    const core::Money ten = core::Money::fromTenThousandths(100000);
    const core::Money twelve = core::Money::fromTenThousandths(125000);
    // The linesDoNotAddUp case reads opening 10.00, lines reaching 12.50 and closing 10.00. Its
    // difference is -2.50, closing minus the computed 12.50, so the sign is checked too.
    const testsupport::WrittenText cases[] = {
        {"NoStatement", m::NoStatement, "The file holds no bank statement."},
        {"NeedsLayout", m::NeedsLayout,
         "The file is not OFX, CAMT.053 or MT940.\rChoose the column layout of its bank to read "
         "it."},
        {"atLine", m::atLine(7, QStringLiteral("what")), "Line 7: what"},
        {"notAnAmount", m::notAnAmount(QStringLiteral("1,2,3")),
         "the amount '1,2,3' is not a number"},
        {"notADate", m::notADate(QStringLiteral("20261399")), "'20261399' is not a date"},
        {"fieldMissing", m::fieldMissing(QStringLiteral("TRNAMT")), "TRNAMT is missing"},
        {"damagedXml", m::damagedXml(QStringLiteral("Premature end of document.")),
         "the file is damaged or cut short (Premature end of document.)"},
        {"endsInside", m::endsInside(QStringLiteral("STMTTRN")),
         "the file ends before <STMTTRN> is closed"},
        {"closingWithoutOpening", m::closingWithoutOpening(QStringLiteral("STMTRS")),
         "</STMTRS> closes nothing that is open"},
        {"notCamt053", m::notCamt053(QStringLiteral("urn:x")),
         "'urn:x' is not a CAMT.053 statement of version 2 to 8"},
        {"unknownCreditDebit", m::unknownCreditDebit(QStringLiteral("X")),
         "'X' is neither CRDT nor DBIT"},
        {"linesDoNotAddUp", m::linesDoNotAddUp(ten, twelve, ten),
         "the lines take the opening balance of 10.00 to 12.50, but the closing balance is "
         "10.00: a difference of -2.50"},
        {"Mt940LineWithoutAmount", m::Mt940LineWithoutAmount, "the :61: line has no amount"},
        {"Mt940OutsideStatement", m::Mt940OutsideStatement,
         "the line comes before the statement's :20: field"},
        {"mt940NotALine", m::mt940NotALine(QStringLiteral("X")), "':61:X' is not a statement line"},
        {"mt940NotABalance", m::mt940NotABalance(QStringLiteral("62F"), QStringLiteral("X")),
         "':62F:X' is not a balance"},
        {"tooFewColumns", m::tooFewColumns(3, 5), "the row has 3 columns, the layout needs 5"},
        {"notCreditOrDebit",
         m::notCreditOrDebit(QStringLiteral("X"), QStringLiteral("H"), QStringLiteral("S")),
         "'X' is neither the credit mark 'H' nor the debit mark 'S'"},
        {"balanceDoesNotFollow", m::balanceDoesNotFollow(ten, twelve),
         "the balance 10.00 does not follow from the row before, which gives 12.50"},
        {"LayoutWithoutAmount", m::LayoutWithoutAmount,
         "The column layout names no amount column."},
        {"LayoutWithoutDate", m::LayoutWithoutDate, "The column layout names no date column."},
        {"layoutColumnBeforeFirst", m::layoutColumnBeforeFirst(0),
         "The column layout names column 0; columns are counted from 1."},
    };
    // Every case is checked, so one wrong word fails with its case name.
    testsupport::expectEachReadsAsWritten(cases);
}

// What the reconciliation window and the bank commands tell.
TEST(BankMessageTexts, TheReconciliationTextsReadAsWritten)
{
    namespace m = bank::messages;
    const testsupport::WrittenText cases[] = {
        {"NoStatementToReconcile", m::NoStatementToReconcile,
         "The bank has no statement to reconcile.\rImport the statement file the bank sent."},
        {"ChooseLine", m::ChooseLine, "Choose the statement line first."},
        {"ChooseEntries", m::ChooseEntries,
         "Choose the book entries that the statement line stands for."},
        {"LineNotMatched", m::LineNotMatched, "The statement line is not matched."},
        {"RuleTextNeeded", m::RuleTextNeeded,
         "Type the text a statement line must contain for the rule."},
        {"NothingToReopen", m::NothingToReopen, "The bank has no finished statement."},
        {"ReadOnlyWithoutLock", m::ReadOnlyWithoutLock,
         "Another job is reconciling this bank: its statement is shown, not changed."},
        {"reopenQuestion", m::reopenQuestion(3, QDate(2026, 2, 28)),
         "Reopen statement 3 of 2026-02-28?\rIts cheques and payments are no longer marked "
         "reconciled until it is finished again."},
        {"voucherMade", m::voucherMade(12, 5),
         "Line 5 is now journal voucher 12, saved unposted: the statement can be finished once "
         "the voucher is posted."},
        {"statementImported", m::statementImported(4, 0), "Imported 4 line(s)."},
        {"statementImported known", m::statementImported(4, 2),
         "Imported 4 line(s).\r2 line(s) of the file were held already."},
        {"NothingNewImported", m::NothingNewImported,
         "Nothing new: the bank holds every line of the file already."},
        {"fileNotRead",
         m::fileNotRead(QStringLiteral("/x/feb.ofx"), QStringLiteral("No such file")),
         "'/x/feb.ofx' cannot be read: No such file"},
        {"typeBalance", m::typeBalance(QStringLiteral("opening")),
         "The opening balance of the statement:"},
        {"statementCaption", m::statementCaption(0, QDate(2026, 2, 28), false),
         "Statement 0 of 2026-02-28"},
        {"statementCaption finished", m::statementCaption(0, QDate(2026, 2, 28), true),
         "Statement 0 of 2026-02-28 (finished)"},
    };
    testsupport::expectEachReadsAsWritten(cases);
}

} // namespace
