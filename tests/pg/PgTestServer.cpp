/*
 * Finds the throwaway PostgreSQL server through small text files in the folder that
 * TAMSEL_PG_STATE names: a skip reason, the socket folder and the role. connectionString joins the
 * socket folder, role and database name into a key=value connection string. ScratchDatabase uses a
 * short-lived admin connection to the "postgres" database to create a uniquely named empty
 * database, and again to drop it when the object is destroyed. connect() opens a fresh session on
 * that database each time it is called.
 */
#include "PgTestServer.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>

#include <stdexcept>

namespace pgtest {

namespace {

// Each state file lives directly in the TAMSEL_PG_STATE folder. Without that variable nothing can
// be found, so this throws instead of guessing a place.
QString stateFile(const char* name)
{
    const QByteArray state = qgetenv("TAMSEL_PG_STATE");
    if (state.isEmpty())
        throw std::runtime_error("TAMSEL_PG_STATE is not set: run these tests through ctest, "
                                 "whose pg_server fixture starts the server");
    return QString::fromLocal8Bit(state) + u'/' + QString::fromLatin1(name);
}

// A state file that cannot be opened reads as an empty QString. Contents are trimmed, so a
// trailing newline written by a script is dropped.
QString readState(const char* name)
{
    QFile file(stateFile(name));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll()).trimmed();
}

std::unique_ptr<store::PgConnection> connectAdmin()
{
    return store::PgConnection::open(connectionString(QStringLiteral("postgres")));
}

} // namespace

// Empty when no skip file exists, which is what lets main go on to run the tests.
QString skipReason()
{
    return readState("skip");
}

// A missing socket-dir file means no server was started, so this throws rather than build a string
// that could only fail to connect. The role is taken as read, even if empty.
QString connectionString(const QString& database)
{
    const QString socketDir = readState("socket-dir");
    if (socketDir.isEmpty())
        throw std::runtime_error("no throwaway PostgreSQL server runs: the pg_server fixture "
                                 "did not start one");
    // A host that is a folder path makes libpq connect through the Unix socket in that folder
    // instead of over TCP.
    return QStringLiteral("host=%1 user=%2 dbname=%3").arg(socketDir, readState("role"), database);
}

ScratchDatabase::ScratchDatabase()
{
    // The counter is static, so it is shared by every ScratchDatabase in the process and
    // incremented atomically. The process id keeps names apart between test programs running side
    // by side. For example, the second database made by process 4242 is test_4242_1.
    static QAtomicInt counter;
    m_name = QStringLiteral("test_%1_%2")
                 .arg(QCoreApplication::applicationPid())
                 .arg(counter.fetchAndAddRelaxed(1));
    // template0 gives a database with nothing added to it.
    connectAdmin()->execute(u"CREATE DATABASE " + m_name + u" TEMPLATE template0");
}

ScratchDatabase::~ScratchDatabase()
{
    try {
        // WITH (FORCE) ends sessions still connected to the database, such as one left open by a
        // test. A failure is swallowed because an exception must not leave a destructor.
        connectAdmin()->execute(u"DROP DATABASE IF EXISTS " + m_name + u" WITH (FORCE)");
    } catch (const std::exception&) {
        // The server is stopped at the end of the run, and its folder removed, in any case.
    }
}

// Each call opens a new session, so two connections from one ScratchDatabase are separate server
// sessions.
std::unique_ptr<store::PgConnection> ScratchDatabase::connect() const
{
    return store::PgConnection::open(connectionString());
}

} // namespace pgtest
