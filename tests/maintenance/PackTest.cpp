// Pack and repair on real books: what it keeps, what it gives back, what it mends, and when it
// must refuse.

#include "Pack.h"

#include "MaintenanceMessages.h"
#include "MaintenanceTestPrinters.h"
#include "Query.h"
#include "Rebuild.h"
#include "SampleCompany.h"
#include "Schema.h"
#include "TableLocks.h"
#include "TestBooks.h"
#include "Transaction.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

using namespace maintenance;

namespace {

// Another workstation holding a lock until it is destroyed.
class Holder {
public:
    Holder(const QString& database, const QString& kind, const QString& table)
    {
        m_process.start(QStringLiteral(LOCK_HOLDER_PATH), {database, kind, table});
        m_process.waitForReadyRead(10000);
        m_answer = QString::fromLatin1(m_process.readLine()).trimmed();
    }
    ~Holder()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }
    bool ready() const { return m_answer == u"ready"; }

private:
    QProcess m_process;
    QString m_answer;
};

std::map<QString, qint64> rowCounts(store::Database& db)
{
    std::map<QString, qint64> counts;
    for (const store::TableDef& table : store::allTables()) {
        const QString name = QString::fromLatin1(table.name);
        // The table's own rows: a count may otherwise be read from one of its indexes.
        store::Query count = db.query(u"SELECT COUNT(*) FROM \"" + name + u"\" NOT INDEXED");
        count.next();
        counts[name] = count.integer(0);
    }
    return counts;
}

// Every row of every table, and the schema with its version marks, as one digest.
QByteArray booksDigest(store::Database& db)
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    const auto add = [&](const QString& sql) {
        store::Query rows = db.query(sql);
        while (rows.next()) {
            for (int column = 0; column < rows.columnCount(); ++column)
                digest.addData(QByteArray(rows.value(column).toString().toUtf8() + '\x1f'));
            digest.addData("\x1e");
        }
    };
    add(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY name"));
    add(QStringLiteral("PRAGMA user_version"));
    add(QStringLiteral("PRAGMA application_id"));
    add(QStringLiteral("SELECT * FROM sqlite_sequence ORDER BY name"));
    for (const store::TableDef& table : store::allTables())
        add(u"SELECT * FROM \"" + QString::fromLatin1(table.name) + u"\" ORDER BY rowid");
    return digest.result();
}

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QStringList integrityFaults(store::Database& db)
{
    QStringList faults;
    store::Query check = db.query(QStringLiteral("PRAGMA integrity_check"));
    while (check.next()) {
        if (check.text(0) != u"ok")
            faults << check.text(0);
    }
    return faults;
}

class PackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(createSampleCompany(books.db(), QDate(2026, 1, 1)), std::nullopt);
        locks.tryOpen(QStringLiteral("Company")); // as the program and every command hold it
    }

    // The books opened as another tool opens them: plain SQLite, no checks of this program.
    void withRaw(const std::function<void(sqlite3*)>& use)
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(books.databasePath().toUtf8().constData(), &raw), SQLITE_OK);
        use(raw);
        sqlite3_close(raw);
    }
    static void exec(sqlite3* raw, const QString& sql)
    {
        ASSERT_EQ(sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sql.toStdString() << ": " << sqlite3_errmsg(raw);
    }

    testsupport::TestBooks books;
    store::TableLocks locks{books.db()};
};

