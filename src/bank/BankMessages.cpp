#include "BankMessages.h"

namespace bank::messages {

QString atLine(int line, const QString& what)
{
    return QStringLiteral("Line %1: %2").arg(line).arg(what);
}

QString notAnAmount(const QString& text)
{
    return QStringLiteral("the amount '%1' is not a number").arg(text);
}

QString notADate(const QString& text)
{
    return QStringLiteral("'%1' is not a date").arg(text);
}

QString fieldMissing(const QString& field)
{
    return QStringLiteral("%1 is missing").arg(field);
}

QString damagedXml(const QString& detail)
{
    return QStringLiteral("the file is damaged or cut short (%1)").arg(detail);
}

QString endsInside(const QString& element)
{
    return QStringLiteral("the file ends before <%1> is closed").arg(element);
}

QString closingWithoutOpening(const QString& element)
{
    return QStringLiteral("</%1> closes nothing that is open").arg(element);
}

QString notCamt053(const QString& nameSpace)
{
    return QStringLiteral("'%1' is not a CAMT.053 statement of version 2 to 8").arg(nameSpace);
}

QString unknownCreditDebit(const QString& text)
{
    return QStringLiteral("'%1' is neither CRDT nor DBIT").arg(text);
}

QString linesDoNotAddUp(core::Money opening, core::Money reached, core::Money closing)
{
    return QStringLiteral("the lines take the opening balance of %1 to %2, but the closing "
                          "balance is %3: a difference of %4")
        .arg(opening.toPlainText(), reached.toPlainText(), closing.toPlainText(),
             (closing - reached).toPlainText());
}

QString mt940NotALine(const QString& text)
{
    return QStringLiteral("':61:%1' is not a statement line").arg(text);
}

QString mt940NotABalance(const QString& tag, const QString& text)
{
    return QStringLiteral("':%1:%2' is not a balance").arg(tag, text);
}

QString tooFewColumns(int found, int needed)
{
    return QStringLiteral("the row has %1 columns, the layout needs %2").arg(found).arg(needed);
}

QString layoutColumnBeforeFirst(int column)
{
    return QStringLiteral("The column layout names column %1; columns are counted from 1.")
        .arg(column);
}

QString notCreditOrDebit(const QString& text, const QString& creditMark, const QString& debitMark)
{
    return QStringLiteral("'%1' is neither the credit mark '%2' nor the debit mark '%3'")
        .arg(text, creditMark, debitMark);
}

QString balanceDoesNotFollow(core::Money stated, core::Money expected)
{
    return QStringLiteral("the balance %1 does not follow from the row before, which gives %2")
        .arg(stated.toPlainText(), expected.toPlainText());
}

} // namespace bank::messages
