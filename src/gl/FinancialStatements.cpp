/*
 * Reads and edits financial statement layouts held in four tables: FStmt headers, FStmtLin lines
 * keyed by StmtID and Seq and shown in LineNo order, FStmtLAc account ranges under a line, and
 * FStmtLTo rows linking a line to the total line (TotalLineSeq) it adds into. The public editors
 * check their input, open their own transaction and call the private insert and delete helpers.
 * insertStatementLayout uses the same helpers but opens no transaction, so when it returns a
 * Problem part-way the rows it already wrote stay unless the caller rolls back. StmtIDs come from
 * the FStmtCtl counter row; Seq and LineNo come from the statement's current maxima.
 */
#include "FinancialStatements.h"

#include "Database.h"
#include "GLMessages.h"
#include "Query.h"
#include "Transaction.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>

namespace gl {

namespace {

// Relies on the column order StmtID, StmtTitle, ColumnFormat used by every read here.
Statement statementAt(const store::Query& read)
{
    return Statement{read.integer(0), read.text(1), read.text(2)};
}

std::optional<core::Problem> checkHeader(const Statement& statement)
{
    if (statement.stmtTitle.trimmed().isEmpty())
        return core::Problem{messages::StatementTitleRequired, QStringLiteral("StmtTitle")};
    // The format must match one entry of columnFormats exactly, with case counted.
    if (!columnFormats().contains(statement.columnFormat))
        return core::Problem{messages::ColumnFormatRequired, QStringLiteral("ColumnFormat")};
    return std::nullopt;
}

qint64 count(store::Database& db, const QString& sql, qint64 stmtID, int seq)
{
    store::Query read = db.query(sql);
    read.bindInteger(1, stmtID).bindInteger(2, seq);
    // No row counts as zero.
    return read.next() ? read.integer(0) : 0;
}

std::optional<QString> lineTypeOf(store::Database& db, qint64 stmtID, int seq)
{
    store::Query read =
        db.query(QStringLiteral("SELECT LineType FROM FStmtLin WHERE StmtID = ? AND Seq = ?"));
    read.bindInteger(1, stmtID).bindInteger(2, seq);
    if (!read.next())
        return std::nullopt;
    return read.text(0);
}

void deleteLineRows(store::Database& db, qint64 stmtID, int seq)
{
    // Removes the line's ranges, its memberships in totals, every other line's membership in it
    // when it is a total line, and finally the line itself.
    for (const char* sql : {"DELETE FROM FStmtLAc WHERE StmtID = ? AND Seq = ?",
                            "DELETE FROM FStmtLTo WHERE StmtID = ? AND Seq = ?",
                            "DELETE FROM FStmtLTo WHERE StmtID = ? AND TotalLineSeq = ?",
                            "DELETE FROM FStmtLin WHERE StmtID = ? AND Seq = ?"}) {
        store::Query remove = db.query(QString::fromLatin1(sql));
        remove.bindInteger(1, stmtID).bindInteger(2, seq);
        remove.exec();
    }
}

// The next StmtID from FStmtCtl (the row made on first use) and the header with it.
void insertStatement(store::Database& db, Statement& statement)
{
    store::Query next = db.query(QStringLiteral("SELECT NextStmtID FROM FStmtCtl"));
    const bool hasRow = next.next();
    // Statements made here are numbered from 1; books from elsewhere may hold a statement 0,
    // which is a statement like any other.
    const qint64 stmtID = std::max<qint64>(hasRow ? next.integer(0) : 0, 1);
    // Reset before FStmtCtl is written, so the read does not stay open across the update.
    next.reset();
    db.execute(
        hasRow ? QStringLiteral("UPDATE FStmtCtl SET NextStmtID = %1").arg(stmtID + 1)
               : QStringLiteral("INSERT INTO FStmtCtl (NextStmtID) VALUES (%1)").arg(stmtID + 1));
    store::Query insert = db.query(
        QStringLiteral("INSERT INTO FStmt (StmtID, StmtTitle, ColumnFormat) VALUES (?, ?, ?)"));
    insert.bindInteger(1, stmtID)
        .bindText(2, statement.stmtTitle)
        .bindText(3, statement.columnFormat);
    insert.exec();
    // The caller's stmtID is set only once the header row is inserted.
    statement.stmtID = stmtID;
}

std::optional<core::Problem> checkLineType(const QString& lineType)
{
    if (lineType.isEmpty())
        return core::Problem{messages::LineTypeRequired, QStringLiteral("LineType")};
    // Empty gets its own message; any other text outside the three types is refused as an unknown
    // choice.
    if (lineType != LineHeading && lineType != LineDetail && lineType != LineTotal)
        return core::Problem{messages::ChooseAnItem, QStringLiteral("LineType")};
    return std::nullopt;
}

// A new line: without Seq or LineNo it takes the next of its statement.
void insertLine(store::Database& db, StatementLine& line)
{
    store::Query next = db.query(QStringLiteral(
        "SELECT COALESCE(MAX(Seq), 0) + 1, COALESCE(MAX(LineNo), 0) + 1 FROM FStmtLin "
        "WHERE StmtID = ?"));
    next.bindInteger(1, line.stmtID);
    // The aggregate always returns one row, so no check is needed. Example: max Seq 4 and max
    // LineNo 7 give 5 and 8; an empty statement gives 1 and 1.
    next.next();
    // Seq and LineNo are filled independently; a positive value given by the caller is kept.
    if (line.seq <= 0)
        line.seq = next.toInt(0);
    if (line.lineNo <= 0)
        line.lineNo = next.toInt(1);
    next.reset();
    store::Query insert =
        db.query(QStringLiteral("INSERT INTO FStmtLin (StmtID, Seq, LineNo, LineHeading, LineType, "
                                "ReverseSign) VALUES (?, ?, ?, ?, ?, ?)"));
    insert.bindInteger(1, line.stmtID)
        .bindInteger(2, line.seq)
        .bindInteger(3, line.lineNo)
        .bindText(4, line.lineHeading)
        .bindText(5, line.lineType)
        .bindBool(6, line.reverseSign);
    insert.exec();
}

std::optional<core::Problem> insertRange(store::Database& db, qint64 stmtID, int seq,
                                         const AccountRange& range)
{
    if (range.accountFrom.trimmed().isEmpty())
        return core::Problem{messages::FromAccountRequired, QStringLiteral("AccountFrom")};
    // Refuses a second range with the same AccountFrom under one line; AccountTo is not checked.
    store::Query exists = db.query(QStringLiteral(
        "SELECT COUNT(*) FROM FStmtLAc WHERE StmtID = ? AND Seq = ? AND AccountFrom = ?"));
    exists.bindInteger(1, stmtID).bindInteger(2, seq).bindText(3, range.accountFrom);
    if (exists.next() && exists.integer(0) > 0)
        return core::Problem{messages::FromAccountSpecified, QStringLiteral("AccountFrom")};
    exists.reset();
    store::Query insert = db.query(QStringLiteral(
        "INSERT INTO FStmtLAc (StmtID, Seq, AccountFrom, AccountTo) VALUES (?, ?, ?, ?)"));
    insert.bindInteger(1, stmtID)
        .bindInteger(2, seq)
        .bindText(3, range.accountFrom)
        .bindText(4, range.accountTo);
    insert.exec();
    return std::nullopt;
}

std::optional<core::Problem> insertTotalMembership(store::Database& db, qint64 stmtID, int seq,
                                                   int totalLineSeq)
{
    // Refuses the same membership twice; whether totalLineSeq names a total line is not checked
    // here.
    store::Query exists = db.query(QStringLiteral(
        "SELECT COUNT(*) FROM FStmtLTo WHERE StmtID = ? AND Seq = ? AND TotalLineSeq = ?"));
    exists.bindInteger(1, stmtID).bindInteger(2, seq).bindInteger(3, totalLineSeq);
    if (exists.next() && exists.integer(0) > 0)
        return core::Problem{messages::TotalSpecified, QStringLiteral("TotalLineSeq")};
    exists.reset();
    store::Query insert = db.query(
        QStringLiteral("INSERT INTO FStmtLTo (StmtID, Seq, TotalLineSeq) VALUES (?, ?, ?)"));
    insert.bindInteger(1, stmtID).bindInteger(2, seq).bindInteger(3, totalLineSeq);
    insert.exec();
    return std::nullopt;
}

} // namespace

const QStringList& columnFormats()
{
    // Built once on first call; checkHeader matches against it.
    static const QStringList formats = {
        QStringLiteral("Net Change: Simple"),       QStringLiteral("Net Change: Compare month"),
        QStringLiteral("Net Change: Compare year"), QStringLiteral("Net Change: Compare budget"),
        QStringLiteral("Balance: Simple"),          QStringLiteral("Balance: Compare year"),
        QStringLiteral("Balance: Compare budget"),
    };
    return formats;
}

std::vector<Statement> listStatements(store::Database& db)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT StmtID, StmtTitle, ColumnFormat FROM FStmt ORDER BY StmtTitle, StmtID"));
    std::vector<Statement> statements;
    while (read.next())
        statements.push_back(statementAt(read));
    return statements;
}

