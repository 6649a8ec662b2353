#pragma once
// What the posting benchmarks share. The baseline of a posting run is the shortest plain sqlite3
// code that leaves the same rows with the same durability: the documents read once, every number
// it needs kept in memory (no document read again, no existence check), a SAVEPOINT per
// document and a commit per group of the run's size. The result rows of both sides are compared
// after the first run, so the baseline is shown to do the same work. A commit per document is
// only the disk's sync cost, printed when asked for and never judged.

#include "BenchSupport.h"
#include "Database.h"
#include "NeverBusy.h"
#include "PlainSqlite.h"
#include "PostingRun.h"
#include "Query.h"
#include "Transaction.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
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

// The vouchers a document run writes: a JV header of its Source and TransType naming the party
// and the document in their own columns, and its JVDet lines.
class Vouchers {
public:
    struct Header {
        sqlite3_int64 jvid = 0;
        int year = 0;
        int period = 0;
        sqlite3_int64 number = 0;
        std::string date;
        std::string description;
        sqlite3_int64 party = 0;
        sqlite3_int64 document = 0;
        sqlite3_int64 amount = 0; // JVAmount: the sum of the debits
    };

    // `source` and `type` as SQL literals ("'AP'", "'Inv'").
    Vouchers(sqlite3* db, const std::string& source, const std::string& type,
             const std::string& partyColumn, const std::string& documentColumn)
        : m_db(db)
        , m_statements(db)
        , m_header(m_statements(
              "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, Source, TransType, TransDate, "
              "TransDescription, " +
              partyColumn + ", " + documentColumn +
              ", JVAmount, Posted, AutoReverse) VALUES (?, "
              "?, ?, ?, " +
              source + ", " + type + ", ?, ?, ?, ?, ?, 0, 0)"))
        , m_line(m_statements(
              "INSERT INTO JVDet (JVID, Seq, GLAccountID, GLAmount) VALUES (?, ?, ?, ?)"))
    {}

    void writeHeader(const Header& header)
    {
        sqlite3_bind_int64(m_header, 1, header.jvid);
        sqlite3_bind_int(m_header, 2, header.year);
        sqlite3_bind_int(m_header, 3, header.period);
        sqlite3_bind_int64(m_header, 4, header.number);
        sqlite3_bind_text(m_header, 5, header.date.data(), static_cast<int>(header.date.size()),
                          SQLITE_STATIC);
        sqlite3_bind_text(m_header, 6, header.description.data(),
                          static_cast<int>(header.description.size()), SQLITE_STATIC);
        sqlite3_bind_int64(m_header, 7, header.party);
        sqlite3_bind_int64(m_header, 8, header.document);
        sqlite3_bind_int64(m_header, 9, header.amount);
        run(m_db, m_header);
    }

    void writeLine(sqlite3_int64 jvid, int seq, int account, sqlite3_int64 amount)
    {
        sqlite3_bind_int64(m_line, 1, jvid);
        sqlite3_bind_int(m_line, 2, seq);
        sqlite3_bind_int(m_line, 3, account);
        sqlite3_bind_int64(m_line, 4, amount);
        run(m_db, m_line);
    }

    // The header with JVAmount from `lines`, and the lines numbered from 1 in their order.
    void write(Header header, const std::vector<Line>& lines)
    {
        header.amount = debits(lines);
        writeHeader(header);
        int seq = 0;
        for (const Line& line : lines)
            writeLine(header.jvid, ++seq, line.account, line.amount);
    }

private:
    sqlite3* m_db;
    Statements m_statements;
    sqlite3_stmt* m_header;
    sqlite3_stmt* m_line;
};

// How the plain side commits: in the run's groups, or each document (the disk's sync cost).
enum class Commits { Grouped, EachDocument };

// What a document run's plain side writes with: the vouchers of its Source and TransType, the
// parties' balance rows, JVCtl kept in memory and the run's groups, the control row written before
// each commit.
struct PlainLedger {
    struct Kind {
        std::string source;         // "'AP'"
        std::string type;           // "'Inv'"
        std::string partyColumn;    // "VendorID"
        std::string documentColumn; // "APInvoiceID"
        std::string balances;       // "VBalance"
    };

    PlainLedger(sqlite3* db, const Kind& kind, Commits commits)
        : vouchers(db, kind.source, kind.type, kind.partyColumn, kind.documentColumn)
        , balances(db, kind.balances, kind.partyColumn)
        , numbering(db)
        , groups(db, commits == Commits::EachDocument, [this] { numbering.save(); })
    {}

    Vouchers vouchers;
    Balances balances;
    Numbering numbering;
    Groups groups;
};

