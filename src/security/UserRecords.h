#pragma once

// Reading, saving and deleting users. A password typed in the user window is hashed before it is
// stored; an empty entry keeps the hash already stored.

#include "Problem.h"
#include "User.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace security {

QStringList readUserNames(store::Database& db); // in name order

// The users list: each user with the key the list positions on (the row's own number).
struct UserListRow {
    qint64 key = 0;
    QString userName;
};
std::vector<UserListRow> readUserList(store::Database& db); // in name order
std::optional<User> readUserByKey(store::Database& db, qint64 key);
std::optional<qint64> keyOfUser(store::Database& db, const QString& userName);
// Exact, case-sensitive match on the name.
std::optional<User> readUser(store::Database& db, const QString& userName);
bool hasUsers(store::Database& db);

// While security is on somebody must be left to manage the users: the last user holding the
// Security right can neither lose it nor be deleted, unless deleting the only user (an empty
// table lets everyone in).

// Inserts (original empty) or rewrites the user read as `original`, in one transaction. The
// first failed check comes back as a Problem; other store failures throw StoreError (8708/8709
// when the row was changed or deleted meanwhile).
std::optional<core::Problem> saveUser(store::Database& db, const User& edited,
                                      const QString& typedPassword,
                                      const std::optional<User>& original, bool securityOn = false);

// Deletes the user (the exact name), or says why not. The logged-in user may be deleted.
std::optional<core::Problem> deleteUser(store::Database& db, const QString& userName,
                                        bool securityOn = false);

} // namespace security
