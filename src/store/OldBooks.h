#pragma once
// A previous version's database, read table by table whatever its layout: each table's fields as
// the file names them and its rows' values, row by row, for the import to convert. Opened
// read-only; nothing is ever written to it.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

namespace store {

class OldBooks {
public:
    // Throws StoreError when the file is not a database that can be read.
    static std::unique_ptr<OldBooks> open(const QString& path);
    ~OldBooks();
    OldBooks(const OldBooks&) = delete;
    OldBooks& operator=(const OldBooks&) = delete;

    // The table's name as the file spells it, matched ignoring case; empty when it has none.
    QString tableNamed(const QString& name);

private:
    friend class OldTableRows;
    explicit OldBooks(std::unique_ptr<SQLite::Database> db);
    std::unique_ptr<SQLite::Database> m_db;
};

// One table of the previous version's books, read a row at a time in the file's order, so that
// a table of any size takes little memory. Lives no longer than its OldBooks.
class OldTableRows {
public:
    // Throws StoreError when the table cannot be read.
    OldTableRows(OldBooks& books, const QString& storedName);
    ~OldTableRows();
    OldTableRows(const OldTableRows&) = delete;
    OldTableRows& operator=(const OldTableRows&) = delete;

    const QStringList& fields() const { return m_fields; }
    // The next row's values (each NULL, qint64, double or QString); false after the last.
    // Throws StoreError when the row cannot be read.
    bool next(std::vector<QVariant>& row);

private:
    QStringList m_fields;
    std::unique_ptr<SQLite::Statement> m_select;
};

} // namespace store
