/*
 * Tests who AccessControl lets in, and the login checks loginRequired and checkLogin, against a
 * test database whose Users rows are written through saveUser. The cases cover security off, no
 * logged-in user, held and missing rights, users with no row, exact name matching, a missing Users
 * table and password checks. They also show that rights are read again at each check rather than
 * fixed when the AccessControl is made.
 */
#include "AccessControl.h"

#include "Login.h"
#include "SecurityMessages.h"
#include "SecurityTestPrinters.h"
#include "StoreError.h"
#include "TestBooks.h"
#include "UserRecords.h"

#include <gtest/gtest.h>

using namespace security;

namespace {

class AccessControlTest : public ::testing::Test {
protected:
    // Saves a new user; std::nullopt as the last argument means there is no earlier version of the
    // row. Any problem fails the test.
    void addUser(const QString& name, const QString& password, QSet<QString> rights)
    {
        ASSERT_EQ(saveUser(books.db(), User{name, {}, std::move(rights)}, password, std::nullopt),
                  std::nullopt);
    }
    testsupport::TestBooks books;
};

// Only anna exists, holding Customers. A refusal names the right's display text when one is given
// and its field name otherwise, and allows() must give the same answer as CheckAccess.
TEST_F(AccessControlTest, WhoIsLetIn)
{
    addUser(QStringLiteral("anna"), QString(), {QStringLiteral("Customers")});
    const QString anna = QStringLiteral("anna");
    const struct {
        const char* name;
        bool securityOn;
        QString user;
        QString right;
        QString display;
        std::optional<QString> refusal;
    } cases[] = {
        {"security off", false, anna, QStringLiteral("Vendors"), {}, std::nullopt},
        {"nobody logged in", true, QString(), QStringLiteral("Vendors"), {}, std::nullopt},
        {"right held", true, anna, QStringLiteral("Customers"), {}, std::nullopt},
        {"right missing", true, anna, QStringLiteral("Vendors"), QStringLiteral("Vendors"),
         QStringLiteral("anna is not allowed access to Vendors.")},
        {"display name used", true, anna, QStringLiteral("GLAccounts"),
         QStringLiteral("GL Accounts"),
         QStringLiteral("anna is not allowed access to GL Accounts.")},
        {"field name when no display", true, anna, QStringLiteral("GLAccounts"), QString(),
         QStringLiteral("anna is not allowed access to GLAccounts.")},
        {"user without a row",
         true,
         QStringLiteral("bob"),
         QStringLiteral("Customers"),
         {},
         QStringLiteral("bob is not allowed access to Customers.")},
        {"a command without a right", true, anna, QString(), QStringLiteral("About"), std::nullopt},
        {"names are exact",
         true,
         QStringLiteral("Anna"),
         QStringLiteral("Customers"),
         {},
         QStringLiteral("Anna is not allowed access to Customers.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccessControl access(books.db(), c.securityOn, c.user);
        const std::optional<core::Problem> result = access.CheckAccess(c.right, c.display);
        ASSERT_EQ(result.has_value(), c.refusal.has_value());
        EXPECT_EQ(access.allows(c.right), !c.refusal.has_value()) << "the silent check agrees";
        if (result) {
            EXPECT_EQ(result->message, *c.refusal);
        }
    }
}

// The AccessControl is made before any user exists. Adding anna without rights, and later granting
// her Vendors, change its answers at once, so each check reads the table again.
TEST_F(AccessControlTest, AnEmptyUsersTableLetsEveryoneInAndRightsCountAtOnce)
{
    AccessControl access(books.db(), true, QStringLiteral("anna"));
    EXPECT_EQ(access.CheckAccess(QStringLiteral("Vendors")), std::nullopt);

    addUser(QStringLiteral("anna"), QString(), {});
    EXPECT_TRUE(access.CheckAccess(QStringLiteral("Vendors"))) << "a new user holds no right";
    EXPECT_TRUE(access.CheckAccess(QStringLiteral("Security")));

    // The row as read is passed as the original, so the save updates anna instead of adding her
    // again.
    User anna = *readUser(books.db(), QStringLiteral("anna"));
    const User original = anna;
    anna.rights.insert(QStringLiteral("Vendors"));
    ASSERT_EQ(saveUser(books.db(), anna, QString(), original), std::nullopt);
    EXPECT_EQ(access.CheckAccess(QStringLiteral("Vendors")), std::nullopt);
}

// With the Users table gone, a check refuses instead of treating the table as empty. loginRequired
// throws while security is on and does not read the table when it is off.
TEST_F(AccessControlTest, UnreadableUsersRefuseInsteadOfLettingEveryoneIn)
{
    addUser(QStringLiteral("anna"), QString(), {QStringLiteral("Vendors")});
    books.db().execute(QStringLiteral("DROP TABLE Users"));

    AccessControl access(books.db(), true, QStringLiteral("anna"));
    EXPECT_TRUE(access.CheckAccess(QStringLiteral("Vendors")));
    EXPECT_THROW(loginRequired(books.db(), true), store::StoreError)
        << "start-up must refuse the books";
    EXPECT_FALSE(loginRequired(books.db(), false)) << "security off never reads the table";
}

// With no users no login is needed; once users exist it is needed only while security is on. Names
// and passwords must match exactly, bob, who has no password, is let in only with an empty one,
// and an unknown user gets the same problem as a wrong password.
TEST_F(AccessControlTest, Login)
{
    EXPECT_FALSE(loginRequired(books.db(), true)) << "no users, no login";
    addUser(QStringLiteral("anna"), QStringLiteral("Secret"), {});
    addUser(QStringLiteral("bob"), QString(), {});
    EXPECT_TRUE(loginRequired(books.db(), true));
    EXPECT_FALSE(loginRequired(books.db(), false));

    const core::Problem invalid{messages::InvalidLogin, QStringLiteral("Password")};
    const struct {
        QString user;
        QString password;
        bool accepted;
    } cases[] = {
        {QStringLiteral("anna"), QStringLiteral("Secret"), true},
        {QStringLiteral("anna"), QStringLiteral("secret"), false},
        {QStringLiteral("Anna"), QStringLiteral("Secret"), false},
        {QStringLiteral("anna"), QString(), false},
        {QStringLiteral("bob"), QString(), true},
        {QStringLiteral("bob"), QStringLiteral("x"), false},
        {QStringLiteral("carl"), QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user.toStdString() + "/" + c.password.toStdString());
        const auto result = checkLogin(books.db(), c.user, c.password);
        EXPECT_EQ(result, c.accepted ? std::nullopt : std::optional<core::Problem>(invalid));
    }
}

} // namespace
