#pragma once

// The login at start-up: whether it is needed and whether a name and password are accepted.

#include "Problem.h"

#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace security {

// True when security is on and at least one user exists. Throws StoreError when security is on
// and the Users table cannot be read: the program then refuses to start instead of letting
// everyone in.
bool loginRequired(store::Database& db, bool securityOn);

// Nothing when the name (exactly, case-sensitive) and password are accepted; otherwise
// "Invalid User Name or Password.", shown with the application title + messages::CaptionSuffix.
std::optional<core::Problem> checkLogin(store::Database& db, const QString& userName,
                                        const QString& password);

} // namespace security
