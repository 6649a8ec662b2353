/*
 * Tests the Users table rules through saveUser, readUser, readUserNames, deleteUser and hasUsers
 * on a fresh test database per test. saveUser takes the user, a typed password, the row as read
 * before editing (std::nullopt for a new user) and, in some calls, whether security is on. It
 * returns a problem for input the user can fix and throws StoreError when the row changed since it
 * was read. The cases cover required and duplicate names, hashing and keeping passwords, one
 * column per right, deleting by exact name, and keeping someone with the Security right.
 */
#include "UserRecords.h"

#include "Passwords.h"
#include "Query.h"
#include "Rights.h"
#include "SecurityMessages.h"
#include "SecurityTestPrinters.h"
#include "StoreError.h"
#include "TestBooks.h"

#include <gtest/gtest.h>

using namespace security;

namespace {

QString storedPassword(store::Database& db, const QString& userName)
{
    // Reads the raw column so the test sees what is stored, not what readUser makes of it.
    store::Query read = db.query(QStringLiteral("SELECT Password FROM Users WHERE UserName = ?"));
    read.bindText(1, userName);
    // "<no row>" cannot be taken for an empty or hashed password.
    return read.next() ? read.text(0) : QStringLiteral("<no row>");
}

User named(const QString& name, QSet<QString> rights = {})
{
    return User{name, QString(), std::move(rights)};
}

// Names are required and unique, compared with case. Renaming "Anna" onto anna's row clashes with
// the existing "Anna", and the names list shows "Anna" before "anna".
TEST(UserRecords, SaveChecksAndDuplicates)
{
    testsupport::TestBooks books;
    const QString nameField = QStringLiteral("UserName");
    EXPECT_EQ(saveUser(books.db(), named(QString()), QString(), std::nullopt),
              (core::Problem{messages::UserNameRequired, nameField}));
    ASSERT_EQ(saveUser(books.db(), named(QStringLiteral("anna")), QString(), std::nullopt),
              std::nullopt);
    EXPECT_EQ(saveUser(books.db(), named(QStringLiteral("anna")), QString(), std::nullopt),
              (core::Problem{messages::UserExists, nameField}));
    EXPECT_EQ(saveUser(books.db(), named(QStringLiteral("Anna")), QString(), std::nullopt),
              std::nullopt)
        << "names are compared exactly";

    // Renaming onto another user's name clashes the same way.
    const User anna = *readUser(books.db(), QStringLiteral("anna"));
    EXPECT_EQ(saveUser(books.db(), named(QStringLiteral("Anna")), QString(), anna),
              (core::Problem{messages::UserExists, nameField}));
    EXPECT_EQ(readUserNames(books.db()),
              (QStringList{QStringLiteral("Anna"), QStringLiteral("anna")}));
}

// An empty password box on an edit keeps the stored hash, a new password replaces it, and a user
// saved without one has NULL in the column.
TEST(UserRecords, PasswordsAreHashedAndAnEmptyEntryKeepsTheStoredOne)
{
    testsupport::TestBooks books;
    const QString name = QStringLiteral("anna");
    ASSERT_EQ(saveUser(books.db(), named(name), QStringLiteral("first"), std::nullopt),
              std::nullopt);
    const QString firstHash = storedPassword(books.db(), name);
    EXPECT_NE(firstHash, QStringLiteral("first"));
    EXPECT_TRUE(verifyPassword(firstHash, QStringLiteral("first")));

    // Editing only the rights, the password box left empty.
    User edited = *readUser(books.db(), name);
    const User original = edited;
    edited.rights = {QStringLiteral("Vendors")};
    ASSERT_EQ(saveUser(books.db(), edited, QString(), original), std::nullopt);
    EXPECT_EQ(storedPassword(books.db(), name), firstHash);
    EXPECT_EQ(readUser(books.db(), name)->rights, QSet<QString>{QStringLiteral("Vendors")});

    const User again = *readUser(books.db(), name);
    ASSERT_EQ(saveUser(books.db(), again, QStringLiteral("second"), again), std::nullopt);
    EXPECT_TRUE(verifyPassword(storedPassword(books.db(), name), QStringLiteral("second")));
    EXPECT_FALSE(verifyPassword(storedPassword(books.db(), name), QStringLiteral("first")));

    ASSERT_EQ(saveUser(books.db(), named(QStringLiteral("bob")), QString(), std::nullopt),
              std::nullopt);
    store::Query none = books.db().query(
        QStringLiteral("SELECT Password IS NULL FROM Users WHERE UserName = 'bob'"));
    ASSERT_TRUE(none.next());
    EXPECT_TRUE(none.boolean(0)) << "a user saved without a password has none";
}

// Each of the 31 rights gets a user holding only that right. The right's name is also its column,
// quoted in the SQL, which must read true, and reading the user back gives exactly that one right.
TEST(UserRecords, EveryRightIsStoredInItsOwnField)
{
    testsupport::TestBooks books;
    const QStringList fields = rightFields();
    ASSERT_EQ(fields.size(), 31);
    for (const QString& field : fields) {
        SCOPED_TRACE(field.toStdString());
        const QString name = u"u" + field;
        ASSERT_EQ(saveUser(books.db(), named(name, {field}), QString(), std::nullopt),
                  std::nullopt);
        store::Query read =
            books.db().query(u"SELECT \"" + field + u"\" FROM Users WHERE UserName = ?");
        read.bindText(1, name);
        ASSERT_TRUE(read.next());
        EXPECT_TRUE(read.boolean(0));
        EXPECT_EQ(readUser(books.db(), name)->rights, QSet<QString>{field});
    }
}

TEST(UserRecords, AUserChangedElsewhereIsNotOverwrittenAndDeletesAreExact)
{
    testsupport::TestBooks books;
    ASSERT_EQ(saveUser(books.db(), named(QStringLiteral("anna")), QString(), std::nullopt),
              std::nullopt);
    const User read = *readUser(books.db(), QStringLiteral("anna"));

    // A second connection saves anna first, so the first connection's copy of her row is out of
    // date.
    auto other = books.openAnother();
    User theirs = read;
    theirs.rights = {QStringLiteral("Jobs")};
    ASSERT_EQ(saveUser(*other, theirs, QString(), read), std::nullopt);

    User mine = read;
    mine.rights = {QStringLiteral("Taxes")};
    // Saving with the stale original throws and leaves the other connection's rights in place.
    EXPECT_THROW(saveUser(books.db(), mine, QString(), read), store::StoreError);
    EXPECT_EQ(readUser(books.db(), QStringLiteral("anna"))->rights,
              QSet<QString>{QStringLiteral("Jobs")});

    // "ANNA" matches no row, so anna stays.
    deleteUser(books.db(), QStringLiteral("ANNA"));
    EXPECT_TRUE(hasUsers(books.db())) << "only the exact name is deleted";
    deleteUser(books.db(), QStringLiteral("anna"));
    EXPECT_FALSE(hasUsers(books.db()));
    EXPECT_EQ(messages::deleteUserQuestion(QStringLiteral("anna")),
              QStringLiteral("Delete 'anna'?"));
}

} // namespace

