#pragma once
// The books whole from one engine to the other: from a SQLite file into an empty PostgreSQL
// database, or back into a new SQLite file. How an office moves to a server and back.

#include <QString>

#include <vector>

namespace store {

class Database;

// Whether `text` names a PostgreSQL database (a libpq URI "postgresql://server/harbour" or a
// "key=value" connection string) rather than a folder or a file.
bool isConnectionString(const QString& text);

struct CopiedTable {
    QString name;
    qint64 rows = 0;
};

// Where the books come from and go: a SQLite file's path or a connection string.
struct BooksCopy {
    QString from;
    QString to;
};

// Copies every table in one read of the source (a snapshot: writers elsewhere wait, or are not
// seen) into a target that holds no books, in one transaction, and the identity sequences past
// the rows; then reads both sides again, every table ordered by its key, and compares them row
// for row. Throws StoreError: a target that holds books or anything else (nothing is written), a
// source of an older or newer layout, a row that differs after the copy (naming the table and the
// row's key; a new SQLite file is removed again, a PostgreSQL target rolled back).
std::vector<CopiedTable> copyBooks(const BooksCopy& copy);

} // namespace store
