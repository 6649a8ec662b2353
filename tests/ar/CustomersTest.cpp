/*
 * Tests the customer rules that only the customer side has: the order in which a save reports its
 * problems, a round trip of every stored field, and the customer list's salesman and type filters.
 * Each test builds its own ARBooks, and saveNew takes an identifier from the customer control row
 * before saving, as a new customer gets one on screen. The later tests rely on salesman 1,
 * customer type 1, currencies 1 and 2 and taxes 1 and 2 being usable in those books.
 */
#include "Customers.h"
#include "ARBooks.h"
#include "PartyContacts.h"
#include "TableLocks.h"

#include <gtest/gtest.h>

using ar::Customer;
using artest::ARBooks;
using namespace std::chrono_literals;

namespace {

// Builds the smallest customer that can pass the field checks. customerID is left at its default,
// so each caller sets one, from the control row or by hand.
Customer customerNamed(const char* name, const char* number, int currencyID = 1)
{
    Customer customer;
    customer.customerNo = QString::fromLatin1(number);
    customer.customerName = QString::fromLatin1(name);
    customer.currencyID = currencyID;
    return customer;
}

// Saves a new customer with an identifier from CustCtl, as the customer window does.
Customer saveNew(ARBooks& books, Customer customer)
{
    gltest::ScriptedBusy busy;
    // The zero retry time is passed through to the control-row lock, and the partyID it hands out
    // becomes the customer's key.
    customer.customerID = ar::takeCustomerNumbers(books.db(), busy, 0ms)->partyID;
    const ar::CustomerSave saved = ar::saveCustomer(books.db(), customer, {});
    // Google Test evaluates a streamed message only when the expectation fails, so problem is
    // dereferenced only when it holds a value.
    EXPECT_FALSE(saved.problem) << saved.problem->message.toStdString();
    return saved.saved;
}

} // namespace

TEST(Customers, SaveChecksInTheirOrder)
{
    // Each case applies change to an otherwise valid customer, then expects the message and field
    // of the one problem the save reports.
    struct Case {
        void (*change)(Customer&);
        const char* message;
        const char* field;
    };
    // Most cases break the check they name and also some later ones, so the expected message shows
    // which check runs first. For example, the second case clears the name and the currency and
    // sets missing salesman 7, yet expects the name message. Together the cases give the order:
    // number, name, currency, salesman, type, currency existence, equal taxes, web page length.
    const Case cases[] = {
        {[](Customer& c) { c = Customer(); }, "Field 'Customer no.' must have a value",
         "CustomerNo"},
        {[](Customer& c) {
             c.customerName.clear();
             c.currencyID.reset();
             c.salesmanID = 7;
         },
         "Field 'Customer Name' must have a value", "CustomerName"},
        {[](Customer& c) {
             c.currencyID.reset();
             c.salesmanID = 7;
         },
         "Field 'Currency' must have a value", "CurrencyID"},
        {[](Customer& c) {
             c.salesmanID = 7;
             c.customerTypeID = 7;
             c.currencyID = 9;
         },
         "Salesman no longer exists", "SalesmanID"},
        {[](Customer& c) {
             c.customerTypeID = 7;
             c.currencyID = 9;
         },
         "Customer Type no longer exists", "CustomerTypeID"},
        {[](Customer& c) {
             // Currency 9 and two equal taxes are broken together, and the expected message is the
             // currency one, so currency existence is checked before the tax comparison.
             c.currencyID = 9;
             c.tax1ID = 1;
             c.tax2ID = 1;
         },
         "Currency no longer exists", "CurrencyID"},
        {[](Customer& c) {
             c.tax1ID = 2;
             c.tax2ID = 2;
         },
         "Tax 2 cannot be the same as Tax 1", "Tax2ID"},
        {[](Customer& c) { c.webPage = QString(31, u'w'); },
         "Web Page is too long...\rIt can hold at most 30 characters after \"http://\"", "WebPage"},
    };
    ARBooks books;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Customer customer = customerNamed("Acme", "1001");
        // Set by hand, since these saves are expected to fail before anything is stored.
        customer.customerID = 10000;
        c.change(customer);
        const ar::CustomerSave saved = ar::saveCustomer(books.db(), customer, {});
        ASSERT_TRUE(saved.problem);
        EXPECT_EQ(saved.problem->message, QString::fromUtf8(c.message));
        EXPECT_EQ(saved.problem->field, QString::fromLatin1(c.field));
    }
    // None of the refused saves may leave a row behind.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM Customer")), 0);

    // Identifier 0 is a customer's like any other (books brought from elsewhere hold one).
    Customer first = customerNamed("Zero", "1000");
    first.customerID = 0;
    EXPECT_FALSE(ar::saveCustomer(books.db(), first, {}).problem);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM Customer WHERE CustomerID = 0")), 1);
    // Cleared so that the next save, reusing number 1001 and ID 10000, meets no duplicate.
    books.db().execute(QStringLiteral("DELETE FROM Customer"));

    // Each tax alone, or two different taxes, is fine.
    Customer taxed = customerNamed("Acme", "1001");
    taxed.customerID = 10000;
    // Tax 2 set while tax 1 is left unset; salesman 1 and type 1 are expected to exist already in
    // ARBooks.
    taxed.tax2ID = 2;
    taxed.salesmanID = 1;
    taxed.customerTypeID = 1;
    EXPECT_FALSE(ar::saveCustomer(books.db(), taxed, {}).problem);
}