TEST_F(PackTest, KeepsEveryRowGivesBackTheSpaceOfDeletedRowsAndRestoresTheCallersLocks)
{
    store::Database& db = books.db();
    {
        // Ledger history of a busy year, most of it deleted again.
        store::Transaction transaction(db);
        db.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, Source, TransType, TransDate, "
            "TransDescription, JVAmount, Posted, AutoReverse) "
            "SELECT 100000 + i, 2026, 1, 100000 + i, 'GL', 'JV', '2026-01-05', "
            "'A description long enough to take room ' || i, 0, 0, 0 FROM n"));
        db.execute(QStringLiteral("DELETE FROM JV WHERE JVID > 100010"));
        // A history number once given is never given again, even after its row is gone.
        db.execute(QStringLiteral(
            "INSERT INTO GLHist (GLHistID, GLAccountID, GLYear, GLPeriod, Source, TransType, "
            "JVNumber, TransDate, Amount, TransDescription) SELECT 5000, GLAccountID, GLYear, "
            "GLPeriod, Source, TransType, JVNumber, TransDate, 0, 'gone' FROM GLHist LIMIT 1"));
        db.execute(QStringLiteral("DELETE FROM GLHist WHERE GLHistID = 5000"));
        transaction.commit();
    }
    const std::map<QString, qint64> before = rowCounts(db);
    const QByteArray digest = booksDigest(db);
    const qint64 sizeBefore = QFileInfo(books.databasePath()).size();
    std::vector<int> steps;
    PackSummary summary;
    ASSERT_EQ(packBooks(
                  db, locks, nullptr,
                  [&](int done, int total) {
                      steps.push_back(done);
                      EXPECT_EQ(total, packSteps());
                  },
                  &summary),
              std::nullopt);
    EXPECT_EQ(rowCounts(db), before);
    EXPECT_EQ(booksDigest(db), digest) << "every row, the schema and its version kept";
    EXPECT_FALSE(QFile::exists(books.databasePath() + u".rebuild"));
    EXPECT_EQ(summary.bytesBefore, sizeBefore);
    EXPECT_LT(summary.bytesAfter, sizeBefore / 2) << "the deleted vouchers' pages are given back";
    EXPECT_EQ(summary.bytesAfter, QFileInfo(books.databasePath()).size());
    ASSERT_EQ(static_cast<int>(steps.size()), packSteps());
    EXPECT_EQ(steps.back(), packSteps());
    EXPECT_TRUE(integrityFaults(db).isEmpty());

    // Company is open again, shared, and nothing else is held.
    EXPECT_TRUE(locks.isOpen(QStringLiteral("Company")));
    EXPECT_FALSE(locks.isExclusive(QStringLiteral("Company")));
    EXPECT_FALSE(locks.isOpen(QStringLiteral("Vendor")));
    auto other = books.openAnother();
    store::TableLocks otherLocks(*other);
    EXPECT_TRUE(otherLocks.tryOpen(QStringLiteral("Company")));
    EXPECT_TRUE(otherLocks.tryOpenExclusive(QStringLiteral("Vendor")));
}

TEST_F(PackTest, RefusedWithNothingChangedWhileAnotherWorkstationHasTheBooksOrATable)
{
    const struct {
        const char* name;
        const char* kind;
        const char* table;
        const char* text;
    } cases[] = {
        {"books open elsewhere", "open", "Company", "No one else can be using Tamsel Professional"},
        {"a table open elsewhere", "open", "Vendor", "Unable to open Vendor table exclusively."},
        {"the last table", "open", "Users", "Unable to open Users table exclusively."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Holder holder(books.databasePath(), QString::fromLatin1(c.kind),
                            QString::fromLatin1(c.table));
        ASSERT_TRUE(holder.ready());
        const QByteArray hash = fileHash(books.databasePath());
        int steps = 0;
        const auto problem = packBooks(books.db(), locks, nullptr, [&](int, int) { ++steps; });
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->message, QString::fromUtf8(c.text));
        EXPECT_EQ(fileHash(books.databasePath()), hash);
        EXPECT_LT(steps, packSteps() - 1) << "neither checked nor rewritten";
        EXPECT_TRUE(locks.isOpen(QStringLiteral("Company")));
        EXPECT_FALSE(locks.isExclusive(QStringLiteral("Company")));
    }
}

