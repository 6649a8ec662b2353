/*
 * Adapts the security rules to the interface the windows use for access checks. CheckAccess asks
 * AccessControl about the right; no problem means access is granted. A refusal, or a store error
 * while the rights are read, is shown as an error with the security caption suffix, and false is
 * returned.
 */
#include "ShellAccess.h"

#include "AccessControl.h"
#include "Messages.h"
#include "SecurityMessages.h"
#include "StoreError.h"

namespace app {

ShellAccess::ShellAccess(security::AccessControl& control, ui::Messages& messages)
    : m_control(control)
    , m_messages(messages)
{}

bool ShellAccess::CheckAccess(const QString& right, const QString& displayName)
{
    try {
        // An empty optional means the right is granted. A filled one carries the message to show.
        const std::optional<core::Problem> refusal = m_control.CheckAccess(right, displayName);
        if (!refusal)
            return true;
        m_messages.error(refusal->message, nullptr, security::messages::CaptionSuffix);
    } catch (const store::StoreError& e) {
        // Rights that cannot be read grant nothing.
        m_messages.error(e.message(), nullptr, security::messages::CaptionSuffix);
    }
    // Reached both after a refusal and after a store error. Either way the message has already
    // been shown.
    return false;
}

} // namespace app
