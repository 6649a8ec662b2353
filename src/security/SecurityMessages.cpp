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

} // namespace security::messages
