/*
 * Reconciles stored bank statements against the book's cheques, payments and journal voucher
 * lines. Matches are kept in BankMatch, one row for each statement line and entry.
 * statementMatches and reconciliationOf read them back to work out the cleared balance and its
 * difference from the closing balance. Statements are finished earliest unfinished first and
 * reopened last finished first, which sets or clears the Reconciled marks on matched cheques and
 * payments.
 */
#include "Reconciliation.h"

#include "BankLock.h"
#include "BankMessages.h"
#include "Database.h"
#include "JournalVouchers.h"
#include "KillPoints.h"
#include "Query.h"
#include "Transaction.h"

#include <algorithm>
#include <set>

namespace bank {

namespace {

// Columns from `first` on are ChequeID, PaymentID, JVID and JVSeq. The first non-null of the first
// two ids decides the kind; otherwise the row is a voucher line, the only kind that carries a
// second key in seq.
EntryRef refFromRow(const store::Query& read, int first)
{
    if (!read.isNull(first))
        return {EntryKind::Cheque, read.integer(first), 0};
    if (!read.isNull(first + 1))
        return {EntryKind::Payment, read.integer(first + 1), 0};
    return {EntryKind::VoucherLine, read.integer(first + 2), read.toInt(first + 3)};
}

void insertMatch(store::Database& db, qint64 bankStmtID, int seq, const EntryRef& entry)
{
    store::Query insert = db.query(QStringLiteral(
        "INSERT INTO BankMatch (BankStmtID, Seq, ChequeID, PaymentID, JVID, JVSeq) VALUES "
        "(?, ?, ?, ?, ?, ?)"));
    insert.bindInteger(1, bankStmtID).bindInteger(2, seq);
    // Only the id column of the entry's kind gets a value. The other two, and JVSeq outside
    // voucher lines, are bound null.
    const auto key = [&](EntryKind kind) {
        return entry.kind == kind ? std::optional<qint64>(entry.id) : std::nullopt;
    };
    insert.bindInteger(3, key(EntryKind::Cheque))
        .bindInteger(4, key(EntryKind::Payment))
        .bindInteger(5, key(EntryKind::VoucherLine))
        .bindInteger(6, entry.kind == EntryKind::VoucherLine ? std::optional<qint64>(entry.seq)
                                                             : std::nullopt);
    insert.exec();
}

// The statement, when it belongs to the locked bank and is still open to change.
std::optional<core::Problem> openStatementProblem(const std::optional<StoredStatement>& statement,
                                                  const BankLock& lock)
{
    // A statement of another bank is reported the same way as a missing one.
    if (!statement || statement->bankID != lock.bankID())
        return core::Problem{messages::NoSuchStatement, QString()};
    if (statement->finished)
        return core::Problem{messages::StatementFinished, QString()};
    return std::nullopt;
}

std::set<int> matchedSeqs(store::Database& db, qint64 bankStmtID)
{
    std::set<int> seqs;
    for (const StatementMatch& match : statementMatches(db, bankStmtID))
        seqs.insert(match.seq);
    return seqs;
}

std::optional<StoredLine> lineOf(store::Database& db, qint64 bankStmtID, int seq)
{
    // Each lookup reads all lines of the statement and searches them in order.
    for (StoredLine& line : statementLines(db, bankStmtID)) {
        if (line.seq == seq)
            return line;
    }
    return std::nullopt;
}

MatchLine matchLineOf(const StoredLine& line)
{
    return {line.seq, line.lineDate, line.amount, line.reference, line.lineText, line.counterparty};
}

// What stands in the way of fixing the match: an entry gone, unposted or void since.
std::optional<core::Problem> entryNotStanding(store::Database& db, const StatementMatch& match)
{
    // Each kind has its own rule for standing. A cheque must be posted and not void, a null Void
    // counting as not void. A payment must be posted. A voucher line's voucher must be posted.
    store::Query read = [&] {
        switch (match.entry.kind) {
        case EntryKind::Cheque:
            return db.query(
                QStringLiteral("SELECT Posted = 1 AND COALESCE(Void, 0) = 0 FROM APCheq "
                               "WHERE ChequeID = ?"));
        case EntryKind::Payment:
            return db.query(QStringLiteral("SELECT Posted = 1 FROM ARPmt WHERE PaymentID = ?"));
        case EntryKind::VoucherLine:
            break;
        }
        return db.query(
            QStringLiteral("SELECT J.Posted = 1 FROM JVDet D INNER JOIN JV J ON J.JVID = D.JVID "
                           "WHERE D.JVID = ? AND D.Seq = ?"));
    }();
    read.bindInteger(1, match.entry.id);
    if (match.entry.kind == EntryKind::VoucherLine)
        read.bindInteger(2, match.entry.seq);
    // No row means the entry no longer exists; a row whose flag is false means it is unposted or
    // void.
    if (!read.next())
        return core::Problem{messages::matchedEntryGone(match.seq, entryText(db, match.entry)),
                             QString()};
    if (!read.boolean(0))
        return core::Problem{messages::matchedEntryNotPosted(match.seq, entryText(db, match.entry)),
                             QString()};
    return std::nullopt;
}

void setReconciled(store::Database& db, qint64 bankStmtID, bool reconciled)
{
    // Only cheques and payments carry a Reconciled mark, so voucher lines matched to the statement
    // are left as they are. Both updates touch only the entries matched to this statement.
    for (const char* table : {"APCheq", "ARPmt"}) {
        const QString key = qstrcmp(table, "APCheq") == 0 ? QStringLiteral("ChequeID")
                                                          : QStringLiteral("PaymentID");
        store::Query update =
            db.query(u"UPDATE " + QString::fromLatin1(table) + u" SET Reconciled = ? WHERE " + key +
                     u" IN (SELECT " + key + u" FROM BankMatch WHERE BankStmtID = ? AND " + key +
                     u" IS NOT NULL)");
        update.bindBool(1, reconciled).bindInteger(2, bankStmtID);
        update.exec();
    }
}

} // namespace

std::vector<StatementMatch> statementMatches(store::Database& db, qint64 bankStmtID)
{
    store::Query read = db.query(
        QStringLiteral("SELECT M.Seq, M.ChequeID, M.PaymentID, M.JVID, M.JVSeq, C.ChequeAmount, "
                       "P.ChequeAmount, D.GLAmount FROM BankMatch M "
                       "LEFT JOIN APCheq C ON C.ChequeID = M.ChequeID "
                       "LEFT JOIN ARPmt P ON P.PaymentID = M.PaymentID "
                       "LEFT JOIN JVDet D ON D.JVID = M.JVID AND D.Seq = M.JVSeq "
                       "WHERE M.BankStmtID = ?"));
    read.bindInteger(1, bankStmtID);
    std::vector<StatementMatch> matches;
    while (read.next()) {
        StatementMatch match;
        match.seq = read.toInt(0);
        match.entry = refFromRow(read, 1);
        switch (match.entry.kind) {
        case EntryKind::Cheque:
            // Amounts take the bank's side. A cheque's amount is money out and is negated, a
            // payment's counts as money in, and a voucher line's GL amount is taken as it stands.
            match.amount = -read.money(5);
            break;
        case EntryKind::Payment:
            match.amount = read.money(6);
            break;
        case EntryKind::VoucherLine:
            match.amount = read.money(7);
            break;
        }
        matches.push_back(match);
    }
    // A line matched to several entries gives several rows. Sorting by line and then entry puts
    // them together.
    std::sort(matches.begin(), matches.end(), [](const StatementMatch& a, const StatementMatch& b) {
        return std::tie(a.seq, a.entry) < std::tie(b.seq, b.entry);
    });
    return matches;
}

ReconciliationState reconciliationOf(store::Database& db, qint64 bankStmtID)
{
    ReconciliationState state;
    const std::optional<StoredStatement> statement = readStatement(db, bankStmtID);
    // An unknown statement gives the default state.
    if (!statement)
        return state;
    state.openingBal = statement->openingBal;
    state.closingBal = statement->closingBal;
    // Cleared starts at the opening balance and adds every match. For example, opening 100 with
    // matches of -30 and +50 clears 120, and a closing balance of 120 leaves a difference of 0.
    state.cleared = statement->openingBal;
    std::set<int> matched;
    for (const StatementMatch& match : statementMatches(db, bankStmtID)) {
        state.cleared += match.amount;
        matched.insert(match.seq);
    }
    state.difference = state.closingBal - state.cleared;
    for (const StoredLine& line : statementLines(db, bankStmtID)) {
        if (!matched.contains(line.seq))
            state.unmatchedLines.push_back(line.seq);
    }
    return state;
}

std::optional<qint64> firstUnfinishedStatement(store::Database& db, int bankID)
{
    // Returns the first unfinished statement in the order bankStatements returns them.
    for (const StoredStatement& statement : bankStatements(db, bankID)) {
        if (!statement.finished)
            return statement.bankStmtID;
    }
    return std::nullopt;
}

std::optional<core::Problem> matchLine(store::Database& db, const BankLock& lock, qint64 bankStmtID,
                                       int seq, const std::vector<EntryRef>& entries)
{
    store::Transaction transaction(db);
    // Each refusal returns before commit(), including an entry refused after earlier entries of
    // this call were inserted.
    if (auto problem = openStatementProblem(readStatement(db, bankStmtID), lock))
        return problem;
    if (!lineOf(db, bankStmtID, seq))
        return core::Problem{messages::noSuchLine(seq), QString()};
    if (matchedSeqs(db, bankStmtID).contains(seq))
        return core::Problem{messages::lineMatched(seq), QString()};
    if (entries.empty())
        return core::Problem{messages::ChooseEntries, QString()};
    const std::optional<BankAccount> bank = bankById(db, lock.bankID());
    if (!bank)
        return core::Problem{messages::NoSuchStatement, QString()};
    // The open entries are those unmatched anywhere in the bank. Erasing each chosen entry checks
    // that it is open, and refuses it if it appears twice in `entries`.
    std::set<EntryRef> open;
    for (const BookEntry& entry : unmatchedBookEntries(db, *bank))
        open.insert(entry.ref);
    for (const EntryRef& entry : entries) {
        if (!open.erase(entry))
            return core::Problem{messages::entryNotOpen(entryText(db, entry)), QString()};
        insertMatch(db, bankStmtID, seq, entry);
    }
    transaction.commit();
    return std::nullopt;
}

NamedEntry unmatchedEntryNamed(store::Database& db, const BankAccount& bank, const QString& text)
{
    // After its whitespace is simplified, the wanted text is compared case-insensitively with both
    // the entry's text and its key text. Exactly one hit is needed; several hits are reported with
    // their keys.
    const QString wanted = text.simplified();
    std::vector<EntryRef> found;
    for (const BookEntry& entry : unmatchedBookEntries(db, bank)) {
        if (entryText(entry).compare(wanted, Qt::CaseInsensitive) == 0 ||
            entryKeyText(entry.ref).compare(wanted, Qt::CaseInsensitive) == 0)
            found.push_back(entry.ref);
    }
    if (found.empty())
        return {std::nullopt, core::Problem{messages::noEntryNamed(wanted), QString()}};
    if (found.size() > 1) {
        QStringList keys;
        for (const EntryRef& ref : found)
            keys << entryKeyText(ref);
        return {std::nullopt,
                core::Problem{messages::severalEntriesNamed(wanted, keys), QString()}};
    }
    return {found.front(), std::nullopt};
}

std::optional<core::Problem> unmatchLine(store::Database& db, const BankLock& lock,
                                         qint64 bankStmtID, int seq)
{
    store::Transaction transaction(db);
    if (auto problem = openStatementProblem(readStatement(db, bankStmtID), lock))
        return problem;
    if (!lineOf(db, bankStmtID, seq))
        return core::Problem{messages::noSuchLine(seq), QString()};
    if (!matchedSeqs(db, bankStmtID).contains(seq))
        return core::Problem{messages::LineNotMatched, QString()};
    // Removes every match of the line at once, however many entries it had.
    store::Query remove =
        db.query(QStringLiteral("DELETE FROM BankMatch WHERE BankStmtID = ? AND Seq = ?"));
    remove.bindInteger(1, bankStmtID).bindInteger(2, seq);
    remove.exec();
    transaction.commit();
    return std::nullopt;
}

AutoMatchResult autoMatchStatement(store::Database& db, const BankLock& lock, qint64 bankStmtID,
                                   const MatchSettings& settings)
{
    AutoMatchResult result;
    store::Transaction transaction(db);
    if (auto problem = openStatementProblem(readStatement(db, bankStmtID), lock)) {
        result.problem = problem;
        return result;
    }
    const std::optional<BankAccount> bank = bankById(db, lock.bankID());
    if (!bank) {
        result.problem = core::Problem{messages::NoSuchStatement, QString()};
        return result;
    }
    // Only lines without a match go to proposeMatches, together with the bank's unmatched book
    // entries.
    const std::set<int> matched = matchedSeqs(db, bankStmtID);
    std::vector<MatchLine> lines;
    for (const StoredLine& line : statementLines(db, bankStmtID)) {
        if (!matched.contains(line.seq))
            lines.push_back(matchLineOf(line));
    }
    result.matched = proposeMatches(lines, unmatchedBookEntries(db, *bank), settings);
    std::set<int> nowMatched;
    for (const ProposedMatch& match : result.matched) {
        // A proposed match can tie one line to several entries, and each entry is inserted as its
        // own row.
        for (const EntryRef& entry : match.entries)
            insertMatch(db, bankStmtID, match.seq, entry);
        nowMatched.insert(match.seq);
    }
    for (const MatchLine& line : lines) {
        if (!nowMatched.contains(line.seq))
            result.linesLeft.push_back(line.seq);
    }
    // Read again after the inserts, so entries matched just now no longer appear.
    result.left = unmatchedBookEntries(db, *bank);
    transaction.commit();
    return result;
}

void saveBankRule(store::Database& db, std::optional<int> bankID, const QString& textContains,
                  int glAccountID)
{
    store::Transaction transaction(db);
    store::Query next = db.query(QStringLiteral("SELECT max(BankRuleID) FROM BankRule"));
    // The next id is one past the largest; an empty table starts at 0.
    const qint64 id = next.next() && !next.isNull(0) ? next.integer(0) + 1 : 0;
    store::Query insert = db.query(QStringLiteral(
        "INSERT INTO BankRule (BankRuleID, BankID, TextContains, GLAccountID) VALUES "
        "(?, ?, ?, ?)"));
    // A null BankID makes the rule apply to every bank.
    insert.bindInteger(1, id)
        .bindInteger(2, bankID ? std::optional<qint64>(*bankID) : std::nullopt)
        .bindText(3, textContains)
        .bindInteger(4, glAccountID);
    insert.exec();
    transaction.commit();
}

std::optional<int> ruleAccountFor(store::Database& db, int bankID, const StoredLine& line)
{
    // Rules of this bank come before rules for all banks, each group ordered by id. The first rule
    // whose non-empty text occurs case-insensitively in the line's text or counterparty gives the
    // account; empty texts never match.
    store::Query read = db.query(QStringLiteral(
        "SELECT TextContains, GLAccountID FROM BankRule WHERE BankID = ? OR BankID IS NULL "
        "ORDER BY CASE WHEN BankID IS NULL THEN 1 ELSE 0 END, BankRuleID"));
    read.bindInteger(1, bankID);
    const QString text = line.lineText + u' ' + line.counterparty;
    while (read.next()) {
        const QString contains = read.text(0);
        if (!contains.isEmpty() && text.contains(contains, Qt::CaseInsensitive))
            return read.toInt(1);
    }
    return std::nullopt;
}

LineVoucher voucherFromLine(store::Database& db, const BankLock& lock,
                            const company::Company& company, qint64 bankStmtID, int seq,
                            std::optional<int> glAccountID, const QLocale& locale)
{
    LineVoucher result;
    // Here the checks run outside any transaction, and the voucher is saved before the match is
    // written in a transaction of its own.
    if (auto problem = openStatementProblem(readStatement(db, bankStmtID), lock)) {
        result.problem = problem;
        return result;
    }
    const std::optional<StoredLine> line = lineOf(db, bankStmtID, seq);
    if (!line) {
        result.problem = core::Problem{messages::noSuchLine(seq), QString()};
        return result;
    }
    if (matchedSeqs(db, bankStmtID).contains(seq)) {
        result.problem = core::Problem{messages::lineMatched(seq), QString()};
        return result;
    }
    const std::optional<BankAccount> bank = bankById(db, lock.bankID());
    if (!bank || !bank->glAccountID) {
        result.problem = core::Problem{messages::BankWithoutAccount, QString()};
        return result;
    }
    // An account given by the caller takes precedence over the bank rules.
    const std::optional<int> account =
        glAccountID ? glAccountID : ruleAccountFor(db, bank->bankID, *line);
    if (!account) {
        result.problem = core::Problem{messages::noAccountForLine(seq), QString()};
        return result;
    }
    gl::JournalVoucher voucher = gl::newJournalVoucher(db, company, line->lineDate);
    // The period of the bank's date, as the cheques and payments of that month have.
    voucher.header.glYear = line->lineDate.year();
    voucher.header.glPeriod = line->lineDate.month();
    // The description is the line's text, or its counterparty when the text is blank, cut to 60
    // characters.
    QString description = line->lineText.simplified();
    if (description.isEmpty())
        description = line->counterparty.simplified();
    voucher.header.transDescription = description.left(60);
    // The bank's account takes the line amount and the chosen account takes its negation, so the
    // voucher balances. A line of -25 puts -25 on the bank account and 25 on the other.
    voucher.lines.push_back({0, bank->glAccountID, line->amount});
    voucher.lines.push_back({0, account, -line->amount});
    const gl::JVSave saved = gl::saveJournalVoucher(db, company, voucher, std::nullopt, locale);
    // A warning from saving counts as a refusal here, reported with its message and field.
    if (saved.problem || saved.warning) {
        result.problem = saved.problem
                             ? *saved.problem
                             : core::Problem{saved.warning->message, saved.warning->field};
        return result;
    }
    const gl::JournalVoucher& written = saved.saved;
    store::Transaction transaction(db);
    // The match points at the first line of the saved voucher, under the statement line's seq.
    insertMatch(db, bankStmtID, seq,
                {EntryKind::VoucherLine, written.header.jvid, written.lines.front().seq});
    transaction.commit();
    result.jvid = written.header.jvid;
    result.jvNumber = written.header.jvNumber;
    return result;
}

std::optional<core::Problem> finishStatement(store::Database& db, const BankLock& lock,
                                             qint64 bankStmtID, const QDate& today,
                                             const QString& user)
{
    store::Transaction transaction(db);
    const std::optional<StoredStatement> statement = readStatement(db, bankStmtID);
    if (auto problem = openStatementProblem(statement, lock))
        return problem;
    // Only the earliest unfinished statement of the bank may be finished.
    if (firstUnfinishedStatement(db, statement->bankID) != bankStmtID)
        return core::Problem{messages::EarlierStatementOpen, QString()};
    const ReconciliationState state = reconciliationOf(db, bankStmtID);
    // The cleared balance must equal the closing balance exactly.
    if (!state.difference.isZero())
        return core::Problem{messages::differenceNotZero(state.difference), QString()};
    for (const StatementMatch& match : statementMatches(db, bankStmtID)) {
        // Every matched entry must still exist and stand, and the first one that fails stops the
        // finish.
        if (auto problem = entryNotStanding(db, match))
            return problem;
    }
    setReconciled(db, bankStmtID, true);
    // The marks are written, the statement not yet finished: all of it commits or none.
    core::killPoint();
    store::Query finish = db.query(QStringLiteral(
        "UPDATE BankStmt SET Finished = 1, FinishDate = ?, FinishedBy = ? WHERE BankStmtID = ?"));
    finish.bindDate(1, today).bindText(2, user).bindInteger(3, bankStmtID);
    finish.exec();
    transaction.commit();
    // Finished, and nobody told yet.
    core::killPoint();
    return std::nullopt;
}

std::optional<core::Problem> reopenStatement(store::Database& db, const BankLock& lock,
                                             qint64 bankStmtID)
{
    store::Transaction transaction(db);
    const std::optional<StoredStatement> statement = readStatement(db, bankStmtID);
    if (!statement || statement->bankID != lock.bankID())
        return core::Problem{messages::NoSuchStatement, QString()};
    if (!statement->finished)
        return core::Problem{messages::StatementNotFinished, QString()};
    std::optional<qint64> lastFinished;
    // Only the last finished statement in bankStatements order may be reopened, so statements come
    // undone in reverse order.
    for (const StoredStatement& each : bankStatements(db, statement->bankID)) {
        if (each.finished)
            lastFinished = each.bankStmtID;
    }
    if (lastFinished != bankStmtID)
        return core::Problem{messages::LaterStatementFinished, QString()};
    // The Reconciled marks are cleared before the statement reopens, both in the same transaction.
    setReconciled(db, bankStmtID, false);
    store::Query reopen = db.query(
        QStringLiteral("UPDATE BankStmt SET Finished = 0, FinishDate = NULL, FinishedBy = NULL "
                       "WHERE BankStmtID = ?"));
    reopen.bindInteger(1, bankStmtID);
    reopen.exec();
    transaction.commit();
    return std::nullopt;
}

} // namespace bank
