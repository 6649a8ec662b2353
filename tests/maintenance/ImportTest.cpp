// Importing a previous version's books: old layouts converted field by field, the CSV form, the
// users and their security switch, and failures that leave the company exactly as it was.

#include "Import.h"
#include "ImportSource.h"

#include "MaintenanceTestPrinters.h"
#include "Passwords.h"
#include "Query.h"
#include "SampleCompany.h"
#include "Schema.h"
#include "TableLocks.h"
#include "TestBooks.h"
#include "UserRecords.h"
#include "UsersIni.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace maintenance;

namespace {

// The previous version's books in every old layout the conversion rules know, with rows that
// exercise each rule: accounts without identifiers, numbers that are in the chart and numbers
// that are not, an invoice of a bill-to customer, a customer without a currency, item lines by
// item number, payments without the reconciled flag, a field that has no place, clear passwords.
const char* const OldLayouts = R"(
CREATE TABLE GLAccnt (GLAccount, AccountName, AccountType, Suspended);
INSERT INTO GLAccnt VALUES ('1000', 'Bank', 1, 0), ('1200', 'Receivables', 1, 0),
    ('2000', 'Payables', 2, 0), ('4000', 'Sales', 4, 0), ('4100', 'Exchange', 4, 0);
CREATE TABLE GLHist (GLHistID, GLAccount, GLYear, GLPeriod, Source, TransType, JVNumber, TransDate,
    Amount, TransDescription);
INSERT INTO GLHist VALUES (1, '1000', 2026, 1, 'GL', 'JV', 1, '2026-01-05', 1250000, 'Opening'),
    (2, '9999', 2026, 1, 'GL', 'JV', 1, '2026-01-05', -1250000, 'Opening');
CREATE TABLE GLBudget (GLAccount, GLYear, ActualBudget, Amount1);
INSERT INTO GLBudget VALUES ('4000', 2026, 'B', 500000);
CREATE TABLE GLActual (GLAccount, GLYear, ActualBudget, Amount1);
INSERT INTO GLActual VALUES ('1000', 2026, 'A', 1250000);
CREATE TABLE Tax (TaxID, TaxName, Rate, TaxCode, TaxDescription, TaxGLAccount);
INSERT INTO Tax VALUES (1, 'GST', 5.0, 'G', 'Goods and services', '2000');
CREATE TABLE ItemType (ItemTypeID, TypeName, Inventory, CostingMethod);
INSERT INTO ItemType VALUES (1, 'Stock', 1, 0);
CREATE TABLE Item (ItemID, ItemNo, ItemDescription, UnitPrice, ItemTypeID, SalesGLAccount);
INSERT INTO Item VALUES (17, 'A-1', 'Widget', 25000, 1, '4000'),
    (18, 'B-2', 'Gadget', 30000, 1, '4999');
CREATE TABLE Currency (CurrencyID, CurrencyName, ExchangeRate, APGLAccount, APDiscGLAccount,
    ARGLAccount, ARDiscGLAccount, DfltWriteOffGLAccount, APExchangeGLAccount);
INSERT INTO Currency VALUES (1, 'CAD', 1.0, '2000', '4100', '1200', '4100', '4000', '4100');
CREATE TABLE Company (CompanyNo, CompanyName, FiscalYear, DefaultCurrencyID, DfltSalesGLAccount);
INSERT INTO Company VALUES (1, 'Old Books Ltd', 2026, 1, '4000');
CREATE TABLE Bank (BankID, BankName, CurrencyID, BankGLAccount);
INSERT INTO Bank VALUES (1, 'First Bank', 1, '1000');
CREATE TABLE Customer (CustomerID, CustomerNo, CustomerName, CurrencyID, BillToNo, BillToOnly);
INSERT INTO Customer VALUES (1, 'C1', 'Shipto Co', 1, 'C2', 0),
    (2, 'C2', 'Billto Co', NULL, NULL, 1);
CREATE TABLE ARInv (ARInvoiceID, CustomerID, BillToID, InvoiceNo, InvoiceDate, InvoiceAmount);
INSERT INTO ARInv VALUES (1, 1, 2, '1001', '2026-01-10', 262500);
CREATE TABLE ARInvDet (ARInvoiceID, Seq, Quantity, ItemNo, UnitPrice);
INSERT INTO ARInvDet VALUES (1, 1, 2.0, 'B-2', 30000), (1, 2, 1.0, 'Z-9', 25000);
CREATE TABLE ARPmt (PaymentID, ChequeNo, CustomerID, BankID, PaymentDate, ChequeAmount, Posted);
INSERT INTO ARPmt VALUES (1, '555', 2, 1, '2026-01-20', 100000, 0);
CREATE TABLE ARInvPmt (PaymentID, Seq, ARInvoiceID, PaymentAmount, WriteOffAmount,
    WriteOffGLAccount);
INSERT INTO ARInvPmt VALUES (1, 1, 1, 100000, 0, '4100');
CREATE TABLE Vendor (VendorID, VendorNo, VendorName, CurrencyID, Fax2);
INSERT INTO Vendor VALUES (1, 'V1', 'Supplies Inc', 1, '555-0000');
CREATE TABLE JV (JVID, GLYear, GLPeriod, JVNumber, Source, TransType, TransDate, JVAmount, Posted);
INSERT INTO JV VALUES (1, 2026, 1, 1, 'GL', 'JV', '2026-01-05', 1250000, 1);
CREATE TABLE JVDet (JVID, Seq, GLAccount, GLAmount);
INSERT INTO JVDet VALUES (1, 1, '1000', 1250000), (1, 2, '9999', -1250000);
CREATE TABLE Users (UserName, Password, Security, Import);
INSERT INTO Users VALUES ('anna', 'secret', 1, 1), ('ben', NULL, 0, 0);
)";

