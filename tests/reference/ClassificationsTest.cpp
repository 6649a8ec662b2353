/*
 * Tests the customer type and salesman reference rules, each on a fresh GLBooks database. Saves
 * take a row and the previous row (empty for a new one) and return either a problem naming a field
 * or the identifier used. New identifiers follow the largest stored one. Type names must be unique
 * while salesman names need not be, and a delete is refused with a message while any customer
 * refers to the row.
 */
#include "CustomerTypes.h"
#include "GLBooks.h"
#include "Salesmen.h"

#include <gtest/gtest.h>

using reference::CustomerTypeRow;
using reference::SalesmanRow;

namespace {

// Only the names are filled; every other field keeps its default.
SalesmanRow salesman(const char* first, const char* last)
{
    SalesmanRow row;
    row.firstName = QString::fromLatin1(first);
    row.lastName = QString::fromLatin1(last);
    return row;
}

} // namespace

TEST(CustomerTypes, NewTypesTakeTheLargestIdentifierPlusOneAndNamesAreUnique)
{
    gltest::GLBooks books;
    // Identifier 0 with no previous row saves a new type.
    const auto save = [&](const char* name) {
        return reference::saveCustomerType(books.db(), {0, QString::fromLatin1(name)}, {});
    };
    // An empty table gives 1. After rows 2 and 5 are inserted, the next new type gets 5 + 1 = 6.
    EXPECT_EQ(save("Retail").customerTypeID, 1);
    books.db().execute(QStringLiteral("INSERT INTO CusType (CustomerTypeID, TypeName) VALUES "
                                      "(2, 'Trade'), (5, 'Export')"));
    EXPECT_EQ(save("Wholesale").customerTypeID, 6);

    // A name of only spaces counts as no name.
    const reference::CustomerTypeSave empty = save("  ");
    ASSERT_TRUE(empty.problem);
    EXPECT_EQ(empty.problem->message, QStringLiteral("Field 'Type Name' must have a value"));
    EXPECT_EQ(empty.problem->field, QStringLiteral("TypeName"));
    const reference::CustomerTypeSave twice = save("Retail");
    ASSERT_TRUE(twice.problem);
    EXPECT_EQ(twice.problem->message, QStringLiteral("Customer Type already exists"));

    // An edit keeps its identifier.
    const CustomerTypeRow trade{2, QStringLiteral("Trade")};
    // With trade as the previous row, the save is an edit of type 2, and the row's own identifier
    // 0 is not used.
    EXPECT_EQ(reference::saveCustomerType(books.db(), {0, QStringLiteral("Trade only")}, trade)
                  .customerTypeID,
              2);
    QStringList names;
    for (const CustomerTypeRow& row : reference::listCustomerTypes(books.db()))
        names << row.typeName;
    // The list is ordered by name, and the renamed type replaced "Trade" rather than being added
    // beside it.
    EXPECT_EQ(names, QStringList({"Export", "Retail", "Trade only", "Wholesale"}));
}

TEST(CustomerTypes, ATypeOfAnyCustomerEvenASuspendedOneIsNotDeleted)
{
    gltest::GLBooks books;
    // The customer is suspended, yet its type is still counted as in use.
    books.db().execute(QStringLiteral(
        "INSERT INTO CusType (CustomerTypeID, TypeName) VALUES (1, 'Retail'), (2, 'Trade');"
        "INSERT INTO Customer (CustomerID, CustomerNo, CustomerName, CustomerTypeID, Suspended) "
        "VALUES (10000, '1001', 'Acme', 1, 1)"));
    const auto refused = reference::deleteCustomerType(books.db(), {1, QStringLiteral("Retail")});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, QStringLiteral("Unable to delete 'Retail'...\rCustomer(s) exist "
                                               "for this customer type"));
    // Trade has no customer, so it is deleted and Retail alone remains.
    EXPECT_FALSE(reference::deleteCustomerType(books.db(), {2, QStringLiteral("Trade")}));
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM CusType")), 1);
}

TEST(Salesmen, FullNamesTheirSaveAndTheirDeleteRule)
{
    struct Case {
        const char* first;
        const char* last;
        const char* fullName;
    };
    // The two names are joined with a space, and an empty half drops the space.
    const Case cases[] = {{"Ann", "Lee", "Ann Lee"}, {"", "Lee", "Lee"}, {"Ann", "", "Ann"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullName);
        EXPECT_EQ(reference::salesmanFullName(salesman(c.first, c.last)),
                  QString::fromLatin1(c.fullName));
    }

    gltest::GLBooks books;
    // The message names the salesman's name, while the field points to FirstName.
    const reference::SalesmanSave nameless = reference::saveSalesman(books.db(), SalesmanRow{}, {});
    ASSERT_TRUE(nameless.problem);
    EXPECT_EQ(nameless.problem->message, QStringLiteral("Field 'Salesman Name' must have a value"));
    EXPECT_EQ(nameless.problem->field, QStringLiteral("FirstName"));

    SalesmanRow ann = salesman("Ann", "Lee");
    ann.businessPhone = QStringLiteral("555-0100");
    ann.eMail = QStringLiteral("ann@example.com");
    ann.notes = QStringLiteral("North");
    const reference::SalesmanSave saved = reference::saveSalesman(books.db(), ann, {});
    ASSERT_FALSE(saved.problem);
    EXPECT_EQ(saved.salesmanID, 1);
    ann.salesmanID = 1;
    // Reading back gives a row equal to the saved one, so phone, e-mail and notes are stored too.
    EXPECT_EQ(reference::readSalesman(books.db(), 1), ann);
    // Two salesmen may share a name.
    EXPECT_EQ(reference::saveSalesman(books.db(), salesman("Ann", "Lee"), {}).salesmanID, 2);

    // A customer now refers to salesman 1.
    books.db().execute(QStringLiteral("INSERT INTO Customer (CustomerID, CustomerNo, "
                                      "CustomerName, SalesmanID) VALUES (10000, '1001', 'A', 1)"));
    const auto refused = reference::deleteSalesman(books.db(), ann);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message,
              QStringLiteral("Unable to delete 'Ann Lee'...\rCustomer(s) exist for this salesman"));
    // Salesman 2 has no customer, so it is deleted and one salesman remains.
    EXPECT_FALSE(reference::deleteSalesman(books.db(), *reference::readSalesman(books.db(), 2)));
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM Salesman")), 1);
}

TEST(Salesmen, TheListOrdersByLastThenFirstAndTheReportByTheJoinedNames)
{
    gltest::GLBooks books;
    for (const SalesmanRow& row : {salesman("Zed", "Lee"), salesman("Bob", "Leeds"),
                                   salesman("Amy", "Lee"), salesman("", "adams")})
        ASSERT_FALSE(reference::saveSalesman(books.db(), row, {}).problem);
    // Lists the full names in the order asked for.
    const auto names = [&](reference::SalesmanOrder order) {
        QStringList list;
        for (const SalesmanRow& row : reference::listSalesmen(books.db(), order))
            list << reference::salesmanFullName(row);
        return list;
    };
    // In the first order, last names are compared ignoring case: adams, then the two Lees by first
    // name, then Leeds.
    EXPECT_EQ(names(reference::SalesmanOrder::ByLastThenFirst),
              QStringList({"adams", "Amy Lee", "Zed Lee", "Bob Leeds"}));
    // LEEDSBOB comes before LEEZED.
    EXPECT_EQ(names(reference::SalesmanOrder::ByJoinedName),
              QStringList({"adams", "Amy Lee", "Bob Leeds", "Zed Lee"}));
}