inline std::string columnText(sqlite3_stmt* statement, int column)
{
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

// The documents due, each with its lines, read from one statement whose rows are ordered by the
// document's ID in column 0: `document` makes a document of its first row, `line` adds each row's
// line to it; `most` > 0 stops after that many documents.
template <typename Document>
std::vector<Document> documentsDue(sqlite3* db, const char* sql, int most,
                                   const std::function<Document(sqlite3_stmt*)>& document,
                                   const std::function<void(Document&, sqlite3_stmt*)>& line)
{
    std::vector<Document> documents;
    Statements statements(db);
    sqlite3_stmt* read = statements(sql);
    std::optional<sqlite3_int64> current;
    while (sqlite3_step(read) == SQLITE_ROW) {
        const sqlite3_int64 id = sqlite3_column_int64(read, 0);
        if (current != id) {
            if (most > 0 && static_cast<int>(documents.size()) == most)
                break;
            documents.push_back(document(read));
            current = id;
        }
        line(documents.back(), read);
    }
    return documents;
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

// The books of one run and side: a new file filled by `fill` in one transaction.
inline QString newBooks(const QTemporaryDir& dir, int run, const char* side,
                        const std::function<void(store::Database&)>& fill)
{
    const QString path =
        dir.filePath(QStringLiteral("%1-%2.sqlite").arg(QString::fromLatin1(side)).arg(run));
    auto db = store::Database::create(path);
    store::Transaction transaction(*db);
    fill(*db);
    transaction.commit();
    return path;
}

// A chart of `count` accounts of one type: IDs from 1, numbered from 1001.
inline void insertAccounts(store::Database& db, int count, int type)
{
    store::Query account = db.query(QStringLiteral("INSERT INTO GLAccnt (GLAccountID, GLAccount, "
                                                   "AccountName, AccountType) VALUES (?, ?, ?, %1)")
                                        .arg(type));
    for (int id = 1; id <= count; ++id) {
        account.bindInteger(1, id)
            .bindText(2, QString::number(1000 + id))
            .bindText(3, QStringLiteral("Account %1").arg(id));
        account.exec();
        account.reset();
    }
}

// `count` vendors or customers: `insert` takes the ID, the number, the name and the currency;
// IDs from `firstID`, every other party in currency 2.
inline void insertParties(store::Database& db, const QString& insert, int count, qint64 firstID,
                          const std::function<QString(int)>& number, const QString& name)
{
    store::Query party = db.query(insert);
    for (int i = 0; i < count; ++i) {
        party.bindInteger(1, firstID + i)
            .bindText(2, number(i))
            .bindText(3, name.arg(i))
            .bindInteger(4, 1 + i % 2);
        party.exec();
        party.reset();
    }
}

// `count` vendors from ID 10000, numbered from 1001, every other one in currency 2.
inline void insertVendors(store::Database& db, int count)
{
    insertParties(
        db,
        QStringLiteral("INSERT INTO Vendor (VendorID, VendorNo, VendorName, CurrencyID) "
                       "VALUES (?, ?, ?, ?)"),
        count, 10000, [](int v) { return QString::number(1001 + v); }, QStringLiteral("Vendor %1"));
}

// The program's side: its run on the books at `path`, which must post all `expected` documents,
// or the benchmark stops (exit 2).
inline void throughPostingRun(
    const QString& path, int expected,
    const std::function<gl::PostingResult(store::Database&, store::BusyHandler&)>& run)
{
    auto db = store::Database::open(path);
    NeverBusy busy;
    const gl::PostingResult result = run(*db, busy);
    if (result.posted != expected) {
        std::fprintf(stderr, "posted %d of %d: %s\n", result.posted, expected,
                     result.message.toUtf8().constData());
        std::exit(2);
    }
}

// What one posting benchmark is made of; the rest is the same for all.
struct Definition {
    QString documents; // "AP invoices of 3 lines", after "Posts" in the usage text
    QString counted;   // what the heading counts where it is not `documents`
    QString countOption;
    QString countHelp;
    int defaultCount = 10000;
    QString folderName;
    // Fills new books with `count` documents due.
    std::function<void(store::Database&, int count)> books;
    // The program's run, which must post all of them.
    std::function<gl::PostingResult(store::Database&, store::BusyHandler&)> run;
    std::function<void(const QString&, Commits, int sample)> plain;
    std::vector<Table> compared;
};

// The benchmark's command line, its runs and its report.
inline int runPostingBenchmark(int argc, char* argv[], const Definition& definition)
{
    const Arguments arguments = postingArguments(
        argc, argv,
        QStringLiteral("Posts %1 through the posting run and through the shortest plain sqlite3 "
                       "code leaving the same rows with the same durability; prints every run, "
                       "the medians, the spreads and the ratio.")
            .arg(definition.documents),
        definition.countOption, definition.countHelp, definition.defaultCount);
    QCoreApplication application(argc, argv);
    const int count = arguments.count;
    Benchmark benchmark;
    benchmark.heading =
        QStringLiteral("post %1 %2")
            .arg(count)
            .arg(definition.counted.isEmpty() ? definition.documents : definition.counted);
    benchmark.folderName = definition.folderName;
    benchmark.runName = "posting run:";
    benchmark.books = [&](const QTemporaryDir& dir, int run, const char* side) {
        return newBooks(dir, run, side, [&](store::Database& db) { definition.books(db, count); });
    };
    benchmark.ours = [&](const QString& file) {
        throughPostingRun(file, count, definition.run);
    };
    benchmark.plain = definition.plain;
    benchmark.compared = definition.compared;
    benchmark.documents = count;
    return runBenchmark(arguments, benchmark);
}

} // namespace bench::posting