std::optional<Statement> readStatement(store::Database& db, qint64 stmtID)
{
    store::Query read = db.query(
        QStringLiteral("SELECT StmtID, StmtTitle, ColumnFormat FROM FStmt WHERE StmtID = ?"));
    read.bindInteger(1, stmtID);
    if (!read.next())
        return std::nullopt;
    return statementAt(read);
}

std::optional<Statement> findStatementByTitle(store::Database& db, const QString& title)
{
    // Reads every statement and returns the first whose title matches case-insensitively, in title
    // order.
    for (const Statement& statement : listStatements(db)) {
        if (statement.stmtTitle.compare(title, Qt::CaseInsensitive) == 0)
            return statement;
    }
    return std::nullopt;
}

std::optional<core::Problem> createStatement(store::Database& db, Statement& statement)
{
    if (auto problem = checkHeader(statement))
        return problem;
    store::Transaction transaction(db);
    // Works on a copy so the caller's statement gets its StmtID only after the commit.
    Statement created = statement;
    insertStatement(db, created);
    transaction.commit();
    statement.stmtID = created.stmtID;
    return std::nullopt;
}

std::optional<core::Problem> insertStatementLayout(store::Database& db,
                                                   const StatementLayout& layout)
{
    Statement statement{0, layout.stmtTitle, layout.columnFormat};
    if (auto problem = checkHeader(statement))
        return problem;
    insertStatement(db, statement);
    std::vector<int> seqs; // of each line of the layout
    QHash<QString, int> totalSeqs;
    // Lines go in in layout order, so in the new statement they get Seq and LineNo 1, 2, 3 and so
    // on.
    for (const StatementLayoutLine& layoutLine : layout.lines) {
        if (auto problem = checkLineType(layoutLine.lineType))
            return problem;
        StatementLine line{statement.stmtID,      0, 0, layoutLine.lineHeading, layoutLine.lineType,
                           layoutLine.reverseSign};
        insertLine(db, line);
        seqs.push_back(line.seq);
        if (line.lineType == LineTotal)
            totalSeqs.insert(line.lineHeading, line.seq);
        for (const AccountRange& range : layoutLine.ranges) {
            if (auto problem = insertRange(db, statement.stmtID, line.seq, range))
                return problem;
        }
    }
    // Memberships once every total line has its Seq.
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        for (const QString& total : layout.lines[i].totals) {
            const auto found = totalSeqs.constFind(total);
            if (found == totalSeqs.constEnd())
                throw std::invalid_argument("a statement layout names a total it does not hold");
            if (auto problem = insertTotalMembership(db, statement.stmtID, seqs[i], *found))
                return problem;
        }
    }
    return std::nullopt;
}