namespace {

// While security is on, somebody must be left who may manage the users.
TEST(UserRecords, TheLastUserWithTheSecurityRightKeepsItAndStaysWhileSecurityIsOn)
{
    const QString security = QStringLiteral("Security");
    const struct {
        const char* name;
        bool carlHoldsIt; // anna holds the Security right; bob, who has none, is there too
        bool securityOn;
        bool refused;
    } cases[] = {
        {"anna is the only one who may manage users", false, true, true},
        {"carl may manage them too", true, true, false},
        {"security is off", false, false, false},
    };
    // Each case starts from a fresh database with anna holding Security, carl holding it only in
    // the second case, and bob holding no right.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestBooks books;
        ASSERT_EQ(saveUser(books.db(), named(QStringLiteral("anna"), {security}), QString(),
                           std::nullopt),
                  std::nullopt);
        if (c.carlHoldsIt) {
            ASSERT_EQ(saveUser(books.db(), named(QStringLiteral("carl"), {security}), QString(),
                               std::nullopt),
                      std::nullopt);
        }
        ASSERT_EQ(saveUser(books.db(), named(QStringLiteral("bob")), QString(), std::nullopt),
                  std::nullopt);
        const User anna = *readUser(books.db(), QStringLiteral("anna"));

        User withoutRight = anna;
        withoutRight.rights.remove(security);
        withoutRight.rights.insert(QStringLiteral("Vendors"));
        // Taking the right is tried before deleting. When refused it writes nothing, so the delete
        // is checked against anna still holding Security; otherwise the save succeeds and the
        // delete then removes her.
        const std::optional<core::Problem> taken =
            saveUser(books.db(), withoutRight, QString(), anna, c.securityOn);
        const std::optional<core::Problem> deleted =
            deleteUser(books.db(), QStringLiteral("anna"), c.securityOn);
        if (c.refused) {
            ASSERT_TRUE(taken);
            EXPECT_EQ(taken->message,
                      QStringLiteral("Unable to take Security from 'anna'...\rNo other user has "
                                     "the Security right: nobody could then manage the users"));
            EXPECT_EQ(taken->field, security);
            ASSERT_TRUE(deleted);
            EXPECT_EQ(deleted->message,
                      QStringLiteral("Unable to delete 'anna'...\rNo other user has the Security "
                                     "right: nobody could then manage the users"));
            EXPECT_EQ(readUser(books.db(), QStringLiteral("anna"))->rights, QSet<QString>{security})
                << "nothing was written";
        } else {
            EXPECT_EQ(taken, std::nullopt);
            EXPECT_EQ(deleted, std::nullopt);
            // In the allowed cases anna's row is gone, because the delete went through.
            EXPECT_FALSE(readUser(books.db(), QStringLiteral("anna")));
        }
        // Users without the right come and go as before.
        EXPECT_EQ(deleteUser(books.db(), QStringLiteral("bob"), c.securityOn), std::nullopt);
    }
}

// A sole user with Security may not drop the right while security is on, but may be deleted, since
// an empty Users table lets everyone in and so no one is locked out of managing users.
TEST(UserRecords, TheOnlyUserMayBeDeletedSinceAnEmptyTableLetsEveryoneIn)
{
    testsupport::TestBooks books;
    ASSERT_EQ(saveUser(books.db(), named(QStringLiteral("anna"), {QStringLiteral("Security")}),
                       QString(), std::nullopt),
              std::nullopt);
    const User anna = *readUser(books.db(), QStringLiteral("anna"));
    User without = anna;
    without.rights.clear();
    EXPECT_TRUE(saveUser(books.db(), without, QString(), anna, true))
        << "a user who stays must keep the right";
    EXPECT_EQ(deleteUser(books.db(), QStringLiteral("anna"), true), std::nullopt);
    EXPECT_FALSE(hasUsers(books.db()));
}

} // namespace
