#pragma once
// The plain sqlite3_* side of the benchmarks: opening the books with the program's pragmas,
// statements and the rounding of a conversion, written without the store so the figures compare
// the program against bare code.

#include <sqlite3.h>

#include <QFile>
#include <QString>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench::plain {

inline void mustBeOk(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(2);
    }
}

// The books with the pragmas the program's store sets.
inline sqlite3* open(const QString& path)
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

inline sqlite3_stmt* prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    mustBeOk(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), db);
    return statement;
}

inline void run(sqlite3* db, sqlite3_stmt* statement)
{
    int rc = sqlite3_step(statement);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement);
    mustBeOk(rc, db);
    sqlite3_reset(statement);
}

// The same rounding as the runs: halves away from zero on R x A x 100, in cents; amounts are in
// ten-thousandths as stored.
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

inline long long milliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace bench::plain