// Writes without a transaction of its own and does not check that the StmtID exists.
std::optional<core::Problem> saveStatementHeader(store::Database& db, const Statement& statement)
{
    if (auto problem = checkHeader(statement))
        return problem;
    store::Query update = db.query(
        QStringLiteral("UPDATE FStmt SET StmtTitle = ?, ColumnFormat = ? WHERE StmtID = ?"));
    update.bindText(1, statement.stmtTitle)
        .bindText(2, statement.columnFormat)
        .bindInteger(3, statement.stmtID);
    update.exec();
    return std::nullopt;
}

void deleteStatement(store::Database& db, qint64 stmtID)
{
    store::Transaction transaction(db);
    // Ranges, memberships and lines go before the header row, all in one commit.
    for (const char* table : {"FStmtLAc", "FStmtLTo", "FStmtLin", "FStmt"}) {
        store::Query remove =
            db.query(u"DELETE FROM " + QLatin1String(table) + u" WHERE StmtID = ?");
        remove.bindInteger(1, stmtID);
        remove.exec();
    }
    transaction.commit();
}

std::vector<StatementLine> statementLines(store::Database& db, qint64 stmtID)
{
    store::Query read = db.query(
        QStringLiteral("SELECT Seq, LineNo, LineHeading, LineType, ReverseSign FROM FStmtLin "
                       "WHERE StmtID = ? ORDER BY LineNo, Seq"));
    read.bindInteger(1, stmtID);
    std::vector<StatementLine> lines;
    // A line another tool wrote without the mark prints its ledger sign.
    while (read.next())
        lines.push_back(StatementLine{stmtID, read.toInt(0), read.toInt(1), read.text(2),
                                      read.text(3), read.boolean(4)});
    return lines;
}

