#pragma once
// One prepared SQLite statement as the statement cache keeps it: its text, the tables it writes
// (collected while it was prepared) and whether running it changes the schema. Store-internal.

#include <QString>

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
};

} // namespace store
