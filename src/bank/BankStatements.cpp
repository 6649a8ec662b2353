/*
 * Imports statement files into BankStmt and BankStmtLine, reads statements and their lines back,
 * and loads and saves each bank's CSV layout in BankCsvLayout. importStatementFile parses the
 * bytes, reading CSV through the bank's saved layout, and keeps the statements of one account.
 * Inside one transaction it then drops lines whose keys the bank already holds and chooses an
 * opening and a closing balance for each statement. It checks that the new lines lead from one
 * balance to the other and inserts each statement under the next free ID. Every refusal returns
 * before transaction.commit(). StatementColumns is shared by the insert and both reads, so column
 * positions agree.
 */
#include "BankStatements.h"

#include "BankLock.h"
#include "BankMessages.h"
#include "Database.h"
#include "Query.h"
#include "StatementFormat.h"
#include "Transaction.h"

#include <QFileInfo>
#include <QSet>

namespace bank {

namespace {

// Order matters: statementFromRow reads positions 0 to 10 and insertStatement binds 1 to 11 in
// this order, so moving or adding a column means changing both.
const QString StatementColumns = QStringLiteral(
    "BankStmtID, BankID, StmtDate, OpeningBal, ClosingBal, FileName, ImportDate, ImportedBy, "
    "Finished, FinishDate, FinishedBy");

// The row must have been selected with StatementColumns, since every field is read by position.
StoredStatement statementFromRow(const store::Query& read)
{
    StoredStatement s;
    s.bankStmtID = read.integer(0);
    s.bankID = read.toInt(1);
    s.stmtDate = read.date(2);
    s.openingBal = read.money(3);
    s.closingBal = read.money(4);
    s.fileName = read.text(5);
    s.importDate = read.date(6);
    s.importedBy = read.text(7);
    s.finished = read.boolean(8);
    s.finishDate = read.date(9);
    s.finishedBy = read.text(10);
    return s;
}

// Takes the keys of every statement of the bank, not just the last, so a line held anywhere counts
// as known.
QSet<QString> keysHeld(store::Database& db, int bankID)
{
    QSet<QString> keys;
    store::Query read =
        db.query(QStringLiteral("SELECT LineKey FROM BankStmtLine WHERE BankID = ?"));
    read.bindInteger(1, bankID);
    while (read.next())
        keys.insert(read.text(0));
    return keys;
}

// Latest by statement date, with the higher ID winning a tie: two statements on one date with IDs
// 4 and 7 give 7's closing balance. Returns nullopt for a bank with no statements.
std::optional<core::Money> lastClosingBalance(store::Database& db, int bankID)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT ClosingBal FROM BankStmt WHERE BankID = ? ORDER BY StmtDate DESC, BankStmtID DESC "
        "LIMIT 1"));
    read.bindInteger(1, bankID);
    if (!read.next())
        return std::nullopt;
    return read.money(0);
}

// The next ID is the maximum over all banks plus 1, or 0 for an empty table. It is read once per
// import inside the transaction and then counted up locally for each statement inserted.
qint64 nextStatementID(store::Database& db)
{
    store::Query read = db.query(QStringLiteral("SELECT max(BankStmtID) FROM BankStmt"));
    return read.next() && !read.isNull(0) ? read.integer(0) + 1 : 0;
}

// Keeps each new line with the key from lineKeys, so the key stored is also the one added to held.
struct NewLine {
    StatementLine line;
    QString key;
};

// The part of one statement of the file that the bank does not hold yet, with its balances.
struct NewStatement {
    QDate date;
    core::Money opening;
    core::Money closing;
    std::vector<NewLine> lines;
};

// Prefers the file's own statement date. Otherwise it takes the latest date among the new lines
// only, so lines of 3, 9 and 5 March give 9 March. The caller never passes an empty list.
QDate statementDate(const Statement& statement, const std::vector<NewLine>& lines)
{
    if (statement.date.isValid())
        return statement.date;
    QDate last;
    for (const NewLine& line : lines)
        last = std::max(last, line.line.date);
    return last;
}

