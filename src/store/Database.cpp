/*
 * Wraps one SQLite connection to the books and adds the machinery every caller relies on. A
 * per-text cache reuses prepared statements. While a statement is prepared, the authorizer records
 * which numbered tables it writes, so runToEnd can take each table's shared write byte in the lock
 * file before stepping. Commit and rollback hooks move a serial that tells callers their
 * remembered rows are still valid. Opening checks the file's application id and schema version and
 * may upgrade it. Replacing the file, or noticing that it was replaced elsewhere, drops the cache
 * and opens a new connection.
 */
#include "Database.h"

#include "KillPointFiles.h"
#include "PreparedStatement.h"
#include "Query.h"
#include "Schema.h"
#include "SchemaVersion.h"
#include "SqliteErrors.h"
#include "Transaction.h"
#include "WaitBudget.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace store {

namespace {

int lowerAscii(int c)
{
    // Folds only the letters A to Z and leaves every other byte as it is.
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

// Case-insensitive by Unicode simple case folding, independent of the machine's locale, so an
// index sorts the same on every workstation. ASCII text, the usual case, never leaves bytes.
int noCaseCompare(void*, int length1, const void* text1, int length2, const void* text2)
{
    const auto* a = static_cast<const unsigned char*>(text1);
    const auto* b = static_cast<const unsigned char*>(text2);
    const int common = std::min(length1, length2);
    for (int i = 0; i < common; ++i) {
        // Once either side has a byte at 0x80 or above, the whole of both texts is compared as
        // Unicode, not just the rest, so multi-byte characters are never split.
        if ((a[i] | b[i]) & 0x80) {
            const QString left = QString::fromUtf8(reinterpret_cast<const char*>(a), length1);
            const QString right = QString::fromUtf8(reinterpret_cast<const char*>(b), length2);
            const int result = left.compare(right, Qt::CaseInsensitive);
            return result < 0 ? -1 : (result > 0 ? 1 : 0);
        }
        const int ca = lowerAscii(a[i]);
        const int cb = lowerAscii(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter sorts first: "ab" before "Abc" gives -1.
    return length1 == length2 ? 0 : (length1 < length2 ? -1 : 1);
}

// CREATE and DROP of tables, indexes, triggers and views (codes 1 to 17 but DELETE), ALTER.
bool changesSchema(int action)
{
    return (action >= SQLITE_CREATE_INDEX && action <= SQLITE_DROP_VIEW &&
            action != SQLITE_DELETE) ||
           action == SQLITE_ALTER_TABLE || action == SQLITE_CREATE_VTABLE ||
           action == SQLITE_DROP_VTABLE;
}

int authorizer(void* userData, int action, const char* table, const char*, const char*, const char*)
{
    auto* db = static_cast<Database*>(userData);
    // Runs only while prepare() has set preparing, so statements that are already prepared are
    // never inspected again when they step.
    PreparedStatement* preparing = db->preparing;
    if (!preparing)
        return SQLITE_OK;
    if (changesSchema(action))
        preparing->changesSchema = true;
    // Savepoint actions name the operation first: BEGIN, RELEASE or ROLLBACK.
    if (action == SQLITE_SAVEPOINT && table && std::strcmp(table, "ROLLBACK") == 0)
        preparing->rollsBackSavepoint = true;
    if (!table)
        return SQLITE_OK;
    if (action != SQLITE_INSERT && action != SQLITE_UPDATE && action != SQLITE_DELETE)
        return SQLITE_OK;
    // Only known tables, those with a number of zero or more, are recorded. Each is recorded once,
    // however many times the statement touches it.
    const int number = tableNumber(QString::fromUtf8(table));
    std::vector<int>& writes = preparing->writes;
    if (number >= 0 && std::find(writes.begin(), writes.end(), number) == writes.end())
        writes.push_back(number);
    return SQLITE_OK;
}

int transactionEnded(void* serial)
{
    ++*static_cast<quint64*>(serial);
    return 0; // the commit goes ahead
}

void transactionRolledBack(void* serial)
{
    ++*static_cast<quint64*>(serial);
}

// The number indexes allTables directly, so it must be one the authorizer recorded.
QString tableName(int number)
{
    return QString::fromLatin1(allTables()[static_cast<size_t>(number)].name);
}

// A rename is durable only once its directory is on disk.
void syncDirectoryOf(const QString& path)
{
    // A failure to open or sync the folder is ignored, and the rename stands as it is.
    const int directory =
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY);
    if (directory < 0)
        return;
    ::fsync(directory);
    ::close(directory);
}

} // namespace

Database::Database(const QString& path, bool readOnly, bool create)
    : m_path(path)
    , m_readOnly(readOnly)
    , m_lockFile(lockFilePathFor(path), !readOnly)
    , m_ownWriteLocks(allTables().size(), 0)
    , m_writeAccess(allTables().size(), false)
{
    int flags = readOnly ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE;
    if (create)
        flags |= SQLite::OPEN_CREATE;
    // A read-only connection is never opened with OPEN_CREATE.
    openConnection(flags);
}

// How long one busy lock of the file is waited for before the caller hears of it.
constexpr int BusyTimeoutMs = 5000;

void Database::openConnection(int flags)
{
    countFileStepsAsKillPoints();
    guarded([&] {
        m_db = std::make_unique<SQLite::Database>(QFile::encodeName(m_path).toStdString(), flags,
                                                  BusyTimeoutMs);
    });
    // The busy wait and configure are settings of the connection, so they are applied again after
    // every open, including the reopen after a replaced file.
    applyBusyWait();
    configure();
}

void Database::setWaitBudget(WaitBudget* budget)
{
    m_waitBudget = budget;
    // Applied now to the live handle; openConnection applies it again to any later handle.
    applyBusyWait();
}

void Database::applyBusyWait()
{
    // SQLite keeps only one busy handler, so installing either one removes the other.
    if (m_waitBudget)
        sqlite3_busy_handler(m_db->getHandle(), busyWait, this);
    else
        sqlite3_busy_timeout(m_db->getHandle(), BusyTimeoutMs);
}

// SQLite's own steps, short sleeps growing to 100 ms, BusyTimeoutMs at most for one lock; each
// sleep drawn from the budget, so the wait ends when the budget does.
int Database::busyWait(void* database, int count)
{
    // These twelve delays add up to 328 ms, and every step after them waits 100 ms.
    static constexpr int Delays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    constexpr int Steps = static_cast<int>(std::size(Delays));
    qint64 prior = 0;
    for (int i = 0; i < std::min(count, Steps); ++i)
        prior += Delays[i];
    if (count > Steps)
        prior += qint64(count - Steps) * Delays[Steps - 1];
    // For example, at count 58 the prior wait is 328 + 46 * 100 = 4928, so the sleep is min(100,
    // 72) = 72 ms. At count 59 the prior wait is 5028, and returning 0 makes SQLite report busy.
    if (prior >= BusyTimeoutMs)
        return 0;
    const qint64 delay =
        std::min<qint64>(count < Steps ? Delays[count] : Delays[Steps - 1], BusyTimeoutMs - prior);
    // When the budget runs out, sleep returns false, and SQLite stops waiting at once.
    return static_cast<Database*>(database)->m_waitBudget->sleep(delay) ? 1 : 0;
}

Database::~Database() = default;

void Database::configure()
{
    sqlite3* handle = m_db->getHandle();
    sqlite3_create_collation_v2(handle, NoCaseCollation, SQLITE_UTF8, nullptr, noCaseCompare,
                                nullptr);
    // Every callback receives this object or its serial, so the Database must outlive the handle;
    // the destructor order of the members ensures this.
    sqlite3_set_authorizer(handle, authorizer, this);
    sqlite3_commit_hook(handle, transactionEnded, &m_transactionSerial);
    sqlite3_rollback_hook(handle, transactionRolledBack, &m_transactionSerial);
    // The first statement reads the file: a foreign or damaged file fails here.
    execute(QStringLiteral("PRAGMA foreign_keys=ON"));
    if (!m_readOnly) {
        // WAL cannot be shared between workstations on a file server.
        execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
        execute(QStringLiteral("PRAGMA synchronous=FULL"));
    }
    // Reading sqlite_master makes SQLite load the schema now, so a damaged file fails when it is
    // opened rather than at its first real query.
    query(QStringLiteral("SELECT count(*) FROM sqlite_master")).next();
}

std::unique_ptr<Database> Database::open(const QString& path, OpenOptions options)
{
    // Checked first, so a missing file gives a clear NotADatabase error rather than a SQLite
    // error.
    if (!QFileInfo(path).isFile())
        throw StoreError(StoreError::Kind::NotADatabase,
                         QStringLiteral("The database '%1' does not exist.").arg(path));
    std::unique_ptr<Database> db(new Database(path, options.readOnly, false));
    db->m_companyBooks = options.companyBooks;
    if (options.companyBooks)
        db->checkCompanyBooks(options);
    return db;
}

bool Database::reopenIfReplaced()
{
    int moved = 0;
    // HAS_MOVED reports whether the open file has been unlinked or renamed away. If the call
    // fails, the file is treated as unmoved.
    if (sqlite3_file_control(m_db->getHandle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) !=
            SQLITE_OK ||
        moved == 0)
        return false;
    if (!QFileInfo(m_path).isFile())
        throw StoreError(StoreError::Kind::NotADatabase,
                         QStringLiteral("The database '%1' does not exist.").arg(m_path));
    // The cached statements belong to the old handle, so they are finalized before that handle is
    // reset.
    dropStatements();
    m_db.reset();
    openConnection(m_readOnly ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE);
    if (m_companyBooks) {
        OpenOptions options;
        options.readOnly = m_readOnly;
        // The rechecked books may be upgraded, because OpenOptions keeps upgrade true by default.
        checkCompanyBooks(options);
    }
    return true;
}

std::unique_ptr<Database> Database::createScratch(const QString& path)
{
    // An empty file is taken: a writer may make it first to claim it.
    const QFileInfo existing(path);
    if (existing.exists() && !(existing.isFile() && existing.size() == 0))
        throw StoreError(StoreError::Kind::Other, QStringLiteral("'%1' already exists.").arg(path));
    return std::unique_ptr<Database>(new Database(path, false, true));
}

std::unique_ptr<Database> Database::create(const QString& path)
{
    std::unique_ptr<Database> db = createScratch(path);
    Transaction transaction(*db);
    // The order is every table of allTables and then the bank tables, all in one transaction with
    // the application id and the version, so a half-made file is never committed.
    for (const auto& tables : {allTables(), bankTables()}) {
        for (const TableDef& table : tables) {
            for (const QString& statement : createStatements(table))
                db->execute(statement);
        }
    }
    db->execute(QStringLiteral("PRAGMA application_id=%1").arg(ApplicationId));
    db->execute(QStringLiteral("PRAGMA user_version=%1").arg(CurrentSchemaVersion));
    transaction.commit();
    return db;
}

void Database::checkCompanyBooks(const OpenOptions& options)
{
    const bool readOnly = options.readOnly;
    // Read and finished here: an upgrade cannot drop a table while a statement is open.
    const qint64 applicationId = [this] {
        Query idQuery = query(QStringLiteral("PRAGMA application_id"));
        return idQuery.next() ? idQuery.integer(0) : 0;
    }();
    // A file whose id cannot be read counts as id 0 and is refused as well.
    if (applicationId != ApplicationId)
        throw StoreError(
            StoreError::Kind::NotADatabase,
            QStringLiteral("'%1' is not the database of a Tamsel Professional company.")
                .arg(m_path));
    const int version = schemaVersion();
    if (version > CurrentSchemaVersion)
        throw StoreError(
            StoreError::Kind::SchemaTooNew,
            QStringLiteral("'%1' was written by a newer version of Tamsel Professional "
                           "(data version %2; this program reads up to version %3).")
                .arg(m_path)
                .arg(version)
                .arg(CurrentSchemaVersion));
    if (!options.upgrade)
        return;
    // Only an older file reaches this point. A read-only connection cannot upgrade it, so it is
    // refused rather than read in the old layout.
    if (version < CurrentSchemaVersion) {
        if (readOnly)
            throw StoreError(StoreError::Kind::Other,
                             QStringLiteral("'%1' holds data version %2 and must be upgraded to "
                                            "version %3 first.")
                                 .arg(m_path)
                                 .arg(version)
                                 .arg(CurrentSchemaVersion));
        upgradeSchema(*this, schemaMigrations(), CurrentSchemaVersion);
    }
    if (!readOnly) {
        try {
            finishMoneyChecks(*this);
        } catch (const StoreError&) {
            // Busy, or a wrong value written meanwhile: the next open tries again.
        }
    }
}

Query Database::query(const QString& sql)
{
    return Query(*this, sql);
}

static bool blank(const char* text)
{
    // Semicolons count as blank, so "BEGIN;\n" leaves a blank tail and is treated as a single
    // statement that can be cached.
    while (*text == ' ' || *text == '\n' || *text == '\t' || *text == '\r' || *text == ';')
        ++text;
    return *text == 0;
}

void Database::execute(const QString& sql)
{
    // A single statement (BEGIN, COMMIT, SAVEPOINT, a PRAGMA) comes from the cache like any
    // query; a script runs statement by statement, each checked for its writes as it comes.
    const auto cached = m_statements.find(sql);
    // A text that was once run as a single statement is reused from the cache. A multi-statement
    // script is never cached, so it always takes the preparing path.
    if (cached != m_statements.end() && !cached->second.empty()) {
        std::unique_ptr<PreparedStatement> statement = std::move(cached->second.back());
        cached->second.pop_back();
        --m_cachedCount;
        statement->idle = &cached->second;
        statement->cacheGeneration = m_cacheGeneration;
        runToEnd(*statement);
        giveBackStatement(std::move(statement));
        return;
    }
    const QByteArray utf8 = sql.toUtf8();
    const char* rest = utf8.constData();
    bool first = true;
    while (rest && *rest) {
        const char* tail = nullptr;
        std::unique_ptr<PreparedStatement> statement = prepare(rest, &tail);
        // Only a text that holds exactly one statement is kept. Each statement of a script is
        // finalized when its loop pass ends.
        const bool single = first && (!tail || blank(tail));
        first = false;
        rest = tail;
        if (!statement->handle)
            continue; // blanks or a comment
        runToEnd(*statement);
        if (single) {
            statement->sql = sql;
            giveBackStatement(std::move(statement));
        } else if (statement->changesSchema) {
            // Later statements of the script are prepared after this one ran, so they see the new
            // schema.
            dropStatements();
        }
    }
}

std::unique_ptr<PreparedStatement> Database::prepare(const char* text, const char** tail)
{
    auto statement = std::make_unique<PreparedStatement>();
    preparing = statement.get();
    // The authorizer fills the statement's writes, changesSchema and rollsBackSavepoint during
    // this call, which is why preparing is set around it.
    const int rc = sqlite3_prepare_v2(m_db->getHandle(), text, -1, &statement->handle, tail);
    preparing = nullptr;
    if (rc != SQLITE_OK)
        throw lastStoreError(m_db->getHandle());
    ++m_prepared;
    return statement;
}

void Database::runToEnd(PreparedStatement& statement)
{
    if (!statement.handle)
        return;
    // Captured before stepping. Write access is released only when the statement both started and
    // ended outside a transaction; otherwise it stays held for the open transaction.
    const bool autocommit = !inTransaction();
    // The serial moves before stepping, so it moves even when the rollback fails.
    if (statement.rollsBackSavepoint)
        noteRollback();
    try {
        acquireWriteAccess(statement.writes);
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(statement.handle);
        if (rc != SQLITE_DONE) {
            // The error is read before the reset, because resetting can overwrite the message of
            // the handle.
            const StoreError error = lastStoreError(m_db->getHandle());
            sqlite3_reset(statement.handle);
            throw error;
        }
        sqlite3_reset(statement.handle);
    } catch (...) {
        if (autocommit && !inTransaction())
            releaseWriteAccess();
        throw;
    }
    if (autocommit && !inTransaction())
        releaseWriteAccess();
}

std::unique_ptr<PreparedStatement> Database::takeStatement(const QString& sql)
{
    const auto cached = m_statements.find(sql);
    if (cached != m_statements.end() && !cached->second.empty()) {
        std::unique_ptr<PreparedStatement> statement = std::move(cached->second.back());
        cached->second.pop_back();
        --m_cachedCount;
        statement->idle = &cached->second;
        statement->cacheGeneration = m_cacheGeneration;
        return statement;
    }
    const QByteArray utf8 = sql.toUtf8();
    // The statement's idle list stays unset, and giveBackStatement files it under its text.
    std::unique_ptr<PreparedStatement> statement = prepare(utf8.constData(), nullptr);
    statement->sql = sql;
    return statement;
}

void Database::giveBackStatement(std::unique_ptr<PreparedStatement> statement)
{
    // A statement kept for later must hold no lock and no value of its last use.
    if (statement->handle) {
        sqlite3_reset(statement->handle);
        sqlite3_clear_bindings(statement->handle);
    }
    if (statement->changesSchema) {
        // A statement that changed the schema is not kept, because it is finalized when it goes
        // out of scope.
        dropStatements();
        return;
    }
    // Texts built from values (rare) must not grow the cache without end.
    constexpr int MostKept = 400;
    // At 400 cached statements the whole cache is emptied, and the statement given back then
    // starts the new one.
    if (m_cachedCount >= MostKept)
        dropStatements();
    std::vector<std::unique_ptr<PreparedStatement>>* idle = statement->idle;
    // A generation that differs means the list the statement came from was freed by
    // dropStatements, so its text is looked up again.
    if (!idle || statement->cacheGeneration != m_cacheGeneration) {
        idle = &m_statements[statement->sql];
        statement->idle = idle;
        statement->cacheGeneration = m_cacheGeneration;
    }
    idle->push_back(std::move(statement));
    ++m_cachedCount;
}

void Database::dropStatements()
{
    m_statements.clear();
    m_cachedCount = 0;
    ++m_cacheGeneration; // the idle lists statements in use point to are gone
}

qint64 Database::lastInsertId() const
{
    return m_db->getLastInsertRowid();
}

int Database::changes() const
{
    return m_db->getChanges();
}

bool Database::inTransaction() const
{
    return sqlite3_get_autocommit(m_db->getHandle()) == 0;
}

qint64 Database::dataVersion()
{
    Query version = query(QStringLiteral("PRAGMA data_version"));
    return version.next() ? version.integer(0) : 0;
}

int Database::schemaVersion()
{
    Query version = query(QStringLiteral("PRAGMA user_version"));
    // A file without a user_version row reads as version 0.
    return version.next() ? version.toInt(0) : 0;
}

void Database::acquireWriteAccess(const std::vector<int>& tableNumbers)
{
    for (const int number : tableNumbers) {
        const auto index = static_cast<size_t>(number);
        // A table locked by this process's own owner, or one already held by this statement or
        // transaction, is skipped.
        if (m_ownWriteLocks[index] > 0 || m_writeAccess[index])
            continue;
        // Each table has its own byte in the lock file: table 3 uses byte 14. Holding it shared
        // lets many writers in at once, and the request is refused while a write lock holds it
        // elsewhere.
        if (!m_lockFile.tryLock(static_cast<qint64>(number) * 4 + 2, LockFile::Mode::Shared)) {
            StoreError error(StoreError::Kind::TableLocked,
                             QStringLiteral("Unable to write to the %1 table... this table is "
                                            "being updated by another job.")
                                 .arg(tableName(number)));
            // The error carries the table's name as its field, with an empty value.
            error.withField(tableName(number), QString());
            throw error;
        }
        m_writeAccess[index] = true;
        m_anyWriteAccess = true;
    }
}

void Database::releaseWriteAccess()
{
    // Checking this flag avoids a scan of every table after statements that wrote nothing.
    if (!m_anyWriteAccess)
        return;
    for (size_t i = 0; i < m_writeAccess.size(); ++i) {
        if (m_writeAccess[i]) {
            m_lockFile.unlock(static_cast<qint64>(i) * 4 + 2);
            m_writeAccess[i] = false;
        }
    }
    m_anyWriteAccess = false;
}

void Database::noteOwnWriteLock(int tableNumber, int delta)
{
    m_ownWriteLocks[static_cast<size_t>(tableNumber)] += delta;
}

} // namespace store

namespace store {

PreparedStatement::~PreparedStatement()
{
    // Finalizing a null handle, left by blanks or a comment, does nothing.
    sqlite3_finalize(handle);
}

void Database::replaceFileWith(const QString& newFile)
{
    dropStatements();
    // Closed first: a connection left on the old file would go on reading what is gone.
    m_db.reset();
    const bool renamed = std::rename(QFile::encodeName(newFile).constData(),
                                     QFile::encodeName(m_path).constData()) == 0;
    // errno is saved before the directory sync and the reopen, either of which can overwrite it.
    const int renameError = errno;
    if (renamed)
        syncDirectoryOf(m_path);
    // The connection is reopened whether or not the rename worked. After a failure it opens the
    // untouched old books, and only then is the error thrown.
    openConnection(SQLite::OPEN_READWRITE);
    if (!renamed)
        throw StoreError(StoreError::Kind::Other,
                         QStringLiteral("Unable to replace %1: %2")
                             .arg(m_path, QString::fromLocal8Bit(std::strerror(renameError))));
}

} // namespace store
