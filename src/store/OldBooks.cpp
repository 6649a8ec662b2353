/*
 * Opens a database file read-only through SQLiteCpp and reads whole tables from it row by row as
 * QVariants. Every library call runs inside guarded. tableNamed maps a name given in any letter
 * case to the name as stored. OldTableRows then prepares one SELECT * on that stored name, takes
 * its column names at construction, and steps the statement each time next is called.
 */
#include "OldBooks.h"

#include "SqliteErrors.h"

#include <QFile>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

namespace store {

namespace {

std::string quotedName(const QString& name)
{
    // Embedded quotes are doubled, so the name a"b is written as "a""b" and cannot end the
    // identifier early.
    return '"' + QString(name).replace(u'"', QStringLiteral("\"\"")).toStdString() + '"';
}

QVariant valueOf(const SQLite::Column& column)
{
    switch (column.getType()) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(static_cast<qint64>(column.getInt64()));
    case SQLITE_FLOAT:
        return QVariant(column.getDouble());
    // Text falls here, and so does any other type (a blob included), which is read as UTF-8 text.
    default:
        return QVariant(QString::fromUtf8(column.getString()));
    }
}

} // namespace

OldBooks::OldBooks(std::unique_ptr<SQLite::Database> db)
    : m_db(std::move(db))
{}

// Defined here, where SQLite::Database is a complete type, so the unique_ptr member can delete it.
OldBooks::~OldBooks() = default;

std::unique_ptr<OldBooks> OldBooks::open(const QString& path)
{
    return guarded([&] {
        auto db = std::make_unique<SQLite::Database>(QFile::encodeName(path).toStdString(),
                                                     SQLite::OPEN_READONLY);
        // A file that is no database fails here rather than on the first table.
        db->exec("SELECT count(*) FROM sqlite_schema");
        return std::unique_ptr<OldBooks>(new OldBooks(std::move(db)));
    });
}

QString OldBooks::tableNamed(const QString& name)
{
    return guarded([&] {
        SQLite::Statement find(*m_db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND "
                                      "lower(name) = lower(?)");
        find.bind(1, name.toStdString());
        // No matching table gives an empty QString.
        return find.executeStep() ? QString::fromUtf8(find.getColumn(0).getString()) : QString();
    });
}

OldTableRows::OldTableRows(OldBooks& books, const QString& storedName)
{
    guarded([&] {
        m_select = std::make_unique<SQLite::Statement>(*books.m_db,
                                                       "SELECT * FROM " + quotedName(storedName));
        const int columns = m_select->getColumnCount();
        for (int column = 0; column < columns; ++column)
            m_fields << QString::fromUtf8(m_select->getColumnName(column));
    });
}

OldTableRows::~OldTableRows() = default;

// Returns false once the rows are exhausted. Otherwise the row is resized to the column count and
// filled in column order.
bool OldTableRows::next(std::vector<QVariant>& row)
{
    return guarded([&] {
        if (!m_select->executeStep())
            return false;
        const int columns = m_select->getColumnCount();
        row.resize(static_cast<size_t>(columns));
        for (int column = 0; column < columns; ++column)
            row[static_cast<size_t>(column)] = valueOf(m_select->getColumn(column));
        return true;
    });
}

} // namespace store
