/*
 * Tests backupDataDirectory, which copies the live books and the other files of a data directory
 * into a target directory. The tests check what lands in the target, and that targets reaching the
 * live database by another path are refused. They also check that file modes carry over, and that
 * a copy which cannot be written or fails the database's own check leaves the previous backup byte
 * for byte as it was, with no stray files beside it. Small helpers read a file's bytes, its
 * permission bits and a connection's Bank row count.
 */
#include "Backup.h"
#include "DataLocation.h"
#include "Database.h"
#include "Query.h"
#include "SchemaCheck.h"
#include "StoreError.h"
#include "TestBooks.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace store;

TEST(Backup, CopiesTheBooksAndTheOtherFilesButNotTheLockFile)
{
    testsupport::TestBooks books;
    books.db()
        .query(QStringLiteral("INSERT INTO Bank (BankID, BankName) VALUES (1, 'Main')"))
        .exec();
    // Users.ini is written beside the books so the copy can be seen to carry more than the
    // database file.
    QFile users(QDir(books.dataDirectory()).filePath(QStringLiteral("Users.ini")));
    ASSERT_TRUE(users.open(QIODevice::WriteOnly));
    users.write("[General]\nSecurity=1\n");
    users.close();

    const QString target = QDir(books.dataDirectory()).filePath(QStringLiteral("backup"));
    backupDataDirectory(books.db(), books.dataDirectory(), target);
    // A second backup replaces the first in place.
    backupDataDirectory(books.db(), books.dataDirectory(), target);

    // Only regular files are listed, so getting exactly these two names shows that nothing else in
    // the data directory, such as its lock file, was copied.
    const QStringList copied = QDir(target).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(copied, (QStringList{QStringLiteral("Tamsel.sqlite"), QStringLiteral("Users.ini")}));
    // The copy is opened as a database of its own and must pass both checks and still hold the row
    // inserted before the backup.
    auto copy = Database::open(databasePathIn(target));
    EXPECT_EQ(checkIntegrity(*copy), QStringList());
    EXPECT_EQ(checkSchema(*copy), QStringList());
    Query read = copy->query(QStringLiteral("SELECT BankName FROM Bank"));
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.text(0), QStringLiteral("Main"));
}

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file yields an empty array, which no real backup of the books can
    // equal.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

mode_t modeOf(const QString& path)
{
    // Zero-initialised, so a stat call whose result is not checked reports mode 0 if it fails.
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    // Masking with 07777 drops the file-type bits and leaves the permission, setuid, setgid and
    // sticky bits, which is what chmod sets.
    return info.st_mode & 07777;
}

qint64 bankCount(Database& db)
{
    Query read = db.query(QStringLiteral("SELECT count(*) FROM Bank"));
    // -1 marks a query that returned no row, a value no real count can take.
    return read.next() ? read.integer(0) : -1;
}

} // namespace

TEST(Backup, RefusesATargetThatHoldsTheLiveBooksHoweverItIsSpelt)
{
    testsupport::TestBooks books;
    books.db().execute(QStringLiteral("INSERT INTO Bank (BankID, BankName) VALUES (1, 'Main')"));
    const QString data = books.dataDirectory();
    QTemporaryDir elsewhere;
    const QString link = elsewhere.filePath(QStringLiteral("link-to-data"));
    // A symbolic link to the whole data directory, so this target reaches the live books through a
    // different path.
    ASSERT_TRUE(QFile::link(data, link));
    // A folder whose Tamsel.sqlite is the books under a second name.
    const QString hardLinked = elsewhere.filePath(QStringLiteral("hard"));
    ASSERT_TRUE(QDir().mkpath(hardLinked));
    // A hard link gives the live database file a second name inside an otherwise separate folder,
    // whose path text shares nothing with the data directory.
    ASSERT_EQ(::link(QFile::encodeName(books.databasePath()).constData(),
                     QFile::encodeName(databasePathIn(hardLinked)).constData()),
              0);

    const struct {
        const char* name;
        QString target;
    } cases[] = {
        {"the data directory", data},
        {"with a dot and a trailing slash", data + u"/./"},
        {"with a doubled slash", data + u"//"},
        {"through a symbolic link", link},
        {"a hard link of the books", hardLinked},
    };
    // The live database's bytes before any attempt; every refused case must leave them identical.
    const QByteArray before = contentsOf(books.databasePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            backupDataDirectory(books.db(), data, c.target);
            ADD_FAILURE() << "the backup replaced the live books";
        } catch (const StoreError& e) {
            // The message quotes the target as given, in native separators, not a resolved form of
            // it.
            EXPECT_EQ(e.message(), QString(u"'" + QDir::toNativeSeparators(c.target) +
                                           u"' holds the books themselves; a backup must go to "
                                           u"another directory."));
        }
        EXPECT_EQ(contentsOf(books.databasePath()), before);
        // The connection still writes into the file everyone else opens.
        EXPECT_EQ(bankCount(books.db()), 1);
        // A fresh connection must see the row too, showing that the refused backup left the books'
        // connection on the same file everyone else opens.
        auto another = books.openAnother();
        EXPECT_EQ(bankCount(*another), 1);
    }
}

