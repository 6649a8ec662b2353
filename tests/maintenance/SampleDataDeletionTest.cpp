/*
 * Tests deleteSampleData on books that hold the sample company, plus a key-only row in every
 * sample-data table the company left empty, so each table to be emptied starts with at least one
 * row. Each test opens Company through a TableLocks object standing for the main window and runs
 * the deletion. It then checks one of two outcomes: every listed table is empty and both users
 * remain, or a rival open or a failing delete has left every table with its rows. Each test also
 * checks what became of the main window's open afterwards.
 */
#include "SampleDataDeletion.h"

#include "MaintenanceMessages.h"
#include "MaintenanceTestPrinters.h"
#include "Query.h"
#include "SampleCompany.h"
#include "Schema.h"
#include "TableLocks.h"
#include "TestBooks.h"
#include "UserRecords.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace maintenance;

namespace {

// The table each test opens or has opened elsewhere; the deletion refuses to run while another
// holder has it open.
const QString Company = QStringLiteral("Company");

// Another workstation holding a lock until it is destroyed.
class Holder {
public:
    // Starts the helper program with the database path, a lock kind and a table, then waits up to
    // ten seconds for its first output line and keeps it trimmed. If nothing arrives, the answer
    // stays empty and ready() is false.
    Holder(const QString& database, const QString& kind, const QString& table)
    {
        m_process.start(QStringLiteral(LOCK_HOLDER_PATH), {database, kind, table});
        m_process.waitForReadyRead(10000);
        m_answer = QString::fromLatin1(m_process.readLine()).trimmed();
    }
    ~Holder()
    {
        // Closing the helper's input is its cue to finish. It gets five seconds before being
        // killed, and the final wait reaps it either way.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }
    // True only when the helper's first line was exactly "ready".
    bool ready() const { return m_answer == u"ready"; }

private:
    QProcess m_process;
    QString m_answer;
};

// Counts rows with SELECT COUNT(*) on the quoted table name and reads the first column of the
// single result row.
int rowCount(store::Database& db, const QString& table)
{
    store::Query count = db.query(u"SELECT COUNT(*) FROM \"" + table + u'"');
    count.next();
    return count.toInt(0);
}

// The sample company, a row in every other table it leaves empty, and two users.
class SampleDataDeletionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::Database& db = books.db();
        // Creation dated 1 January 2026 must report no problem; a failure here ends SetUp before
        // any table is filled.
        ASSERT_EQ(createSampleCompany(db, QDate(2026, 1, 1)), std::nullopt);
        // Tables the sample leaves empty get one row, so nothingDeleted() can tell a table emptied
        // by the deletion from one that was empty all along.
        for (const QString& table : sampleDataTables()) {
            if (rowCount(db, table) == 0)
                insertKeyOnlyRow(table);
        }
        // Two users with empty remaining fields; Users is not a sample-data table, and the first
        // test expects both names to survive.
        for (const char* name : {"anna", "bob"})
            ASSERT_EQ(security::saveUser(db, {QString::fromLatin1(name), {}, {}}, QString(),
                                         std::nullopt),
                      std::nullopt);
    }

    // Inserts a row that fills only the key fields: a text field gets 'K' and any other type gets
    // 1. For example, a table keyed on one integer field ID gets INSERT INTO "T" ("ID") VALUES
    // (1).
    void insertKeyOnlyRow(const QString& table)
    {
        const store::TableDef* definition = store::findTable(table);
        ASSERT_TRUE(definition) << table.toStdString();
        QStringList fields;
        QStringList values;
        // Control tables have no key: their first field stands in.
        std::vector<const char*> keyFields = definition->primaryKey;
        if (keyFields.empty())
            keyFields.push_back(definition->fields.front().name);
        for (const char* field : keyFields) {
            fields << u'"' + QString::fromLatin1(field) + u'"';
            values << (definition->field(QString::fromLatin1(field))->type == store::FieldType::Text
                           ? QStringLiteral("'K'")
                           : QStringLiteral("1"));
        }
        books.db().execute(u"INSERT INTO \"" + table + u"\" (" + fields.join(u", ") +
                           u") VALUES (" + values.join(u", ") + u')');
    }

    // Returns false as soon as any listed table has no rows. It is true only while every one still
    // holds at least one, which SetUp guarantees before a deletion.
    bool nothingDeleted()
    {
        for (const QString& table : sampleDataTables()) {
            if (rowCount(books.db(), table) == 0)
                return false;
        }
        return true;
    }

    testsupport::TestBooks books;
};