std::optional<core::Problem> saveLine(store::Database& db, StatementLine& line)
{
    if (auto problem = checkLineType(line.lineType))
        return problem;
    store::Transaction transaction(db);
    // A positive Seq with a stored row is an update; otherwise the line is inserted, and a
    // positive Seq with no row is inserted under that same Seq.
    if (line.seq > 0) {
        const std::optional<QString> stored = lineTypeOf(db, line.stmtID, line.seq);
        // A detail line that still has ranges or memberships cannot become a heading or total
        // line; returning here skips the commit.
        if (stored && *stored == LineDetail && line.lineType != LineDetail &&
            (count(db, QStringLiteral("SELECT COUNT(*) FROM FStmtLAc WHERE StmtID = ? AND Seq = ?"),
                   line.stmtID, line.seq) > 0 ||
             count(db, QStringLiteral("SELECT COUNT(*) FROM FStmtLTo WHERE StmtID = ? AND Seq = ?"),
                   line.stmtID, line.seq) > 0))
            return core::Problem{messages::CannotChangeFromDetail, QStringLiteral("LineType")};
        if (stored) {
            store::Query update = db.query(
                QStringLiteral("UPDATE FStmtLin SET LineNo = ?, LineHeading = ?, LineType = ?, "
                               "ReverseSign = ? WHERE StmtID = ? AND Seq = ?"));
            update.bindInteger(1, line.lineNo)
                .bindText(2, line.lineHeading)
                .bindText(3, line.lineType)
                .bindBool(4, line.reverseSign)
                .bindInteger(5, line.stmtID)
                .bindInteger(6, line.seq);
            update.exec();
            transaction.commit();
            return std::nullopt;
        }
    }
    insertLine(db, line);
    transaction.commit();
    return std::nullopt;
}

// Swaps LineNo with the nearest line above or below. Example: Seq 1 at LineNo 10 and Seq 2 at 20;
// moving Seq 2 up gives it 10 and gives Seq 1 20. Returns false when the line is missing or
// already at that end.
bool moveLine(store::Database& db, qint64 stmtID, int seq, bool up)
{
    store::Transaction transaction(db);
    store::Query own =
        db.query(QStringLiteral("SELECT LineNo FROM FStmtLin WHERE StmtID = ? AND Seq = ?"));
    own.bindInteger(1, stmtID).bindInteger(2, seq);
    if (!own.next())
        return false;
    const int lineNo = own.toInt(0);
    own.reset();
    store::Query neighbour = db.query(
        up ? QStringLiteral("SELECT Seq, LineNo FROM FStmtLin WHERE StmtID = ? AND LineNo < ? "
                            "ORDER BY LineNo DESC LIMIT 1")
           : QStringLiteral("SELECT Seq, LineNo FROM FStmtLin WHERE StmtID = ? AND LineNo > ? "
                            "ORDER BY LineNo LIMIT 1"));
    neighbour.bindInteger(1, stmtID).bindInteger(2, lineNo);
    if (!neighbour.next())
        return false;
    const int otherSeq = neighbour.toInt(0);
    const int otherLineNo = neighbour.toInt(1);
    neighbour.reset();
    store::Query place =
        db.query(QStringLiteral("UPDATE FStmtLin SET LineNo = ? WHERE StmtID = ? AND Seq = ?"));
    place.bindInteger(1, otherLineNo).bindInteger(2, stmtID).bindInteger(3, seq);
    place.exec();
    // Reset before rebinding for the neighbour's update.
    place.reset();
    place.bindInteger(1, lineNo).bindInteger(2, stmtID).bindInteger(3, otherSeq);
    place.exec();
    transaction.commit();
    return true;
}

