#pragma once
// The plain sqlite3_* side of the posting benchmarks: statements that stop the benchmark on an
// error, the program's rounding of converted amounts, and JVCtl's number allocation (JVID after
// the largest in JV, JVNumber skipping numbers used in the period) as the posting runs do it.

#include <sqlite3.h>

#include <QFile>
#include <QString>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

inline void mustBeOk(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(2);
    }
}

inline sqlite3_stmt* prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    mustBeOk(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), db);
    return statement;
}

// Steps to the end and resets.
inline void run(sqlite3* db, sqlite3_stmt* statement)
{
    int rc = sqlite3_step(statement);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement);
    mustBeOk(rc, db);
    sqlite3_reset(statement);
}

// The books opened with the program's pragmas.
inline sqlite3* openPlain(const QString& path)
{
    sqlite3* db = nullptr;
    mustBeOk(
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
        db);
    sqlite3_busy_timeout(db, 5000);
    mustBeOk(sqlite3_exec(db,
                          "PRAGMA foreign_keys=ON; PRAGMA journal_mode=DELETE; "
                          "PRAGMA synchronous=FULL",
                          nullptr, nullptr, nullptr),
             db);
    return db;
}

// The same rounding as the runs: halves away from zero on R x A x 100, in cents.
inline sqlite3_int64 converted(sqlite3_int64 amount, double rate)
{
    if (rate == 0 || rate == 1)
        return amount;
    const double cents = rate * (static_cast<double>(amount) / 10000) * 100;
    const double whole = std::trunc(cents);
    const double rounded = cents > 0 ? (std::trunc(cents + 0.5) > whole ? whole + 1 : whole)
                                     : (std::trunc(cents - 0.5) >= whole ? whole : whole - 1);
    return static_cast<sqlite3_int64>(std::llround(rounded / 100 * 10000));
}

inline qint64 milliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class PlainJVControl {
public:
    explicit PlainJVControl(sqlite3* db)
        : m_db(db)
        , m_control(prepare(db, "SELECT rowid, NextJVID, NextJVNumber FROM JVCtl"))
        , m_newControl(prepare(db, "INSERT INTO JVCtl (NextJVID, NextJVNumber) VALUES (0, 0)"))
        , m_maxJVID(prepare(db, "SELECT max(JVID) FROM JV"))
        , m_used(prepare(
              db, "SELECT 1 FROM JV WHERE GLYear = ? AND GLPeriod = ? AND JVNumber = ? LIMIT 1"))
        , m_save(prepare(db, "UPDATE JVCtl SET NextJVID = ?, NextJVNumber = ? WHERE rowid = ?"))
    {}
    ~PlainJVControl()
    {
        for (sqlite3_stmt* statement : {m_control, m_newControl, m_maxJVID, m_used, m_save})
            sqlite3_finalize(statement);
    }
    PlainJVControl(const PlainJVControl&) = delete;
    PlainJVControl& operator=(const PlainJVControl&) = delete;

    struct Numbers {
        sqlite3_int64 jvid;
        sqlite3_int64 number;
    };

    Numbers allocate(int year, int period)
    {
        mustBeOk(sqlite3_step(m_control), m_db);
        const bool found = sqlite3_data_count(m_control) > 0;
        sqlite3_int64 rowid = found ? sqlite3_column_int64(m_control, 0) : 0;
        const sqlite3_int64 nextJVID = found ? sqlite3_column_int64(m_control, 1) : 0;
        const sqlite3_int64 nextNumber = found ? sqlite3_column_int64(m_control, 2) : 0;
        sqlite3_reset(m_control);
        if (!found) {
            run(m_db, m_newControl);
            rowid = sqlite3_last_insert_rowid(m_db);
        }
        mustBeOk(sqlite3_step(m_maxJVID), m_db);
        const bool anyVoucher = sqlite3_column_type(m_maxJVID, 0) != SQLITE_NULL;
        const sqlite3_int64 largest = sqlite3_column_int64(m_maxJVID, 0);
        sqlite3_reset(m_maxJVID);
        const sqlite3_int64 jvid = anyVoucher && largest >= nextJVID ? largest + 1 : nextJVID;
        sqlite3_int64 number = nextNumber < 1001 || nextNumber > 10'000'000 ? 1001 : nextNumber;
        for (;;) {
            sqlite3_bind_int(m_used, 1, year);
            sqlite3_bind_int(m_used, 2, period);
            sqlite3_bind_int64(m_used, 3, number);
            const int rc = sqlite3_step(m_used);
            mustBeOk(rc, m_db);
            sqlite3_reset(m_used);
            if (rc != SQLITE_ROW)
                break;
            number = number >= 10'000'000 ? 1001 : number + 1;
        }
        sqlite3_bind_int64(m_save, 1, jvid + 1);
        sqlite3_bind_int64(m_save, 2, number + 1);
        sqlite3_bind_int64(m_save, 3, rowid);
        run(m_db, m_save);
        return {jvid, number};
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_control;
    sqlite3_stmt* m_newControl;
    sqlite3_stmt* m_maxJVID;
    sqlite3_stmt* m_used;
    sqlite3_stmt* m_save;
};

} // namespace bench
