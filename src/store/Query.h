#pragma once
// A prepared statement with typed binding and reading, reused through the database's statement
// cache. Money, dates, booleans and empty texts follow the storage conventions: money as
// ten-thousandths, dates as YYYY-MM-DD, empty as NULL.

#include "Money.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace store {

class Database;
struct PreparedStatement;

class Query {
public:
    Query(Database& db, const QString& sql);
    ~Query();
    Query(Query&&) noexcept;
    Query& operator=(Query&&) = delete;
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Parameters are numbered from 1 or named as in the statement (":APInvoiceID").
    Query& bind(int index, const QVariant& value);
    Query& bind(const char* name, const QVariant& value);
    Query& bindNull(int index);
    Query& bindInteger(int index, qint64 value);
    Query& bindReal(int index, double value);
    Query& bindBool(int index, bool value);
    Query& bindText(int index, const QString& value); // empty text binds NULL
    Query& bindDate(int index, const QDate& value);   // invalid date binds NULL
    Query& bindMoney(int index, core::Money value);
    Query& bindMoney(int index, std::optional<core::Money> value);
    // A reference that may name no row binds NULL then; 0 is an identifier like any other.
    Query& bindInteger(int index, std::optional<qint64> value);
    int parameterIndex(const char* name) const;

    // Steps once: true while a row is there to read.
    bool next();
    // Runs a statement to its end and returns the rows it changed.
    int exec();
    // Makes the statement ready to run again with new bindings.
    void reset();

    int columnCount() const;
    int columnIndex(const char* name) const;
    bool isNull(int column) const;
    qint64 integer(int column) const; // NULL reads 0
    int toInt(int column) const { return static_cast<int>(integer(column)); }
    // A reference column: NULL names no row (nullopt), 0 is the identifier 0.
    std::optional<qint64> optionalInteger(int column) const;
    std::optional<int> optionalInt(int column) const;
    double real(int column) const;
    bool boolean(int column) const;
    QString text(int column) const;      // NULL reads ""
    QDate date(int column) const;        // NULL reads an invalid date
    core::Money money(int column) const; // NULL reads 0
    // A money column holds NULL or an integer; text or a fraction written by another tool is
    // no amount, and money() would read it as a wrong number.
    bool holdsMoney(int column) const;
    std::optional<core::Money> optionalMoney(int column) const;
    QVariant value(int column) const; // NULL, qint64, double or QString

    QString sql() const;

private:
    void step(bool& hasRow);
    void check(int rc) const;
    Database* m_db;
    // Taken from the database's statement cache and given back, reset, when the query ends.
    std::unique_ptr<PreparedStatement> m_prepared;
};

} // namespace store
