#include "Rebuild.h"

#include "Database.h"
#include "SqliteErrors.h"
#include "StoreError.h"

#include <QFile>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace store {

namespace {

struct SchemaEntry {
    std::string type; // table, index, trigger, view
    std::string name;
    std::string sql;
};

std::vector<SchemaEntry> schemaOf(SQLite::Database& db)
{
    std::vector<SchemaEntry> entries;
    // Tables first, in their order of creation; what refers to them after.
    SQLite::Statement select(
        db, "SELECT type, name, sql FROM main.sqlite_schema WHERE sql IS NOT NULL AND name NOT "
            "LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY CASE type WHEN 'table' THEN 0 WHEN 'index' "
            "THEN 1 WHEN 'view' THEN 2 ELSE 3 END, rowid");
    while (select.executeStep())
        entries.push_back({select.getColumn(0).getString(), select.getColumn(1).getString(),
                           select.getColumn(2).getString()});
    return entries;
}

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

std::vector<std::string> autoIndexesOf(SQLite::Database& db)
{
    std::vector<std::string> names;
    SQLite::Statement select(db, "SELECT name FROM main.sqlite_schema WHERE type = 'index' AND "
                                 "sql IS NULL ORDER BY rowid");
    while (select.executeStep())
        names.push_back(select.getColumn(0).getString());
    return names;
}

int pragmaValue(SQLite::Database& db, const char* pragma)
{
    return db.execAndGet(std::string("PRAGMA main.") + pragma).getInt();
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

// A scratch file needs no journal and no flushes: it is thrown away unless complete, and made
// durable once, whole, before it takes the books' place.
std::unique_ptr<SQLite::Database> openScratch(const QString& path, int flags)
{
    auto scratch = std::make_unique<SQLite::Database>(QFile::encodeName(path).toStdString(), flags);
    // Room to sort each index in memory as it is built.
    scratch->exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-65536");
    return scratch;
}

// An index larger than the sorter's memory is sorted in runs: helper threads sort them while
// the rows are still being read.
void useEveryCoreForSorting(SQLite::Database& scratch)
{
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    scratch.exec("PRAGMA threads=" + std::to_string(std::min(cores - 1, 4U)));
}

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

} // namespace

void rebuildDatabase(Database& db)
{
    SQLite::Database& books = db.connection();
    const ScratchFile scratchFile{db.path() + u".rebuild"};
    QFile::remove(scratchFile.path); // left by a run that was killed
    guarded([&] {
        const std::vector<SchemaEntry> schema = schemaOf(books);
        const int pageSize = pragmaValue(books, "page_size");

        {
            auto scratch =
                openScratch(scratchFile.path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            scratch->exec("PRAGMA page_size=" + std::to_string(pageSize));
            for (const SchemaEntry& entry : schema) {
                if (entry.type == "table")
                    scratch->exec(entry.sql);
            }
        }

        // The rows go across with no index in the way, table by table in rowid order; the
        // references between tables are whole only once all are across, so they are not
        // checked on the way.
        struct ForeignKeysOff {
            SQLite::Database& books;
            explicit ForeignKeysOff(SQLite::Database& connection)
                : books(connection)
            {
                books.exec("PRAGMA foreign_keys=OFF");
            }
            ~ForeignKeysOff()
            {
                try {
                    books.exec("PRAGMA foreign_keys=ON");
                } catch (const SQLite::Exception&) {
                }
            }
        } foreignKeysOff(books);
        {
            SQLite::Statement attach(books, "ATTACH DATABASE ? AS rebuild");
            attach.bind(1, QFile::encodeName(scratchFile.path).toStdString());
            attach.exec();
        }
        // The connection's own journal and flushes would otherwise cover the scratch file too.
        books.exec("PRAGMA rebuild.journal_mode=OFF; PRAGMA rebuild.synchronous=OFF");
        struct Detach {
            SQLite::Database& books;
            ~Detach()
            {
                try {
                    books.exec("DETACH DATABASE rebuild");
                } catch (const SQLite::Exception&) {
                }
            }
        } detach{books};
        books.exec("BEGIN");
        try {
            for (const SchemaEntry& entry : schema) {
                if (entry.type == "table")
                    books.exec("INSERT INTO rebuild." + quotedName(entry.name) +
                               " SELECT * FROM main." + quotedName(entry.name));
            }
            // The high-water marks of numbers that are never given twice, even once deleted.
            if (books.tableExists("sqlite_sequence"))
                books.exec("DELETE FROM rebuild.sqlite_sequence; INSERT INTO "
                           "rebuild.sqlite_sequence SELECT * FROM main.sqlite_sequence");
            books.exec("COMMIT");
        } catch (...) {
            books.exec("ROLLBACK");
            throw;
        }
    });
    guarded([&] {
        const std::vector<SchemaEntry> schema = schemaOf(books);
        auto scratch = openScratch(scratchFile.path, SQLite::OPEN_READWRITE);
        useEveryCoreForSorting(*scratch);
        for (const SchemaEntry& entry : schema) {
            if (entry.type != "table")
                scratch->exec(entry.sql);
        }
        // The keys the tables declare came across with their rows; they are built afresh too.
        for (const std::string& name : autoIndexesOf(*scratch))
            scratch->exec("REINDEX " + quotedName(name));
        scratch->exec("PRAGMA user_version=" + std::to_string(pragmaValue(books, "user_version")));
        scratch->exec("PRAGMA application_id=" +
                      std::to_string(pragmaValue(books, "application_id")));
    });
    replaceBooks(db, scratchFile.path);
}

void replaceBooks(Database& db, const QString& scratchPath)
{
    writeToDisk(scratchPath);
    // The books keep who may read and write them.
    QFile::setPermissions(scratchPath, QFile::permissions(db.path()));
    db.replaceFileWith(scratchPath);
}

} // namespace store