// A previous version's data directory.
class OldData {
public:
    // Creates DataOld inside the temporary directory right away, so writeFile works even before
    // any books file has been written there.
    OldData() { QDir().mkpath(path()); }
    // The source directory lives inside m_dir, so everything written here goes away when the
    // fixture's temporary directory is destroyed.
    QString path() const { return m_dir.filePath("DataOld"); }
    void writeBooks(const QString& sql)
    {
        // The source books are always the file Tamsel.sqlite in this directory; the failure cases
        // build their expected messages from that path.
        auto db = store::Database::createScratch(QDir(path()).filePath("Tamsel.sqlite"));
        db->execute(sql);
    }
    void writeFile(const QString& name, const QByteArray& text)
    {
        // Writes the bytes as given, with no conversion, so each test controls the exact encoding
        // and line endings of its CSV and Users.ini files.
        QFile file(QDir(path()).filePath(name));
        // A fatal assertion in a helper returns only from the helper, not from the calling test; a
        // failed open still counts as a failure of that test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private:
    QTemporaryDir m_dir;
};

// Hashes a file's whole content, so a test can tell whether the books or Users.ini changed by even
// one byte.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file hashes to an empty array, so a file that is absent both before
    // and after still compares equal.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class ImportTest : public ::testing::Test {
protected:
    // Every test starts from the sample company plus a user zoe, with password "pw" and the Import
    // and Security rights; the test whose source has no users expects zoe to survive.
    void SetUp() override
    {
        ASSERT_EQ(createSampleCompany(books.db(), QDate(2026, 1, 1)), std::nullopt);
        ASSERT_EQ(
            security::saveUser(books.db(), {"zoe", {}, {"Import", "Security"}}, "pw", std::nullopt),
            std::nullopt);
        // The failure test checks at its end that this shared lock is held again and is not
        // exclusive.
        locks.tryOpen(QStringLiteral("Company")); // as the program and every command hold it
    }

    // Runs the import from the old directory into the test books with a fixed start time. Every
    // warning the observer reports is collected into warnings; summary stays null when a test
    // needs only the result.
    std::optional<core::Problem> runImport(ImportSummary* summary = nullptr)
    {
        ImportObserver observer;
        observer.warning = [this](const QString& text) {
            warnings << text;
        };
        // With StartedAt fixed, the backup name is predictable: 2026-03-14 09:26:53 gives
        // backup-before-import-2026-03-14-092653.
        return importBooks(books.db(), locks, {old.path(), books.dataDirectory(), StartedAt},
                           observer, nullptr, summary);
    }
    // Lists the import backups in name order; the failure test expects none and the two-import
    // test expects two.
    QStringList importBackups() const
    {
        return QDir(books.dataDirectory())
            .entryList({QStringLiteral("backup-before-import*")}, QDir::Dirs, QDir::Name);
    }
    // Shared by every run in a test, so two imports in one test begin in the same second, which
    // the backup test relies on.
    static inline const QDateTime StartedAt{QDate(2026, 3, 14), QTime(9, 26, 53)};
    // One row as text, fields joined by '|', NULL as "~".
    QString row(const QString& sql)
    {
        store::Query query = books.db().query(sql);
        // With no matching row the result is "(no row)", so a missing row fails a comparison
        // visibly instead of reading as NULL.
        if (!query.next())
            return QStringLiteral("(no row)");
        QStringList values;
        for (int column = 0; column < query.columnCount(); ++column)
            values << (query.isNull(column) ? QStringLiteral("~") : query.value(column).toString());
        return values.join(u'|');
    }
    // Like row but for every row, in the query's order; each caller gives ORDER BY or expects a
    // single row, so the list is deterministic.
    QStringList rows(const QString& sql)
    {
        QStringList all;
        store::Query query = books.db().query(sql);
        while (query.next()) {
            QStringList values;
            for (int column = 0; column < query.columnCount(); ++column)
                values << (query.isNull(column) ? QStringLiteral("~")
                                                : query.value(column).toString());
            all << values.join(u'|');
        }
        return all;
    }

    testsupport::TestBooks books;
    // Declared after books, because members are built in declaration order and this needs
    // books.db(); SetUp takes the shared Company lock on it.
    store::TableLocks locks{books.db()};
    OldData old;
    // Collects the warnings of all runs in a test, so the statement-line test checks both its
    // cases at once.
    QStringList warnings;
};

