#pragma once
// One prepared SQLite statement as the statement cache keeps it: its text, the tables it writes
// (collected while it was prepared), whether running it changes the schema and whether it rolls
// back to a savepoint. Store-internal.

#include <QString>

#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace store {

struct PreparedStatement {
    PreparedStatement() = default;
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    sqlite3_stmt* handle = nullptr; // null for a text of blanks or comments
    QString sql;
    std::vector<int> writes; // table numbers
    bool changesSchema = false;
    bool rollsBackSavepoint = false; // ROLLBACK TO: undoes writes of the open transaction
    // Where the cache keeps this text's idle statements, valid while the cache has not been
    // emptied since (`cacheGeneration`): giving the statement back then needs no second look-up.
    std::vector<std::unique_ptr<PreparedStatement>>* idle = nullptr;
    quint64 cacheGeneration = 0;
};

} // namespace store
