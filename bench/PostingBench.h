#pragma once
// What the posting benchmarks share. The baseline of a posting run is the shortest plain sqlite3
// code that leaves the same rows with the same durability: the documents read once, every number
// it needs kept in memory (no document read again, no existence check), a SAVEPOINT per
// document and a commit per group of the run's size. The result rows of both sides are compared
// after the first run, so the baseline is shown to do the same work. A commit per document is
// only the disk's sync cost, printed when asked for and never judged.

#include "BenchSupport.h"
#include "PlainSqlite.h"

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace bench::posting {

using plain::mustBeOk;
using plain::prepare;
using plain::run;

// Statements finalized with their owner, so the connection can close.
class Statements {
public:
    explicit Statements(sqlite3* db)
        : m_db(db)
    {}
    ~Statements()
    {
        for (sqlite3_stmt* statement : m_all)
            sqlite3_finalize(statement);
    }
    Statements(const Statements&) = delete;
    Statements& operator=(const Statements&) = delete;

    sqlite3_stmt* operator()(const std::string& sql)
    {
        m_all.push_back(prepare(m_db, sql));
        return m_all.back();
    }

private:
    sqlite3* m_db;
    std::vector<sqlite3_stmt*> m_all;
};

// The posting runs' grouped commits (store::GroupLimits: 250 documents or 250 ms), each document
// in a SAVEPOINT of its own; or a commit per document. `beforeCommit` writes what the group kept
// in memory.
class Groups {
public:
    Groups(sqlite3* db, bool commitEach, std::function<void()> beforeCommit = {})
        : m_db(db)
        , m_statements(db)
        , m_commitEach(commitEach)
        , m_beforeCommit(std::move(beforeCommit))
        , m_begin(m_statements("BEGIN IMMEDIATE"))
        , m_commit(m_statements("COMMIT"))
        , m_savepoint(m_statements("SAVEPOINT document"))
        , m_release(m_statements("RELEASE document"))
    {}

    void beginDocument()
    {
        if (!m_open) {
            run(m_db, m_begin);
            m_open = true;
            m_groupStart = plain::milliseconds();
        }
        run(m_db, m_savepoint);
    }

    void endDocument()
    {
        run(m_db, m_release);
        if (m_commitEach || ++m_inGroup >= 250 || plain::milliseconds() - m_groupStart >= 250)
            finish();
    }

    void finish()
    {
        if (!m_open)
            return;
        if (m_beforeCommit)
            m_beforeCommit();
        run(m_db, m_commit);
        m_open = false;
        m_inGroup = 0;
    }

private:
    sqlite3* m_db;
    Statements m_statements;
    bool m_commitEach;
    std::function<void()> m_beforeCommit;
    sqlite3_stmt* m_begin;
    sqlite3_stmt* m_commit;
    sqlite3_stmt* m_savepoint;
    sqlite3_stmt* m_release;
    bool m_open = false;
    int m_inGroup = 0;
    long long m_groupStart = 0;
};

// JVCtl kept in memory as AllocateJV keeps it: JVID after the largest one when the control row is
// behind, numbers in use in the voucher's period passed over; all read once, the control row
// written when the group commits.
class Numbering {
public:
    explicit Numbering(sqlite3* db)
        : m_db(db)
        , m_statements(db)
    {
        sqlite3_stmt* control = m_statements("SELECT rowid, NextJVID, NextJVNumber FROM JVCtl");
        if (sqlite3_step(control) == SQLITE_ROW) {
            m_rowid = sqlite3_column_int64(control, 0);
            m_nextJVID = sqlite3_column_int64(control, 1);
            m_nextNumber = sqlite3_column_int64(control, 2);
        }
        sqlite3_stmt* largest = m_statements("SELECT max(JVID) FROM JV");
        mustBeOk(sqlite3_step(largest), db);
        if (sqlite3_column_type(largest, 0) != SQLITE_NULL)
            m_nextJVID = std::max(m_nextJVID, sqlite3_column_int64(largest, 0) + 1);
        sqlite3_stmt* used = m_statements("SELECT GLYear, GLPeriod, JVNumber FROM JV");
        while (sqlite3_step(used) == SQLITE_ROW)
            m_used.insert({sqlite3_column_int(used, 0), sqlite3_column_int(used, 1),
                           sqlite3_column_int64(used, 2)});
        m_save = m_statements(m_rowid ? "UPDATE JVCtl SET NextJVID = ?, NextJVNumber = ? WHERE "
                                        "rowid = ?"
                                      : "INSERT INTO JVCtl (NextJVID, NextJVNumber) VALUES (?, ?)");
    }

    struct Numbers {
        sqlite3_int64 jvid;
        sqlite3_int64 number;
    };

    Numbers allocate(int year, int period)
    {
        sqlite3_int64 number =
            m_nextNumber < 1001 || m_nextNumber > 10'000'000 ? 1001 : m_nextNumber;
        while (!m_used.insert({year, period, number}).second)
            number = number >= 10'000'000 ? 1001 : number + 1;
        m_nextNumber = number + 1;
        m_dirty = true;
        return {m_nextJVID++, number};
    }

    // Before the group commits.
    void save()
    {
        if (!m_dirty)
            return;
        sqlite3_bind_int64(m_save, 1, m_nextJVID);
        sqlite3_bind_int64(m_save, 2, m_nextNumber);
        if (m_rowid)
            sqlite3_bind_int64(m_save, 3, *m_rowid);
        run(m_db, m_save);
        if (!m_rowid) {
            m_rowid = sqlite3_last_insert_rowid(m_db);
            m_save =
                m_statements("UPDATE JVCtl SET NextJVID = ?, NextJVNumber = ? WHERE rowid = ?");
        }
        m_dirty = false;
    }

private:
    sqlite3* m_db;
    Statements m_statements;
    std::optional<sqlite3_int64> m_rowid;
    sqlite3_int64 m_nextJVID = 0;
    sqlite3_int64 m_nextNumber = 0;
    std::set<std::tuple<int, int, sqlite3_int64>> m_used;
    sqlite3_stmt* m_save = nullptr;
    bool m_dirty = false;
};

// A party's balance row (VBalance by VendorID, CBalance by CustomerID): the parties that have
// one are read once; then an UPDATE or an INSERT, never one tried before the other.
class Balances {
public:
    Balances(sqlite3* db, const std::string& table, const std::string& key)
        : m_db(db)
        , m_statements(db)
        , m_add(m_statements("UPDATE " + table + " SET Balance = coalesce(Balance, 0) + ? WHERE " +
                             key + " = ?"))
        , m_insert(m_statements("INSERT INTO " + table + " (" + key + ", Balance) VALUES (?, ?)"))
    {
        sqlite3_stmt* known = m_statements("SELECT " + key + " FROM " + table);
        while (sqlite3_step(known) == SQLITE_ROW)
            m_known.insert(sqlite3_column_int64(known, 0));
    }

    void add(sqlite3_int64 party, sqlite3_int64 amount)
    {
        const bool known = !m_known.insert(party).second;
        sqlite3_stmt* statement = known ? m_add : m_insert;
        sqlite3_bind_int64(statement, known ? 2 : 1, party);
        sqlite3_bind_int64(statement, known ? 1 : 2, amount);
        run(m_db, statement);
    }

private:
    sqlite3* m_db;
    Statements m_statements;
    sqlite3_stmt* m_add;
    sqlite3_stmt* m_insert;
    std::set<sqlite3_int64> m_known;
};

// One line of a voucher a run writes.
struct Line {
    int account;
    sqlite3_int64 amount;
};

// The sum of the debits, as JVAmount holds it.
inline sqlite3_int64 debits(const std::vector<Line>& lines)
{
    sqlite3_int64 total = 0;
    for (const Line& line : lines)
        total += line.amount > 0 ? line.amount : 0;
    return total;
}

// JVDet rows numbered from 1 in the order given.
class VoucherLines {
public:
    explicit VoucherLines(sqlite3* db)
        : m_db(db)
        , m_statements(db)
        , m_insert(m_statements(
              "INSERT INTO JVDet (JVID, Seq, GLAccountID, GLAmount) VALUES (?, ?, ?, ?)"))
    {}

    void write(sqlite3_int64 jvid, const std::vector<Line>& lines)
    {
        int seq = 0;
        for (const Line& line : lines) {
            sqlite3_bind_int64(m_insert, 1, jvid);
            sqlite3_bind_int(m_insert, 2, ++seq);
            sqlite3_bind_int(m_insert, 3, line.account);
            sqlite3_bind_int64(m_insert, 4, line.amount);
            run(m_db, m_insert);
        }
    }

private:
    sqlite3* m_db;
    Statements m_statements;
    sqlite3_stmt* m_insert;
};

inline std::string columnText(sqlite3_stmt* statement, int column)
{
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

// Binds text, NULL when empty as the store binds it.
inline void bindText(sqlite3_stmt* statement, int index, const std::string& text)
{
    if (text.empty())
        sqlite3_bind_null(statement, index);
    else
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_STATIC);
}

// A table's rows as sorted text, leaving out `ignored` columns (keys given in insertion order).
struct Table {
    std::string name;
    std::vector<std::string> ignored;
};

inline std::vector<std::string> rowsOf(sqlite3* db, const Table& table)
{
    std::vector<std::string> rows;
    sqlite3_stmt* select = prepare(db, "SELECT * FROM " + table.name);
    while (sqlite3_step(select) == SQLITE_ROW) {
        std::string row;
        for (int column = 0; column < sqlite3_column_count(select); ++column) {
            const std::string name = sqlite3_column_name(select, column);
            if (std::find(table.ignored.begin(), table.ignored.end(), name) != table.ignored.end())
                continue;
            row += sqlite3_column_type(select, column) == SQLITE_NULL
                       ? std::string("NULL")
                       : std::to_string(sqlite3_column_type(select, column)) + ':' +
                             columnText(select, column);
            row += '|';
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(select);
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Whether both books hold the same rows in `tables`; the first difference is printed.
inline bool sameRows(const QString& ours, const QString& theirs, const std::vector<Table>& tables)
{
    sqlite3* a = plain::open(ours);
    sqlite3* b = plain::open(theirs);
    bool same = true;
    for (const Table& table : tables) {
        const std::vector<std::string> left = rowsOf(a, table);
        const std::vector<std::string> right = rowsOf(b, table);
        if (left == right)
            continue;
        same = false;
        std::printf("%s differs: %zu rows against %zu\n", table.name.c_str(), left.size(),
                    right.size());
        const auto [l, r] = std::mismatch(left.begin(), left.end(), right.begin(), right.end());
        if (l != left.end())
            std::printf("  run:   %s\n", l->c_str());
        if (r != right.end())
            std::printf("  plain: %s\n", r->c_str());
    }
    sqlite3_close(a);
    sqlite3_close(b);
    return same;
}

// How the plain side commits: in the run's groups, or each document (the disk's sync cost).
enum class Commits { Grouped, EachDocument };

struct Benchmark {
    QString heading;     // "post 1000 journal vouchers of 2 to 5 lines"
    QString folderName;  // "bench_jv_posting"
    const char* runName; // "posting run:"
    // Books with the documents due, for the run and the side named.
    std::function<QString(const QTemporaryDir&, int run, const char* side)> books;
    std::function<void(const QString&)> ours;
    // `sample` > 0: only that many documents are posted (a commit each).
    std::function<void(const QString&, Commits, int sample)> plain;
    std::vector<Table> compared;
    int documents = 0;
};

inline double timed(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The posting benchmark's command line.
inline Arguments postingArguments(int argc, char* argv[], const QString& description,
                                  const QString& countName, const QString& countHelp, int count)
{
    Arguments arguments(count, 3);
    parseOptions(
        argc, argv, description,
        {{countName, QStringLiteral("N"), countHelp, &arguments.count},
         runsOption(arguments),
         maxRatioOption(arguments, QStringLiteral("exit 1 when the run takes more than X times "
                                                  "the plain figure")),
         directoryOption(arguments),
         {QStringLiteral("--sync-cost"), QStringLiteral("S"),
          QStringLiteral("also time plain code committing each of the first S documents and "
                         "print it, scaled to all: the disk's sync cost, not judged"),
          &arguments.sample}});
    return arguments;
}

// Runs the sides in alternating order on books of their own, compares the result rows after the
// first run, prints every run, the medians, the spreads and the ratio; 1 when the ratio is above
// the limit or the rows differ.
inline int runBenchmark(const Arguments& arguments, const Benchmark& benchmark)
{
    QTemporaryDir dir = arguments.directory.isEmpty()
                            ? QTemporaryDir()
                            : QTemporaryDir(arguments.directory + u'/' + benchmark.folderName +
                                            QStringLiteral("-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder in %s\n",
                     arguments.directory.toLocal8Bit().constData());
        return 2;
    }
    Times times;
    bool same = true;
    for (int run = 0; run < arguments.runs; ++run) {
        const QString oursFile = benchmark.books(dir, run, "ours");
        const QString plainFile = benchmark.books(dir, run, "plain");
        const auto ours = [&] {
            times.ours.push_back(timed([&] { benchmark.ours(oursFile); }));
        };
        const auto plain = [&] {
            times.plain.push_back(timed([&] { benchmark.plain(plainFile, Commits::Grouped, 0); }));
        };
        if (run % 2 == 0) {
            ours();
            plain();
        } else {
            plain();
            ours();
        }
        if (run == 0)
            same = sameRows(oursFile, plainFile, benchmark.compared);
        QFile::remove(oursFile);
        QFile::remove(plainFile);
    }
    int verdict =
        reportAgainstPlain(QStringLiteral("%1, %2 runs").arg(benchmark.heading).arg(arguments.runs),
                           benchmark.runName, "the run", times, arguments.maxRatio);
    if (!same) {
        std::printf("the plain side left other rows than the run: the figures compare "
                    "different work\n");
        verdict = 1;
    }
    if (arguments.sample > 0) {
        const QString file = benchmark.books(dir, arguments.runs, "each");
        const int posted = std::min(arguments.sample, benchmark.documents);
        const double each = timed([&] { benchmark.plain(file, Commits::EachDocument, posted); }) *
                            benchmark.documents / std::max(posted, 1);
        QFile::remove(file);
        std::printf("  disk's sync cost, plain code committing each document (%d timed, scaled): "
                    "%.1f ms, %.1f times the grouped plain figure\n",
                    posted, each, each / median(times.plain));
    }
    return verdict;
}

} // namespace bench::posting
