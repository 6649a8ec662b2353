#pragma once

// Reconciling a bank statement: its lines matched to the bank's book entries (proposed by
// auto-match or chosen by hand), an unmatched line turned into a journal voucher (bank fees,
// interest) on the account a saved rule names, and Finish, which fixes the matches and sets the
// cheques' and payments' Reconciled marks together, once the difference is 0.00. The last
// finished statement of a bank can be reopened. Every change needs the bank's lock.

#include "AutoMatch.h"
#include "BankStatements.h"
#include "BookEntries.h"
#include "Company.h"
#include "Problem.h"

#include <QLocale>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace bank {

class BankLock;

struct StatementMatch {
    int seq = 0;
    EntryRef entry;
    core::Money amount; // the entry's, signed as the bank sees it

    bool operator==(const StatementMatch&) const = default;
};

// The matches of a statement, by line and entry.
std::vector<StatementMatch> statementMatches(store::Database& db, qint64 bankStmtID);

struct ReconciliationState {
    core::Money openingBal;
    core::Money closingBal;
    core::Money cleared;    // the opening balance and the matched entries
    core::Money difference; // the closing balance less the cleared balance
    std::vector<int> unmatchedLines;
};

ReconciliationState reconciliationOf(store::Database& db, qint64 bankStmtID);

// The first statement of the bank that is not finished: the one to reconcile.
std::optional<qint64> firstUnfinishedStatement(store::Database& db, int bankID);

// Matches line `seq`, not matched yet, to unmatched entries of the bank.
std::optional<core::Problem> matchLine(store::Database& db, const BankLock& lock, qint64 bankStmtID,
                                       int seq, const std::vector<EntryRef>& entries);
struct NamedEntry {
    std::optional<EntryRef> ref;
    std::optional<core::Problem> problem; // no such entry, or several of that name
};
// The bank's unmatched entry that a person names as the lists and messages do ("cheque 1001",
// "payment 4410", "JV 12 line 2"), or by its keys ("payment (ID 7)"); case does not matter.
NamedEntry unmatchedEntryNamed(store::Database& db, const BankAccount& bank, const QString& text);

// Takes every match off line `seq`.
std::optional<core::Problem> unmatchLine(store::Database& db, const BankLock& lock,
                                         qint64 bankStmtID, int seq);

struct AutoMatchResult {
    std::optional<core::Problem> problem;
    std::vector<ProposedMatch> matched;
    std::vector<int> linesLeft;  // still unmatched
    std::vector<BookEntry> left; // the bank's entries still unmatched
};

// Matches what auto-match proposes for the statement's unmatched lines, in one transaction.
AutoMatchResult autoMatchStatement(store::Database& db, const BankLock& lock, qint64 bankStmtID,
                                   const MatchSettings& settings = {});

// Saved rules: a line whose text (or counterparty) contains the rule's text, compared without
// regard to case, goes to the rule's account; the bank's own rules before those of every bank.
void saveBankRule(store::Database& db, std::optional<int> bankID, const QString& textContains,
                  int glAccountID);
std::optional<int> ruleAccountFor(store::Database& db, int bankID, const StoredLine& line);

struct LineVoucher {
    std::optional<core::Problem> problem;
    std::optional<qint64> jvid; // the voucher made, unposted, its bank line matched to the line
    qint64 jvNumber = 0;        // its number, as the voucher list shows it
};

// An unmatched line as a typed journal voucher of the line's date and period: the bank's account
// and `glAccountID` (or the account a rule names). The voucher is saved unposted; the statement
// can be finished once it is posted.
LineVoucher voucherFromLine(store::Database& db, const BankLock& lock,
                            const company::Company& company, qint64 bankStmtID, int seq,
                            std::optional<int> glAccountID, const QLocale& locale);

// Finishes the statement at a difference of 0.00: the Reconciled marks of its matched cheques
// and payments and the statement's own mark, in one transaction.
std::optional<core::Problem> finishStatement(store::Database& db, const BankLock& lock,
                                             qint64 bankStmtID, const QDate& today,
                                             const QString& user);
// Reopens the bank's last finished statement, clearing the marks that its Finish set.
std::optional<core::Problem> reopenStatement(store::Database& db, const BankLock& lock,
                                             qint64 bankStmtID);

} // namespace bank
