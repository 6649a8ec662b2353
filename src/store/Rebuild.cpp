#include "Rebuild.h"

#include "Database.h"
#include "SqliteErrors.h"
#include "StoreError.h"

#include <QFile>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <future>
#include <optional>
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

// One value of a row or an entry, read from SQLite once: its type and what it holds. No member
// has a default: an entry's values are read into an array that is not filled first.
struct ReadValue {
    int type;
    sqlite3_int64 integer;
    double real;
    const unsigned char* bytes; // text or blob; null for an empty blob
    std::size_t size;
};

ReadValue readValue(sqlite3_value* value)
{
    ReadValue read{};
    read.type = sqlite3_value_type(value);
    switch (read.type) {
    case SQLITE_INTEGER:
        read.integer = sqlite3_value_int64(value);
        break;
    case SQLITE_FLOAT:
        read.real = sqlite3_value_double(value);
        break;
    case SQLITE_TEXT:
        read.bytes = sqlite3_value_text(value);
        read.size = static_cast<std::size_t>(sqlite3_value_bytes(value));
        break;
    case SQLITE_BLOB:
        read.bytes = static_cast<const unsigned char*>(sqlite3_value_blob(value));
        read.size = static_cast<std::size_t>(sqlite3_value_bytes(value));
        break;
    default:
        break;
    }
    return read;
}