TEST(Backup, TheCopyKeepsTheModeOfTheBooks)
{
    testsupport::TestBooks books;
    QFile users(QDir(books.dataDirectory()).filePath(QStringLiteral("Users.ini")));
    ASSERT_TRUE(users.open(QIODevice::WriteOnly));
    users.write("[General]\nSecurity=1\n");
    users.close();
    // Two modes are tried in turn on the same data directory, the second backup replacing the
    // first; each time both copied files must carry the source's permission bits exactly.
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}}) {
        SCOPED_TRACE(mode);
        ::chmod(QFile::encodeName(books.databasePath()).constData(), mode);
        ::chmod(QFile::encodeName(users.fileName()).constData(), mode);
        const QString target = QDir(books.dataDirectory()).filePath(QStringLiteral("backup"));
        backupDataDirectory(books.db(), books.dataDirectory(), target);
        EXPECT_EQ(modeOf(databasePathIn(target)), mode);
        EXPECT_EQ(modeOf(QDir(target).filePath(QStringLiteral("Users.ini"))), mode);
    }
}

TEST(Backup, AFailedCopyLeavesThePreviousBackupWhole)
{
    testsupport::TestBooks books;
    books.db().execute(QStringLiteral("INSERT INTO Bank (BankID, BankName) VALUES (1, 'Main')"));
    const QString target = QDir(books.dataDirectory()).filePath(QStringLiteral("backup"));
    backupDataDirectory(books.db(), books.dataDirectory(), target);
    const QByteArray previous = contentsOf(databasePathIn(target));
    ASSERT_FALSE(previous.isEmpty());

    // Books grown past what the disk will still take.
    {
        // The 2998 inserts, ids 2 to 2999, are committed as one transaction and grow the database
        // well past the size of the earlier backup.
        Transaction transaction(books.db());
        Query insert =
            books.db().query(QStringLiteral("INSERT INTO Bank (BankID, BankName) VALUES (?, ?)"));
        for (int id = 2; id < 3000; ++id) {
            insert.bindInteger(1, id).bindText(2, QStringLiteral("Bank number %1").arg(id));
            insert.exec();
        }
        transaction.commit();
    }
    bool failed = false;
    {
        // With SIGXFSZ ignored, a write past the file size limit fails with an error instead of
        // ending the process, so backupDataDirectory gets the chance to report it.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit limit = old;
        // The soft limit allows the old backup's size plus 4096 bytes, so writing the larger new
        // copy fails part way through.
        limit.rlim_cur = static_cast<rlim_t>(previous.size()) + 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            backupDataDirectory(books.db(), books.dataDirectory(), target);
        } catch (const StoreError&) {
            failed = true;
        }
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    EXPECT_TRUE(failed) << "a copy that could not be written was reported as made";
    EXPECT_EQ(contentsOf(databasePathIn(target)), previous);
    // QDir::Hidden is included so that dot-named temporary files left by the failed copy would
    // also be caught.
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Tamsel.sqlite")})
        << "nothing half-written is left beside the backup";
}

