#include "AccessControl.h"

#include "Database.h"
#include "Query.h"
#include "Rights.h"
#include "SecurityMessages.h"
#include "StoreError.h"
#include "UserRecords.h"

#include <stdexcept>

namespace security {

AccessControl::AccessControl(store::Database& db, bool securityOn, const QString& currentUserName)
    : m_db(db)
    , m_securityOn(securityOn)
    , m_currentUserName(currentUserName)
{}

std::optional<core::Problem> AccessControl::CheckAccess(const QString& right,
                                                        const QString& display)
{
    // A command without a right (About) is open to everyone.
    if (!m_securityOn || right.isEmpty())
        return std::nullopt;
    // A right that does not exist is a program error, not a user's refusal.
    if (!isRight(right))
        throw std::logic_error("unknown access right " + right.toStdString());
    if (m_currentUserName.isEmpty())
        return std::nullopt;
    try {
        if (!hasUsers(m_db))
            return std::nullopt;
        const std::optional<User> user = readUser(m_db, m_currentUserName);
        if (user && user->rights.contains(right))
            return std::nullopt;
    } catch (const store::StoreError& error) {
        // A table that cannot be read lets nobody in.
        return core::Problem{error.message(), right};
    }
    return core::Problem{
        messages::accessRefused(m_currentUserName, display.isEmpty() ? right : display), right};
}

bool AccessControl::allows(const QString& right)
{
    return !CheckAccess(right).has_value();
}

} // namespace security