// A value's code need not be well mixed: the entry's code is, once its values are chained.
std::uint64_t valueCode(const ReadValue& value)
{
    switch (value.type) {
    case SQLITE_INTEGER:
        return static_cast<std::uint64_t>(value.integer) * 0xc2b2ae3d27d4eb4fULL +
               0x1111111111111111ULL;
    case SQLITE_FLOAT: {
        std::uint64_t bits;
        std::memcpy(&bits, &value.real, sizeof bits);
        return bits * 0xc2b2ae3d27d4eb4fULL + 0x2222222222222222ULL;
    }
    case SQLITE_TEXT:
        return bytesCode(0x3333333333333333ULL, value.bytes, static_cast<int>(value.size));
    case SQLITE_BLOB:
        return bytesCode(0x4444444444444444ULL, value.bytes, static_cast<int>(value.size));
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

    void keep(const ReadValue& value)
    {
        type = value.type;
        if (type == SQLITE_INTEGER)
            integer = value.integer;
        else if (type == SQLITE_FLOAT)
            real = value.real;
        else if (value.size == 0)
            bytes.clear();
        else if (type == SQLITE_TEXT || type == SQLITE_BLOB)
            bytes.assign(reinterpret_cast<const char*>(value.bytes), value.size);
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
int keptAgainst(const KeptValue& kept, const ReadValue& value, Collation collation)
{
    if (kept.type == SQLITE_INTEGER && value.type == SQLITE_INTEGER)
        return kept.integer < value.integer ? -1 : kept.integer > value.integer ? 1 : 0;
    if (typeRank(kept.type) != typeRank(value.type))
        return typeRank(kept.type) < typeRank(value.type) ? -1 : 1;
    const auto* keptBytes = reinterpret_cast<const unsigned char*>(kept.bytes.data());
    switch (value.type) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
        return -integerAgainstReal(value.integer, kept.real);
    case SQLITE_FLOAT:
        if (kept.type == SQLITE_INTEGER)
            return integerAgainstReal(kept.integer, value.real);
        return kept.real < value.real ? -1 : kept.real > value.real ? 1 : 0;
    case SQLITE_TEXT:
        return bytesAgainst(keptBytes, kept.bytes.size(), value.bytes, value.size, collation);
    default:
        return bytesAgainst(keptBytes, kept.bytes.size(), value.bytes, value.size,
                            Collation::Binary);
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
        proof->codes[static_cast<std::size_t>(i)] = valueCode(readValue(values[i]));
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
    // The copy holds the entries of an index of plain keys in the order they are read in, so the
    // order of every index matters, not only that of a unique one, where a key held twice lies
    // then in neighbouring entries.
    bool followsOrder = false;
    std::uint64_t sum = 0;
    sqlite3_int64 count = 0;
    bool outOfOrder = false;
    bool keyTwice = false;
    std::vector<KeptValue> previous; // the key values, then the rowid
};

// The entry read now against the one kept before it, in the index's order; whether a key is held
// twice by them, where neither holds a NULL in it (such keys are never the same key).
void compareWithPrevious(EntriesProof& proof, const ReadValue* entry, int count)
{
    const IndexKey& index = *proof.index;
    const int keys = count - 1;
    int order = 0;
    bool keyHasNull = false;
    for (int k = 0; k < keys; ++k) {
        const auto key = static_cast<std::size_t>(k);
        keyHasNull = keyHasNull || entry[k].type == SQLITE_NULL;
        if (order == 0) {
            order = keptAgainst(proof.previous[key], entry[k], index.orders[key]);
            if (index.descending[key])
                order = -order;
        }
    }
    if (order == 0 && index.unique && !keyHasNull)
        proof.keyTwice = true;
    if (order == 0)
        order = keptAgainst(proof.previous.back(), entry[keys], Collation::Binary);
    if (order >= 0)
        proof.outOfOrder = true;
}

void entriesProofStep(sqlite3_context* context, int count, sqlite3_value** values)
{
    auto* proof = static_cast<EntriesProof*>(sqlite3_user_data(context));
    // An index has at most a few key columns; more are read as they come.
    ReadValue held[16];
    std::vector<ReadValue> more;
    ReadValue* entry = held;
    if (count > 16) {
        more.resize(static_cast<std::size_t>(count));
        entry = more.data();
    }
    std::uint64_t code = 0xcbf29ce484222325ULL;
    for (int i = 0; i < count; ++i) {
        entry[i] = readValue(values[i]);
        code = chained(code, valueCode(entry[i]));
    }
    proof->sum += mixed(code);
    if (proof->followsOrder) {
        if (proof->count > 0 && !proof->outOfOrder)
            compareWithPrevious(*proof, entry, count);
        proof->previous.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            proof->previous[static_cast<std::size_t>(i)].keep(entry[i]);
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

// One table's part of the proof: what its rows call for and what each of its compared indexes
// holds, each found by a scan of its own.
struct TableProof {
    std::string table;
    std::vector<std::string> rowValues; // the union of the compared indexes' key columns
    RowsProof rows;
    std::vector<std::size_t> verdicts; // the compared indexes' places among all verdicts
    std::vector<EntriesProof> entries; // one per compared index, in the same order
};

// The scans the proof is made of: a table's rows, or one of its compared indexes in its order.
struct ProofScan {
    TableProof* table = nullptr;
    std::optional<std::size_t> entries; // none: the table's rows
};

struct ProofPlan {
    std::vector<IndexVerdict> verdicts;
    std::vector<TableProof> tables;
    std::vector<ProofScan> scans;
};

ProofPlan planProof(SQLite::Database& books)
{
    SQLite::Statement encoding(books, "PRAGMA encoding");
    encoding.executeStep();
    // Text in another encoding is ordered as its own bytes, not as the UTF-8 it is read in.
    const bool utf8 = encoding.getColumn(0).getString() == "UTF-8";
    encoding.reset();
    ProofPlan plan;
    for (const std::string& table : tablesOf(books)) {
        TableProof proof;
        proof.table = table;
        for (IndexKey& index : indexesOf(books, table)) {
            if (!utf8)
                std::fill(index.orders.begin(), index.orders.end(), Collation::Other);
            IndexVerdict verdict{table, std::move(index)};
            verdict.compared = verdict.index.plain;
            if (verdict.compared) {
                std::vector<int> places;
                for (const std::string& column : verdict.index.columns) {
                    const auto found =
                        std::find(proof.rowValues.begin(), proof.rowValues.end(), column);
                    places.push_back(static_cast<int>(found - proof.rowValues.begin()));
                    if (found == proof.rowValues.end())
                        proof.rowValues.push_back(column);
                }
                places.push_back(-1); // the rowid, placed last
                proof.rows.indexValues.push_back(std::move(places));
                proof.verdicts.push_back(plan.verdicts.size());
            }
            plan.verdicts.push_back(std::move(verdict));
        }
        if (proof.verdicts.empty())
            continue;
        for (std::vector<int>& places : proof.rows.indexValues)
            places.back() = static_cast<int>(proof.rowValues.size());
        proof.rows.sums.assign(proof.verdicts.size(), 0);
        plan.tables.push_back(std::move(proof));
    }
    // The verdicts and tables stay where they are from here on.
    for (TableProof& table : plan.tables) {
        plan.scans.push_back({&table, std::nullopt});
        for (const std::size_t v : table.verdicts) {
            EntriesProof entries;
            entries.index = &plan.verdicts[v].index;
            entries.followsOrder = orderKnown(*entries.index);
            table.entries.push_back(std::move(entries));
            plan.scans.push_back({&table, table.entries.size() - 1});
        }
    }
    return plan;
}

void runScan(SQLite::Database& books, const ProofScan& scan)
{
    TableProof& table = *scan.table;
    if (!scan.entries) {
        sqlite3_create_function(books.getHandle(), "rows_proof", -1, SQLITE_UTF8, &table.rows,
                                nullptr, rowsProofStep, proofFinal);
        SQLite::Statement rows(books, "SELECT rows_proof(" + joined(table.rowValues, ", ") +
                                          (table.rowValues.empty() ? "" : ", ") + "rowid) FROM " +
                                          quotedName(table.table) + " NOT INDEXED");
        rows.executeStep();
        return;
    }
    EntriesProof& entries = table.entries[*scan.entries];
    sqlite3_create_function(books.getHandle(), "entries_proof", -1, SQLITE_UTF8, &entries, nullptr,
                            entriesProofStep, proofFinal);
    SQLite::Statement inOrder(
        books, "SELECT entries_proof(" + joined(entries.index->columns, ", ") + ", rowid) FROM " +
                   quotedName(table.table) + " INDEXED BY " + quotedName(entries.index->name));
    inOrder.executeStep();
}

// The scans taken one after another by each connection, each on a thread of its own but the
// first, which runs on the caller's. A failed scan stops the others taking more; its error is
// thrown once all have stopped.
void runScans(const std::vector<SQLite::Database*>& connections,
              const std::vector<ProofScan>& scans)
{
    std::atomic<std::size_t> next{0};
    const auto work = [&](SQLite::Database& books) {
        // Their data belongs to the plan: the functions go when the scans are done.
        const auto dropFunctions = [&] {
            for (const char* function : {"rows_proof", "entries_proof"})
                sqlite3_create_function(books.getHandle(), function, -1, SQLITE_UTF8, nullptr,
                                        nullptr, nullptr, nullptr);
        };
        try {
            for (std::size_t scan = next++; scan < scans.size(); scan = next++)
                runScan(books, scans[scan]);
        } catch (...) {
            next = scans.size();
            dropFunctions();
            throw;
        }
        dropFunctions();
    };
    std::vector<std::future<void>> others;
    for (std::size_t c = 1; c < connections.size(); ++c)
        others.push_back(std::async(std::launch::async, work, std::ref(*connections[c])));
    std::exception_ptr failure;
    try {
        work(*connections.front());
    } catch (...) {
        failure = std::current_exception();
    }
    for (std::future<void>& other : others) {
        try {
            other.get();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

// Every index of the books, each proved to hold exactly the entries its table's rows call for:
// one scan of each table for all of its indexes, then one of each index in its order, which also
// tells, where this code can follow the index's order, whether the entries are in order and
// whether a unique index holds a key twice. The scans are shared among the given connections to
// the books, which read them side by side.
std::vector<IndexVerdict> proveIndexes(const std::vector<SQLite::Database*>& connections)
{
    // Each page is read once, in order: read from the file's mapping, no cache is filled.
    for (SQLite::Database* books : connections)
        books->exec("PRAGMA mmap_size=1099511627776");
    ProofPlan plan = planProof(*connections.front());
    runScans(connections, plan.scans);
    for (const TableProof& table : plan.tables) {
        for (std::size_t i = 0; i < table.verdicts.size(); ++i) {
            IndexVerdict& verdict = plan.verdicts[table.verdicts[i]];
            const EntriesProof& entries = table.entries[i];
            verdict.outOfStep =
                entries.count != table.rows.count || entries.sum != table.rows.sums[i];
            verdict.outOfOrder = entries.outOfOrder;
            verdict.keyTwice = entries.keyTwice && !entries.outOfOrder;
        }
    }
    return std::move(plan.verdicts);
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

// The books read through the file's mapping for a while (the copy being written, the proof on
// the program's own connection) instead of copied page by page into the connection's cache; the
// connection reads as before afterwards.
class ReadThroughMapping {
public:
    explicit ReadThroughMapping(SQLite::Database& books)
        : m_books(books)
    {
        SQLite::Statement size(books, "PRAGMA mmap_size");
        size.executeStep();
        m_before = size.getColumn(0).getInt64();
        size.reset();
        books.exec("PRAGMA mmap_size=1099511627776");
    }
    ~ReadThroughMapping()
    {
        try {
            m_books.exec("PRAGMA mmap_size=" + std::to_string(m_before));
        } catch (const SQLite::Exception&) {
            // Left reading through the mapping, which reads the same pages.
        }
    }
    ReadThroughMapping(const ReadThroughMapping&) = delete;
    ReadThroughMapping& operator=(const ReadThroughMapping&) = delete;

private:
    SQLite::Database& m_books;
    long long m_before = 0;
};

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
                // Read on connections of their own, two scans at a time: the copy waits on the
                // disk for much of its time.
                SQLite::Database first(path, SQLite::OPEN_READONLY);
                SQLite::Database second(path, SQLite::OPEN_READONLY);
                return proveIndexes({&first, &second});
            });
        // Every table and index copied without the space of deleted rows, with the books'
        // settings (page size, version numbers) and the high-water marks of numbers that are
        // never given twice. An index's entries are written in the order they are read in where
        // its keys are compared byte by byte, each placed by a search of the new index where
        // they are not: the proof tells whether that order is the index's own.
        {
            const ReadThroughMapping mapped(books);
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
        // The program's own connection: read through the mapping for the proof only.
        const ReadThroughMapping mapped(books);
        const std::vector<IndexVerdict> verdicts = proveIndexes({&books});
        QStringList faults;
        for (const IndexVerdict& verdict : verdicts) {
            if (verdict.outOfStep)
                faults << QStringLiteral("Index %1 does not hold what its table's rows call for.")
                              .arg(QString::fromStdString(verdict.index.name));
            // Its entries all there but not in its order: a look-up by it misses rows.
            else if (verdict.outOfOrder)
                faults << QStringLiteral("Index %1 holds its entries out of order.")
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
