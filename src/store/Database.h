#pragma once
// One connection to a company's database file, with the settings every workstation shares and
// the Unicode-aware collation of name orders. Rules reach the data only through it.

#include "LockFile.h"

#include <QHashFunctions>
#include <QString>

#include <memory>
#include <unordered_map>
#include <vector>

namespace SQLite {
class Database;
}

namespace store {

class Query;
class WaitBudget;
struct PreparedStatement;

inline constexpr const char* DatabaseFileName = "Tamsel.sqlite";

class Database {
public:
    struct OpenOptions {
        bool readOnly = false;
        // false for a scratch database that is not a company's books (tests, tools)
        bool companyBooks = true;
        // false: books of an older layout are read as they are and nothing in the file is
        // changed (a backup copies the books without changing them)
        bool upgrade = true;
    };

    // Opens an existing file; throws StoreError (NotADatabase, SchemaTooNew, ...).
    static std::unique_ptr<Database> open(const QString& path, OpenOptions options);
    static std::unique_ptr<Database> open(const QString& path) { return open(path, {}); }
    // Creates a new file with every table; refuses a path that already holds anything (an empty
    // file, made beforehand to be claimed by its writer, is taken).
    static std::unique_ptr<Database> create(const QString& path);
    // Creates a new file without tables, with the same settings: for tests and tools whose
    // tables are their own. Refuses a path that already holds anything, as create() does.
    static std::unique_ptr<Database> createScratch(const QString& path);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString path() const { return m_path; }
    QString lockFilePath() const { return m_lockFile.path(); }
    bool isReadOnly() const { return m_readOnly; }

    Query query(const QString& sql);
    void execute(const QString& sql); // one or more statements without results
    qint64 lastInsertId() const;
    int changes() const;
    bool inTransaction() const;
    // Moves whenever a transaction ends (commit or rollback, SQLite's own included) and whenever
    // writes are rolled back to a savepoint: what a writer keeps in memory of the rows it wrote
    // in the open transaction holds while this stays the same.
    quint64 transactionSerial() const { return m_transactionSerial; }
    // Counted by the statements that roll back to a savepoint; nothing else needs to.
    void noteRollback() { ++m_transactionSerial; }
    // Changes whenever another connection commits; windows reread their lookups when it moves.
    qint64 dataVersion();
    int schemaVersion();

    // Write access to a table for the current statement or transaction: refused when a write
    // lock on it is held elsewhere. Query calls these; nothing else needs to.
    void acquireWriteAccess(const std::vector<int>& tableNumbers);
    void releaseWriteAccess();
    // TableLocks of this connection's owner record their write locks here, so that the
    // owner's own writes pass its lock.
    void noteOwnWriteLock(int tableNumber, int delta);

    SQLite::Database& connection() { return *m_db; }

    // SQLite's own wait for the file's lock (5 s at most for one lock) draws on `budget` too, so
    // it ends when the budget does; nullptr: the 5 s alone. The budget outlives its use here.
    void setWaitBudget(WaitBudget* budget);
    WaitBudget* waitBudget() const { return m_waitBudget; }

    // Whether the file this connection opened was replaced since (a pack or an import elsewhere
    // renamed new books into its place while this connection waited for the books); if so the
    // connection is opened again on the books that now bear the name, checked as open() checks
    // them. No statement or transaction may be open.
    bool reopenIfReplaced();

    // The books' file replaced whole by `newFile` (complete and on disk) in one rename, the
    // connection opened again on it. The caller holds the books alone: no statement is open and
    // nobody else is in them. Throws StoreError with the books unchanged when the rename fails.
    void replaceFileWith(const QString& newFile);

    // The statement cache behind every Query and execute: a statement is prepared once per text
    // and reused, reset, by the next query of the same text; a statement that changes the schema
    // drops the cache. Query calls these; nothing else needs to.
    std::unique_ptr<PreparedStatement> takeStatement(const QString& sql);
    void giveBackStatement(std::unique_ptr<PreparedStatement> statement);
    void dropStatements();
    int cachedStatementCount() const { return m_cachedCount; }
    int preparedStatementCount() const { return m_prepared; } // prepared since opened

    // Set while a statement is prepared: the authorizer notes the tables it writes.
    PreparedStatement* preparing = nullptr;

private:
    Database(const QString& path, bool readOnly, bool create);
    void configure();
    void openConnection(int flags);
    void applyBusyWait();
    static int busyWait(void* database, int count);
    void checkCompanyBooks(const OpenOptions& options);
    // Prepares the first statement of `text`; `tail` is what follows it.
    std::unique_ptr<PreparedStatement> prepare(const char* text, const char** tail);
    void runToEnd(PreparedStatement& statement);

    std::unique_ptr<SQLite::Database> m_db;
    QString m_path;
    bool m_readOnly;
    bool m_companyBooks = false;
    WaitBudget* m_waitBudget = nullptr;
    LockFile m_lockFile;
    std::vector<int> m_ownWriteLocks; // per table: write locks held by this process's owners
    std::vector<bool> m_writeAccess;  // per table: shared write byte held now
    bool m_anyWriteAccess = false;
    // Declared after m_db: the statements are finalized before the connection closes.
    struct TextHash {
        size_t operator()(const QString& text) const noexcept { return qHash(text); }
    };
    // Per text, the statements not in use now; a text's entry stays when it is empty, so taking
    // and giving back allocates nothing.
    std::unordered_map<QString, std::vector<std::unique_ptr<PreparedStatement>>, TextHash>
        m_statements;
    int m_cachedCount = 0;
    quint64 m_cacheGeneration = 0; // counts the times the cache was emptied
    int m_prepared = 0;
    quint64 m_transactionSerial = 0;
};

} // namespace store
