#pragma once

// CheckAccess: whether the logged-in user may open a guarded window. Each check reads the Users
// table, so a change of rights counts at the next check.

#include "Problem.h"

#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace security {

class AccessControl {
public:
    AccessControl(store::Database& db, bool securityOn, const QString& currentUserName);

    // Nothing when allowed; otherwise the refusal to show as an error captioned with the
    // application title + messages::CaptionSuffix. display: the name of the guarded function
    // as the user knows it; the right's field name stands in when it is empty. An empty right
    // guards nothing.
    std::optional<core::Problem> CheckAccess(const QString& right, const QString& display = {});
    // The same decision with nothing to show: a choice the user may not take is not offered.
    bool allows(const QString& right);

    bool securityOn() const { return m_securityOn; }
    // The users window's "Security Active:" box; the logged-in name stays as it was.
    void setSecurityOn(bool on) { m_securityOn = on; }
    QString currentUserName() const { return m_currentUserName; }

private:
    store::Database& m_db;
    bool m_securityOn;
    QString m_currentUserName;
};

} // namespace security
