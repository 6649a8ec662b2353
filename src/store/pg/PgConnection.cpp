/*
 * Runs statements over one libpq connection. open connects with keepalive defaults. query prepares
 * each distinct text once, asks the server for its parameter types, encodes each PgParam for those
 * types and runs it. checked turns every failed result into a StoreError after freeing it.
 * PgTransaction brackets work in BEGIN and COMMIT or ROLLBACK on the same connection.
 */
#include "PgConnection.h"

#include "PgError.h"
#include "StoreError.h"

#include <libpq-fe.h>

#include <QtEndian>

#include <bit>
#include <cmath>
#include <limits>

namespace store {

namespace {

// The built-in types a parameter may be inferred as (pg_type's fixed oids).
constexpr Oid BoolOid = 16;
constexpr Oid NameOid = 19;
constexpr Oid Int8Oid = 20;
constexpr Oid Int2Oid = 21;
constexpr Oid Int4Oid = 23;
constexpr Oid TextOid = 25;
constexpr Oid Float4Oid = 700;
constexpr Oid Float8Oid = 701;
constexpr Oid UnknownOid = 705;
constexpr Oid BpcharOid = 1042;
constexpr Oid VarcharOid = 1043;

// libpq's format codes for parameters and results.
constexpr int TextFormat = 0;
constexpr int BinaryFormat = 1;

// Types whose binary input is the plain UTF-8 bytes, so a string goes in binary only for these and
// as text otherwise, for the server to parse.
bool isTextType(Oid type)
{
    return type == TextOid || type == VarcharOid || type == BpcharOid || type == NameOid ||
           type == UnknownOid;
}

QString text(const char* message)
{
    // libpq messages end with a newline, which trimming removes.
    return QString::fromUtf8(message).trimmed();
}

StoreError invalidParameter(std::size_t index, const QString& why)
{
    // The index is shown counted from 1, as in the statement's $n.
    return StoreError(StoreError::Kind::InvalidValue,
                      QStringLiteral("Parameter %1 %2.").arg(index + 1).arg(why));
}

// PostgreSQL's binary format is big-endian; this gives sizeof(T) bytes in that order.
template <typename T> QByteArray bigEndian(T value)
{
    QByteArray bytes(sizeof(T), Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

// One parameter as sent: its bytes and their format. Whole numbers go in binary in exactly the
// type the server expects, refused when out of its range; nothing is rounded on the way.
struct Encoded {
    QByteArray bytes;
    int format = BinaryFormat;
    // Marks SQL NULL; query then sends a null pointer instead of the bytes.
    bool null = false;
};

// Picks the binary form by the server's type. For example, 40000 is refused for smallint (above
// 32767) and sent as 4 bytes for integer.
Encoded encodeInteger(qint64 value, Oid type, std::size_t index)
{
    const auto outOfRange = [&](const char* typeName) {
        return invalidParameter(
            index, QStringLiteral("(%1) is out of the range of %2").arg(value).arg(typeName));
    };
    switch (type) {
    case Int2Oid:
        if (value < std::numeric_limits<qint16>::min() ||
            value > std::numeric_limits<qint16>::max())
            throw outOfRange("smallint");
        return {bigEndian(static_cast<qint16>(value))};
    case Int4Oid:
        if (value < std::numeric_limits<qint32>::min() ||
            value > std::numeric_limits<qint32>::max())
            throw outOfRange("integer");
        return {bigEndian(static_cast<qint32>(value))};
    case Int8Oid:
        return {bigEndian(value)};
    case Float8Oid:
        return {bigEndian(std::bit_cast<quint64>(static_cast<double>(value)))};
    case Float4Oid:
        return {bigEndian(std::bit_cast<quint32>(static_cast<float>(value)))};
    case BoolOid:
        if (value != 0 && value != 1)
            throw invalidParameter(index, QStringLiteral("(%1) is not 0 or 1").arg(value));
        // A boolean's binary form is one byte holding 0 or 1.
        return {QByteArray(1, static_cast<char>(value))};
    default:
        // Any other type, such as numeric, gets the decimal text for the server to parse.
        return {QByteArray::number(value), TextFormat};
    }
}

Encoded encodeReal(double value, Oid type, std::size_t index)
{
    switch (type) {
    case Float8Oid:
        return {bigEndian(std::bit_cast<quint64>(value))};
    case Float4Oid:
        return {bigEndian(std::bit_cast<quint32>(static_cast<float>(value)))};
    case Int2Oid:
    case Int4Oid:
    case Int8Oid:
    case BoolOid:
        // The server would round 2.5 to 3 without a word.
        if (!std::isfinite(value) || std::trunc(value) != value || std::abs(value) >= 0x1p63)
            throw invalidParameter(
                index,
                QStringLiteral("(%1) is not a whole number").arg(QString::number(value, 'g', 17)));
        return encodeInteger(static_cast<qint64>(value), type, index);
    default:
        // 17 significant digits let the server read back exactly the same double.
        return {QByteArray::number(value, 'g', 17), TextFormat};
    }
}

Encoded encode(const PgParam& param, Oid type, std::size_t index)
{
    const PgParam::Value& value = param.value();
    if (const auto* number = std::get_if<qint64>(&value))
        return encodeInteger(*number, type, index);
    if (const auto* number = std::get_if<double>(&value))
        return encodeReal(*number, type, index);
    if (const auto* string = std::get_if<QString>(&value))
        return {string->toUtf8(), isTextType(type) ? BinaryFormat : TextFormat};
    // Only monostate is left here, which means NULL.
    return {QByteArray(), BinaryFormat, true};
}

PgFailure failureOf(const PGresult* result, const PGconn* conn)
{
    PgFailure failure;
    // With no result there are no error fields, so only the connection's message is known.
    if (!result) {
        failure.message = text(PQerrorMessage(conn));
        return failure;
    }
    const auto field = [result](int code) {
        return QString::fromUtf8(PQresultErrorField(result, code));
    };
    failure.sqlState = field(PG_DIAG_SQLSTATE);
    failure.message = field(PG_DIAG_MESSAGE_PRIMARY);
    // The primary field can be empty, so the result's message and then the connection's fill in.
    if (failure.message.isEmpty())
        failure.message = text(PQresultErrorMessage(result));
    if (failure.message.isEmpty())
        failure.message = text(PQerrorMessage(conn));
    failure.constraint = field(PG_DIAG_CONSTRAINT_NAME);
    failure.table = field(PG_DIAG_TABLE_NAME);
    return failure;
}

} // namespace

std::unique_ptr<PgConnection> PgConnection::open(const QString& connectionString)
{
    // Our keepalives come first: whatever the string sets replaces them.
    const QByteArray dbname = connectionString.toUtf8();
    // expand_dbname = 1 makes libpq parse the whole string given as dbname as a connection string
    // or URI.
    const char* keywords[] = {"keepalives",       "keepalives_idle", "keepalives_interval",
                              "keepalives_count", "dbname",          nullptr};
    // With an idle time of 20 s and 3 probes 10 s apart, a dead link is found after 20 + 3 × 10 =
    // 50 s.
    const char* values[] = {"1", "20", "10", "3", dbname.constData(), nullptr};
    PGconn* conn = PQconnectdbParams(keywords, values, 1);
    // PQconnectdbParams returns null only when libpq cannot allocate.
    if (!conn)
        throw StoreError(StoreError::Kind::NotADatabase,
                         QStringLiteral("Out of memory while connecting to the books' server."));
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString message = text(PQerrorMessage(conn));
        // A failed connection still has to be freed with PQfinish.
        PQfinish(conn);
        throw StoreError(StoreError::Kind::NotADatabase,
                         QStringLiteral("Unable to reach the books' server: %1").arg(message));
    }
    // Messages below a warning (notices of implicit indexes and the like) are not for users.
    PQclear(PQexec(conn, "SET client_min_messages = warning"));
    // The constructor is private, so only open makes connections.
    return std::unique_ptr<PgConnection>(new PgConnection(conn));
}

PgConnection::~PgConnection()
{
    PQfinish(m_conn);
}

PgResult PgConnection::checked(PGresult* result) const
{
    // A null result counts as a fatal error.
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    // PGRES_EMPTY_QUERY is accepted, so an empty statement text is not an error.
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY)
        return PgResult(result);
    const PgFailure failure = failureOf(result, m_conn);
    // The fields are copied into failure before the result is freed.
    PQclear(result);
    StoreError error = storeErrorFromPg(failure);
    // A failure that also lost the connection is marked asStoreFailure whatever its SQL state.
    if (PQstatus(m_conn) != CONNECTION_OK)
        error.asStoreFailure();
    throw error;
}

void PgConnection::execute(const QString& sql)
{
    checked(PQexec(m_conn, sql.toUtf8().constData()));
}

const PgConnection::Statement& PgConnection::prepared(const QString& sql,
                                                      std::size_t parameterCount)
{
    auto found = m_statements.find(sql);
    if (found == m_statements.end()) {
        Statement statement;
        // Names run tamsel_1, tamsel_2 and so on. The counter rises only after a successful
        // PQprepare and is not reset by dropStatements, so names do not repeat.
        statement.name = "tamsel_" + QByteArray::number(m_prepared + 1);
        const QByteArray text = sql.toUtf8();
        // The server infers each parameter's type from where it stands; it is asked for them
        // once, so every later run sends each value as exactly that type.
        checked(PQprepare(m_conn, statement.name.constData(), text.constData(), 0, nullptr));
        ++m_prepared;
        try {
            PgResult description = checked(PQdescribePrepared(m_conn, statement.name.constData()));
            for (int i = 0; i < PQnparams(description.handle()); ++i)
                statement.parameterTypes.push_back(PQparamtype(description.handle(), i));
        } catch (...) {
            // If describing fails, the prepared statement is removed from the server, so its name
            // is not left behind while missing from the cache.
            const QByteArray deallocate = "DEALLOCATE " + statement.name;
            PQclear(PQexec(m_conn, deallocate.constData()));
            throw;
        }
        found = m_statements.emplace(sql, std::move(statement)).first;
    }
    // Checked for cached statements too, so every run gets one value per parameter the server
    // counted.
    if (found->second.parameterTypes.size() != parameterCount)
        throw StoreError(StoreError::Kind::Other,
                         QStringLiteral("The statement takes %1 parameters, %2 given: %3")
                             .arg(found->second.parameterTypes.size())
                             .arg(parameterCount)
                             .arg(sql));
    return found->second;
}

PgResult PgConnection::query(const QString& sql, std::span<const PgParam> params)
{
    const Statement& statement = prepared(sql, params.size());
    std::vector<Encoded> encoded;
    encoded.reserve(params.size());
    for (std::size_t i = 0; i < params.size(); ++i)
        encoded.push_back(encode(params[i], statement.parameterTypes[i], i));

    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const Encoded& value : encoded) {
        // values points into encoded, which lives until PQexecPrepared returns. libpq ignores
        // lengths for text-format values.
        values.push_back(value.null ? nullptr : value.bytes.constData());
        lengths.push_back(static_cast<int>(value.bytes.size()));
        formats.push_back(value.format);
    }
    // The final TextFormat asks for every result column as text.
    return checked(PQexecPrepared(m_conn, statement.name.constData(),
                                  static_cast<int>(params.size()), values.data(), lengths.data(),
                                  formats.data(), TextFormat));
}