// Stores the header as not finished, with FinishDate and FinishedBy NULL, and keeps only the
// file's base name. Seq counts from 1 over the new lines only, so it has no gaps: of file lines A,
// B and C with B known, A gets 1 and C gets 2.
void insertStatement(store::Database& db, qint64 id, int bankID, const NewStatement& statement,
                     const ImportRequest& request)
{
    store::Query header = db.query(u"INSERT INTO BankStmt (" + StatementColumns +
                                   u") VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, "
                                   u"NULL, NULL)");
    header.bindInteger(1, id)
        .bindInteger(2, bankID)
        .bindDate(3, statement.date)
        .bindMoney(4, statement.opening)
        .bindMoney(5, statement.closing)
        .bindText(6, QFileInfo(request.fileName).fileName())
        .bindDate(7, request.today)
        .bindText(8, request.user);
    header.exec();
    store::Query insert = db.query(QStringLiteral(
        "INSERT INTO BankStmtLine (BankStmtID, Seq, BankID, LineDate, Amount, LineText, "
        "Reference, Counterparty, BankLineID, LineKey) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int seq = 0;
    for (const NewLine& line : statement.lines) {
        // One prepared insert serves every line; it is reset before each line's values are bound.
        insert.reset();
        insert.bindInteger(1, id)
            .bindInteger(2, ++seq)
            .bindInteger(3, bankID)
            .bindDate(4, line.line.date)
            .bindMoney(5, line.line.amount)
            .bindText(6, line.line.text)
            .bindText(7, line.line.reference)
            .bindText(8, line.line.counterparty)
            .bindText(9, line.line.bankId.value_or(QString()))
            .bindText(10, line.key);
        insert.exec();
    }
}

// A problem with no line, for refusals that concern the whole file.
StatementProblem wholeFile(const QString& message)
{
    return StatementProblem{std::nullopt, message};
}

} // namespace

ImportResult importStatementFile(store::Database& db, const BankLock& lock,
                                 const ImportRequest& request)
{
    ImportResult result;
    const int bankID = lock.bankID();
    const StatementParse parsed =
        parseStatementFile(request.bytes, request.fileName, readCsvLayout(db, bankID));
    // A parse problem is passed on unchanged, before any account or database work.
    if (parsed.problem) {
        result.problem = parsed.problem;
        return result;
    }
    // A file may hold the statements of several accounts (a current account and a card): one
    // of them is this bank's.
    QStringList accounts;
    // Distinct account IDs, in the order they first appear.
    for (const Statement& statement : parsed.statements) {
        if (!accounts.contains(statement.accountId))
            accounts << statement.accountId;
    }
    // A single account needs no choice even when accountId is unset. A chosen accountId that
    // matches no statement leaves statements empty and ends in NoStatement.
    if (accounts.size() > 1 && !request.accountId) {
        result.problem = wholeFile(messages::severalAccounts(accounts));
        result.accounts = accounts;
        return result;
    }
    std::vector<Statement> statements;
    for (const Statement& statement : parsed.statements) {
        if (!request.accountId || statement.accountId == *request.accountId)
            statements.push_back(statement);
    }
    if (statements.empty()) {
        result.problem = wholeFile(messages::NoStatement);
        return result;
    }
    // Checked before the transaction begins, so a refusal here reads nothing from the database.
    if (request.closingBal && statements.size() > 1) {
        result.problem = wholeFile(messages::TypedBalancesNeedOneStatement);
        return result;
    }

    // Everything from here on runs in the one transaction, and each early return leaves before
    // commit.
    store::Transaction transaction(db);
    // held grows as statements are inserted, so a line repeated in two statements of the same file
    // is kept once, in the first.
    QSet<QString> held = keysHeld(db, bankID);
    std::optional<core::Money> previousClosing = lastClosingBalance(db, bankID);
    qint64 id = nextStatementID(db);
    // A typed opening balance opens the file's first statement; each later one opens where the
    // one before it closed.
    std::optional<core::Money> typedOpening = request.openingBal;
    for (const Statement& statement : statements) {
        // keys runs parallel to statement.lines, one key per line by index.
        const QStringList keys = lineKeys(statement.lines);
        NewStatement added;
        int known = 0;
        for (size_t i = 0; i < statement.lines.size(); ++i) {
            const QString& key = keys[static_cast<qsizetype>(i)];
            if (held.contains(key)) {
                ++known;
                continue;
            }
            added.lines.push_back({statement.lines[i], key});
        }
        // Known lines are counted even for a statement with no new lines, which is skipped without
        // using a balance or an ID.
        result.linesKnown += known;
        if (added.lines.empty())
            continue;
        // Lines the bank held already belong to an earlier statement, which ends where the new
        // lines begin: the file's own opening balance counts only for a file wholly new.
        const std::optional<core::Money> opening =
            known == 0
                ? (statement.openingBalance ? statement.openingBalance
                                            : (typedOpening ? typedOpening : previousClosing))
                : (previousClosing ? previousClosing : typedOpening);
        // The typed opening is used by the first statement with new lines only. Example: typed
        // 100, and the first statement closes at 250 with no opening of its own, so it opens at
        // 100 and the next opens at 250. With known lines, the bank's last closing wins: the bank
        // closed at 500 and the file has 2 new lines worth 40, so it opens at 500 and must close
        // at 540.
        typedOpening.reset();
        const std::optional<core::Money> closing =
            statement.closingBalance ? statement.closingBalance : request.closingBal;
        if (!opening) {
            result.problem = wholeFile(messages::OpeningBalanceNeeded);
            return result;
        }
        if (!closing) {
            result.problem = wholeFile(messages::ClosingBalanceNeeded);
            return result;
        }
        // Adds each new line to the opening balance. For example, 100 + 30 − 20 reaches 110, which
        // must equal the closing balance exactly.
        core::Money reached = *opening;
        for (const NewLine& line : added.lines)
            reached += line.line.amount;
        if (reached != *closing) {
            const QString what = messages::linesDoNotAddUp(*opening, reached, *closing);
            // Points at the file's closing-balance line when the parser recorded one.
            result.problem = statement.closingBalanceLine
                                 ? problemAt(*statement.closingBalanceLine, what)
                                 : wholeFile(messages::firstUpper(what));
            return result;
        }
        added.opening = *opening;
        added.closing = *closing;
        // Set after the check, from the new lines only, for when the file gives no date.
        added.date = statementDate(statement, added.lines);
        insertStatement(db, id, bankID, added, request);
        for (const NewLine& line : added.lines)
            held.insert(line.key);
        // The ID advances only for statements actually inserted.
        result.statementIDs.push_back(id++);
        result.linesAdded += static_cast<int>(added.lines.size());
        // Chains balances, so the next statement in the file opens where this one closed.
        previousClosing = *closing;
    }
    // Reached only when every statement with new lines has passed its check and been inserted.
    transaction.commit();
    return result;
}

// Ordered by statement date, and by ID within a date.
std::vector<StoredStatement> bankStatements(store::Database& db, int bankID)
{
    store::Query read = db.query(u"SELECT " + StatementColumns +
                                 u" FROM BankStmt WHERE BankID = ? ORDER BY StmtDate, BankStmtID");
    read.bindInteger(1, bankID);
    std::vector<StoredStatement> statements;
    while (read.next())
        statements.push_back(statementFromRow(read));
    return statements;
}

// Returns nullopt for an ID that no statement has.
std::optional<StoredStatement> readStatement(store::Database& db, qint64 bankStmtID)
{
    store::Query read =
        db.query(u"SELECT " + StatementColumns + u" FROM BankStmt WHERE BankStmtID = ?");
    read.bindInteger(1, bankStmtID);
    if (!read.next())
        return std::nullopt;
    return statementFromRow(read);
}

// Returns the lines in Seq order, or an empty vector when the statement has none or does not
// exist.
std::vector<StoredLine> statementLines(store::Database& db, qint64 bankStmtID)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT BankStmtID, Seq, LineDate, Amount, LineText, Reference, Counterparty, BankLineID, "
        "LineKey FROM BankStmtLine WHERE BankStmtID = ? ORDER BY Seq"));
    read.bindInteger(1, bankStmtID);
    std::vector<StoredLine> lines;
    while (read.next()) {
        StoredLine line;
        line.bankStmtID = read.integer(0);
        line.seq = read.toInt(1);
        line.lineDate = read.date(2);
        line.amount = read.money(3);
        line.lineText = read.text(4);
        line.reference = read.text(5);
        line.counterparty = read.text(6);
        line.bankLineID = read.text(7);
        line.lineKey = read.text(8);
        lines.push_back(line);
    }
    return lines;
}