// A unique key another tool let hold one vendor number twice: the copy is made when the pack
// finds the key twice in it. The pack stops with the store's text and the books are the file
// they were, still open and usable, with nothing left beside them.
TEST_F(PackTest, AFailureHalfWayLeavesTheBooksAsTheyWere)
{
    withRaw([&](sqlite3* raw) {
        exec(raw, "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = "
                  "replace(sql, 'UNIQUE INDEX', 'INDEX') WHERE name = 'Vendor_VendorNo'");
    });
    withRaw([&](sqlite3* raw) {
        exec(raw, "INSERT INTO Vendor (VendorID, VendorNo, VendorName, CurrencyID, Suspended) "
                  "SELECT 30000, VendorNo, 'Twice', CurrencyID, 0 FROM Vendor "
                  "WHERE VendorID = (SELECT MIN(VendorID) FROM Vendor)");
        exec(raw, "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = "
                  "replace(sql, 'INDEX', 'UNIQUE INDEX') WHERE name = 'Vendor_VendorNo'");
    });
    store::Database& db = books.db();
    db.execute(QStringLiteral("PRAGMA schema_version")); // reads the changed schema
    const QByteArray hash = fileHash(books.databasePath());
    const std::map<QString, qint64> before = rowCounts(db);

    int steps = 0;
    const auto problem = packBooks(db, locks, nullptr, [&](int, int) { ++steps; });
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->message, "Key violation.");
    EXPECT_EQ(steps, packSteps() - 1) << "every table locked and the rewrite begun";
    EXPECT_EQ(fileHash(books.databasePath()), hash);
    EXPECT_FALSE(QFile::exists(books.databasePath() + u".rebuild"));
    EXPECT_EQ(rowCounts(db), before) << "the books' own connection still reads them";
    EXPECT_TRUE(locks.isOpen(QStringLiteral("Company")));
    EXPECT_FALSE(locks.isExclusive(QStringLiteral("Company")));
}

