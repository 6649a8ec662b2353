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
#include <cstring>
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
// whatever order each is read in. Each value is coded once per row however many indexes take it;
// an entry's code chains its values' codes in order, so the same keys on other rows, or the same
// values in another order, make another code.
std::uint64_t mixed(std::uint64_t value)
{
    value ^= value >> 30;
    value *= 0xbf58476d1ce4e5b9ULL;
    value ^= value >> 27;
    value *= 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

std::uint64_t rotated(std::uint64_t value, int bits)
{
    return (value << bits) | (value >> (64 - bits));
}

// Eight bytes at a time; the length goes in last, so no two byte strings differ only by it.
std::uint64_t bytesCode(std::uint64_t code, const unsigned char* bytes, int size)
{
    int i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        code = rotated((code ^ word) * 0x9e3779b97f4a7c15ULL, 29);
    }
    std::uint64_t tail = 0;
    if (size > i) // an empty blob has no bytes to point at
        std::memcpy(&tail, bytes + i, static_cast<std::size_t>(size - i));
    return rotated((code ^ tail) * 0x9e3779b97f4a7c15ULL, 29) ^ static_cast<std::uint64_t>(size);
}

// A value's code need not be well mixed: the entry's code is, once its values are chained.
std::uint64_t valueCode(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return static_cast<std::uint64_t>(sqlite3_value_int64(value)) * 0xc2b2ae3d27d4eb4fULL +
               0x1111111111111111ULL;
    case SQLITE_FLOAT: {
        const double real = sqlite3_value_double(value);
        std::uint64_t bits;
        std::memcpy(&bits, &real, sizeof bits);
        return bits * 0xc2b2ae3d27d4eb4fULL + 0x2222222222222222ULL;
    }
    case SQLITE_TEXT: {
        const unsigned char* text = sqlite3_value_text(value);
        return bytesCode(0x3333333333333333ULL, text, sqlite3_value_bytes(value));
    }
    case SQLITE_BLOB: {
        const auto* blob = static_cast<const unsigned char*>(sqlite3_value_blob(value));
        return bytesCode(0x4444444444444444ULL, blob, sqlite3_value_bytes(value));
    }
    default:
        return 0x5555555555555555ULL;
    }
}

std::uint64_t chained(std::uint64_t code, std::uint64_t value)
{
    return rotated((code ^ value) * 0xff51afd7ed558ccdULL, 31);
}

// How SQLite orders an index column's text, where this code can follow it.
enum class Collation { Binary, NoCase, RTrim, Other };

Collation collationNamed(const std::string& name)
{
    if (sqlite3_stricmp(name.c_str(), "BINARY") == 0)
        return Collation::Binary;
    if (sqlite3_stricmp(name.c_str(), "NOCASE") == 0)
        return Collation::NoCase;
    if (sqlite3_stricmp(name.c_str(), "RTRIM") == 0)
        return Collation::RTrim;
    return Collation::Other;
}

struct IndexKey {
    std::string name;
    bool unique = false;
    bool plain = true; // on columns of the table itself, every row (no expression, no WHERE)
    std::vector<std::string> columns;    // the key columns, quoted
    std::vector<std::string> collations; // each key column's
    std::vector<Collation> orders;       // each key column's, as far as this code can follow it
    std::vector<bool> descending;        // each key column's
};

// Whether this code can tell the index's order: its entries read in their order are then
// proved to be in order, and a unique one's keys to be held once each, in the same scan.
bool orderKnown(const IndexKey& index)
{
    return std::find(index.orders.begin(), index.orders.end(), Collation::Other) ==
           index.orders.end();
}

// One value of the entry read before, kept to compare the next entry with.
struct KeptValue {
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string bytes;

    void keep(sqlite3_value* value)
    {
        type = sqlite3_value_type(value);
        if (type == SQLITE_INTEGER)
            integer = sqlite3_value_int64(value);
        else if (type == SQLITE_FLOAT)
            real = sqlite3_value_double(value);
        else if (type == SQLITE_TEXT)
            bytes.assign(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                         static_cast<std::size_t>(sqlite3_value_bytes(value)));
        else if (type == SQLITE_BLOB)
            bytes.assign(static_cast<const char*>(sqlite3_value_blob(value)),
                         static_cast<std::size_t>(sqlite3_value_bytes(value)));
    }
};

int typeRank(int type)
{
    switch (type) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return 1;
    case SQLITE_TEXT:
        return 2;
    default:
        return 3;
    }
}

