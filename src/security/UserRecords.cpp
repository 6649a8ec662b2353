/*
 * Reads and writes rows of the Users table as User values, each access right being its own boolean
 * column named by rightFields. Reads and writes share one column order: name, password hash, then
 * the rights. With security on, saveUser inside its transaction refuses to take Security from its
 * last holder, and deleteUser refuses to delete that holder while other users remain. updateUser
 * rewrites a row only if it still matches what was read.
 */
#include "UserRecords.h"

#include "Database.h"
#include "Identifiers.h"
#include "Passwords.h"
#include "Query.h"
#include "Rights.h"
#include "SecurityMessages.h"
#include "StoreError.h"
#include "Transaction.h"

namespace security {

namespace {

const QString UsersTable = QStringLiteral("Users");
const QString UserNameField = QStringLiteral("UserName");
const QString SecurityRight = QStringLiteral("Security");

QString selectUsers()
{
    // Columns: 0 is the name, 1 the password hash, and 2 onward the rights in rightFields order;
    // these are the indices userFrom reads.
    return u"SELECT UserName, Password, " + rightFields().join(u", ") + u" FROM Users";
}

User userFrom(const store::Query& row)
{
    User user;
    user.userName = row.text(0);
    user.passwordHash = row.text(1);
    const QStringList fields = rightFields();
    for (int i = 0; i < fields.size(); ++i) {
        // Example: the first right field is read from column 2, the last of 31 from column 32.
        if (row.boolean(i + 2))
            user.rights.insert(fields.at(i));
    }
    return user;
}

void bindUser(store::Query& statement, const User& user)
{
    // Parameters are 1-based: 1 is the name, 2 the hash, and the rights start at 3; an UPDATE's
    // WHERE parameter follows them.
    statement.bindText(1, user.userName);
    statement.bindText(2, user.passwordHash);
    const QStringList fields = rightFields();
    for (int i = 0; i < fields.size(); ++i)
        statement.bindBool(i + 3, user.rights.contains(fields.at(i)));
}

void insertUser(store::Database& db, const User& user)
{
    QStringList parameters;
    // One placeholder for each right plus the name and hash, matching the parameters bindUser
    // fills.
    for (int i = 0; i < rightFields().size() + 2; ++i)
        parameters << QStringLiteral("?");
    store::Query insert =
        db.query(u"INSERT INTO Users (UserName, Password, " + rightFields().join(u", ") +
                 u") VALUES (" + parameters.join(u", ") + u')');
    bindUser(insert, user);
    insert.exec();
}

// Rewrites the row only while it still holds what was read, so a change made elsewhere is
// reported instead of overwritten.
void updateUser(store::Database& db, const User& edited, const User& original)
{
    const std::optional<User> current = readUser(db, original.userName);
    if (!current)
        throw store::StoreError::rowDeleted();
    // The whole row, hash and every right included, must equal what was read; any difference
    // counts as a conflicting change.
    if (*current != original)
        throw store::StoreError::rowChanged();
    QStringList assignments{QStringLiteral("UserName = ?"), QStringLiteral("Password = ?")};
    for (const QString& field : rightFields())
        assignments << field + u" = ?";
    store::Query update =
        db.query(u"UPDATE Users SET " + assignments.join(u", ") + u" WHERE UserName = ?");
    bindUser(update, edited);
    // With 31 rights there are 33 assignments, so the old name binds parameter 34. Matching on the
    // old name lets a rename find its row.
    update.bindText(static_cast<int>(assignments.size()) + 1, original.userName);
    update.exec();
}

bool holdsSecurity(store::Database& db, const QString& userName)
{
    const std::optional<User> user = readUser(db, userName);
    // False both when the user lacks the right and when no such user exists.
    return user && user->rights.contains(SecurityRight);
}

bool anotherHolds(store::Database& db, const QString& field, const QString& userName)
{
    // The field goes into the SQL text as given. Callers pass either the Security field or an
    // empty string; the empty string drops the condition and asks only whether any other user
    // exists.
    store::Query read =
        db.query(u"SELECT 1 FROM Users WHERE UserName <> ?" +
                 (field.isEmpty() ? QString() : u" AND " + field + u" = 1") + u" LIMIT 1");
    read.bindText(1, userName);
    // One returned row is enough to answer yes.
    return read.next();
}

bool anotherHoldsSecurity(store::Database& db, const QString& userName)
{
    return anotherHolds(db, SecurityRight, userName);
}

bool anotherUserExists(store::Database& db, const QString& userName)
{
    return anotherHolds(db, QString(), userName);
}

} // namespace

QStringList readUserNames(store::Database& db)
{
    QStringList names;
    store::Query read = db.query(QStringLiteral("SELECT UserName FROM Users ORDER BY UserName"));
    while (read.next())
        names << read.text(0);
    return names;
}

std::optional<User> readUser(store::Database& db, const QString& userName)
{
    store::Query read = db.query(selectUsers() + u" WHERE UserName = ?");
    read.bindText(1, userName);
    if (!read.next())
        return std::nullopt;
    return userFrom(read);
}

std::vector<UserListRow> readUserList(store::Database& db)
{
    std::vector<UserListRow> rows;
    store::Query read = db.query(
        QStringLiteral("SELECT UserName FROM Users ORDER BY UserName COLLATE UNICODE_NOCASE"));
    while (read.next())
        rows.push_back({0, read.text(0)});
    // Keys are looked up after all names are read, one query per user; a name whose lookup fails
    // gets key 0.
    for (UserListRow& row : rows)
        row.key = keyOfUser(db, row.userName).value_or(0);
    return rows;
}

std::optional<User> readUserByKey(store::Database& db, qint64 key)
{
    // The key is mapped back to a user name, and the row is then read by name; an unmatched key
    // gives nothing.
    const std::optional<QString> name = store::keyAtRowNumber(db, UsersTable, UserNameField, key);
    return name ? readUser(db, *name) : std::nullopt;
}

std::optional<qint64> keyOfUser(store::Database& db, const QString& userName)
{
    return store::rowNumberOf(db, UsersTable, UserNameField, userName);
}

bool hasUsers(store::Database& db)
{
    store::Query any = db.query(QStringLiteral("SELECT 1 FROM Users LIMIT 1"));
    return any.next();
}

std::optional<core::Problem> saveUser(store::Database& db, const User& edited,
                                      const QString& typedPassword,
                                      const std::optional<User>& original, bool securityOn)
{
    const QString nameField = QStringLiteral("UserName");
    // Nothing is written without a name.
    if (edited.userName.isEmpty())
        return core::Problem{messages::UserNameRequired, nameField};
    User toStore = edited;
    // An empty typed password keeps the stored hash. A new user given no password gets an empty
    // hash, which verifyPassword treats as no password.
    if (!typedPassword.isEmpty())
        toStore.passwordHash = hashPassword(typedPassword);
    else
        toStore.passwordHash = original ? original->passwordHash : QString();
    try {
        // Example with security on: if user A is the only holder of Security and A's row is saved
        // without it, the save is refused and nothing is written.
        store::Transaction transaction(db);
        // Read inside the transaction: another workstation may have taken the right meanwhile.
        if (securityOn && original && holdsSecurity(db, original->userName) &&
            !toStore.rights.contains(SecurityRight) &&
            !anotherHoldsSecurity(db, original->userName))
            return core::Problem{messages::unableToTakeSecurity(original->userName), SecurityRight};
        if (original)
            updateUser(db, toStore, *original);
        else
            insertUser(db, toStore);
        transaction.commit();
    } catch (const store::StoreError& error) {
        // A key violation means the name is already taken, whether by a new user or a rename; any
        // other store error goes to the caller.
        if (error.kind() == store::StoreError::Kind::KeyViolation)
            return core::Problem{messages::UserExists, nameField};
        throw;
    }
    return std::nullopt;
}

std::optional<core::Problem> deleteUser(store::Database& db, const QString& userName,
                                        bool securityOn)
{
    store::Transaction transaction(db);
    // Example with security on: A holds Security and B does not. Deleting A is refused while B
    // exists, deleting B is allowed, and once A is the only user, A may be deleted.
    if (securityOn && holdsSecurity(db, userName) && !anotherHoldsSecurity(db, userName) &&
        anotherUserExists(db, userName))
        return core::Problem{
            messages::unableToDeleteUser(userName, messages::NobodyElseManagesUsers), QString()};
    // Deleting a name that has no row removes nothing and still returns success.
    store::Query remove = db.query(QStringLiteral("DELETE FROM Users WHERE UserName = ?"));
    remove.bindText(1, userName);
    remove.exec();
    transaction.commit();
    return std::nullopt;
}

} // namespace security