TEST_F(ImportTest, OldLayoutsAreConvertedFieldByField)
{
    // The source's Users.ini turns security on, and readSecurityOn below expects security to be on
    // after the import.
    old.writeBooks(QString::fromUtf8(OldLayouts));
    old.writeFile("Users.ini", "[General]\nSecurity=1\n");
    ImportSummary summary;
    ASSERT_EQ(runImport(&summary), std::nullopt);

    struct Case {
        const char* name;
        const char* sql;
        QStringList expected;
    };
    // Account IDs are given in GLAccnt's insert order, 1 to 5. So Tax's '2000' becomes 3. In
    // Currency, AP '2000' becomes 3, AR '1200' becomes 2, both discounts and the AP exchange
    // '4100' become 5, and the write-off '4000' becomes 4. Items 17 and 18 are numbered anew as 1
    // and 2.
    const Case cases[] = {
        {"accounts numbered in the source's order",
         "SELECT GLAccountID, GLAccount, AccountName, AccountType FROM GLAccnt ORDER BY 1",
         {"1|1000|Bank|1", "2|1200|Receivables|1", "3|2000|Payables|2", "4|4000|Sales|4",
          "5|4100|Exchange|4"}},
        {"history: a number not in the chart is left empty",
         "SELECT GLHistID, GLAccountID, Amount FROM GLHist ORDER BY 1",
         {"1|1|1250000", "2|~|-1250000"}},
        {"budget and totals",
         "SELECT GLAccountID, ActualBudget, Amount1 FROM GLBudget",
         {"4|B|500000"}},
        {"totals", "SELECT GLAccountID, Amount1 FROM GLActual", {"1|1250000"}},
        {"tax account", "SELECT TaxID, TaxName, Rate, TaxGLAccountID FROM Tax", {"1|GST|5|3"}},
        {"items numbered anew, sales account translated, costs emptied",
         "SELECT ItemID, ItemNo, UnitPrice, SalesGLAccountID, COGSGLAccountID, WgtAvgCost FROM "
         "Item ORDER BY 1",
         {"1|A-1|25000|4|~|~", "2|B-2|30000|~|~|~"}},
        {"currency accounts, the gain/loss from the AP exchange account",
         "SELECT CurrencyName, APGLAccountID, APDiscGLAccountID, ARGLAccountID, "
         "ARDiscGLAccountID, DfltWriteOffGLAccountID, GainLossExchangeGLAccntID FROM Currency",
         {"CAD|3|5|2|5|4|5"}},
        {"company default sales account; cost and inventory empty",
         "SELECT CompanyName, DfltSalesGLAccountID, DfltCOGSGLAccountID, "
         "DfltInventoryGLAccountID FROM Company",
         {"Old Books Ltd|4|~|~"}},
        {"bank account", "SELECT BankName, BankGLAccountID FROM Bank", {"First Bank|1"}},
        {"customers: the one without a currency gets the default",
         "SELECT CustomerID, CustomerName, CurrencyID FROM Customer ORDER BY 1",
         {"1|Shipto Co|1", "2|Billto Co|1"}},
        {"an invoice belongs to its bill-to customer",
         "SELECT ARInvoiceID, CustomerID, InvoiceNo, InvoiceAmount FROM ARInv",
         {"1|2|1001|262500"}},
        {"invoice lines find their items by number",
         "SELECT Seq, ItemID, Quantity FROM ARInvDet ORDER BY Seq",
         {"1|2|2", "2|~|1"}},
        {"payments without the flag count as reconciled",
         "SELECT PaymentID, ChequeAmount, Posted, Reconciled FROM ARPmt",
         {"1|100000|0|1"}},
        {"write-off account", "SELECT PaymentID, WriteOffGLAccountID FROM ARInvPmt", {"1|5"}},
        {"vendor copied by name",
         "SELECT VendorNo, VendorName, CurrencyID FROM Vendor",
         {"V1|Supplies Inc|1"}},
        {"voucher lines",
         "SELECT Seq, GLAccountID, GLAmount FROM JVDet ORDER BY Seq",
         {"1|1|1250000", "2|~|-1250000"}},
        {"the sample's rows are gone", "SELECT COUNT(*) FROM FStmt", {"0"}},
    };
    // SCOPED_TRACE puts the case's name on any failure. rows compares the whole list, so an extra
    // or missing row fails as well as a wrong value. Item line 'B-2' finds ItemID 2, while 'Z-9'
    // matches no item and is left empty. The invoice of customer 1, billed to 2, ends up with
    // CustomerID 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rows(QString::fromLatin1(c.sql)), c.expected);
    }

    // Users: replaced by the source's, passwords hashed as they were written.
    EXPECT_EQ(rows("SELECT UserName, Security, Import FROM Users ORDER BY UserName"),
              (QStringList{"anna|1|1", "ben|0|0"}));
    // anna's clear password "secret" must come in hashed yet still verify. ben's NULL password
    // stays NULL instead of being hashed.
    const QString hash = row("SELECT Password FROM Users WHERE UserName = 'anna'");
    EXPECT_NE(hash, "secret");
    EXPECT_TRUE(security::verifyPassword(hash, "secret"));
    EXPECT_EQ(row("SELECT Password FROM Users WHERE UserName = 'ben'"), "~");
    EXPECT_TRUE(security::readSecurityOn(books.dataDirectory()));

    // Each count is one row: GLHist's '9999', item B-2's '4999' and JVDet's '9999'. ARInvDet's
    // 'Z-9' is an item number, not an account, so it is not listed.
    EXPECT_EQ(summary.untranslatedAccounts,
              (std::vector<std::pair<QString, int>>{{"GLHist", 1}, {"Item", 1}, {"JVDet", 1}}));
    // Only Billto Co had a NULL currency; Shipto Co keeps its currency 1 and is not listed.
    EXPECT_EQ(summary.customersGivenDefaultCurrency, QStringList{"Billto Co"});
    // Vendor's Fax2 has no column in the books. It brings a warning and does not make the import
    // fail.
    EXPECT_TRUE(warnings.contains("Field 'Fax2' of Vendor has no place in the books and was "
                                  "not imported."));
    // None of these tables is in the source script, so each brings its warning. The time-billing
    // test checks that the Small Business note is absent when those tables exist.
    for (const char* expected :
         {"Employee data could not be imported...\rIgnore this message if importing from Tamsel "
          "Small Business.",
          "Job data could not be imported...\rIgnore this message if importing from Tamsel "
          "Small Business.",
          "Job Control data could not be imported...\rIgnore this message if importing from "
          "Tamsel Small Business.",
          "Task Type data could not be imported...\rIgnore this message if importing from "
          "Tamsel Small Business.",
          "Task data could not be imported...\rIgnore this message if importing from Tamsel "
          "Small Business.",
          "Time Sheet data could not be imported...\rIgnore this message if importing from "
          "Tamsel Small Business.",
          "VendCtl data could not be imported."}) {
        EXPECT_TRUE(warnings.contains(QString::fromUtf8(expected))) << expected;
    }
    // The observer and the summary receive the same warnings in the same order.
    EXPECT_EQ(warnings, summary.warnings);
    // The closing message joins its parts with '\r'. Untranslated accounts appear as table and
    // count, and the backup path is built from StartedAt.
    EXPECT_EQ(importClosingMessage(summary, old.path()),
              u"Data imported from " + old.path() + u".\rThe books as they were are kept in " +
                  books.dataDirectory() +
                  u"/backup-before-import-2026-03-14-092653.\rAccount numbers not found in the "
                  u"chart of accounts "
                  u"(left empty): GLHist 1, Item 1, JVDet 1\rCustomers without a currency, given "
                  u"the default currency: Billto Co");
    // The books as they were, copied before anything changed.
    auto before = store::Database::open(
        QDir(summary.backupDirectory).filePath(QStringLiteral("Tamsel.sqlite")));
    // The backup still holds the sample company's name, which shows it was copied before anything
    // changed.
    store::Query company = before->query("SELECT CompanyName FROM Company");
    ASSERT_TRUE(company.next());
    EXPECT_EQ(company.text(0), "Sample Data");
}