int sign(long long difference)
{
    return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}

// An integer against a real, as SQLite orders them.
int integerAgainstReal(sqlite3_int64 integer, double real)
{
    if (real < -9223372036854775808.0)
        return 1;
    if (real >= 9223372036854775808.0)
        return -1;
    const auto truncated = static_cast<sqlite3_int64>(real);
    if (integer != truncated)
        return integer < truncated ? -1 : 1;
    const auto widened = static_cast<double>(integer);
    return widened < real ? -1 : widened > real ? 1 : 0;
}

int bytesAgainst(const unsigned char* left, std::size_t leftSize, const unsigned char* right,
                 std::size_t rightSize, Collation collation)
{
    if (collation == Collation::RTrim) {
        while (leftSize > 0 && left[leftSize - 1] == ' ')
            --leftSize;
        while (rightSize > 0 && right[rightSize - 1] == ' ')
            --rightSize;
    }
    const std::size_t common = std::min(leftSize, rightSize);
    if (collation == Collation::NoCase) {
        for (std::size_t i = 0; i < common; ++i) {
            const int l = left[i] >= 'A' && left[i] <= 'Z' ? left[i] + 32 : left[i];
            const int r = right[i] >= 'A' && right[i] <= 'Z' ? right[i] + 32 : right[i];
            if (l != r)
                return l < r ? -1 : 1;
        }
    } else if (common > 0) {
        const int order = std::memcmp(left, right, common);
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
    return sign(static_cast<long long>(leftSize) - static_cast<long long>(rightSize));
}

// The value kept before against the one read now, as the index orders them (ascending).
int keptAgainst(const KeptValue& kept, sqlite3_value* value, Collation collation)
{
    const int type = sqlite3_value_type(value);
    if (typeRank(kept.type) != typeRank(type))
        return typeRank(kept.type) < typeRank(type) ? -1 : 1;
    switch (type) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        if (kept.type == SQLITE_INTEGER && type == SQLITE_INTEGER) {
            const sqlite3_int64 now = sqlite3_value_int64(value);
            return kept.integer < now ? -1 : kept.integer > now ? 1 : 0;
        }
        if (kept.type == SQLITE_INTEGER)
            return integerAgainstReal(kept.integer, sqlite3_value_double(value));
        if (type == SQLITE_INTEGER)
            return -integerAgainstReal(sqlite3_value_int64(value), kept.real);
        {
            const double now = sqlite3_value_double(value);
            return kept.real < now ? -1 : kept.real > now ? 1 : 0;
        }
    case SQLITE_TEXT:
        return bytesAgainst(reinterpret_cast<const unsigned char*>(kept.bytes.data()),
                            kept.bytes.size(), sqlite3_value_text(value),
                            static_cast<std::size_t>(sqlite3_value_bytes(value)), collation);
    default:
        return bytesAgainst(
            reinterpret_cast<const unsigned char*>(kept.bytes.data()), kept.bytes.size(),
            static_cast<const unsigned char*>(sqlite3_value_blob(value)),
            static_cast<std::size_t>(sqlite3_value_bytes(value)), Collation::Binary);
    }
}

// What the table's rows call for, for every compared index of one table, from one scan: the
// values of the row are the union of the indexes' key columns, then its rowid.
struct RowsProof {
    std::vector<std::vector<int>> indexValues; // per index: its key columns' places, then rowid's
    std::vector<std::uint64_t> sums;
    std::vector<std::uint64_t> codes; // this row's value codes
    sqlite3_int64 count = 0;
};

void rowsProofStep(sqlite3_context* context, int count, sqlite3_value** values)
{
    auto* proof = static_cast<RowsProof*>(sqlite3_user_data(context));
    proof->codes.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        proof->codes[static_cast<std::size_t>(i)] = valueCode(values[i]);
    for (std::size_t index = 0; index < proof->indexValues.size(); ++index) {
        std::uint64_t code = 0xcbf29ce484222325ULL;
        for (const int place : proof->indexValues[index])
            code = chained(code, proof->codes[static_cast<std::size_t>(place)]);
        proof->sums[index] += mixed(code);
    }
    ++proof->count;
}

void proofFinal(sqlite3_context* context)
{
    sqlite3_result_null(context);
}

