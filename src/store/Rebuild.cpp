#include "Rebuild.h"

#include "Database.h"
#include "SqliteErrors.h"
#include "StoreError.h"

#include <QFile>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace store {

namespace {

std::string quotedName(const std::string& name)
{
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

// Removes the scratch file and its journal however the rebuild ends.
struct ScratchFile {
    QString path;
    ~ScratchFile()
    {
        QFile::remove(path);
        QFile::remove(path + u"-journal");
    }
};

void writeToDisk(const QString& path)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_RDWR);
    const bool written = file >= 0 && ::fsync(file) == 0;
    if (file >= 0)
        ::close(file);
    if (!written)
        throw StoreError(StoreError::Kind::Other,
                         QStringLiteral("Unable to write %1 to disk.").arg(path));
}

// What an index holds, told by its entries as a set: the number of entries and a sum of one
// well-mixed 64-bit code per entry (its key values in order, then the row's number), so that the
// entries of the index and those its table's rows call for can be compared in two plain scans
// whatever order each is read in.
std::uint64_t mixed(std::uint64_t value)
{
    value ^= value >> 30;
    value *= 0xbf58476d1ce4e5b9ULL;
    value ^= value >> 27;
    value *= 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

std::uint64_t codeOf(std::uint64_t code, const void* bytes, int size)
{
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (int i = 0; i < size; ++i)
        code = (code ^ byte[i]) * 0x100000001b3ULL;
    return code;
}

// entry_code(v1, ..., vn): the sum over the rows of each row's code, modulo 2^64.
void entryCodeStep(sqlite3_context* context, int count, sqlite3_value** values)
{
    auto* sum =
        static_cast<std::uint64_t*>(sqlite3_aggregate_context(context, sizeof(std::uint64_t)));
    if (!sum)
        return;
    std::uint64_t code = 0xcbf29ce484222325ULL;
    for (int i = 0; i < count; ++i) {
        const int type = sqlite3_value_type(values[i]);
        code = mixed(code + static_cast<std::uint64_t>(type));
        switch (type) {
        case SQLITE_INTEGER:
            code = mixed(code ^ static_cast<std::uint64_t>(sqlite3_value_int64(values[i])));
            break;
        case SQLITE_FLOAT: {
            const double real = sqlite3_value_double(values[i]);
            code = codeOf(code, &real, sizeof real);
            break;
        }
        case SQLITE_TEXT:
            code = codeOf(code, sqlite3_value_text(values[i]), sqlite3_value_bytes(values[i]));
            break;
        case SQLITE_BLOB:
            code = codeOf(code, sqlite3_value_blob(values[i]), sqlite3_value_bytes(values[i]));
            break;
        default:
            break;
        }
    }
    *sum += mixed(code);
}

void entryCodeFinal(sqlite3_context* context)
{
    auto* sum = static_cast<std::uint64_t*>(sqlite3_aggregate_context(context, 0));
    sqlite3_result_int64(context, static_cast<sqlite3_int64>(sum ? *sum : 0));
}

struct IndexKey {
    std::string name;
    bool unique = false;
    bool plain = true; // on columns of the table itself, every row (no expression, no WHERE)
    std::vector<std::string> columns;    // the key columns, quoted
    std::vector<std::string> collations; // each key column's
};

std::vector<IndexKey> indexesOf(SQLite::Database& db, const std::string& table)
{
    std::vector<IndexKey> indexes;
    SQLite::Statement list(db, "SELECT name, \"unique\", partial FROM pragma_index_list(?)");
    list.bind(1, table);
    while (list.executeStep()) {
        IndexKey index;
        index.name = list.getColumn(0).getString();
        index.unique = list.getColumn(1).getInt() != 0;
        index.plain = list.getColumn(2).getInt() == 0;
        SQLite::Statement columns(
            db, "SELECT cid, name, coll FROM pragma_index_xinfo(?) WHERE key ORDER BY seqno");
        columns.bind(1, index.name);
        while (columns.executeStep()) {
            if (columns.getColumn(0).getInt() < 0) {
                index.plain = false;
                continue;
            }
            index.columns.push_back(quotedName(columns.getColumn(1).getString()));
            index.collations.push_back(columns.getColumn(2).getString());
        }
        indexes.push_back(std::move(index));
    }
    return indexes;
}

std::string joined(const std::vector<std::string>& parts, const std::string& between)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : between) + part;
    return text;
}

std::vector<std::string> tablesOf(SQLite::Database& db)
{
    std::vector<std::string> tables;
    SQLite::Statement select(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name "
                                 "NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid");
    while (select.executeStep())
        tables.push_back(select.getColumn(0).getString());
    return tables;
}

