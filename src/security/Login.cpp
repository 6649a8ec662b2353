/*
 * Decides whether start-up needs a login (security on and at least one user) and checks a typed
 * name and password against that user's stored hash.
 */
#include "Login.h"

#include "Passwords.h"
#include "SecurityMessages.h"
#include "UserRecords.h"

namespace security {

bool loginRequired(store::Database& db, bool securityOn)
{
    return securityOn && hasUsers(db);
}

std::optional<core::Problem> checkLogin(store::Database& db, const QString& userName,
                                        const QString& password)
{
    const std::optional<User> user = readUser(db, userName);
    if (user && verifyPassword(user->passwordHash, password))
        return std::nullopt;
    // An unknown name and a wrong password give the same refusal, tied to the Password field.
    return core::Problem{messages::InvalidLogin, QStringLiteral("Password")};
}

} // namespace security
