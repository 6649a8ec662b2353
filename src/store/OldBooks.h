#pragma once
// A previous version's database, read table by table whatever its layout: each table's fields as
// the file names them and its rows' values, for the import to convert. Opened read-only; nothing
// is ever written to it.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace SQLite {
class Database;
}

namespace store {

struct OldTable {
    QStringList fields;
    std::vector<std::vector<QVariant>> rows; // each value NULL, qint64, double or QString
};

class OldBooks {
public:
    // Throws StoreError when the file is not a database that can be read.
    static std::unique_ptr<OldBooks> open(const QString& path);
    ~OldBooks();
    OldBooks(const OldBooks&) = delete;
    OldBooks& operator=(const OldBooks&) = delete;

    // The table's name as the file spells it, matched ignoring case; empty when it has none.
    QString tableNamed(const QString& name);
    // Every row in the file's order. Throws StoreError when the table cannot be read whole.
    OldTable readTable(const QString& storedName);

private:
    explicit OldBooks(std::unique_ptr<SQLite::Database> db);
    std::unique_ptr<SQLite::Database> m_db;
};

} // namespace store