// Books of an edition with time billing: its tables come across with their rows, the task
// types' sales accounts translated from their numbers, and none of them is warned about.
TEST_F(ImportTest, TimeBillingTablesComeAcrossWithTheTaskTypesAccounts)
{
    // '4200' is the second account in GLAccnt, so Design's sales account becomes ID 2. Travel's
    // '4999' is not in the chart.
    old.writeBooks(QStringLiteral(
        "CREATE TABLE GLAccnt (GLAccount, AccountName, AccountType);"
        "INSERT INTO GLAccnt VALUES ('1000', 'Bank', 1), ('4200', 'Fees', 4);"
        "CREATE TABLE Company (CompanyNo, CompanyName, DefaultCurrencyID);"
        "INSERT INTO Company VALUES (1, 'Consultants', 1);"
        "CREATE TABLE Customer (CustomerID, CustomerNo, CustomerName, CurrencyID);"
        "INSERT INTO Customer VALUES (1, 'C1', 'Client', 1);"
        "CREATE TABLE Employee (EmployeeID, EmployeeName, JobTitle, BusinessPhone);"
        "INSERT INTO Employee VALUES (1, 'Ada Lane', 'Analyst', '555-0101');"
        "CREATE TABLE TaskType (TaskTypeID, TypeName, Rate, TaxCodes, SalesGLAccount);"
        "INSERT INTO TaskType VALUES (1, 'Design', 950000, 'G', '4200'),"
        "  (2, 'Travel', 400000, NULL, '4999');"
        "CREATE TABLE JobCtl (NextJobID, NextTaskID);"
        "INSERT INTO JobCtl VALUES (2, 3);"
        "CREATE TABLE Job (JobID, JobName, CustomerID, Priority);"
        "INSERT INTO Job VALUES (1, 'New office', 1, 2);"
        "CREATE TABLE Task (JobID, TaskID, LineNo, TaskName, TaskTypeID, EmployeeID, "
        "  EstimatedHours);"
        "INSERT INTO Task VALUES (1, 1, 1, 'Plans', 1, 1, 12.5), (1, 2, 2, 'Site visit', 2, 1, 3);"
        "CREATE TABLE TimeSht (TimeSheetID, CustomerID, JobID, TaskID, EmployeeID, WorkDate, "
        "  Hours, InvoiceNo);"
        "INSERT INTO TimeSht VALUES (1, 1, 1, 1, 1, '2026-02-03', 7.5, NULL),"
        "  (2, 1, 1, 2, 1, '2026-02-04', 2.25, '1001');"));
    ImportSummary summary;
    ASSERT_EQ(runImport(&summary), std::nullopt);

    struct Case {
        const char* name;
        const char* sql;
        QStringList expected;
    };
    const Case cases[] = {
        {"employees",
         "SELECT EmployeeID, EmployeeName, JobTitle, BusinessPhone FROM Employee",
         {"1|Ada Lane|Analyst|555-0101"}},
        {"task types: a number not in the chart is left empty",
         "SELECT TaskTypeID, TypeName, Rate, TaxCodes, SalesGLAccountID FROM TaskType ORDER BY 1",
         {"1|Design|950000|G|2", "2|Travel|400000|~|~"}},
        {"job numbering", "SELECT NextJobID, NextTaskID FROM JobCtl", {"2|3"}},
        {"jobs", "SELECT JobID, JobName, CustomerID, Priority FROM Job", {"1|New office|1|2"}},
        {"tasks",
         "SELECT JobID, TaskID, LineNo, TaskName, TaskTypeID, EmployeeID, EstimatedHours FROM "
         "Task ORDER BY TaskID",
         {"1|1|1|Plans|1|1|12.5", "1|2|2|Site visit|2|1|3"}},
        {"time sheets",
         "SELECT TimeSheetID, CustomerID, JobID, TaskID, EmployeeID, WorkDate, Hours, InvoiceNo "
         "FROM TimeSht ORDER BY 1",
         {"1|1|1|1|1|2026-02-03|7.5|~", "2|1|1|2|1|2026-02-04|2.25|1001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rows(QString::fromLatin1(c.sql)), c.expected);
    }
    // Only TaskType has an untranslated account here, from Travel's '4999'.
    EXPECT_EQ(summary.untranslatedAccounts,
              (std::vector<std::pair<QString, int>>{{"TaskType", 1}}));
    // No warning may carry the Small Business note, because every time-billing table is in the
    // source.
    for (const QString& warning : warnings)
        EXPECT_FALSE(warning.contains(u"Ignore this message if importing from Tamsel Small "
                                      u"Business."))
            << warning.toStdString();
}

// The rules' other tests: a currency of the layout before the AP exchange account, invoices
// without bill-to customers, tables of the current layout copied as they are.
TEST_F(ImportTest, AFieldOfTheNewLayoutMeansTheTableIsCopiedByName)
{
    // GLAccnt already has GLAccountID, so IDs 10 and 20 are kept rather than renumbered. Currency
    // still has the GainLossExchangeGLAccount number, and Company and JVDet already hold IDs.
    old.writeBooks(QStringLiteral(
        "CREATE TABLE GLAccnt (GLAccountID, GLAccount, AccountName);"
        "INSERT INTO GLAccnt VALUES (10, '1000', 'Bank'), (20, '4100', 'Exchange');"
        "CREATE TABLE Currency (CurrencyID, CurrencyName, APGLAccount, ARGLAccount, "
        "GainLossExchangeGLAccount);"
        "INSERT INTO Currency VALUES (3, 'USD', '1000', '9999', '4100');"
        "CREATE TABLE Company (CompanyNo, CompanyName, DefaultCurrencyID, DfltSalesGLAccountID, "
        "DfltCOGSGLAccountID);"
        "INSERT INTO Company VALUES (1, 'New Books', 3, 20, 10);"
        "CREATE TABLE ARInv (ARInvoiceID, CustomerID, InvoiceNo);"
        "INSERT INTO ARInv VALUES (7, 5, 'X7');"
        "CREATE TABLE JVDet (JVID, Seq, GLAccountID, GLAmount);"
        "INSERT INTO JVDet VALUES (1, 1, 20, 5);"));
    ImportSummary summary;
    ASSERT_EQ(runImport(&summary), std::nullopt);
    EXPECT_EQ(rows("SELECT GLAccountID, GLAccount FROM GLAccnt ORDER BY 1"),
              (QStringList{"10|1000", "20|4100"}));
    // Numbers are translated through the kept IDs: '1000' becomes 10 and '4100' becomes 20. AR's
    // '9999' is not in the chart, so it is left empty and is the one row counted for Currency.
    EXPECT_EQ(row("SELECT APGLAccountID, ARGLAccountID, GainLossExchangeGLAccntID FROM Currency"),
              "10|~|20");
    // Company's ID fields are copied as they stand: 20 and 10.
    EXPECT_EQ(row("SELECT DfltSalesGLAccountID, DfltCOGSGLAccountID FROM Company"), "20|10");
    // Without a BillToID column the invoice keeps CustomerID 5, even though the source has no
    // Customer table.
    EXPECT_EQ(row("SELECT CustomerID, InvoiceNo FROM ARInv"), "5|X7");
    // JVDet's GLAccountID 20 is copied unchanged and is not looked up as a number.
    EXPECT_EQ(row("SELECT GLAccountID, GLAmount FROM JVDet"), "20|5");
    EXPECT_EQ(summary.untranslatedAccounts,
              (std::vector<std::pair<QString, int>>{{"Currency", 1}}));
}

// Statement lines of a version without sign reversal print their ledger sign: the mark is set
// off on each of them; books that have the mark keep it.
TEST_F(ImportTest, StatementLinesOfAVersionWithoutReverseSignHaveItOff)
{
    const struct {
        const char* name;
        const char* lines;
        QStringList expected;
    } cases[] = {
        {"older layout",
         "CREATE TABLE FStmtLin (StmtID, Seq, LineNo, LineHeading, LineType);"
         "INSERT INTO FStmtLin VALUES (1, 1, 1, 'Sales', 'Detail'), (1, 2, 2, 'Net', 'Total');",
         {"1|Sales|0", "2|Net|0"}},
        {"with the mark",
         "CREATE TABLE FStmtLin (StmtID, Seq, LineNo, LineHeading, LineType, ReverseSign);"
         "INSERT INTO FStmtLin VALUES (1, 1, 1, 'Sales', 'Detail', 1), "
         "(1, 2, 2, 'Net', 'Total', NULL);",
         {"1|Sales|1", "2|Net|~"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The source file is removed first, so each case writes its tables into new books and not
        // over the previous case's tables.
        QFile::remove(QDir(old.path()).filePath("Tamsel.sqlite"));
        old.writeBooks(QStringLiteral("CREATE TABLE Company (CompanyNo, CompanyName);"
                                      "INSERT INTO Company VALUES (1, 'Plain');"
                                      "CREATE TABLE FStmt (StmtID, StmtTitle, ColumnFormat);"
                                      "INSERT INTO FStmt VALUES (1, 'Income', "
                                      "'Net Change: Simple');") +
                       QString::fromLatin1(c.lines));
        // Each case expects exactly its own two lines, so the second import must replace what the
        // first brought.
        ASSERT_EQ(runImport(), std::nullopt);
        // Without a ReverseSign column every line gets 0. Where the column exists, its 1 and its
        // NULL are kept as they are.
        EXPECT_EQ(rows("SELECT Seq, LineHeading, ReverseSign FROM FStmtLin ORDER BY Seq"),
                  c.expected);
    }
    // Neither case may warn about the ReverseSign field, even though the older layout lacks it.
    EXPECT_FALSE(warnings.join(u'\n').contains(u"ReverseSign")) << qPrintable(warnings.join(u'\n'));
}

TEST_F(ImportTest, CsvFilesGiveTheSameBooks)
{
    // The Company file has three bytes before its header and a field named companyno in lower
    // case, yet CompanyNo is read. The quoted name keeps its comma, and each doubled quote becomes
    // one quote.
    old.writeFile("Company.csv", "\xEF\xBB\xBF"
                                 "companyno,CompanyName,FiscalYear,DefaultCurrencyID\r\n"
                                 "1,\"Smith, \"\"Old\"\" & Co\",2026,1\r\n");
    // The quoted Notes field keeps its line break, and the empty Notes of 4000 becomes NULL.
    old.writeFile("GLAccnt.csv", "GLAccount,AccountName,Notes\n1000,Bank,\"two\nlines\"\n"
                                 "4000,Sales,\n");
    // The lower-case name and upper-case extension still match Currency. The empty APGLAccountID
    // becomes NULL.
    old.writeFile("currency.CSV", "CurrencyID,CurrencyName,ExchangeRate,APGLAccountID\n"
                                  "1,CAD,1.25,\n");
    // CreditLimit 1234.5 is stored as 12345000, an amount in ten-thousandths, and true becomes 1.
    // The empty CurrencyID gets the default currency, and the customer is listed in the summary.
    old.writeFile("Customer.csv", "CustomerID,CustomerNo,CustomerName,CurrencyID,CreditLimit,"
                                  "COD,Suspended\n4,C4,Ärger GmbH,,1234.5,true,0\n");
    // -12.3456 becomes -123456 in ten-thousandths, and F becomes 0.
    old.writeFile("JV.csv", "JVID,GLYear,GLPeriod,JVNumber,TransDate,JVAmount,Posted\n"
                            "1,2026,2,1,2026-02-03,-12.3456,F\n");
    // JVDet carries account numbers: 4000 is the second account in GLAccnt.csv and becomes 2,
    // while 1000 becomes 1.
    old.writeFile("JVDet.csv", "JVID,Seq,GLAccount,GLAmount\n1,1,4000,-12.3456\n1,2,1000,12.3456"
                               "\n");
    ImportSummary summary;
    ASSERT_EQ(runImport(&summary), std::nullopt);
    EXPECT_EQ(row("SELECT CompanyNo, CompanyName, FiscalYear FROM Company"),
              "1|Smith, \"Old\" & Co|2026");
    EXPECT_EQ(rows("SELECT GLAccountID, GLAccount, Notes FROM GLAccnt ORDER BY 1"),
              (QStringList{"1|1000|two\nlines", "2|4000|~"}));
    EXPECT_EQ(row("SELECT CurrencyName, ExchangeRate, APGLAccountID FROM Currency"), "CAD|1.25|~");
    EXPECT_EQ(row("SELECT CustomerName, CurrencyID, CreditLimit, COD, Suspended FROM Customer"),
              "Ärger GmbH|1|12345000|1|0");
    EXPECT_EQ(row("SELECT TransDate, JVAmount, Posted FROM JV"), "2026-02-03|-123456|0");
    EXPECT_EQ(rows("SELECT GLAccountID, GLAmount FROM JVDet ORDER BY Seq"),
              (QStringList{"2|-123456", "1|123456"}));
    EXPECT_EQ(summary.customersGivenDefaultCurrency, QStringList{"Ärger GmbH"});
}

TEST_F(ImportTest, WithoutAUsersTableTheUsersAndSecurityStay)
{
    // Security is on before the import while the source's Users.ini says off. With no Users table
    // in the source, the source's switch must not be applied.
    ASSERT_TRUE(security::writeSecurityOn(books.dataDirectory(), true));
    old.writeBooks(QStringLiteral("CREATE TABLE Company (CompanyNo, CompanyName);"
                                  "INSERT INTO Company VALUES (1, 'Plain');"));
    old.writeFile("Users.ini", "[General]\nSecurity=0\n");
    ImportSummary summary;
    ASSERT_EQ(runImport(&summary), std::nullopt);
    EXPECT_EQ(rows("SELECT UserName FROM Users"), QStringList{"zoe"});
    EXPECT_TRUE(security::verifyPassword(row("SELECT Password FROM Users"), "pw"));
    EXPECT_TRUE(security::readSecurityOn(books.dataDirectory()));
    EXPECT_FALSE(summary.usersImported);
    // The warning names older versions as the expected reason, so a missing users table does not
    // fail the import.
    EXPECT_TRUE(warnings.contains("Security data could not be imported...\rIgnore this message "
                                  "if importing from a version prior to v1.6g"));
    EXPECT_TRUE(importClosingMessage(summary, old.path())
                    .contains("\rThe source has no users: the users and security stay as they "
                              "were."));
}

// Whatever fails, and wherever, the company stays exactly as it was: the books' file, Users.ini.
TEST_F(ImportTest, AFailureAnywhereLeavesTheCompanyAsItWas)
{
    // Each case prepares the source its own way. The message is compared as a prefix, because
    // several messages end with text from the system or the store.
    struct Case {
        const char* name;
        std::function<void(OldData&)> prepare;
        QString message;
    };
    const QString oldPath = old.path();
    const Case cases[] = {
        {"no previous books", [](OldData&) {},
         u"Error reading from data source...\r\rEnsure old data has been copied to " + oldPath},
        {"a table made unreadable",
         [](OldData& data) {
             // Each CSV case gives a readable Company.csv, so the failure comes from the file the
             // case is about.
             data.writeFile("Company.csv", "CompanyNo,CompanyName\n1,A\n");
             data.writeFile("GLAccnt.csv", "GLAccount,AccountName\n1000,Bank\n");
             // A directory named JV.csv cannot be read as a file, so reading fails after Company
             // and GLAccnt have been read.
             QDir(data.path()).mkdir("JV.csv");
         },
         u"Unable to read " + QDir(oldPath).filePath("JV.csv") + u": "},
        {"a bad amount in one of the last tables",
         [](OldData& data) {
             data.writeFile("Company.csv", "CompanyNo,CompanyName\n1,A\n");
             data.writeFile("GLAccnt.csv", "GLAccount,AccountName\n1000,Bank\n");
             // Rows are counted after the header, so the 'five' line is row 2. Users.csv and
             // Users.ini are present, so a failure this late must still leave the users and
             // Users.ini untouched.
             data.writeFile("JVDet.csv", "JVID,Seq,GLAccount,GLAmount\n1,1,1000,5\n1,2,1000,"
                                         "five\n");
             data.writeFile("Users.csv", "UserName,Password\nmax,pw\n");
             data.writeFile("Users.ini", "[General]\nSecurity=0\n");
         },
         "The value 'five' in row 2 of JVDet is not an amount (GLAmount)."},
        // The store's own words name neither the table nor the row.
        {"a duplicate key",
         [](OldData& data) {
             // Two vendors share VendorNo V1. The store's bare 'Key violation.' must be wrapped
             // with the row, the table and the file.
             data.writeBooks("CREATE TABLE Company (CompanyNo, CompanyName);"
                             "INSERT INTO Company VALUES (1, 'A');"
                             "CREATE TABLE Vendor (VendorID, VendorNo, VendorName);"
                             "INSERT INTO Vendor VALUES (1, 'V1', 'One'), (2, 'V1', 'Two');");
         },
         u"Unable to import row 2 of the Vendor table of " +
             QDir(oldPath).filePath("Tamsel.sqlite") + u": Key violation."},
        {"a text longer than its field",
         [](OldData& data) {
             data.writeFile("Company.csv", "CompanyNo,CompanyName\n1,A\n");
             // 'GGG' in row 2 is longer than TaxCode allows, while 'G' in row 1 is accepted.
             data.writeFile("Tax.csv", "TaxID,TaxName,TaxCode\n1,GST,G\n2,PST,GGG\n");
         },
         u"Unable to import row 2 of " + QDir(oldPath).filePath("Tax.csv") + u": "},
        {"a row without its key",
         [](OldData& data) {
             data.writeFile("Company.csv", "CompanyNo,CompanyName\n1,A\n");
             // Row 2's empty JVID becomes NULL, which the books refuse; the store's text follows
             // the file and row.
             data.writeFile("JVDet.csv", "JVID,Seq,GLAmount\n1,1,5\n,2,-5\n");
         },
         u"Unable to import row 2 of " + QDir(oldPath).filePath("JVDet.csv") +
             u": NOT NULL constraint failed: JVDet.JVID"},
        // An empty file would leave its table empty: books without a company, or invoices
        // whose vendors are gone.
        {"an empty company file", [](OldData& data) { data.writeFile("Company.csv", ""); },
         QDir(oldPath).filePath("Company.csv") +
             u" is empty: its first line must name the fields of its rows."},
        {"an empty vendor file",
         [](OldData& data) {
             data.writeFile("Company.csv", "CompanyNo,CompanyName\n1,A\n");
             // APInv refers to vendor 10000, so an empty Vendor.csv must fail rather than leave
             // invoices without their vendor.
             data.writeFile("Vendor.csv", "");
             data.writeFile("APInv.csv", "APInvoiceID,VendorID,InvoiceNo\n1,10000,A-1\n");
         },
         QDir(oldPath).filePath("Vendor.csv") +
             u" is empty: its first line must name the fields of its rows."},
        {"a file whose first line is a row",
         [](OldData& data) {
             data.writeFile("Company.csv", "CompanyNo,CompanyName\n1,A\n");
             // The first line holds values and names no Vendor field, so it cannot be taken as a
             // header.
             data.writeFile("Vendor.csv", "10000,V1,One\n10001,V2,Two\n");
         },
         QDir(oldPath).filePath("Vendor.csv") +
             u" has no header row: its first line names none of the fields of Vendor."},
    };
    // Security is written on, so Users.ini has known content whose hash every case must leave as
    // it is.
    ASSERT_TRUE(security::writeSecurityOn(books.dataDirectory(), true));
    const QString booksPath = books.databasePath();
    // The hashes are taken once, so each failing case is compared with the books as they were
    // before any case ran.
    const QByteArray before = fileHash(booksPath);
    const QByteArray usersIni = fileHash(security::usersIniPath(books.dataDirectory()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The source directory is emptied and made again, so each case sees only the files it
        // prepared.
        QDir(old.path()).removeRecursively();
        QDir().mkpath(old.path());
        c.prepare(old);
        const std::optional<core::Problem> problem = runImport();
        ASSERT_NE(problem, std::nullopt);
        // A case with an empty message checks only that the import failed.
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(problem->message.startsWith(c.message)) << problem->message.toStdString();
        }
        EXPECT_EQ(fileHash(booksPath), before);
        EXPECT_EQ(fileHash(security::usersIniPath(books.dataDirectory())), usersIni);
        // No work file named after the books with .import may be left behind.
        EXPECT_FALSE(QFile::exists(booksPath + ".import"));
        EXPECT_EQ(importBackups(), QStringList()) << "a run that changes nothing backs up nothing";
        // The company seen through the test's open connection is still the sample one.
        store::Query company = books.db().query("SELECT CompanyName FROM Company");
        ASSERT_TRUE(company.next());
        EXPECT_EQ(company.text(0), "Sample Data");
    }
    // The caller's shared Company lock is back.
    EXPECT_TRUE(locks.isOpen(QStringLiteral("Company")));
    // Any exclusive hold taken by the import must be released and the shared lock taken back.
    EXPECT_FALSE(locks.isExclusive(QStringLiteral("Company")));
}

TEST_F(ImportTest, RefusedWhileAnotherWorkstationHasTheBooks)
{
    old.writeBooks(QStringLiteral("CREATE TABLE Company (CompanyNo, CompanyName);"
                                  "INSERT INTO Company VALUES (1, 'Plain');"));
    // A second connection holding the shared Company lock stands for another workstation.
    auto other = books.openAnother();
    store::TableLocks otherLocks(*other);
    ASSERT_TRUE(otherLocks.tryOpen(QStringLiteral("Company")));
    const QByteArray before = fileHash(books.databasePath());
    // The import is refused with exactly this Problem, and the books file stays byte for byte the
    // same.
    EXPECT_EQ(runImport(), (core::Problem{"No one else can be using Tamsel Professional", {}}));
    EXPECT_EQ(fileHash(books.databasePath()), before);
    otherLocks.close(QStringLiteral("Company"));
    // Once the other lock is closed, the same import goes through.
    EXPECT_EQ(runImport(), std::nullopt);
    EXPECT_EQ(row("SELECT CompanyName FROM Company"), "Plain");
}

// A second import must not take the place of the first one's backup: that copy is the only one
// of the books from before any import. Two begun in the same second keep theirs apart too.
TEST_F(ImportTest, EachImportKeepsABackupOfItsOwn)
{
    old.writeBooks(QStringLiteral("CREATE TABLE Company (CompanyNo, CompanyName);"
                                  "INSERT INTO Company VALUES (1, 'First Import');"));
    ImportSummary first;
    ASSERT_EQ(runImport(&first), std::nullopt);
    // The second source replaces the first completely, this time as a CSV file.
    QDir(old.path()).removeRecursively();
    QDir().mkpath(old.path());
    old.writeFile("Company.csv", "CompanyNo,CompanyName\n1,Second Import\n");
    ImportSummary second;
    ASSERT_EQ(runImport(&second), std::nullopt);

    // Both runs start at StartedAt, so the second name gets the suffix -2 instead of overwriting
    // the first.
    EXPECT_EQ(importBackups(), (QStringList{"backup-before-import-2026-03-14-092653",
                                            "backup-before-import-2026-03-14-092653-2"}));
    EXPECT_EQ(first.backupDirectory,
              QDir(books.dataDirectory()).filePath("backup-before-import-2026-03-14-092653"));
    EXPECT_EQ(second.backupDirectory,
              QDir(books.dataDirectory()).filePath("backup-before-import-2026-03-14-092653-2"));
    // Opens a backup's Tamsel.sqlite and returns its company name, or an empty string when there
    // is no row.
    const auto companyIn = [](const QString& directory) {
        auto db = store::Database::open(QDir(directory).filePath("Tamsel.sqlite"));
        store::Query company = db->query("SELECT CompanyName FROM Company");
        return company.next() ? company.text(0) : QString();
    };
    // The first backup holds the sample company and the second holds the first import's books, so
    // each backup shows the books just before its own run.
    EXPECT_EQ(companyIn(first.backupDirectory), "Sample Data");
    EXPECT_EQ(companyIn(second.backupDirectory), "First Import");
    EXPECT_EQ(row("SELECT CompanyName FROM Company"), "Second Import");
}

// A CSV file is read in pieces of a megabyte: records, quoted line breaks and characters of
// several bytes that a piece's end cuts in two come across whole.
TEST_F(ImportTest, ACsvFileReadInPiecesComesAcrossWhole)
{
    // 1 << 20 is 1048576 bytes.
    constexpr qsizetype Piece = 1 << 20;
    QByteArray text = "GLAccount,AccountName,Notes\n";
    int accounts = 0;
    const auto add = [&](const QByteArray& line) {
        text += line;
        ++accounts;
    };
    // Fills the file with short records until it is within 200 bytes of the first piece's end;
    // accounts counts every record added.
    while (text.size() < Piece - 200)
        add(QByteArray::number(1000 + accounts) + ",Konto Ärger,\n");
    // A quoted note with a line break, its euro sign's three bytes across the first piece's end.
    const QByteArray head = QByteArray::number(1000 + accounts) + ",Cut,\"first line\nx";
    // Sized so that head and the x's end at byte Piece - 1. The euro sign's first byte is then the
    // last of the first piece and its other two bytes open the second, inside a quoted field that
    // already spans a line break.
    const qsizetype padding = Piece - 1 - (text.size() + head.size());
    add(head + QByteArray(padding, 'x') + "\xE2\x82\xAC second line\"\n");
    // Keeps adding records past 2 * Piece + 100 bytes, so the file spans three pieces.
    while (text.size() < 2 * Piece + 100)
        add(QByteArray::number(1000 + accounts) + ",Konto Ärger,\"a, b\"\n");
    old.writeFile("Company.csv", "CompanyNo,CompanyName\n1,Pieces\n");
    old.writeFile("GLAccnt.csv", text);

    ASSERT_EQ(runImport(), std::nullopt);
    // Every record except Cut is named Konto Ärger, so their count is accounts - 1. A record lost
    // or split at a piece's end would change it.
    EXPECT_EQ(row("SELECT count(*) FROM GLAccnt WHERE AccountName = 'Konto Ärger'"),
              QString::number(accounts - 1));
    const QString cut = row("SELECT Notes FROM GLAccnt WHERE AccountName = 'Cut'");
    // The note starts with head's own x followed by the padding x's.
    EXPECT_TRUE(cut.startsWith("first line\nxxx")) << cut.left(20).toStdString();
    EXPECT_TRUE(cut.endsWith(u"x€ second line")) << cut.right(20).toStdString();
    // IDs follow file order, so the last account's ID equals the number of records, and its quoted
    // "a, b" stays one field.
    EXPECT_EQ(row("SELECT GLAccountID, Notes FROM GLAccnt ORDER BY GLAccountID DESC LIMIT 1"),
              QString::number(accounts) + u"|a, b");
}

// The records of a CSV text come as its pieces are handed over, not once the whole text is in:
// a table of a million rows takes the memory of a row, not of the file.
TEST(CsvRecords, ARecordIsReadWithoutReadingFurther)
{
    // The text mixes CRLF and LF line ends, doubled quotes, a blank line, a quoted line break and
    // a last record with no line end.
    const QString text = QStringLiteral("VendorID,VendorName\r\n1,\"One, \"\"Ltd\"\"\"\r\n\r\n2,"
                                        "\"Two\nlines\"\n3,Three");
    qsizetype handedOver = 0;
    // Hands over one character per call and returns false once the text is used up, so handedOver
    // shows how far reading has gone.
    CsvRecords records([&](QString& piece) {
        if (handedOver == text.size())
            return false;
        piece = text.mid(handedOver++, 1);
        return true;
    });
    std::vector<QVariant> record;
    // next gives nullopt for a quote left open and false at the end. The lambda turns these into
    // markers and turns NULL fields into "~".
    const auto next = [&]() -> QStringList {
        const std::optional<bool> read = records.next(record);
        if (!read)
            return {"<open quote>"};
        if (!*read)
            return {"<end>"};
        QStringList fields;
        for (const QVariant& field : record)
            fields << (field.isNull() ? QStringLiteral("~") : field.toString());
        return fields;
    };
    EXPECT_EQ(next(), (QStringList{"VendorID", "VendorName"}));
    EXPECT_EQ(records.line(), 1);
    // By the first record, at most the header, its line end and one character more may have been
    // handed over, which shows the record came back without reading ahead.
    EXPECT_LE(handedOver, qsizetype(QStringLiteral("VendorID,VendorName\r\n1").size()));
    EXPECT_EQ(next(), (QStringList{"1", "One, \"Ltd\""}));
    // A blank line comes back as one record with a single NULL field.
    EXPECT_EQ(next(), QStringList{"~"}) << "a blank line";
    EXPECT_EQ(next(), (QStringList{"2", "Two\nlines"}));
    EXPECT_EQ(records.line(), 4);
    EXPECT_EQ(next(), (QStringList{"3", "Three"}));
    EXPECT_EQ(records.line(), 6);
    EXPECT_EQ(next(), QStringList{"<end>"});

    // Reading the whole text at once gives nullopt when a quote is never closed.
    EXPECT_EQ(parseCsv(QStringLiteral("a,\"b\nc")), std::nullopt) << "a quote left open";
}

} // namespace
