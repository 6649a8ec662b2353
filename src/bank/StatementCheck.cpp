/*
 * Checks finished statements and returns one message per fault. finishedStatementFaults gathers
 * the banks that have finished statements and runs checkSums on each finished one. It then scans
 * all matches of finished statements, then looks for entries matched more than once. All three
 * append to the one shared list, in that order.
 */
#include "StatementCheck.h"

#include "BankMessages.h"
#include "BankStatements.h"
#include "Database.h"
#include "Query.h"
#include "Reconciliation.h"

namespace bank {

namespace {

// These are two separate sums. The stored lines must take the opening balance to the closing one,
// and reconciliationOf's difference must be zero. A statement can fail either check or both.
void checkSums(store::Database& db, const StoredStatement& statement, QStringList& faults)
{
    core::Money reached = statement.openingBal;
    for (const StoredLine& line : statementLines(db, statement.bankStmtID))
        reached += line.amount;
    if (reached != statement.closingBal)
        faults << messages::checkLinesDoNotAddUp(statement.bankStmtID, statement.openingBal,
                                                 reached, statement.closingBal);
    const ReconciliationState state = reconciliationOf(db, statement.bankStmtID);
    if (!state.difference.isZero())
        faults << messages::checkMatchesDoNotAddUp(statement.bankStmtID, state.cleared,
                                                   statement.closingBal);
}

// Matches of finished statements whose entry is missing, unposted, void or not marked.
void checkEntries(store::Database& db, QStringList& faults)
{
    // Column 6 says whether the entry still stands: a cheque must be posted, not void and
    // reconciled; a payment posted and reconciled; a JV line's voucher posted. The subquery gives
    // NULL when the entry row is gone, which the loop tells apart from false. Column 7 says
    // whether the matched statement line still exists.
    store::Query read = db.query(QStringLiteral(
        "SELECT M.BankStmtID, M.Seq, M.ChequeID, M.PaymentID, M.JVID, M.JVSeq, "
        "CASE WHEN M.ChequeID IS NOT NULL THEN "
        "  (SELECT C.Posted = 1 AND COALESCE(C.Void, 0) = 0 AND C.Reconciled = 1 FROM APCheq C "
        "   WHERE C.ChequeID = M.ChequeID) "
        "WHEN M.PaymentID IS NOT NULL THEN "
        "  (SELECT P.Posted = 1 AND P.Reconciled = 1 FROM ARPmt P "
        "   WHERE P.PaymentID = M.PaymentID) "
        "ELSE (SELECT J.Posted = 1 FROM JVDet D INNER JOIN JV J ON J.JVID = D.JVID "
        "   WHERE D.JVID = M.JVID AND D.Seq = M.JVSeq) END, "
        "EXISTS (SELECT 1 FROM BankStmtLine L WHERE L.BankStmtID = M.BankStmtID "
        "        AND L.Seq = M.Seq) "
        "FROM BankMatch M INNER JOIN BankStmt S ON S.BankStmtID = M.BankStmtID "
        "WHERE S.Finished = 1 ORDER BY M.BankStmtID, M.Seq, M.BankMatchID"));
    while (read.next()) {
        const qint64 statement = read.integer(0);
        const int seq = read.toInt(1);
        // The entry is named by the first key column that is set, in the order cheque, payment, JV
        // line.
        QString entry;
        if (!read.isNull(2))
            entry = QStringLiteral("cheque ID %1").arg(read.integer(2));
        else if (!read.isNull(3))
            entry = QStringLiteral("payment ID %1").arg(read.integer(3));
        else
            entry = QStringLiteral("JV %1 line %2").arg(read.integer(4)).arg(read.integer(5));
        if (!read.boolean(7))
            faults << messages::checkMatchWithoutLine(statement, seq);
        // A missing entry is reported in place of a not-standing fault, never together with one.
        if (read.isNull(6))
            faults << messages::checkMatchedEntryMissing(statement, seq, entry);
        else if (!read.boolean(6))
            faults << messages::checkMatchedEntryNotStanding(statement, seq, entry);
    }
}

// The unique indexes keep this, but another tool may have dropped them.
void checkMatchedOnce(store::Database& db, QStringList& faults)
{
    // Counts span all statements, finished or not. Each row is one entry key matched more than
    // once, already worded as the fault names it.
    store::Query read = db.query(QStringLiteral(
        "SELECT 'cheque ID ' || ChequeID FROM BankMatch WHERE ChequeID IS NOT NULL "
        "GROUP BY ChequeID HAVING count(*) > 1 "
        "UNION ALL SELECT 'payment ID ' || PaymentID FROM BankMatch WHERE PaymentID IS NOT NULL "
        "GROUP BY PaymentID HAVING count(*) > 1 "
        "UNION ALL SELECT 'JV ' || JVID || ' line ' || JVSeq FROM BankMatch "
        "WHERE JVID IS NOT NULL GROUP BY JVID, JVSeq HAVING count(*) > 1"));
    while (read.next())
        faults << messages::checkMatchedTwice(read.text(0));
}

} // namespace

QStringList finishedStatementFaults(store::Database& db)
{
    QStringList faults;
    store::Query read = db.query(
        QStringLiteral("SELECT DISTINCT BankID FROM BankStmt WHERE Finished = 1 ORDER BY BankID"));
    // The bank IDs are read out in full before bankStatements and checkSums run their own queries.
    std::vector<int> banks;
    while (read.next())
        banks.push_back(read.toInt(0));
    for (const int bankID : banks) {
        for (const StoredStatement& statement : bankStatements(db, bankID)) {
            // Only finished statements are summed here.
            if (statement.finished)
                checkSums(db, statement, faults);
        }
    }
    checkEntries(db, faults);
    checkMatchedOnce(db, faults);
    return faults;
}

} // namespace bank