namespace {

// Reads a layout column that may be absent.
std::optional<int> column(const store::Query& read, int index)
{
    return read.optionalInt(index);
}

// Settings that are single characters are stored as text; empty text falls back to the given
// character.
QChar firstChar(const QString& text, QChar otherwise)
{
    return text.isEmpty() ? otherwise : text.front();
}

} // namespace

// Returns nullopt when the bank has no saved layout; importStatementFile passes the result to
// parseStatementFile for every file. Empty stored text gives ',' as delimiter, '"' as quote and
// '.' as decimal point, while the thousands separator stays unset. amountStyle is read back from
// the integer saveCsvLayout wrote.
std::optional<CsvLayout> readCsvLayout(store::Database& db, int bankID)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT Encoding, Delimiter, Quote, HeaderRows, DateColumn, DateFormat, DecimalPoint, "
        "ThousandsSep, AmountStyle, AmountColumn, DebitColumn, CreditColumn, IndicatorColumn, "
        "CreditMark, DebitMark, TextColumn, ReferenceColumn, CounterpartyColumn, "
        "BankLineIDColumn, BalanceColumn, AccountNo, CurrencyCode FROM BankCsvLayout "
        "WHERE BankID = ?"));
    read.bindInteger(1, bankID);
    if (!read.next())
        return std::nullopt;
    CsvLayout layout;
    layout.encoding = read.text(0);
    layout.delimiter = firstChar(read.text(1), u',');
    layout.quote = firstChar(read.text(2), u'"');
    layout.headerRows = read.toInt(3);
    layout.dateColumn = read.toInt(4);
    layout.dateFormat = read.text(5);
    layout.decimalPoint = firstChar(read.text(6), u'.');
    if (!read.text(7).isEmpty())
        layout.thousandsSeparator = read.text(7).front();
    layout.amountStyle = static_cast<CsvLayout::AmountStyle>(read.toInt(8));
    layout.amountColumn = column(read, 9);
    layout.debitColumn = column(read, 10);
    layout.creditColumn = column(read, 11);
    layout.indicatorColumn = column(read, 12);
    layout.creditMark = read.text(13);
    layout.debitMark = read.text(14);
    layout.textColumn = column(read, 15);
    layout.referenceColumn = column(read, 16);
    layout.counterpartyColumn = column(read, 17);
    layout.bankIdColumn = column(read, 18);
    layout.balanceColumn = column(read, 19);
    layout.accountId = read.text(20);
    layout.currency = read.text(21);
    return layout;
}

