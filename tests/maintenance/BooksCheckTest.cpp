// The checks of the books as a whole: a company row where there are records, and the vendor or
// customer of every document.

#include "BooksCheck.h"

#include "Query.h"
#include "SampleCompany.h"
#include "TestBooks.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace maintenance;

namespace {

// Each case seeds its own fresh books with SQL and compares companyRowMissing's list with the
// expected faults. A Users row alone does not call for a company row. A Vendor row next to a
// Company row passes. Vendor and GLAccnt rows with no company give one message that names both
// tables, in that order.
TEST(BooksCheck, RecordsWithoutACompanyRowAreNamed)
{
    // An empty faults list means the books pass; a non-empty one is the exact text expected back.
    const struct {
        const char* name;
        const char* sql;
        QStringList faults;
    } cases[] = {
        {"new books", "", {}},
        {"books whose sample data was deleted: their users stay",
         "INSERT INTO Users (UserName) VALUES ('anna')",
         {}},
        {"a company and its records",
         "INSERT INTO Company (CompanyNo, CompanyName) VALUES (1, 'A');"
         "INSERT INTO Vendor (VendorID, VendorName) VALUES (1, 'V')",
         {}},
        {"records without a company",
         "INSERT INTO Vendor (VendorID, VendorName) VALUES (1, 'V');"
         "INSERT INTO GLAccnt (GLAccountID, GLAccount) VALUES (1, '1000')",
         {"The books have no company row, though they hold records (Vendor, GLAccnt)."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestBooks books;
        // The first case's SQL is empty, so nothing is executed and the check runs on books as
        // newly made.
        if (*c.sql)
            books.db().execute(QString::fromUtf8(c.sql));
        EXPECT_EQ(companyRowMissing(books.db()), c.faults);
    }
}

// Only ID links are checked: the shared number '1001' of the vendor, the customer and an AR
// invoice does not matter.
TEST(BooksCheck, DocumentsWhoseVendorOrCustomerIsMissingAreNamed)
{
    testsupport::TestBooks books;
    // Vendor 10000 and customer 20000 exist, so each row with ID 0 is expected to pass. APInv 2
    // has NULL for both vendor and number, which gives the "without a number … names no vendor"
    // wording.
    books.db().execute(
        "INSERT INTO Vendor (VendorID, VendorNo, VendorName) VALUES (10000, '1001', 'Here');"
        "INSERT INTO Customer (CustomerID, CustomerNo, CustomerName) VALUES (20000, '1001', "
        "'Here');"
        "INSERT INTO APInv (APInvoiceID, VendorID, InvoiceNo) VALUES (0, 10000, 'A-1'),"
        "  (1, 10001, 'B-2'), (2, NULL, NULL);"
        "INSERT INTO APCheq (ChequeID, ChequeNo, VendorID) VALUES (0, 501, 10000), (1, 502, 10002);"
        "INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo) VALUES (0, 20000, '1001'),"
        "  (1, 20001, '1002');"
        "INSERT INTO ARPmt (PaymentID, ChequeNo, CustomerID) VALUES (0, '77', 20009);");
    // Messages come grouped as AP invoices, AP cheques, AR invoices, then AR payments, and by ID
    // within each group.
    EXPECT_EQ(documentsWithoutTheirParty(books.db()),
              (QStringList{
                  "AP invoice B-2 (APInvoiceID 1) names vendor ID 10001, which is not in Vendor.",
                  "AP invoice without a number (APInvoiceID 2) names no vendor.",
                  "AP cheque 502 (ChequeID 1) names vendor ID 10002, which is not in Vendor.",
                  "AR invoice 1002 (ARInvoiceID 1) names customer ID 20001, which is not in "
                  "Customer.",
                  "AR payment 77 (PaymentID 0) names customer ID 20009, which is not in Customer.",
              }));
}

// The sample company must raise no fault in either check.
TEST(BooksCheck, TheSampleCompanyPassesBoth)
{
    testsupport::TestBooks books;
    ASSERT_EQ(createSampleCompany(books.db(), QDate(2026, 1, 1)), std::nullopt);
    EXPECT_EQ(companyRowMissing(books.db()), QStringList());
    EXPECT_EQ(documentsWithoutTheirParty(books.db()), QStringList());
}

} // namespace
