/*
 * Builds the bank module's message texts, each a fixed sentence with its values filled in by
 * QString::arg. Most texts in the first block start in lower case and have no closing period,
 * which suits atLine and firstUpper. The second block holds whole sentences, several of them split
 * by \r into what happened and what the person is to do.
 */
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
    // The difference is closing minus reached. An opening of 100, reached 150 and closing 170
    // report a difference of 20; the difference is negative when the lines overshoot.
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
    // Example: 3 and 5 give "the row has 3 columns, the layout needs 5".
    return QStringLiteral("the row has %1 columns, the layout needs %2").arg(found).arg(needed);
}

QString layoutNotAColumn(const QString& key, const QString& value)
{
    return QStringLiteral("%1 needs a column number from 1, not '%2'.").arg(key, value);
}

QString layoutNotACharacter(const QString& key, const QString& value)
{
    return QStringLiteral("%1 needs one character, not '%2'.").arg(key, value);
}

QString layoutNotACount(const QString& key, const QString& value)
{
    return QStringLiteral("%1 needs a number from 0, not '%2'.").arg(key, value);
}

QString layoutNotAnAmountStyle(const QString& value)
{
    return QStringLiteral("amounts is signed, debit-credit or indicator, not '%1'.").arg(value);
}

QString layoutUnknownSetting(const QString& setting, const QStringList& keys)
{
    // The keys are listed comma-separated, in the order the caller gives them.
    return QStringLiteral("'%1' is not a setting of a column layout: key=value, the key one of "
                          "%2.")
        .arg(setting, keys.join(QStringLiteral(", ")));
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

namespace bank::messages {

QString firstUpper(const QString& text)
{
    // The first character is upper-cased and a closing period added. "the file ends before <x> is
    // closed" becomes "The file ends before <x> is closed."; an empty text stays empty, with no
    // period.
    return text.isEmpty() ? text : text.front().toUpper() + text.mid(1) + u'.';
}

QString severalAccounts(const QStringList& accounts)
{
    // The accounts are joined with commas, and \r puts the instruction after the statement of what
    // was found.
    return QStringLiteral("The file holds the statements of several accounts (%1).\rChoose the "
                          "account of this bank.")
        .arg(accounts.join(QStringLiteral(", ")));
}

QString bankBusy(const QString& bankName)
{
    return QStringLiteral("Unable to lock bank '%1'... this bank is being reconciled by another "
                          "job.")
        .arg(bankName);
}

QString noSuchLine(int seq)
{
    return QStringLiteral("The statement has no line %1.").arg(seq);
}

QString lineMatched(int seq)
{
    return QStringLiteral("Line %1 is matched already.").arg(seq);
}

QString entryNotOpen(const QString& entry)
{
    return QStringLiteral("The %1 is not an unmatched entry of this bank.").arg(entry);
}

QString noEntryNamed(const QString& text)
{
    return QStringLiteral("The bank has no unmatched book entry '%1'.").arg(text);
}

QString severalEntriesNamed(const QString& text, const QStringList& byKeys)
{
    return QStringLiteral("Several unmatched book entries of the bank are '%1'.\rName one by its "
                          "ID: %2.")
        .arg(text, byKeys.join(QStringLiteral(", ")));
}

QString noAccountForLine(int seq)
{
    return QStringLiteral("No rule names an account for line %1.\rChoose the GL account.").arg(seq);
}

QString differenceNotZero(core::Money difference)
{
    return QStringLiteral("The difference is %1, not 0.00: the statement cannot be finished.")
        .arg(difference.toPlainText());
}

QString matchedEntryGone(int seq, const QString& entry)
{
    // The entry fills %1 and the seq fills %2, the reverse of the parameters' order.
    return QStringLiteral("The %1 matched to line %2 no longer exists.").arg(entry).arg(seq);
}

QString matchedEntryNotPosted(int seq, const QString& entry)
{
    return QStringLiteral("The %1 matched to line %2 is not posted.\rPost it first.")
        .arg(entry)
        .arg(seq);
}

QString checkLinesDoNotAddUp(qint64 statement, core::Money opening, core::Money reached,
                             core::Money closing)
{
    // The statement number fills %1, and the three balances fill %2 to %4 in one call. Unlike
    // linesDoNotAddUp, no difference is given.
    return QStringLiteral("Bank statement %1: its lines take the opening balance %2 to %3, not "
                          "to its closing balance %4.")
        .arg(statement)
        .arg(opening.toPlainText(), reached.toPlainText(), closing.toPlainText());
}

QString checkMatchesDoNotAddUp(qint64 statement, core::Money cleared, core::Money closing)
{
    return QStringLiteral("Bank statement %1 is finished with a cleared balance of %2, not its "
                          "closing balance %3.")
        .arg(statement)
        .arg(cleared.toPlainText(), closing.toPlainText());
}

QString checkMatchWithoutLine(qint64 statement, int seq)
{
    return QStringLiteral("Bank statement %1 has a match for line %2, which it does not hold.")
        .arg(statement)
        .arg(seq);
}

QString checkMatchedEntryMissing(qint64 statement, int seq, const QString& entry)
{
    return QStringLiteral("Bank statement %1, line %2: the matched %3 does not exist.")
        .arg(statement)
        .arg(seq)
        .arg(entry);
}

QString checkMatchedEntryNotStanding(qint64 statement, int seq, const QString& entry)
{
    return QStringLiteral("Bank statement %1, line %2: the matched %3 is not posted, is void or "
                          "is not marked reconciled.")
        .arg(statement)
        .arg(seq)
        .arg(entry);
}

QString checkMatchedTwice(const QString& entry)
{
    return QStringLiteral("The %1 is matched on bank statements more than once.").arg(entry);
}

QString reopenQuestion(qint64 statement, const QDate& date)
{
    // The date is written in ISO form, year-month-day, whatever the locale.
    return QStringLiteral("Reopen statement %1 of %2?\rIts cheques and payments are no longer "
                          "marked reconciled until it is finished again.")
        .arg(statement)
        .arg(date.toString(Qt::ISODate));
}

QString voucherMade(qint64 jvNumber, int seq)
{
    return QStringLiteral("Line %1 is now journal voucher %2, saved unposted: the statement "
                          "can be finished once the voucher is posted.")
        .arg(seq)
        .arg(jvNumber);
}

QString statementImported(int linesAdded, int linesKnown)
{
    // The second sentence is added only when some lines were held already. With 5 added and 2
    // known, the message reads "Imported 5 line(s).", then \r, then "2 line(s) of the file were
    // held already.".
    QString text = QStringLiteral("Imported %1 line(s).").arg(linesAdded);
    if (linesKnown > 0)
        text += QStringLiteral("\r%1 line(s) of the file were held already.").arg(linesKnown);
    return text;
}

QString fileNotRead(const QString& path, const QString& reason)
{
    return QStringLiteral("'%1' cannot be read: %2").arg(path, reason);
}

QString typeBalance(const QString& which)
{
    return QStringLiteral("The %1 balance of the statement:").arg(which);
}

QString statementCaption(qint64 statement, const QDate& date, bool finished)
{
    // A finished statement adds " (finished)". For an unfinished one, %3 gets an empty string, so
    // the caption ends at the date.
    return QStringLiteral("Statement %1 of %2%3")
        .arg(statement)
        .arg(date.toString(Qt::ISODate), finished ? QStringLiteral(" (finished)") : QString());
}

} // namespace bank::messages
