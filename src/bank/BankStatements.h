#pragma once

// Statements as the books keep them: the import of a statement file into a bank's statements,
// the statements and lines read back, and each bank's CSV column layout. A file's lines are
// known again by their keys (Statement.h), so importing a file twice, or two files that overlap,
// keeps each line once; the new lines of a file form a new statement. A statement's lines lead
// from its opening to its closing balance, or nothing of the file is kept.

#include "BookEntries.h"
#include "CsvLayout.h"
#include "StatementParse.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace bank {

class BankLock;

struct StoredStatement {
    qint64 bankStmtID = 0;
    int bankID = 0;
    QDate stmtDate;
    core::Money openingBal;
    core::Money closingBal;
    QString fileName;
    QDate importDate;
    QString importedBy;
    bool finished = false;
    QDate finishDate;
    QString finishedBy;
};

struct StoredLine {
    qint64 bankStmtID = 0;
    int seq = 0; // from 1, in the file's order
    QDate lineDate;
    core::Money amount;
    QString lineText;
    QString reference;
    QString counterparty;
    QString bankLineID;
    QString lineKey;
};

struct ImportRequest {
    QByteArray bytes;
    QString fileName;
    // Typed at import where the file does not give them; the file's own win. The opening
    // balance is the first statement's; a closing balance is typed for a file of one statement.
    std::optional<core::Money> openingBal;
    std::optional<core::Money> closingBal;
    // The account of the bank, where the file holds statements of several accounts.
    std::optional<QString> accountId;
    QDate today;
    QString user;
};

struct ImportResult {
    std::optional<StatementProblem> problem; // refused: nothing was kept
    std::vector<qint64> statementIDs;        // the statements added
    int linesAdded = 0;
    int linesKnown = 0;   // lines of the file the bank already held
    QStringList accounts; // refused for holding several accounts and none chosen: the file's
};

// Imports the file into the statements of the locked bank in one transaction. A CSV file is read
// through the bank's saved layout.
ImportResult importStatementFile(store::Database& db, const BankLock& lock,
                                 const ImportRequest& request);

// The bank's statements, oldest first.
std::vector<StoredStatement> bankStatements(store::Database& db, int bankID);
std::optional<StoredStatement> readStatement(store::Database& db, qint64 bankStmtID);
std::vector<StoredLine> statementLines(store::Database& db, qint64 bankStmtID);

std::optional<CsvLayout> readCsvLayout(store::Database& db, int bankID);
void saveCsvLayout(store::Database& db, int bankID, const CsvLayout& layout);

} // namespace bank