TEST(Customers, EveryFieldIsStoredAndReadBack)
{
    ARBooks books;
    Customer customer = customerNamed("Acme Ltd", "1001", 2);
    customer.addressLine1 = QStringLiteral("1 Main St");
    customer.zipCode = QStringLiteral("K1A 0B1");
    customer.eMail = QStringLiteral("ann@acme.example");
    customer.webPage = QStringLiteral("acme.example");
    customer.tax1ID = 1;
    customer.tax2ID = 2;
    customer.tax2ExemptionNo = QStringLiteral("EX-2");
    customer.creditLimit = core::Money::fromTenThousandths(50'000'000);
    customer.discPC = 1.5;
    customer.discDays = 10;
    customer.netDays = 30;
    customer.cod = true;
    customer.printStatement = false;
    customer.allowBackorders = true;
    customer.salesmanID = 1;
    customer.customerTypeID = 1;
    customer.customerMessage = QStringLiteral("Thank you");
    customer.shipToName = QStringLiteral("Acme Depot");
    customer.shipToZipCode = QStringLiteral("H0H 0H0");
    const Customer saved = saveNew(books, customer);

    const std::optional<Customer> read = ar::customerById(books.db(), saved.customerID);
    ASSERT_TRUE(read);
    // Comparing whole structs means every field set above has to survive the save and the read
    // back.
    EXPECT_EQ(*read, saved);
    EXPECT_EQ(books.count(QStringLiteral("SELECT CreditLimit FROM Customer")), 50'000'000);
    // Unset lookups are NULL, not 0.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM Customer WHERE Tax1ID IS NULL")), 0);
    // A customer with no tax, salesman, type or credit limit set, used to check that unset lookups
    // are stored as NULL.
    Customer plain = saveNew(books, customerNamed("Bolt", "1002"));
    EXPECT_EQ(books.count(QStringLiteral(
                  "SELECT count(*) FROM Customer WHERE CustomerNo = '1002' AND Tax1ID IS NULL "
                  "AND SalesmanID IS NULL AND CreditLimit IS NULL")),
              1);
    // A NULL lookup also reads back as an empty optional.
    EXPECT_EQ(plain.tax1ID, std::nullopt);
}

// The order, Suspended, currency and find every party list has are tried over both parties; here
// the customer list's own parts, the salesman and the type, joined with the others.
TEST(Customers, TheListFiltersBySalesmanAndTypeJoinedWithTheOtherParts)
{
    // Adds salesman 2 and customer type 2 next to salesman 1 and type 1, which ARBooks is expected
    // to provide already.
    ARBooks books;
    books.db().execute(
        QStringLiteral("INSERT INTO Salesman (SalesmanID, LastName) VALUES (2, 'Ngo');"
                       "INSERT INTO CusType (CustomerTypeID, TypeName) VALUES (2, 'Wholesale')"));
    // The three customers differ as follows: zed has salesman 1, type 2 and currency 1; Acme is
    // suspended, with salesman 1, type 1 and currency 2; Bolt has salesman 2, type 1 and currency
    // 1.
    Customer zed = customerNamed("zed", "1001");
    zed.salesmanID = 1;
    zed.customerTypeID = 2;
    Customer acme = customerNamed("Acme", "1003", 2);
    acme.suspended = true;
    acme.salesmanID = 1;
    acme.customerTypeID = 1;
    Customer bolt = customerNamed("Bolt", "1002");
    bolt.salesmanID = 2;
    bolt.customerTypeID = 1;
    zed = saveNew(books, zed);
    acme = saveNew(books, acme);
    bolt = saveNew(books, bolt);
    const auto names = [](const std::vector<ar::CustomerListRow>& rows) {
        QStringList list;
        for (const ar::CustomerListRow& row : rows)
            list << row.customer.customerName;
        return list;
    };

    struct Case {
        const char* name;
        ar::CustomerListQuery query;
        QStringList expected;
    };
    // The query fields are order, salesman, type, currency and suspended. For example, salesman 1
    // with type 1 keeps Acme and drops zed, which is type 2. Type 1 with currency 1 keeps Bolt and
    // drops Acme, which is currency 2. Salesman 2 with type 2 matches nobody.
    const Case cases[] = {
        {"salesman",
         {ar::CustomerOrder::ByName, 1, {}, {}, ar::CustomerSuspended::All},
         {"Acme", "zed"}},
        {"salesman and type",
         {ar::CustomerOrder::ByName, 1, 1, {}, ar::CustomerSuspended::All},
         {"Acme"}},
        {"type and currency",
         {ar::CustomerOrder::ByName, {}, 1, 1, ar::CustomerSuspended::All},
         {"Bolt"}},
        {"all four", {ar::CustomerOrder::ByName, 2, 1, 1, ar::CustomerSuspended::No}, {"Bolt"}},
        {"nothing matches", {ar::CustomerOrder::ByName, 2, 2, {}, ar::CustomerSuspended::All}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names(ar::listCustomers(books.db(), c.query)), c.expected);
    }
}