TEST_F(SampleDataDeletionTest, EmptiesEveryTableButUsersAndRestoresTheCallersOpen)
{
    ASSERT_TRUE(nothingDeleted());
    // 47 tables are emptied, Users is not among them, and together with Users they are every table
    // of the books.
    EXPECT_EQ(sampleDataTables().size(), 47);
    EXPECT_FALSE(sampleDataTables().contains(QStringLiteral("Users")));
    EXPECT_EQ(sampleDataTables().size() + 1, store::allTables().size())
        << "every other table of the books is emptied";

    // The main window's shared open of Company, which the deletion must take over and then give
    // back.
    store::TableLocks mainWindow(books.db());
    ASSERT_TRUE(mainWindow.tryOpen(Company));
    QList<std::pair<int, int>> steps;
    // Records each progress call as (done, total).
    const auto problem = deleteSampleData(books.db(), mainWindow, [&steps](int done, int total) {
        steps.append({done, total});
    });
    ASSERT_EQ(problem, std::nullopt);

    for (const QString& table : sampleDataTables())
        EXPECT_EQ(rowCount(books.db(), table), 0) << table.toStdString();
    EXPECT_EQ(security::readUserNames(books.db()),
              (QStringList{QStringLiteral("anna"), QStringLiteral("bob")}));

    // One progress call per table, counting from 1 to 47.
    ASSERT_EQ(steps.size(), 47);
    EXPECT_EQ(steps.first(), std::make_pair(1, 47));
    EXPECT_EQ(steps.last(), std::make_pair(47, 47));

    // The open is back and not exclusive, so a second TableLocks can open Company alongside it.
    EXPECT_TRUE(mainWindow.isOpen(Company));
    EXPECT_FALSE(mainWindow.isExclusive(Company));
    store::TableLocks other(books.db());
    EXPECT_TRUE(other.tryOpen(Company)) << "the open is shared again";
}

TEST_F(SampleDataDeletionTest, AnotherWorkstationWithTheCompanyOpenStopsIt)
{
    // A separate process opens Company on the same database file; ready() confirms the open is
    // held before the deletion runs.
    const Holder otherWorkstation(books.databasePath(), QStringLiteral("open"), Company);
    ASSERT_TRUE(otherWorkstation.ready());

    store::TableLocks mainWindow(books.db());
    ASSERT_TRUE(mainWindow.tryOpen(Company));
    int steps = 0;
    // The deletion is refused before any step: the callback never runs and no table loses its row.
    EXPECT_EQ(deleteSampleData(books.db(), mainWindow, [&steps](int, int) { ++steps; }),
              (core::Problem{QStringLiteral("No one else can be using Tamsel Professional while "
                                            "sample data is being deleted"),
                             QString()}));
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(nothingDeleted());
    EXPECT_TRUE(mainWindow.isOpen(Company)) << "the main window's open comes back";
}

TEST_F(SampleDataDeletionTest, AnotherWindowOfThisProgramStopsItToo)
{
    // The main window holds nothing here; a second TableLocks on the same database has Company
    // open.
    store::TableLocks mainWindow(books.db());
    store::TableLocks companyWindow(books.db());
    ASSERT_TRUE(companyWindow.tryOpen(Company));
    EXPECT_EQ(deleteSampleData(books.db(), mainWindow)->message, messages::SampleDataInUse);
    EXPECT_TRUE(nothingDeleted());
    // The refused deletion leaves the main window as it found it, with Company not open.
    EXPECT_FALSE(mainWindow.isOpen(Company)) << "it was not open before";
}

TEST_F(SampleDataDeletionTest, AFailingDeleteRollsEverythingBack)
{
    // A trigger that aborts any delete from GLAccnt makes the emptying fail partway through the
    // tables.
    books.db().execute(QStringLiteral("CREATE TRIGGER KeepAccounts BEFORE DELETE ON GLAccnt "
                                      "BEGIN SELECT RAISE(ABORT, 'accounts are kept'); END"));
    store::TableLocks mainWindow(books.db());
    ASSERT_TRUE(mainWindow.tryOpen(Company));
    const auto problem = deleteSampleData(books.db(), mainWindow);
    // The problem carries the trigger's text, every table still holds its rows, and the main
    // window's open is back and shared.
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->message.contains(QStringLiteral("accounts are kept")))
        << problem->message.toStdString();
    EXPECT_TRUE(nothingDeleted()) << "the tables emptied before the failure are back";
    EXPECT_TRUE(mainWindow.isOpen(Company));
    EXPECT_FALSE(mainWindow.isExclusive(Company));
}

} // namespace

// The sample bank's statements go with the sample: their line keys would otherwise refuse the
// same lines in the real bank's first file.
TEST_F(SampleDataDeletionTest, TheBankStatementsGoWithTheSample)
{
    // One row in each bank table for bank 1, including a statement line with a line key.
    books.db().execute(QStringLiteral(
        "INSERT INTO BankStmt (BankStmtID, BankID, Finished) VALUES (0, 1, 0);"
        "INSERT INTO BankStmtLine (BankStmtID, Seq, BankID, LineKey) VALUES (0, 1, 1, 'id:A');"
        "INSERT INTO BankMatch (BankStmtID, Seq, ChequeID) VALUES (0, 1, 1);"
        "INSERT INTO BankRule (BankRuleID, BankID, TextContains) VALUES (0, 1, 'FEE');"
        "INSERT INTO BankCsvLayout (BankID, DateColumn) VALUES (1, 1);"));
    store::TableLocks mainWindow(books.db());
    ASSERT_TRUE(mainWindow.tryOpen(Company));
    // A null progress callback is accepted.
    ASSERT_EQ(deleteSampleData(books.db(), mainWindow, nullptr), std::nullopt);
    for (const store::TableDef& table : store::bankTables())
        EXPECT_EQ(rowCount(books.db(), QString::fromLatin1(table.name)), 0) << table.name;
}
