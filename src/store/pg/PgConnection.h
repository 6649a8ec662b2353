#pragma once
// One connection to a PostgreSQL server through libpq, as the store uses it: each statement text
// prepared once per connection and kept, its parameters sent in binary in the types the server
// gave them (money as its exact 64-bit ten-thousandths), failures as StoreError. Store-internal.

#include "PgResult.h"

#include "Money.h"

#include <QHashFunctions>
#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <variant>
#include <vector>

struct pg_conn;

namespace store {

// One statement parameter: NULL, a whole number, a floating-point number or a text. An empty
// optional is NULL.
class PgParam {
public:
    using Value = std::variant<std::monostate, qint64, double, QString>;

    PgParam() = default; // NULL
    PgParam(std::nullopt_t) {}
    PgParam(int value)
        : m_value(qint64{value})
    {}
    PgParam(qint64 value)
        : m_value(value)
    {}
    PgParam(double value)
        : m_value(value)
    {}
    PgParam(const QString& value)
        : m_value(value)
    {}
    PgParam(const char* value)
        : m_value(QString::fromUtf8(value))
    {}
    PgParam(core::Money value)
        : m_value(value.tenThousandths())
    {}
    template <typename T> PgParam(const std::optional<T>& value)
    {
        if (value)
            *this = PgParam(*value);
    }

    const Value& value() const { return m_value; }
    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }

private:
    Value m_value;
};

class PgConnection {
public:
    // A libpq connection string or URI ("host=/run/postgresql dbname=harbour",
    // "postgresql://office-server/harbour"). TCP keepalives are on unless the string sets its
    // own, so a cut network link ends the session, and the server's locks with it, within a
    // minute. Throws StoreError (NotADatabase) when the server cannot be reached.
    static std::unique_ptr<PgConnection> open(const QString& connectionString);

    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // One or more statements without parameters, not prepared (schema changes, SET, BEGIN).
    void execute(const QString& sql);
    // One statement, prepared the first time its text is run on this connection.
    PgResult query(const QString& sql, std::span<const PgParam> params);
    PgResult query(const QString& sql, std::initializer_list<PgParam> params = {})
    {
        return query(sql, std::span<const PgParam>(params.begin(), params.size()));
    }
    // The same for a statement without rows; returns the rows it wrote.
    int exec(const QString& sql, std::initializer_list<PgParam> params = {})
    {
        return query(sql, params).affectedRows();
    }

    bool inTransaction() const; // also while a failed transaction waits for its rollback

    // Forgets every prepared statement, here and on the server: after a schema change a kept
    // statement may no longer fit its tables.
    void dropStatements();
    int cachedStatementCount() const { return static_cast<int>(m_statements.size()); }
    int preparedStatementCount() const { return m_prepared; } // prepared since opened

    int serverProcessId() const;
    pg_conn* handle() const { return m_conn; }

private:
    struct Statement {
        QByteArray name;
        std::vector<unsigned int> parameterTypes; // as the server inferred them
    };
    struct TextHash {
        size_t operator()(const QString& text) const noexcept { return qHash(text); }
    };

    explicit PgConnection(pg_conn* conn)
        : m_conn(conn)
    {}
    const Statement& prepared(const QString& sql, std::size_t parameterCount);
    // The result of a call, or the StoreError of its failure.
    PgResult checked(pg_result* result) const;

    pg_conn* m_conn;
    std::unordered_map<QString, Statement, TextHash> m_statements;
    int m_prepared = 0;
};

// A transaction on a PostgreSQL connection: BEGIN at construction, rolled back at destruction
// unless committed.
class PgTransaction {
public:
    explicit PgTransaction(PgConnection& connection);
    ~PgTransaction();
    PgTransaction(const PgTransaction&) = delete;
    PgTransaction& operator=(const PgTransaction&) = delete;

    void commit();
    void rollback();

private:
    PgConnection& m_connection;
    bool m_open = true;
};

} // namespace store
