#include "CompanySetUpAccess.h"

#include "AccessControl.h"
#include "ShellAccess.h"
#include "ShellCommands.h"

namespace app {

namespace {

// The company window's command carries the right and the name a refusal shows.
const ShellCommand& companyCommand()
{
    static const ShellCommand* const command = findShellCommand(QStringLiteral("frmCompany"));
    return *command;
}

} // namespace

CompanySetUpAccess::CompanySetUpAccess(ShellAccess& access)
    : m_access(access)
{}

bool CompanySetUpAccess::offered()
{
    return m_access.control().allows(companyCommand().right);
}

bool CompanySetUpAccess::CheckAccess()
{
    return m_access.CheckAccess(companyCommand().right, accessDisplayName(companyCommand()));
}

} // namespace app
