#pragma once

// Plain reading and writing of GLAccnt rows. The chart-of-accounts rules (checks before a save,
// deletes) build on these.

#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace gl {

enum AccountType { Asset = 1, Liability = 2, Revenue = 3, Expense = 4, RetainedEarnings = 5 };

struct GLAccountRow {
    int glAccountID = 0; // a new account takes the next free identifier (max + 1) when saved
    QString glAccount;   // the account number as typed, compared as text
    QString accountName;
    QString notes;
    int accountType = 0;
    bool suspended = false;

    bool operator==(const GLAccountRow&) const = default;
};

// Inside the caller's transaction; returns the row's identifier.
int insertAccount(store::Database& db, const GLAccountRow& row);
std::optional<GLAccountRow> readAccount(store::Database& db, int glAccountID);
std::optional<GLAccountRow> findAccountByNumber(store::Database& db, const QString& glAccount);

} // namespace gl
