/*
 * Wraps one libpq result and reads its cells as the text the server sent. The result is cleared
 * with PQclear when its owner ends or is assigned over. Each typed reader starts with isNull,
 * which checks bounds first, so a missing row or column raises a StoreError instead of reaching
 * libpq. integer, money and optionalMoney all rest on optionalInteger, which also takes booleans
 * and numerics whose fraction is all zeros.
 */
#include "PgResult.h"

#include "StoreError.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <utility>

namespace store {

PgResult::~PgResult()
{
    PQclear(m_result);
}

// The moved-from object is left holding null, so the result keeps a single owner and is cleared
// only once.
PgResult::PgResult(PgResult&& other) noexcept
    : m_result(std::exchange(other.m_result, nullptr))
{}

PgResult& PgResult::operator=(PgResult&& other) noexcept
{
    // Without this guard a self-move would clear the result and then take back the pointer it had
    // just freed.
    if (this != &other) {
        PQclear(m_result);
        m_result = std::exchange(other.m_result, nullptr);
    }
    return *this;
}

int PgResult::rowCount() const
{
    return PQntuples(m_result);
}

int PgResult::columnCount() const
{
    return PQnfields(m_result);
}

int PgResult::columnIndex(const char* name) const
{
    return PQfnumber(m_result, name);
}

QString PgResult::columnName(int column) const
{
    return QString::fromUtf8(PQfname(m_result, column));
}

int PgResult::affectedRows() const
{
    // PQcmdTuples gives the count as a string, which is empty for statements that report none. An
    // empty string reads 0 here instead of going to atoi; an UPDATE of three rows gives "3" and so
    // 3.
    const char* count = PQcmdTuples(m_result);
    return count && *count ? std::atoi(count) : 0;
}

void PgResult::checkCell(int row, int column) const
{
    // Every cell read passes through this check, so libpq is never asked for a cell outside the
    // result.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        throw StoreError(StoreError::Kind::Other,
                         QStringLiteral("No cell at row %1, column %2 of a result of %3 rows and "
                                        "%4 columns.")
                             .arg(row)
                             .arg(column)
                             .arg(rowCount())
                             .arg(columnCount()));
}

bool PgResult::isNull(int row, int column) const
{
    checkCell(row, column);
    return PQgetisnull(m_result, row, column) != 0;
}

qint64 PgResult::integer(int row, int column) const
{
    return optionalInteger(row, column).value_or(0);
}

std::optional<qint64> PgResult::optionalInteger(int row, int column) const
{
    if (isNull(row, column))
        return std::nullopt;
    QByteArray value(PQgetvalue(m_result, row, column), PQgetlength(m_result, row, column));
    // In text format the server sends booleans as "t" and "f". Mapping them to 1 and 0 lets a
    // comparison column be read as a number.
    if (value == "t")
        return 1;
    if (value == "f")
        return 0;
    // numeric keeps the scale of what it summed: "12.0000" is still a whole number.
    const qsizetype point = value.indexOf('.');
    // "12.0000" has the fraction "0000", whose four zeros fill it, so it is cut to "12" and reads
    // 12. "12.5" keeps its point, fails toLongLong below, and becomes InvalidValue.
    if (point >= 0) {
        const QByteArray fraction = value.mid(point + 1);
        if (fraction.count('0') == fraction.size())
            value.truncate(point);
    }
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    if (!ok)
        throw StoreError(StoreError::Kind::InvalidValue,
                         QStringLiteral("The value %1 of column %2 is not a whole number.")
                             .arg(QString::fromUtf8(value), columnName(column)));
    return number;
}

double PgResult::real(int row, int column) const
{
    if (isNull(row, column))
        return 0.0;
    bool ok = false;
    const double number = QByteArray(PQgetvalue(m_result, row, column)).toDouble(&ok);
    if (!ok)
        throw StoreError(
            StoreError::Kind::InvalidValue,
            QStringLiteral("The value of column %1 is not a number.").arg(columnName(column)));
    return number;
}

QString PgResult::text(int row, int column) const
{
    if (isNull(row, column))
        return QString();
    return QString::fromUtf8(PQgetvalue(m_result, row, column), PQgetlength(m_result, row, column));
}

core::Money PgResult::money(int row, int column) const
{
    return core::Money::fromTenThousandths(integer(row, column));
}

std::optional<core::Money> PgResult::optionalMoney(int row, int column) const
{
    // Unlike money, a NULL stays distinguishable from a zero amount here.
    const std::optional<qint64> value = optionalInteger(row, column);
    if (!value)
        return std::nullopt;
    return core::Money::fromTenThousandths(*value);
}

} // namespace store