namespace {

QStringList filesIn(const QString& directory)
{
    // Hidden files are listed as well, sorted by name, so any leftover under a dot name shows up
    // beside Tamsel.sqlite.
    return QDir(directory).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// Books the database's own check fails are copied page for page, damage and all: such a copy
// must not take the place of the sound backup before it. Each case is damage another tool can
// leave, and the check of the copy names where it is.
TEST(Backup, ACopyThatFailsTheDatabasesCheckLeavesThePreviousBackup)
{
    // Statements of a plain SQLite connection, each on a connection of its own.
    const auto rawly = [](const QString& path, const QStringList& statements) {
        // Each statement opens and closes its own connection, so a schema rewritten under
        // writable_schema is read afresh by the next statement.
        for (const QString& sql : statements) {
            sqlite3* raw = nullptr;
            ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, nullptr),
                      SQLITE_OK)
                << sql.toStdString() << ": " << sqlite3_errmsg(raw);
            sqlite3_close(raw);
        }
    };
    const struct {
        const char* name;
        std::function<void(const QString& path)> damage;
        QString named;
    } cases[] = {
        {"a vendor number written twice past its unique index",
         [&](const QString& path) {
             // Drops UNIQUE from the index's stored definition, inserts a second 'V1', then
             // restores UNIQUE, leaving a unique index that holds a duplicate key.
             rawly(path, {"PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = replace(sql, "
                          "'UNIQUE INDEX', 'INDEX') WHERE name = 'Vendor_VendorNo'",
                          "INSERT INTO Vendor (VendorID, VendorNo, VendorName) VALUES (3, 'V1', "
                          "'Twice')",
                          "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = replace(sql, "
                          "'INDEX', 'UNIQUE INDEX') WHERE name = 'Vendor_VendorNo'"});
         },
         QStringLiteral("Index Vendor_VendorNo holds a key twice.")},
        {"an index that missed changes to its table",
         [&](const QString& path) {
             // Saves the index's schema row in Kept and removes it, so the update below leaves the
             // index untouched, then puts the row back; the index keeps entries for the old names.
             rawly(path, {"CREATE TABLE Kept AS SELECT type, name, tbl_name, rootpage, sql FROM "
                          "sqlite_schema WHERE name = 'Vendor_VendorName1'",
                          "PRAGMA writable_schema=ON; DELETE FROM sqlite_schema WHERE name = "
                          "'Vendor_VendorName1'",
                          "UPDATE Vendor SET VendorName = 'Renamed ' || VendorID",
                          "PRAGMA writable_schema=ON; INSERT INTO sqlite_schema SELECT * FROM Kept",
                          "DROP TABLE Kept"});
         },
         QStringLiteral("Index Vendor_VendorName1 does not hold what its table's rows call for.")},
        {"a page of the vendors overwritten",
         [&](const QString& path) {
             // The Vendor table's root page and the page size are read through the program's own
             // Database, which is closed at the end of the block before the file is written raw.
             int page = 0;
             int pageSize = 0;
             {
                 auto db = Database::open(path);
                 Query root = db->query(QStringLiteral(
                     "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM "
                     "sqlite_schema WHERE name = 'Vendor'"));
                 ASSERT_TRUE(root.next());
                 page = static_cast<int>(root.integer(0));
                 pageSize = static_cast<int>(root.integer(1));
             }
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Pages are numbered from 1, so page p starts at byte (p - 1) * pageSize; for example
             // page 3 with 4096-byte pages starts at byte 8192.
             ASSERT_TRUE(file.seek(qint64(page - 1) * pageSize));
             // Overwrites the first 16 bytes of the Vendor table's root page; the expected finding
             // only needs to name a page.
             file.write(QByteArray(16, '\x07'));
         },
         QStringLiteral("(Page ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestBooks books;
        books.db().execute(
            QStringLiteral("INSERT INTO Vendor (VendorID, VendorNo, VendorName) VALUES (1, "
                           "'V1', 'One'), (2, 'V2', 'Two')"));
        const QString target = QDir(books.dataDirectory()).filePath(QStringLiteral("backup"));
        // A sound backup is made first, so the test can show that the damaged copy does not
        // replace it.
        backupDataDirectory(books.db(), books.dataDirectory(), target);
        const QByteArray previous = contentsOf(databasePathIn(target));

        c.damage(books.databasePath());
        auto another = books.openAnother(); // a connection that has read none of it before
        try {
            backupDataDirectory(*another, books.dataDirectory(), target);
            ADD_FAILURE() << "a damaged copy was kept";
        } catch (const StoreError& e) {
            // The message must open and close with fixed wording and carry the check's finding,
            // here the case's named text, between them.
            EXPECT_TRUE(
                e.message().startsWith(u"The copy of the books fails the database's check ("))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(c.named)) << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith(u"), so it was not kept; tamsel-cli check tells "
                                             u"what is wrong with the books."))
                << e.message().toStdString();
        }
        EXPECT_EQ(contentsOf(databasePathIn(target)), previous);
        // Only the earlier backup's database file remains; the rejected copy is left under no name
        // at all.
        EXPECT_EQ(filesIn(target), QStringList{QStringLiteral("Tamsel.sqlite")});
    }
}