// What one index holds, read in its order: the same count and sum, and, where its order is known,
// whether each entry comes after the one before and whether a unique one holds a key twice.
struct EntriesProof {
    const IndexKey* index = nullptr;
    std::uint64_t sum = 0;
    sqlite3_int64 count = 0;
    bool outOfOrder = false;
    bool keyTwice = false;
    std::vector<KeptValue> previous; // the key values, then the rowid
};

void entriesProofStep(sqlite3_context* context, int count, sqlite3_value** values)
{
    auto* proof = static_cast<EntriesProof*>(sqlite3_user_data(context));
    std::uint64_t code = 0xcbf29ce484222325ULL;
    for (int i = 0; i < count; ++i)
        code = chained(code, valueCode(values[i]));
    proof->sum += mixed(code);
    const IndexKey& index = *proof->index;
    // The copy's indexes are in order whatever order the books' had: only a unique one's order
    // matters, for a key held twice lies then in neighbouring entries.
    if (index.unique && orderKnown(index)) {
        const int keys = count - 1;
        if (proof->count > 0 && !proof->outOfOrder) {
            int order = 0;
            bool keyHasNull = false;
            for (int k = 0; k < keys; ++k) {
                keyHasNull = keyHasNull || sqlite3_value_type(values[k]) == SQLITE_NULL;
                if (order == 0) {
                    order = keptAgainst(proof->previous[static_cast<std::size_t>(k)], values[k],
                                        index.orders[static_cast<std::size_t>(k)]);
                    if (index.descending[static_cast<std::size_t>(k)])
                        order = -order;
                }
            }
            // Keys with a NULL in them are never the same key.
            if (order == 0 && index.unique && !keyHasNull)
                proof->keyTwice = true;
            if (order == 0)
                order = keptAgainst(proof->previous.back(), values[keys], Collation::Binary);
            if (order >= 0)
                proof->outOfOrder = true;
        }
        proof->previous.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            proof->previous[static_cast<std::size_t>(i)].keep(values[i]);
    }
    ++proof->count;
}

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
        SQLite::Statement columns(db, "SELECT cid, name, coll, desc FROM pragma_index_xinfo(?) "
                                      "WHERE key ORDER BY seqno");
        columns.bind(1, index.name);
        while (columns.executeStep()) {
            if (columns.getColumn(0).getInt() < 0) {
                index.plain = false;
                continue;
            }
            index.columns.push_back(quotedName(columns.getColumn(1).getString()));
            index.collations.push_back(columns.getColumn(2).getString());
            index.orders.push_back(collationNamed(index.collations.back()));
            index.descending.push_back(columns.getColumn(3).getInt() != 0);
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

// What the proof found for one index.
struct IndexVerdict {
    std::string table;
    IndexKey index;
    bool compared = false;   // a plain index: its entries were compared with the rows
    bool outOfStep = false;  // not the entries the rows call for
    bool outOfOrder = false; // its order known, and an entry not after the one before
    bool keyTwice = false;   // unique, in order, and a key held twice
    // Whether a unique index was proved to hold each key once (in order, its order known).
    bool keysProved() const { return compared && orderKnown(index) && !outOfOrder; }
};

// Every index of the books, each proved to hold exactly the entries its table's rows call for:
// one scan of each table for all of its indexes, then one of each index in its order, which also
// tells, where this code can follow the index's order, whether the entries are in order and
// whether a unique index holds a key twice.
std::vector<IndexVerdict> proveIndexes(SQLite::Database& books)
{
    // Each page is read once, in order: read from the file's mapping, no cache is filled.
    books.exec("PRAGMA mmap_size=1099511627776");
    SQLite::Statement encoding(books, "PRAGMA encoding");
    encoding.executeStep();
    // Text in another encoding is ordered as its own bytes, not as the UTF-8 it is read in.
    const bool utf8 = encoding.getColumn(0).getString() == "UTF-8";
    encoding.reset();
    std::vector<IndexVerdict> verdicts;
    for (const std::string& table : tablesOf(books)) {
        RowsProof rows;
        std::vector<std::string> rowValues;
        const std::size_t first = verdicts.size();
        for (IndexKey& index : indexesOf(books, table)) {
            if (!utf8)
                std::fill(index.orders.begin(), index.orders.end(), Collation::Other);
            IndexVerdict verdict{table, std::move(index)};
            verdict.compared = verdict.index.plain;
            if (verdict.compared) {
                std::vector<int> places;
                for (const std::string& column : verdict.index.columns) {
                    const auto found = std::find(rowValues.begin(), rowValues.end(), column);
                    places.push_back(static_cast<int>(found - rowValues.begin()));
                    if (found == rowValues.end())
                        rowValues.push_back(column);
                }
                places.push_back(-1); // the rowid, placed last
                rows.indexValues.push_back(std::move(places));
            }
            verdicts.push_back(std::move(verdict));
        }
        if (rows.indexValues.empty())
            continue;
        for (std::vector<int>& places : rows.indexValues)
            places.back() = static_cast<int>(rowValues.size());
        rows.sums.assign(rows.indexValues.size(), 0);
        sqlite3_create_function(books.getHandle(), "rows_proof", -1, SQLITE_UTF8, &rows, nullptr,
                                rowsProofStep, proofFinal);
        {
            SQLite::Statement scan(books, "SELECT rows_proof(" + joined(rowValues, ", ") +
                                              (rowValues.empty() ? "" : ", ") + "rowid) FROM " +
                                              quotedName(table) + " NOT INDEXED");
            scan.executeStep();
        }
        std::size_t compared = 0;
        for (std::size_t v = first; v < verdicts.size(); ++v) {
            IndexVerdict& verdict = verdicts[v];
            if (!verdict.compared)
                continue;
            EntriesProof entries;
            entries.index = &verdict.index;
            sqlite3_create_function(books.getHandle(), "entries_proof", -1, SQLITE_UTF8, &entries,
                                    nullptr, entriesProofStep, proofFinal);
            {
                SQLite::Statement scan(books, "SELECT entries_proof(" +
                                                  joined(verdict.index.columns, ", ") +
                                                  ", rowid) FROM " + quotedName(table) +
                                                  " INDEXED BY " + quotedName(verdict.index.name));
                scan.executeStep();
            }
            verdict.outOfStep = entries.count != rows.count || entries.sum != rows.sums[compared];
            verdict.outOfOrder = entries.outOfOrder;
            verdict.keyTwice = entries.keyTwice && !entries.outOfOrder;
            ++compared;
        }
    }
    // Their data lived on this stack: the functions go with it.
    for (const char* function : {"rows_proof", "entries_proof"})
        sqlite3_create_function(books.getHandle(), function, -1, SQLITE_UTF8, nullptr, nullptr,
                                nullptr, nullptr);
    return verdicts;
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
        std::future<std::vector<IndexVerdict>> proof =
            std::async(std::launch::async, [path = QFile::encodeName(db.path()).toStdString()] {
                // Read on a connection of its own.
                SQLite::Database reader(path, SQLite::OPEN_READONLY);
                return proveIndexes(reader);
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
        const std::vector<IndexVerdict> verdicts = proof.get();
        // A scratch file needs no journal and no flushes: it is thrown away unless complete, and
        // made durable once, whole, before it takes the books' place.
        SQLite::Database copy(QFile::encodeName(scratchFile.path).toStdString(),
                              SQLite::OPEN_READWRITE);
        copy.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-65536");
        // Built afresh from the rows, which also refuses a unique key held twice: an index not
        // holding what the rows call for, one out of order, one whose key is held twice, one
        // the proof cannot compare. A unique index whose order this code cannot follow is read
        // in the copy for a key held twice.
        for (const IndexVerdict& verdict : verdicts) {
            if (!verdict.compared || verdict.outOfStep || verdict.outOfOrder || verdict.keyTwice ||
                (verdict.index.unique && !verdict.keysProved() &&
                 holdsAKeyTwice(copy, verdict.table, verdict.index)))
                copy.exec("REINDEX " + quotedName(verdict.index.name));
        }
    });
    replaceBooks(db, scratchFile.path);
}

QStringList indexFaults(Database& db)
{
    return guarded([&] {
        SQLite::Database& books = db.connection();
        const std::vector<IndexVerdict> verdicts = proveIndexes(books);
        QStringList faults;
        for (const IndexVerdict& verdict : verdicts) {
            if (verdict.outOfStep)
                faults << QStringLiteral("Index %1 does not hold what its table's rows call for.")
                              .arg(QString::fromStdString(verdict.index.name));
        }
        for (const IndexVerdict& verdict : verdicts) {
            if (verdict.index.unique && verdict.index.plain &&
                (verdict.keysProved() ? verdict.keyTwice
                                      : holdsAKeyTwice(books, verdict.table, verdict.index)))
                faults << QStringLiteral("Index %1 holds a key twice.")
                              .arg(QString::fromStdString(verdict.index.name));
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