void deleteLine(store::Database& db, qint64 stmtID, int seq)
{
    store::Transaction transaction(db);
    deleteLineRows(db, stmtID, seq);
    transaction.commit();
}

std::vector<AccountRange> lineRanges(store::Database& db, qint64 stmtID, int seq)
{
    store::Query read = db.query(
        QStringLiteral("SELECT AccountFrom, AccountTo FROM FStmtLAc WHERE StmtID = ? AND Seq = ? "
                       "ORDER BY AccountFrom"));
    read.bindInteger(1, stmtID).bindInteger(2, seq);
    std::vector<AccountRange> ranges;
    while (read.next())
        ranges.push_back(AccountRange{read.text(0), read.text(1)});
    return ranges;
}

std::optional<core::Problem> addRange(store::Database& db, qint64 stmtID, int seq,
                                      const AccountRange& range,
                                      const std::optional<QString>& replacing)
{
    // Refused before the write lock is asked for, as the row is typed.
    if (range.accountFrom.trimmed().isEmpty())
        return core::Problem{messages::FromAccountRequired, QStringLiteral("AccountFrom")};
    store::Transaction transaction(db);
    // The old range is deleted in the same transaction; when the insert is refused, the return
    // skips the commit.
    if (replacing)
        deleteRange(db, stmtID, seq, *replacing);
    if (auto problem = insertRange(db, stmtID, seq, range))
        return problem;
    transaction.commit();
    return std::nullopt;
}

void deleteRange(store::Database& db, qint64 stmtID, int seq, const QString& accountFrom)
{
    // Runs in the caller's transaction; addRange calls it inside its own.
    store::Query remove = db.query(
        QStringLiteral("DELETE FROM FStmtLAc WHERE StmtID = ? AND Seq = ? AND AccountFrom = ?"));
    remove.bindInteger(1, stmtID).bindInteger(2, seq).bindText(3, accountFrom);
    remove.exec();
}

std::vector<int> lineTotals(store::Database& db, qint64 stmtID, int seq)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT TotalLineSeq FROM FStmtLTo WHERE StmtID = ? AND Seq = ? ORDER BY SeqEntered"));
    read.bindInteger(1, stmtID).bindInteger(2, seq);
    std::vector<int> totals;
    while (read.next())
        totals.push_back(read.toInt(0));
    return totals;
}

std::optional<core::Problem> addTotalMembership(store::Database& db, qint64 stmtID, int seq,
                                                int totalLineSeq, std::optional<int> replacing)
{
    store::Transaction transaction(db);
    // As in addRange, a refused insert returns before the deletion of the replaced membership is
    // committed.
    if (replacing)
        deleteTotalMembership(db, stmtID, seq, *replacing);
    if (auto problem = insertTotalMembership(db, stmtID, seq, totalLineSeq))
        return problem;
    transaction.commit();
    return std::nullopt;
}

void deleteTotalMembership(store::Database& db, qint64 stmtID, int seq, int totalLineSeq)
{
    store::Query remove = db.query(
        QStringLiteral("DELETE FROM FStmtLTo WHERE StmtID = ? AND Seq = ? AND TotalLineSeq = ?"));
    remove.bindInteger(1, stmtID).bindInteger(2, seq).bindInteger(3, totalLineSeq);
    remove.exec();
}

} // namespace gl
