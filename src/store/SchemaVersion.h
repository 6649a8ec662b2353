#pragma once
// The version of the books' layout (PRAGMA user_version) and the steps that bring an older file
// up to date, all in one transaction.

#include <functional>
#include <span>
#include <vector>

namespace store {

class Database;

// "TSML": marks a file as a Tamsel Professional company's books.
inline constexpr int ApplicationId = 0x54534D4C;
// 1: the first layout. 2: name indexes in SQLite's own NOCASE, money fields hold integers only.
// 3: statement lines carry ReverseSign (FStmtLin). 4: bank statements and their reconciliation
// (BankStmt, BankStmtLine, BankMatch, BankCsvLayout, BankRule).
inline constexpr int CurrentSchemaVersion = 4;
// The version that brought the bank statement tables.
inline constexpr int BankTablesVersion = 4;

struct Migration {
    int fromVersion; // applied to a file of this version, leaving version fromVersion + 1
    std::function<void(Database&)> apply;
};

// The program's upgrade steps, oldest first.
std::span<const Migration> schemaMigrations();

// Applies the steps from the file's version up to targetVersion in one transaction; a failing
// step leaves the file as it was.
void upgradeSchema(Database& db, std::span<const Migration> steps, int targetVersion);

// Gives its money check to each table that an upgrade left without one because it held values
// that are not amounts, once they are put right; one transaction. Returns the tables rebuilt.
int finishMoneyChecks(Database& db);

} // namespace store