bool PgConnection::inTransaction() const
{
    const PGTransactionStatusType status = PQtransactionStatus(m_conn);
    // PQTRANS_INERROR counts, so a failed transaction still reads as open until it is rolled back.
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

void PgConnection::dropStatements()
{
    // The cache is emptied before DEALLOCATE ALL, so it is empty even if that fails.
    m_statements.clear();
    checked(PQexec(m_conn, "DEALLOCATE ALL"));
}

int PgConnection::serverProcessId() const
{
    return PQbackendPID(m_conn);
}

PgTransaction::PgTransaction(PgConnection& connection)
    : m_connection(connection)
{
    // If BEGIN throws, no PgTransaction exists and no rollback follows.
    m_connection.execute(QStringLiteral("BEGIN"));
}

PgTransaction::~PgTransaction()
{
    // commit and rollback clear m_open, so the destructor rolls back only an unfinished
    // transaction.
    if (!m_open)
        return;
    try {
        m_connection.execute(QStringLiteral("ROLLBACK"));
    } catch (const StoreError&) {
        // The connection is gone: the server has rolled the transaction back itself.
    }
}

void PgTransaction::commit()
{
    // The server answers COMMIT of a transaction that a failed statement ended with a rollback,
    // and no error: the caller must not believe its writes are kept.
    if (PQtransactionStatus(m_connection.handle()) == PQTRANS_INERROR) {
        // rollback clears m_open, so the destructor does not roll back a second time.
        rollback();
        throw StoreError(StoreError::Kind::Other,
                         QStringLiteral("The transaction was not committed: one of its "
                                        "statements failed."));
    }
    // Cleared before COMMIT, so a failed COMMIT is not followed by a ROLLBACK from the destructor.
    m_open = false;
    m_connection.execute(QStringLiteral("COMMIT"));
}

void PgTransaction::rollback()
{
    m_open = false;
    m_connection.execute(QStringLiteral("ROLLBACK"));
}

} // namespace store
