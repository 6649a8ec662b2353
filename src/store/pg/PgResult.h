#pragma once
// The rows of one PostgreSQL statement, owned: read by row and column as the server sent them
// (as text), whole numbers exactly, whatever their type (a sum of BIGINT comes back as numeric,
// a comparison as a boolean).

#include "Money.h"

#include <QString>

#include <optional>

struct pg_result;

namespace store {

class PgResult {
public:
    explicit PgResult(pg_result* result) noexcept
        : m_result(result)
    {}
    ~PgResult();
    PgResult(PgResult&& other) noexcept;
    PgResult& operator=(PgResult&& other) noexcept;
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;

    int rowCount() const;
    int columnCount() const;
    int columnIndex(const char* name) const; // -1 when the result has no such column
    QString columnName(int column) const;
    // Rows written by an INSERT, UPDATE or DELETE; 0 for anything else.
    int affectedRows() const;

    bool isNull(int row, int column) const;
    // A whole number of any integer type, numeric without a fraction, or a boolean (1 or 0);
    // NULL reads 0. Anything else is a StoreError (InvalidValue): never a silent truncation.
    qint64 integer(int row, int column) const;
    std::optional<qint64> optionalInteger(int row, int column) const;
    double real(int row, int column) const;       // NULL reads 0
    QString text(int row, int column) const;      // NULL reads ""
    core::Money money(int row, int column) const; // NULL reads 0
    std::optional<core::Money> optionalMoney(int row, int column) const;

    pg_result* handle() const { return m_result; }

private:
    void checkCell(int row, int column) const;

    pg_result* m_result = nullptr;
};

} // namespace store
