#pragma once

// Financial statement layouts: a statement (title and column format) and its lines; detail
// lines hold account ranges and the totals they add into. Numbering from FStmtCtl, the
// line-type change rule and the deletes that take a line's ranges and memberships with it.

#include "Problem.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace gl {

inline const QString LineHeading = QStringLiteral("Heading");
inline const QString LineDetail = QStringLiteral("Detail");
inline const QString LineTotal = QStringLiteral("Total");

// The seven column formats, in the order of the choice list.
const QStringList& columnFormats();

struct Statement {
    qint64 stmtID = 0;
    QString stmtTitle;
    QString columnFormat;
};

struct StatementLine {
    qint64 stmtID = 0;
    int seq = 0;    // 0: not saved yet
    int lineNo = 0; // 0: not placed yet
    QString lineHeading;
    QString lineType;
    // Its amounts print with the opposite sign, so that credits read as positive figures.
    bool reverseSign = false;
};

struct AccountRange {
    QString accountFrom;
    QString accountTo; // empty: the single account AccountFrom
};

// A whole layout as a value, as a new company is given it: its lines in printing order, each
// detail line with its ranges and the totals (named by their headings) it adds into.
struct StatementLayoutLine {
    QString lineHeading;
    QString lineType;
    bool reverseSign = false;
    std::vector<AccountRange> ranges = {};
    QStringList totals = {};
};

struct StatementLayout {
    QString stmtTitle;
    QString columnFormat;
    std::vector<StatementLayoutLine> lines;
};

// Statements ordered by title.
std::vector<Statement> listStatements(store::Database& db);
std::optional<Statement> readStatement(store::Database& db, qint64 stmtID);
std::optional<Statement> findStatementByTitle(store::Database& db, const QString& title);

// A new statement: its StmtID taken from FStmtCtl (the row made on first use), the header
// saved, in one transaction.
std::optional<core::Problem> createStatement(store::Database& db, Statement& statement);
std::optional<core::Problem> saveStatementHeader(store::Database& db, const Statement& statement);
// Its ranges, memberships and lines and the statement itself, in one transaction.
void deleteStatement(store::Database& db, qint64 stmtID);

// The layout as a new statement (StmtID from FStmtCtl), inside the caller's transaction, so that
// it comes with the rest of what the caller writes or not at all. Refused as the statement
// window refuses a header, line or range; a total that names no line of the layout throws
// std::invalid_argument.
std::optional<core::Problem> insertStatementLayout(store::Database& db,
                                                   const StatementLayout& layout);

// Lines in LineNo order.
std::vector<StatementLine> statementLines(store::Database& db, qint64 stmtID);
// A line without Seq or LineNo takes the next of its statement (new lines go to the end). A
// detail line with ranges or memberships cannot change its type.
std::optional<core::Problem> saveLine(store::Database& db, StatementLine& line);
// Swaps the line's LineNo with the line before (up) or after it, in one transaction; false when
// it is already first (last).
bool moveLine(store::Database& db, qint64 stmtID, int seq, bool up);
// The line with its ranges and memberships; a total line also leaves every detail line that
// named it.
void deleteLine(store::Database& db, qint64 stmtID, int seq);

std::vector<AccountRange> lineRanges(store::Database& db, qint64 stmtID, int seq);
// `replacing`: the AccountFrom the row was written with, when an edited row replaces it; a
// refused range leaves that row as it was.
std::optional<core::Problem> addRange(store::Database& db, qint64 stmtID, int seq,
                                      const AccountRange& range,
                                      const std::optional<QString>& replacing = std::nullopt);
void deleteRange(store::Database& db, qint64 stmtID, int seq, const QString& accountFrom);
// The Seq of each total line the detail line adds into, in the order entered.
std::vector<int> lineTotals(store::Database& db, qint64 stmtID, int seq);
// `replacing`: the total the membership was written with; a refusal leaves it as it was.
std::optional<core::Problem> addTotalMembership(store::Database& db, qint64 stmtID, int seq,
                                                int totalLineSeq,
                                                std::optional<int> replacing = std::nullopt);
void deleteTotalMembership(store::Database& db, qint64 stmtID, int seq, int totalLineSeq);

} // namespace gl
