/*
 * Query takes a prepared statement from the database's statement cache when it is built and gives
 * it back when it is destroyed, so each use goes bind, then next() or exec(), then reset() for the
 * next run. The bind methods turn values into the storage conventions: money as an integer of
 * ten-thousandths, dates as yyyy-MM-dd text, and empty text or invalid dates as NULL. step() asks
 * the database for write access to the tables the statement writes before SQLite runs it. Outside
 * a transaction it lets that access go once the statement ends or fails. The reading methods turn
 * columns of the current row back into the same types.
 */
#include "Query.h"

#include "Database.h"
#include "PreparedStatement.h"
#include "SqliteErrors.h"
#include "StoreError.h"

#include <sqlite3.h>

namespace store {

Query::Query(Database& db, const QString& sql)
    : m_db(&db)
    , m_prepared(db.takeStatement(sql))
{}

Query::~Query()
{
    // A moved-from query holds no statement, so only the query that owns it gives it back.
    if (m_prepared)
        m_db->giveBackStatement(std::move(m_prepared));
}

Query::Query(Query&&) noexcept = default;

void Query::check(int rc) const
{
    if (rc == SQLITE_OK)
        return;
    // The message comes from the connection's last error, so it describes the call that just
    // failed.
    throw lastStoreError(sqlite3_db_handle(m_prepared->handle));
}

Query& Query::bind(int index, const QVariant& value)
{
    if (value.isNull())
        return bindNull(index);
    // Money is checked before the switch, whose cases name only built-in types.
    if (value.metaType() == QMetaType::fromType<core::Money>())
        return bindMoney(index, value.value<core::Money>());
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return bindBool(index, value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
        return bindInteger(index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return bindReal(index, value.toDouble());
    case QMetaType::QDate:
        return bindDate(index, value.toDate());
    default:
        // Every other type, QString included, is bound as text, so an empty string binds NULL
        // through bindText().
        return bindText(index, value.toString());
    }
}

Query& Query::bind(const char* name, const QVariant& value)
{
    return bind(parameterIndex(name), value);
}

Query& Query::bindNull(int index)
{
    check(sqlite3_bind_null(m_prepared->handle, index));
    return *this;
}

Query& Query::bindInteger(int index, qint64 value)
{
    check(sqlite3_bind_int64(m_prepared->handle, index, value));
    return *this;
}

Query& Query::bindReal(int index, double value)
{
    check(sqlite3_bind_double(m_prepared->handle, index, value));
    return *this;
}

Query& Query::bindBool(int index, bool value)
{
    return bindInteger(index, value ? 1 : 0);
}

Query& Query::bindText(int index, const QString& value)
{
    // A null QVariant is handled in bind(); here an empty but non-null string becomes NULL too.
    if (value.isEmpty())
        return bindNull(index);
    // Short ASCII text, the usual case, goes without a heap copy: SQLite copies it anyway.
    constexpr qsizetype Short = 128;
    // SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns, so the stack buffer
    // may go. For example, "abc" copies all 3 characters. For "é" the loop stops at 0, the lengths
    // differ, and the text goes through UTF-8.
    if (value.size() <= Short) {
        char ascii[Short];
        const QChar* data = value.constData();
        qsizetype length = 0;
        while (length < value.size() && data[length].unicode() < 0x80) {
            ascii[length] = static_cast<char>(data[length].unicode());
            ++length;
        }
        if (length == value.size()) {
            check(sqlite3_bind_text(m_prepared->handle, index, ascii, static_cast<int>(length),
                                    SQLITE_TRANSIENT));
            return *this;
        }
    }
    const QByteArray utf8 = value.toUtf8();
    check(sqlite3_bind_text(m_prepared->handle, index, utf8.constData(),
                            static_cast<int>(utf8.size()), SQLITE_TRANSIENT));
    return *this;
}

Query& Query::bindDate(int index, const QDate& value)
{
    if (!value.isValid())
        return bindNull(index);
    int year = 0;
    int month = 0;
    int day = 0;
    value.getDate(&year, &month, &day);
    // Four digits hold only the years 1 to 9999; other years take Qt's own text.
    if (year < 1 || year > 9999)
        return bindText(index, value.toString(Qt::ISODate));
    // yyyy-MM-dd, as Qt::ISODate writes it, without building a QString per row.
    char text[10];
    // Each digit is written in its place, so year 987 with month 3 gives "0987" and "03".
    text[0] = static_cast<char>('0' + year / 1000);
    text[1] = static_cast<char>('0' + year / 100 % 10);
    text[2] = static_cast<char>('0' + year / 10 % 10);
    text[3] = static_cast<char>('0' + year % 10);
    text[4] = '-';
    text[5] = static_cast<char>('0' + month / 10);
    text[6] = static_cast<char>('0' + month % 10);
    text[7] = '-';
    text[8] = static_cast<char>('0' + day / 10);
    text[9] = static_cast<char>('0' + day % 10);
    check(sqlite3_bind_text(m_prepared->handle, index, text, 10, SQLITE_TRANSIENT));
    return *this;
}

Query& Query::bindMoney(int index, core::Money value)
{
    // For example, an amount of 12.5 binds the integer 125000.
    return bindInteger(index, value.tenThousandths());
}

Query& Query::bindMoney(int index, std::optional<core::Money> value)
{
    return value ? bindMoney(index, *value) : bindNull(index);
}

Query& Query::bindInteger(int index, std::optional<qint64> value)
{
    return value ? bindInteger(index, *value) : bindNull(index);
}

int Query::parameterIndex(const char* name) const
{
    // SQLite returns 0 when no parameter has this exact name, prefix included (":Name", not
    // "Name").
    const int index = sqlite3_bind_parameter_index(m_prepared->handle, name);
    if (index == 0)
        throw StoreError(StoreError::Kind::Other,
                         QStringLiteral("The statement has no parameter %1: %2")
                             .arg(QString::fromUtf8(name), sql()));
    return index;
}

void Query::step(bool& hasRow)
{
    sqlite3_stmt* statement = m_prepared->handle;
    hasRow = false;
    // A statement of only blanks or comments has no handle; it runs as nothing and yields no row.
    if (!statement)
        return;
    const std::vector<int>& writes = m_prepared->writes;
    // This is read before stepping, because the step itself may begin or end a transaction.
    const bool autocommit = !m_db->inTransaction();
    if (m_prepared->rollsBackSavepoint)
        m_db->noteRollback();
    // Write access is taken before the step, never during it, for each table the statement was
    // seen to write.
    if (!writes.empty())
        m_db->acquireWriteAccess(writes);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        // The error is captured before sqlite3_reset touches the statement.
        const StoreError error = lastStoreError(sqlite3_db_handle(statement));
        sqlite3_reset(statement);
        // Inside a transaction the access is kept until the transaction ends; only a lone failed
        // write gives it back here.
        if (autocommit && !writes.empty() && !m_db->inTransaction())
            m_db->releaseWriteAccess();
        throw error;
    }
    hasRow = rc == SQLITE_ROW;
    // A lone writer that still returns rows keeps access until its last row has been read.
    if (autocommit && !writes.empty() && !hasRow)
        m_db->releaseWriteAccess();
}

bool Query::next()
{
    bool hasRow = false;
    step(hasRow);
    // Resetting after the last row ends the read, so the statement holds no lock while it sits
    // idle.
    if (!hasRow && m_prepared->handle)
        sqlite3_reset(m_prepared->handle); // a finished read holds no lock
    return hasRow;
}

int Query::exec()
{
    bool hasRow = true;
    // Any rows the statement returns are stepped past and dropped.
    while (hasRow)
        step(hasRow);
    if (!m_prepared->handle)
        return 0;
    // This counts the rows changed by the connection's latest finished INSERT, UPDATE or DELETE,
    // read before the reset.
    const int changed = sqlite3_changes(sqlite3_db_handle(m_prepared->handle));
    sqlite3_reset(m_prepared->handle);
    return changed;
}

void Query::reset()
{
    if (!m_prepared->handle)
        return;
    sqlite3_reset(m_prepared->handle);
    // Without clearing, the next run would reuse the old values for any parameter it leaves
    // unbound.
    sqlite3_clear_bindings(m_prepared->handle);
}

int Query::columnCount() const
{
    return m_prepared->handle ? sqlite3_column_count(m_prepared->handle) : 0;
}

int Query::columnIndex(const char* name) const
{
    const int count = columnCount();
    for (int column = 0; column < count; ++column) {
        // Names match exactly and case-sensitively, as SQLite reports them, so an AS alias is
        // matched rather than the table's column name.
        if (qstrcmp(sqlite3_column_name(m_prepared->handle, column), name) == 0)
            return column;
    }
    throw StoreError(
        StoreError::Kind::Other,
        QStringLiteral("The statement has no column %1: %2").arg(QString::fromUtf8(name), sql()));
}

bool Query::isNull(int column) const
{
    // The column types are those of the current row, so reads are valid only after next() returned
    // true.
    return sqlite3_column_type(m_prepared->handle, column) == SQLITE_NULL;
}

qint64 Query::integer(int column) const
{
    return sqlite3_column_int64(m_prepared->handle, column);
}

std::optional<qint64> Query::optionalInteger(int column) const
{
    if (isNull(column))
        return std::nullopt;
    return integer(column);
}

std::optional<int> Query::optionalInt(int column) const
{
    if (isNull(column))
        return std::nullopt;
    return toInt(column);
}

double Query::real(int column) const
{
    return sqlite3_column_double(m_prepared->handle, column);
}

bool Query::boolean(int column) const
{
    return integer(column) != 0;
}

QString Query::text(int column) const
{
    // The byte count is read after the text, so it counts the UTF-8 bytes; a NULL gives a null
    // pointer and an empty QString.
    const auto* data =
        reinterpret_cast<const char*>(sqlite3_column_text(m_prepared->handle, column));
    if (!data)
        return QString();
    return QString::fromUtf8(data, sqlite3_column_bytes(m_prepared->handle, column));
}

QDate Query::date(int column) const
{
    if (isNull(column))
        return QDate();
    // yyyy-MM-dd read directly; anything else as Qt::ISODate reads it.
    const auto* data = sqlite3_column_text(m_prepared->handle, column);
    const int length = sqlite3_column_bytes(m_prepared->handle, column);
    const auto digit = [data](int at) {
        return data[at] >= '0' && data[at] <= '9';
    };
    // The fast path needs exactly ten bytes, dashes at offsets 4 and 7 and digits elsewhere.
    // "0987-03-15" gives year 987, month 3, day 15. A month of 13 passes the check, but QDate
    // makes it an invalid date.
    if (data && length == 10 && data[4] == '-' && data[7] == '-' && digit(0) && digit(1) &&
        digit(2) && digit(3) && digit(5) && digit(6) && digit(8) && digit(9)) {
        const auto number = [data](int at, int count) {
            int value = 0;
            for (int i = at; i < at + count; ++i)
                value = value * 10 + (data[i] - '0');
            return value;
        };
        return QDate(number(0, 4), number(5, 2), number(8, 2));
    }
    // Anything else, such as a date with a time after it, is left to Qt's ISO parser.
    return QDate::fromString(text(column), Qt::ISODate);
}

core::Money Query::money(int column) const
{
    return core::Money::fromTenThousandths(integer(column));
}

bool Query::holdsMoney(int column) const
{
    const int type = sqlite3_column_type(m_prepared->handle, column);
    // A real or a text value answers false, so callers can refuse it before money() misreads it.
    return type == SQLITE_NULL || type == SQLITE_INTEGER;
}

std::optional<core::Money> Query::optionalMoney(int column) const
{
    if (isNull(column))
        return std::nullopt;
    return money(column);
}

QVariant Query::value(int column) const
{
    switch (sqlite3_column_type(m_prepared->handle, column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(integer(column));
    case SQLITE_FLOAT:
        return QVariant(real(column));
    // Blobs also land here and are read as UTF-8 text.
    default:
        return QVariant(text(column));
    }
}

QString Query::sql() const
{
    return m_prepared->sql;
}

} // namespace store
