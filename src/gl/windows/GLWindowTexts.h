#pragma once

// The texts only the general ledger's windows show, word for word ("\r" breaks a line). The
// rules' own texts are in GLMessages.h.

#include <QString>

namespace gl::windowtexts {

inline const QString CellAccountNotFound =
    QStringLiteral("GL Account not found...\rPress Esc or enter a different account no");
inline const QString AccountHint =
    QStringLiteral("Check here to prevent further transactions from being entered");
inline const QString AutoReverseHint = QStringLiteral("Create reversing JV in next period");
inline const QString UnpostHint = QStringLiteral("Unpost this JV");
inline const QString StatementChart = QStringLiteral("&Chart of the totals by period");
inline const QString PeriodHint = QStringLiteral("Period/Year (optional)");
inline const QString PeriodBetween1And12 = QStringLiteral("Period must be between 1 and 12");
inline const QString PeriodInvalid =
    QStringLiteral("Period invalid...\rEnter a period from 1 to 12");

// "'<text>' is not a valid floating point value"
inline QString notAnAmount(const QString& text)
{
    return u"'" + text + u"' is not a valid floating point value";
}

// "Debits: <debits>   Credits: <credits>"
inline QString totalsLine(const QString& debits, const QString& credits)
{
    return u"Debits: " + debits + u"   Credits: " + credits;
}

} // namespace gl::windowtexts
