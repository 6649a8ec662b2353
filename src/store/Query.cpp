#include "Query.h"

#include "Database.h"
#include "SqliteErrors.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

namespace store {

Query::Query(Database& db, const QString& sql)
    : m_db(&db)
{
    db.collectingWrites = &m_writes;
    try {
        m_statement = std::make_unique<SQLite::Statement>(db.connection(), sql.toStdString());
    } catch (const SQLite::Exception& e) {
        db.collectingWrites = nullptr;
        throw toStoreError(e);
    }
    db.collectingWrites = nullptr;
}

Query::~Query() = default;
Query::Query(Query&&) noexcept = default;

Query& Query::bind(int index, const QVariant& value)
{
    if (value.isNull())
        return bindNull(index);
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
        return bindText(index, value.toString());
    }
}

Query& Query::bind(const char* name, const QVariant& value)
{
    return bind(parameterIndex(name), value);
}

Query& Query::bindNull(int index)
{
    guarded([&] { m_statement->bind(index); });
    return *this;
}

Query& Query::bindInteger(int index, qint64 value)
{
    guarded([&] { m_statement->bind(index, static_cast<int64_t>(value)); });
    return *this;
}

Query& Query::bindReal(int index, double value)
{
    guarded([&] { m_statement->bind(index, value); });
    return *this;
}

Query& Query::bindBool(int index, bool value)
{
    return bindInteger(index, value ? 1 : 0);
}

Query& Query::bindText(int index, const QString& value)
{
    if (value.isEmpty())
        return bindNull(index);
    const QByteArray utf8 = value.toUtf8();
    // Bound as text (a sized buffer would be stored as a blob); SQLite copies it.
    guarded([&] { m_statement->bind(index, utf8.constData()); });
    return *this;
}

Query& Query::bindDate(int index, const QDate& value)
{
    if (!value.isValid())
        return bindNull(index);
    return bindText(index, value.toString(Qt::ISODate));
}

Query& Query::bindMoney(int index, core::Money value)
{
    return bindInteger(index, value.tenThousandths());
}

Query& Query::bindMoney(int index, std::optional<core::Money> value)
{
    return value ? bindMoney(index, *value) : bindNull(index);
}

int Query::parameterIndex(const char* name) const
{
    const int index = m_statement->getIndex(name);
    if (index == 0)
        throw StoreError(StoreError::Kind::Other,
                         QStringLiteral("The statement has no parameter %1: %2")
                             .arg(QString::fromUtf8(name), sql()));
    return index;
}

void Query::step(bool& hasRow)
{
    const bool autocommit = !m_db->inTransaction();
    if (!m_writes.empty())
        m_db->acquireWriteAccess(m_writes);
    try {
        hasRow = m_statement->executeStep();
    } catch (const SQLite::Exception& e) {
        if (autocommit && !m_writes.empty())
            m_db->releaseWriteAccess();
        throw toStoreError(e);
    }
    if (autocommit && !m_writes.empty() && !hasRow)
        m_db->releaseWriteAccess();
}

bool Query::next()
{
    bool hasRow = false;
    step(hasRow);
    if (!hasRow)
        m_statement->tryReset(); // a finished read holds no lock
    return hasRow;
}

int Query::exec()
{
    bool hasRow = true;
    while (hasRow)
        step(hasRow);
    const int changed = m_statement->getChanges();
    m_statement->tryReset();
    return changed;
}

void Query::reset()
{
    guarded([&] {
        m_statement->reset();
        m_statement->clearBindings();
    });
}

int Query::columnCount() const
{
    return m_statement->getColumnCount();
}

int Query::columnIndex(const char* name) const
{
    return guarded([&] { return m_statement->getColumnIndex(name); });
}

bool Query::isNull(int column) const
{
    return m_statement->isColumnNull(column);
}

qint64 Query::integer(int column) const
{
    return m_statement->getColumn(column).getInt64();
}

double Query::real(int column) const
{
    return m_statement->getColumn(column).getDouble();
}

bool Query::boolean(int column) const
{
    return integer(column) != 0;
}

QString Query::text(int column) const
{
    const SQLite::Column value = m_statement->getColumn(column);
    if (value.isNull())
        return QString();
    const char* data = value.getText();
    return QString::fromUtf8(data, value.getBytes());
}

QDate Query::date(int column) const
{
    if (isNull(column))
        return QDate();
    return QDate::fromString(text(column), Qt::ISODate);
}

core::Money Query::money(int column) const
{
    return core::Money::fromTenThousandths(integer(column));
}

std::optional<core::Money> Query::optionalMoney(int column) const
{
    if (isNull(column))
        return std::nullopt;
    return money(column);
}

QVariant Query::value(int column) const
{
    switch (m_statement->getColumn(column).getType()) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(integer(column));
    case SQLITE_FLOAT:
        return QVariant(real(column));
    default:
        return QVariant(text(column));
    }
}

QString Query::sql() const
{
    return QString::fromStdString(m_statement->getQuery());
}

} // namespace store
