#pragma once
// The throwaway PostgreSQL server the `pg_server` test fixture starts (tests/pg/pg-server), and a
// database of its own for each test, so that the tests run side by side.

#include "PgConnection.h"

#include <QString>

#include <memory>

namespace pgtest {

// Why the tests cannot run (no server programs installed outside CI), or empty.
QString skipReason();

// The connection string of `database` on the throwaway server.
QString connectionString(const QString& database);

// A new empty database, dropped with everything in it when this goes.
class ScratchDatabase {
public:
    ScratchDatabase();
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    QString connectionString() const { return pgtest::connectionString(m_name); }
    std::unique_ptr<store::PgConnection> connect() const;

private:
    QString m_name;
};

} // namespace pgtest
