#pragma once
// The access check of the running program: the security rules decide, a refusal is shown as an
// error captioned with the application title and " Security".

#include "AccessChecker.h"

namespace security {
class AccessControl;
}
namespace ui {
class Messages;
}

namespace app {

class ShellAccess : public ui::AccessChecker {
public:
    ShellAccess(security::AccessControl& control, ui::Messages& messages);
    bool CheckAccess(const QString& right, const QString& displayName) override;
    security::AccessControl& control() { return m_control; }

private:
    security::AccessControl& m_control;
    ui::Messages& m_messages;
};

} // namespace app
