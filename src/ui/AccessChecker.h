#pragma once
// The access check that every guarded command runs first; the security folder provides it.

#include <QString>

namespace ui {

class AccessChecker {
public:
    virtual ~AccessChecker() = default;
    // True when the current user holds `right`; otherwise the checker has told the user.
    virtual bool CheckAccess(const QString& right, const QString& displayName) = 0;
};

} // namespace ui
