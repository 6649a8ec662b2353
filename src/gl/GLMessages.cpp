/*
 * Builds the ledger's texts that carry a value by joining fixed words with the given account,
 * number, period or count. Each call returns a new QString and keeps no state. A \r inside a text
 * starts a new line where the text is shown.
 */
#include "GLMessages.h"

namespace gl::messages {

QString deleteAccountQuestion(const QString& glAccount, const QString& accountName)
{
    return u"Delete '" + glAccount + u": " + accountName + u"'?";
}

QString unableToDeleteAccount(const QString& glAccount, const QString& accountName,
                              const QString& reason)
{
    // The reason follows on its own line. With the reason ItemsExist, the text ends "...\rItem(s)
    // exist for this account".
    return u"Unable to delete '" + glAccount + u": " + accountName + u"'...\r" + reason;
}

QString deleteJVQuestion(qint64 jvNumber)
{
    return u"Delete JV '" + QString::number(jvNumber) + u"'?";
}

QString jvSourceNotGL(qint64 jvNumber)
{
    return u"Unable to delete JV '" + QString::number(jvNumber) + u"'...\rIts source is not GL";
}

QString jvAlreadyPosted(qint64 jvNumber)
{
    return u"Unable to delete JV '" + QString::number(jvNumber) +
           u"'...\rIt has already been posted.\r(Posted JVs can be unposted from the \"Edit\" "
           u"screen).";
}

QString jvNotFoundInPeriod(const QString& number, const QString& period)
{
    return u"JV '" + number + u"' not found in period '" + period + u"'";
}

QString noJVsInPeriod(const QString& period)
{
    return u"No JVs found in period '" + period + u"'";
}

QString jvNotFound(const QString& number)
{
    return u"JV '" + number + u"' not found";
}

QString jvsToBePosted(int count)
{
    // The count is written as given, with no singular or plural choice: 1 gives "1 JV(s) to be
    // posted" and 0 gives "0 JV(s) to be posted".
    return QString::number(count) + u" JV(s) to be posted";
}

QString alreadyHasVoucher(const QString& voucher)
{
    return u"it already has its journal voucher, " + voucher;
}

QString accountNoNotFound(const QString& text)
{
    return u"Account no. '" + text + u"' not found";
}

QString deleteBudgetQuestion(int year, const QString& glAccount, const QString& accountName)
{
    return u"Delete " + QString::number(year) + u" budget for '" + glAccount + u": " + accountName +
           u"'?";
}

QString sourceCannotBeOpened(const QString& sourceType)
{
    return u"The source of this row (" + sourceType + u") cannot be opened here.";
}

} // namespace gl::messages