// The indexes of the books that do not hold exactly the entries their tables' rows call for, and
// (`uncompared`) those that are not simply on the rows' columns.
std::vector<std::string> indexesOutOfStep(SQLite::Database& books, bool uncompared)
{
    books.exec("PRAGMA cache_size=-65536");
    sqlite3_create_function(books.getHandle(), "entry_code", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                            nullptr, nullptr, entryCodeStep, entryCodeFinal);
    std::vector<std::string> outOfStep;
    for (const std::string& table : tablesOf(books)) {
        std::vector<IndexKey> compared;
        std::string fromRows = "SELECT count(*)";
        for (IndexKey& index : indexesOf(books, table)) {
            if (!index.plain) {
                if (uncompared)
                    outOfStep.push_back(index.name);
                continue;
            }
            fromRows += ", entry_code(" + joined(index.columns, ", ") + ", rowid)";
            compared.push_back(std::move(index));
        }
        if (compared.empty())
            continue;
        // One pass over the table for all of its indexes, then one over each index.
        SQLite::Statement rows(books, fromRows + " FROM " + quotedName(table) + " NOT INDEXED");
        rows.executeStep();
        for (std::size_t i = 0; i < compared.size(); ++i) {
            SQLite::Statement entries(books, "SELECT count(*), entry_code(" +
                                                 joined(compared[i].columns, ", ") +
                                                 ", rowid) FROM " + quotedName(table) +
                                                 " INDEXED BY " + quotedName(compared[i].name));
            entries.executeStep();
            if (entries.getColumn(0).getInt64() != rows.getColumn(0).getInt64() ||
                entries.getColumn(1).getInt64() !=
                    rows.getColumn(static_cast<int>(i) + 1).getInt64())
                outOfStep.push_back(compared[i].name);
        }
    }
    return outOfStep;
}

// Whether a unique index of the copy holds a key twice; read in the index's order, which the copy
// has whatever order the books' index had.
bool holdsAKeyTwice(SQLite::Database& copy, const std::string& table, const IndexKey& index)
{
    std::vector<std::string> keys;
    std::vector<std::string> present;
    for (std::size_t k = 0; k < index.columns.size(); ++k) {
        keys.push_back(index.columns[k] + " COLLATE " + quotedName(index.collations[k]));
        present.push_back(index.columns[k] + " IS NOT NULL");
    }
    // Keys with a NULL in them are never the same key.
    SQLite::Statement twice(copy, "SELECT 1 FROM " + quotedName(table) + " INDEXED BY " +
                                      quotedName(index.name) + " WHERE " +
                                      joined(present, " AND ") + " GROUP BY " + joined(keys, ", ") +
                                      " HAVING count(*) > 1 LIMIT 1");
    return twice.executeStep();
}

} // namespace

void rebuildDatabase(Database& db)
{
    SQLite::Database& books = db.connection();
    const ScratchFile scratchFile{db.path() + u".rebuild"};
    QFile::remove(scratchFile.path); // left by a run that was killed
    guarded([&] {
        // The indexes are compared with their tables' rows while the books are copied: both
        // only read them.
        std::future<std::vector<std::string>> outOfStep =
            std::async(std::launch::async, [path = QFile::encodeName(db.path()).toStdString()] {
                // Read on a connection of its own.
                SQLite::Database reader(path, SQLite::OPEN_READONLY);
                return indexesOutOfStep(reader, true);
            });
        // Every table and index copied without the space of deleted rows, with the books'
        // settings (page size, version numbers) and the high-water marks of numbers that are
        // never given twice. Each index entry is placed by a search of the new index as it is
        // written, so the copy's indexes are in order whatever order the books' had.
        {
            SQLite::Statement vacuum(books, "VACUUM INTO ?");
            vacuum.bind(1, QFile::encodeName(scratchFile.path).toStdString());
            vacuum.exec();
        }
        const std::vector<std::string> rebuilt = outOfStep.get();
        // A scratch file needs no journal and no flushes: it is thrown away unless complete, and
        // made durable once, whole, before it takes the books' place.
        SQLite::Database copy(QFile::encodeName(scratchFile.path).toStdString(),
                              SQLite::OPEN_READWRITE);
        copy.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-65536");
        // Built afresh from the rows, which also refuses a unique key held twice.
        for (const std::string& name : rebuilt)
            copy.exec("REINDEX " + quotedName(name));
        for (const std::string& table : tablesOf(copy)) {
            for (const IndexKey& index : indexesOf(copy, table)) {
                if (index.unique && index.plain &&
                    std::find(rebuilt.begin(), rebuilt.end(), index.name) == rebuilt.end() &&
                    holdsAKeyTwice(copy, table, index))
                    copy.exec("REINDEX " + quotedName(index.name));
            }
        }
    });
    replaceBooks(db, scratchFile.path);
}

QStringList indexFaults(Database& db)
{
    return guarded([&] {
        SQLite::Database& books = db.connection();
        QStringList faults;
        for (const std::string& name : indexesOutOfStep(books, false))
            faults << QStringLiteral("Index %1 does not hold what its table's rows call for.")
                          .arg(QString::fromStdString(name));
        for (const std::string& table : tablesOf(books)) {
            for (const IndexKey& index : indexesOf(books, table)) {
                if (index.unique && index.plain && holdsAKeyTwice(books, table, index))
                    faults << QStringLiteral("Index %1 holds a key twice.")
                                  .arg(QString::fromStdString(index.name));
            }
        }
        return faults;
    });
}

void replaceBooks(Database& db, const QString& scratchPath)
{
    writeToDisk(scratchPath);
    // The books keep who may read and write them.
    QFile::setPermissions(scratchPath, QFile::permissions(db.path()));
    db.replaceFileWith(scratchPath);
}

} // namespace store
