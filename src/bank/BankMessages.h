/*
 * Declares the texts that the bank import, reconciliation and the books' check show to the user.
 * Fixed texts are inline constants, and texts that carry values are functions. The whole-file
 * texts are complete sentences. The texts for a single line are lower-case fragments, which atLine
 * places after a line number. importStatementFile returns several of these texts as the refusal
 * held in ImportResult.problem.
 */
#pragma once

// The bank statements' own texts, word for word ("\r" breaks a line).

#include "Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace bank::messages {

// Whole files
inline const QString NoStatement = QStringLiteral("The file holds no bank statement.");
// Sentence texts like this one start upper case; the fragments declared further down start lower
// case, as their comments show.
inline const QString NeedsLayout = QStringLiteral(
    "The file is not OFX, CAMT.053 or MT940.\rChoose the column layout of its bank to read it.");

// Lines of a file: "Line <n>: <what>"
QString atLine(int line, const QString& what);

// What is wrong at a line
QString notAnAmount(const QString& text);   // "the amount '<text>' is not a number"
QString notADate(const QString& text);      // "'<text>' is not a date"
QString fieldMissing(const QString& field); // "<field> is missing"
QString damagedXml(const QString& detail);  // "the file is damaged or cut short (<detail>)"
QString endsInside(const QString& element); // "the file ends before <element> is closed"
QString closingWithoutOpening(const QString& element);
QString notCamt053(const QString& nameSpace);
QString unknownCreditDebit(const QString& text);
// importStatementFile uses this fragment in two ways: with problemAt on the statement's
// closing-balance line, or through firstUpper as a whole-file sentence when the file names no such
// line.
QString linesDoNotAddUp(core::Money opening, core::Money reached, core::Money closing);

// MT940
inline const QString Mt940LineWithoutAmount = QStringLiteral("the :61: line has no amount");
// Like the other MT940 texts, this is a fragment for atLine rather than a whole-file sentence.
inline const QString Mt940OutsideStatement =
    QStringLiteral("the line comes before the statement's :20: field");
QString mt940NotALine(const QString& text); // "':61:<text>' is not a statement line"
QString mt940NotABalance(const QString& tag, const QString& text);

// Column layouts
QString tooFewColumns(int found, int needed);
// The layout's own credit and debit marks are passed in beside the text that was found.
QString notCreditOrDebit(const QString& text, const QString& creditMark, const QString& debitMark);
QString balanceDoesNotFollow(core::Money stated, core::Money expected);
inline const QString LayoutWithoutAmount =
    QStringLiteral("The column layout names no amount column.");
inline const QString LayoutWithoutDate = QStringLiteral("The column layout names no date column.");
QString layoutColumnBeforeFirst(int column);
// Layout settings typed as key=value
QString layoutNotAColumn(const QString& key, const QString& value);
QString layoutNotACharacter(const QString& key, const QString& value);
QString layoutNotACount(const QString& key, const QString& value);
QString layoutNotAnAmountStyle(const QString& value);
QString layoutUnknownSetting(const QString& setting, const QStringList& keys);
inline const QString NoCsvLayout = QStringLiteral("The bank has no CSV column layout yet.");

} // namespace bank::messages

namespace bank::messages {

// Importing a statement file into a bank's statements
inline const QString TypedBalancesNeedOneStatement =
    QStringLiteral("The file holds several statements: a closing balance can be typed only for a "
                   "file of one statement.");
// importStatementFile refuses with this only for a statement with new lines that has no opening
// balance from the file, from the request or from the bank's last statement.
inline const QString OpeningBalanceNeeded =
    QStringLiteral("The file gives no opening balance and the bank has no statement before "
                   "it.\rType the opening balance.");
// Returned when neither the file nor the request gives a closing balance for a statement with new
// lines.
inline const QString ClosingBalanceNeeded =
    QStringLiteral("The file gives no closing balance.\rType the closing balance.");
// Built from the file's distinct account IDs, in the order first met, when more than one account
// appears and none was chosen.
QString severalAccounts(const QStringList& accounts);
// "the lines ..." as a sentence of its own
QString firstUpper(const QString& text);

// Reconciling
QString bankBusy(const QString& bankName);
inline const QString NoSuchStatement = QStringLiteral("The bank has no such statement.");
inline const QString StatementFinished =
    QStringLiteral("The statement is finished.\rReopen it to change its matches.");
inline const QString StatementNotFinished = QStringLiteral("The statement is not finished.");
inline const QString EarlierStatementOpen =
    QStringLiteral("An earlier statement of this bank is not finished yet.");
inline const QString LaterStatementFinished =
    QStringLiteral("Only the last finished statement of a bank can be reopened.");
inline const QString BankWithoutAccount =
    QStringLiteral("The bank has no GL account: give it one first.");
inline const QString NoUnfinishedStatement =
    QStringLiteral("The bank has no statement that is not finished.");
// seq is a line's Seq within its statement, counted from 1 in the order insertStatement stores the
// file's new lines.
QString noSuchLine(int seq);
QString lineMatched(int seq);
QString entryNotOpen(const QString& entry);
QString noEntryNamed(const QString& text); // no unmatched entry of the bank is called so
QString severalEntriesNamed(const QString& text, const QStringList& byKeys);
QString noAccountForLine(int seq);
QString differenceNotZero(core::Money difference);
QString matchedEntryGone(int seq, const QString& entry);
QString matchedEntryNotPosted(int seq, const QString& entry);

// The reconciliation window
inline const QString NoStatementToReconcile =
    QStringLiteral("The bank has no statement to reconcile.\rImport the statement file the bank "
                   "sent.");
inline const QString ChooseLine = QStringLiteral("Choose the statement line first.");
inline const QString ChooseEntries =
    QStringLiteral("Choose the book entries that the statement line stands for.");
inline const QString LineNotMatched = QStringLiteral("The statement line is not matched.");
inline const QString RuleTextNeeded =
    QStringLiteral("Type the text a statement line must contain for the rule.");
inline const QString NothingToReopen = QStringLiteral("The bank has no finished statement.");
inline const QString ReadOnlyWithoutLock =
    QStringLiteral("Another job is reconciling this bank: its statement is shown, not changed.");
QString reopenQuestion(qint64 statement, const QDate& date);
QString voucherMade(qint64 jvNumber, int seq);
QString statementImported(int linesAdded, int linesKnown);
inline const QString NothingNewImported =
    QStringLiteral("Nothing new: the bank holds every line of the file already.");
QString fileNotRead(const QString& path, const QString& reason);
QString typeBalance(const QString& which);
QString statementCaption(qint64 statement, const QDate& date, bool finished);

// The books' check of finished statements
QString checkLinesDoNotAddUp(qint64 statement, core::Money opening, core::Money reached,
                             core::Money closing);
// Each text of the books' check carries the statement's ID, because the check covers finished
// statements rather than the one being reconciled.
QString checkMatchesDoNotAddUp(qint64 statement, core::Money cleared, core::Money closing);
QString checkMatchWithoutLine(qint64 statement, int seq);
QString checkMatchedEntryMissing(qint64 statement, int seq, const QString& entry);
QString checkMatchedEntryNotStanding(qint64 statement, int seq, const QString& entry);
QString checkMatchedTwice(const QString& entry);

} // namespace bank::messages
