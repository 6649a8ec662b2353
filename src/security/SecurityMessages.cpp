/*
 * Builds the user, login and access texts that include a user's name; in two of them the '\r'
 * starts the line that holds the reason.
 */
#include "SecurityMessages.h"

namespace security::messages {

QString accessRefused(const QString& userName, const QString& what)
{
    return userName + u" is not allowed access to " + what + u'.';
}

QString deleteUserQuestion(const QString& userName)
{
    return u"Delete '" + userName + u"'?";
}

QString unableToDeleteUser(const QString& userName, const QString& reason)
{
    return u"Unable to delete '" + userName + u"'...\r" + reason;
}

QString unableToTakeSecurity(const QString& userName)
{
    return u"Unable to take Security from '" + userName + u"'...\r" + NobodyElseManagesUsers;
}

} // namespace security::messages