// Deletes and then inserts inside one transaction, so after the call the bank has exactly one
// layout row. Each character is written as one-character text, and an unset thousands separator as
// empty text, which readCsvLayout reads back as unset.
void saveCsvLayout(store::Database& db, int bankID, const CsvLayout& layout)
{
    store::Transaction transaction(db);
    store::Query remove = db.query(QStringLiteral("DELETE FROM BankCsvLayout WHERE BankID = ?"));
    remove.bindInteger(1, bankID);
    remove.exec();
    store::Query insert = db.query(QStringLiteral(
        "INSERT INTO BankCsvLayout (BankID, Encoding, Delimiter, Quote, HeaderRows, DateColumn, "
        "DateFormat, DecimalPoint, ThousandsSep, AmountStyle, AmountColumn, DebitColumn, "
        "CreditColumn, IndicatorColumn, CreditMark, DebitMark, TextColumn, ReferenceColumn, "
        "CounterpartyColumn, BankLineIDColumn, BalanceColumn, AccountNo, CurrencyCode) VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Widens a column index to qint64 and keeps nullopt for a column the layout leaves out.
    const auto optionalColumn = [](const std::optional<int>& value) {
        return value ? std::optional<qint64>(*value) : std::nullopt;
    };
    insert.bindInteger(1, bankID)
        .bindText(2, layout.encoding)
        .bindText(3, QString(layout.delimiter))
        .bindText(4, QString(layout.quote))
        .bindInteger(5, layout.headerRows)
        .bindInteger(6, layout.dateColumn)
        .bindText(7, layout.dateFormat)
        .bindText(8, QString(layout.decimalPoint))
        .bindText(9, layout.thousandsSeparator ? QString(*layout.thousandsSeparator) : QString())
        .bindInteger(10, static_cast<qint64>(layout.amountStyle))
        .bindInteger(11, optionalColumn(layout.amountColumn))
        .bindInteger(12, optionalColumn(layout.debitColumn))
        .bindInteger(13, optionalColumn(layout.creditColumn))
        .bindInteger(14, optionalColumn(layout.indicatorColumn))
        .bindText(15, layout.creditMark)
        .bindText(16, layout.debitMark)
        .bindInteger(17, optionalColumn(layout.textColumn))
        .bindInteger(18, optionalColumn(layout.referenceColumn))
        .bindInteger(19, optionalColumn(layout.counterpartyColumn))
        .bindInteger(20, optionalColumn(layout.bankIdColumn))
        .bindInteger(21, optionalColumn(layout.balanceColumn))
        .bindText(22, layout.accountId)
        .bindText(23, layout.currency);
    insert.exec();
    transaction.commit();
}

} // namespace bank