// A tool that sorted names its own way wrote index entries out of order; the database's check
// finds rows it cannot reach through the index, and the packed books have them in order.
TEST_F(PackTest, MendsAnIndexWrittenOutOfOrderByAnotherTool)
{
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(books.databasePath().toUtf8().constData(), &raw), SQLITE_OK);
        const auto reversed = [](void*, int leftLength, const void* left, int rightLength,
                                 const void* right) {
            const int common = std::min(leftLength, rightLength);
            const int order = std::memcmp(left, right, static_cast<size_t>(common));
            return order != 0 ? -order : rightLength - leftLength;
        };
        ASSERT_EQ(sqlite3_create_collation(raw, "NOCASE", SQLITE_UTF8, nullptr, reversed),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
        for (int i = 1; i <= 300; ++i) {
            const QByteArray insert =
                QStringLiteral("INSERT INTO Vendor (VendorID, VendorNo, VendorName, CurrencyID, "
                               "Suspended) SELECT %1, 'P%1', '%2 Supplies', CurrencyID, 0 "
                               "FROM Vendor WHERE VendorID = (SELECT MIN(VendorID) FROM Vendor)")
                    .arg(20000 + i)
                    .arg(QString::number((i * 7919) % 1000, 36))
                    .toUtf8();
            ASSERT_EQ(sqlite3_exec(raw, insert.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
                << sqlite3_errmsg(raw);
        }
        ASSERT_EQ(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }
    store::Database& db = books.db();
    const QStringList faults = integrityFaults(db);
    ASSERT_FALSE(faults.isEmpty()) << "the fixture must damage the index";
    const std::map<QString, qint64> before = rowCounts(db);

    PackSummary summary;
    ASSERT_EQ(packBooks(db, locks, nullptr, {}, &summary), std::nullopt);
    EXPECT_TRUE(integrityFaults(db).isEmpty());
    EXPECT_EQ(rowCounts(db), before);
    // Each name is found again through its index, as the vendor find dialog looks it up.
    for (int i = 1; i <= 300; ++i) {
        store::Query byName = db.query(QStringLiteral(
            "SELECT COUNT(*) FROM Vendor WHERE VendorName = ? COLLATE NOCASE AND VendorID = ?"));
        byName.bindText(1, QString::number((i * 7919) % 1000, 36) + u" Supplies")
            .bindInteger(2, 20000 + i);
        ASSERT_TRUE(byName.next());
        EXPECT_EQ(byName.integer(0), 1) << i;
    }
}

// A tool that took an index of plain integer keys for one running from high to low wrote the
// entries of the new rows at the wrong end. The copy holds an index of such keys in the order it
// is read in, so the packed books have it in order only if pack follows the order of every index,
// not only of a unique one.
TEST_F(PackTest, MendsAnIndexOfPlainKeysWrittenOutOfOrder)
{
    const QString indexAs =
        QStringLiteral("PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = 'CREATE INDEX "
                       "\"JVDet_GLAccountID\" ON \"JVDet\" (\"GLAccountID\"%1)' WHERE name = "
                       "'JVDet_GLAccountID'");
    withRaw([&](sqlite3* raw) { exec(raw, indexAs.arg(QStringLiteral(" DESC"))); });
    withRaw([&](sqlite3* raw) {
        exec(raw, QStringLiteral("INSERT INTO JVDet (JVID, Seq, GLAccountID, GLAmount) VALUES "
                                 "(900001, 1, -5, 100), (900001, 2, 2000000000, -100)"));
    });
    withRaw([&](sqlite3* raw) { exec(raw, indexAs.arg(QString())); });
    store::Database& db = books.db();
    db.execute(QStringLiteral("PRAGMA schema_version")); // reads the changed schema
    ASSERT_FALSE(integrityFaults(db).isEmpty()) << "the fixture must damage the index";
    // The backup's check tells it too, where it had seen every entry there and let it pass.
    EXPECT_EQ(
        store::indexFaults(db),
        QStringList{QStringLiteral("Index JVDet_GLAccountID holds its entries out of order.")});
    const std::map<QString, qint64> before = rowCounts(db);

    ASSERT_EQ(packBooks(db, locks), std::nullopt);
    EXPECT_TRUE(integrityFaults(db).isEmpty()) << integrityFaults(db).join(u'\n').toStdString();
    EXPECT_TRUE(store::indexFaults(db).isEmpty());
    EXPECT_EQ(rowCounts(db), before);
    for (const qint64 account : {qint64(-5), qint64(2000000000)}) {
        store::Query byAccount = db.query(QStringLiteral(
            "SELECT COUNT(*) FROM JVDet INDEXED BY JVDet_GLAccountID WHERE GLAccountID = ?"));
        byAccount.bindInteger(1, account);
        byAccount.next();
        EXPECT_EQ(byAccount.integer(0), 1) << account;
    }
}

// A tool that wrote to the vendors with the name index out of the schema: the index misses the
// vendors added, still holds the names changed and has no entry for the new names. Pack builds
// it again from the table.
TEST_F(PackTest, MendsAnIndexThatMissedChangesToItsTable)
{
    const QString schemaRow = QStringLiteral(
        "(SELECT type, name, tbl_name, rootpage, sql FROM sqlite_schema WHERE name = "
        "'Vendor_VendorName1')");
    withRaw([&](sqlite3* raw) {
        exec(raw, u"CREATE TABLE Kept AS SELECT * FROM " + schemaRow);
        exec(raw, QStringLiteral("PRAGMA writable_schema=ON; DELETE FROM sqlite_schema WHERE "
                                 "name = 'Vendor_VendorName1'"));
    });
    withRaw([&](sqlite3* raw) {
        exec(raw, QStringLiteral("UPDATE Vendor SET VendorName = 'Renamed ' || VendorID"));
        for (int i = 1; i <= 40; ++i)
            exec(raw, QStringLiteral("INSERT INTO Vendor (VendorID, VendorNo, VendorName, "
                                     "CurrencyID, Suspended) SELECT %1, 'N%1', 'Added %1', "
                                     "CurrencyID, 0 FROM Vendor WHERE VendorID = (SELECT "
                                     "MIN(VendorID) FROM Vendor)")
                          .arg(20000 + i));
        exec(raw, QStringLiteral("PRAGMA writable_schema=ON; INSERT INTO sqlite_schema SELECT * "
                                 "FROM Kept"));
    });
    withRaw([&](sqlite3* raw) { exec(raw, QStringLiteral("DROP TABLE Kept")); });
    store::Database& db = books.db();
    db.execute(QStringLiteral("PRAGMA schema_version")); // reads the changed schema
    ASSERT_FALSE(integrityFaults(db).isEmpty()) << "the fixture must damage the index";
    const std::map<QString, qint64> before = rowCounts(db);

    ASSERT_EQ(packBooks(db, locks), std::nullopt);
    EXPECT_TRUE(integrityFaults(db).isEmpty());
    EXPECT_EQ(rowCounts(db), before);
    // Through the index, as the vendor find dialog looks names up: every vendor by its name now,
    // none by a name it had before.
    const auto foundByName = [&](const QString& name) {
        store::Query byName = db.query(QStringLiteral(
            "SELECT COUNT(*) FROM Vendor INDEXED BY Vendor_VendorName1 WHERE VendorName = ? "
            "COLLATE NOCASE"));
        byName.bindText(1, name);
        byName.next();
        return byName.integer(0);
    };
    store::Query vendors = db.query(QStringLiteral("SELECT VendorName FROM Vendor"));
    while (vendors.next())
        EXPECT_EQ(foundByName(vendors.text(0)), 1) << vendors.text(0).toStdString();
    store::Query total = db.query(QStringLiteral(
        "SELECT COUNT(*) FROM Vendor INDEXED BY Vendor_VendorName1 WHERE VendorName > ''"));
    total.next();
    EXPECT_EQ(total.integer(0), before.at(QStringLiteral("Vendor")));
}

// Damage each cheaper proof of an index could let through: pack mends what the rows can build
// again and refuses, with the books as they were, a unique key held twice, also where the two
// entries of the key lie apart in an index out of order, so that a look at neighbours alone would
// miss them. Each is written by another tool, with the index out of the schema while the table
// changes or with the index taken for another order.
TEST_F(PackTest, ProvesEveryIndexEntryForEntryAndRefusesAUniqueKeyHeldTwice)
{
    const auto hidden = [](const QString& index, const QStringList& changes) {
        QStringList statements{
            u"CREATE TABLE Kept AS SELECT type, name, tbl_name, rootpage, sql FROM sqlite_schema "
            u"WHERE name = '" +
                index + u"'",
            u"PRAGMA writable_schema=ON; DELETE FROM sqlite_schema WHERE name = '" + index + u"'"};
        statements << changes;
        statements << QStringLiteral(
                          "PRAGMA writable_schema=ON; INSERT INTO sqlite_schema SELECT * FROM Kept")
                   << QStringLiteral("DROP TABLE Kept");
        return statements;
    };
    const QString newVendor = QStringLiteral(
        "INSERT INTO Vendor (VendorID, VendorNo, VendorName, CurrencyID, Suspended) SELECT 30001, "
        "%1, 'Added', CurrencyID, 0 FROM Vendor WHERE VendorID = (SELECT MIN(VendorID) FROM "
        "Vendor)");
    const QString numberIndexAs = QStringLiteral(
        "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = '%1' WHERE name = "
        "'Vendor_VendorNo'");
    const QString uniqueNumbers =
        QStringLiteral("CREATE UNIQUE INDEX \"Vendor_VendorNo\" ON \"Vendor\" (\"VendorNo\")");
    const QString plainNumbers =
        QStringLiteral("CREATE INDEX \"Vendor_VendorNo\" ON \"Vendor\" (\"VendorNo\")");
    const QString highToLowNumbers =
        QStringLiteral("CREATE INDEX \"Vendor_VendorNo\" ON \"Vendor\" (\"VendorNo\" DESC)");
    const QString twiceNumber = newVendor.arg(QStringLiteral("(SELECT MIN(VendorNo) FROM Vendor)"));
    const struct {
        const char* name;
        QStringList statements; // each on a connection of its own
        QString index;
        bool refused; // a unique key held twice: no rows can build the index again
    } cases[] = {
        {"an entry missing: a vendor added",
         hidden(QStringLiteral("Vendor_VendorName1"), {newVendor.arg(QStringLiteral("'N1'"))}),
         QStringLiteral("Vendor_VendorName1"), false},
        {"an entry too many: a vendor deleted",
         hidden(QStringLiteral("Vendor_VendorName1"),
                {QStringLiteral("DELETE FROM Vendor WHERE VendorID = (SELECT MAX(VendorID) FROM "
                                "Vendor)")}),
         QStringLiteral("Vendor_VendorName1"), false},
        {"the same names on other rows: two vendors' names swapped",
         hidden(QStringLiteral("Vendor_VendorName1"),
                {QStringLiteral(
                    "UPDATE Vendor SET VendorName = CASE WHEN VendorID = (SELECT MIN(VendorID) "
                    "FROM Vendor) THEN (SELECT VendorName FROM Vendor ORDER BY VendorID DESC "
                    "LIMIT 1) ELSE (SELECT VendorName FROM Vendor ORDER BY VendorID LIMIT 1) END "
                    "WHERE VendorID IN ((SELECT MIN(VendorID) FROM Vendor), (SELECT "
                    "MAX(VendorID) FROM Vendor))")}),
         QStringLiteral("Vendor_VendorName1"), false},
        {"a vendor number held twice, side by side",
         {numberIndexAs.arg(plainNumbers), twiceNumber, numberIndexAs.arg(uniqueNumbers)},
         QStringLiteral("Vendor_VendorNo"),
         true},
        // Written as if the index ran from high to low: the second entry of the lowest number
        // goes to the far end.
        {"a vendor number held twice, the entries apart",
         {numberIndexAs.arg(highToLowNumbers), twiceNumber, numberIndexAs.arg(uniqueNumbers)},
         QStringLiteral("Vendor_VendorNo"),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestBooks caseBooks;
        ASSERT_EQ(createSampleCompany(caseBooks.db(), QDate(2026, 1, 1)), std::nullopt);
        for (const QString& sql : c.statements) {
            sqlite3* raw = nullptr;
            ASSERT_EQ(sqlite3_open(caseBooks.databasePath().toUtf8().constData(), &raw), SQLITE_OK);
            exec(raw, sql);
            sqlite3_close(raw);
        }
        auto db = caseBooks.openAnother(); // a connection that has read none of it before
        ASSERT_FALSE(integrityFaults(*db).isEmpty()) << "the fixture must damage the index";
        if (!c.refused) {
            const auto mappedSize = [&] {
                store::Query size = db->query(QStringLiteral("PRAGMA mmap_size"));
                return size.next() ? size.integer(0) : -1;
            };
            const qint64 mapped = mappedSize();
            EXPECT_EQ(store::indexFaults(*db),
                      QStringList{u"Index " + c.index +
                                  u" does not hold what its table's rows call for."});
            EXPECT_EQ(mappedSize(), mapped) << "the proof leaves the connection as it found it";
        }
        const std::map<QString, qint64> before = rowCounts(*db);
        const QByteArray digest = booksDigest(*db);
        store::TableLocks dbLocks{*db};
        dbLocks.tryOpen(QStringLiteral("Company"));
        const std::optional<core::Problem> problem = packBooks(*db, dbLocks);
        if (c.refused) {
            EXPECT_NE(problem, std::nullopt);
            EXPECT_EQ(booksDigest(*db), digest);
        } else {
            EXPECT_EQ(problem, std::nullopt);
            EXPECT_TRUE(integrityFaults(*db).isEmpty())
                << integrityFaults(*db).join(u'\n').toStdString();
            EXPECT_TRUE(store::indexFaults(*db).isEmpty());
        }
        EXPECT_EQ(rowCounts(*db), before);
    }
}

} // namespace
