#pragma once

// The bank statements' own texts, word for word ("\r" breaks a line).

#include "Money.h"

#include <QString>

namespace bank::messages {

// Whole files
inline const QString NoStatement = QStringLiteral("The file holds no bank statement.");
inline const QString NeedsLayout = QStringLiteral(
    "The file is not OFX, CAMT.053 or MT940.\rChoose the column layout of its bank to read it.");

// Lines of a file: "Line <n>: <what>"
QString atLine(int line, const QString& what);

// What is wrong at a line
QString notAnAmount(const QString& text);   // "the amount '<text>' is not a number"
QString notADate(const QString& text);      // "'<text>' is not a date"
QString fieldMissing(const QString& field); // "<field> is missing"
QString damagedXml(const QString& detail);  // "the file is damaged or cut short (<detail>)"
QString endsInside(const QString& element); // "the file ends before <element> is closed"
QString closingWithoutOpening(const QString& element);
QString notCamt053(const QString& nameSpace);
QString unknownCreditDebit(const QString& text);
QString linesDoNotAddUp(core::Money opening, core::Money reached, core::Money closing);

// MT940
inline const QString Mt940LineWithoutAmount = QStringLiteral("the :61: line has no amount");
inline const QString Mt940OutsideStatement =
    QStringLiteral("the line comes before the statement's :20: field");
QString mt940NotALine(const QString& text); // "':61:<text>' is not a statement line"
QString mt940NotABalance(const QString& tag, const QString& text);

// Column layouts
QString tooFewColumns(int found, int needed);
QString notCreditOrDebit(const QString& text, const QString& creditMark, const QString& debitMark);
QString balanceDoesNotFollow(core::Money stated, core::Money expected);
inline const QString LayoutWithoutAmount =
    QStringLiteral("The column layout names no amount column.");
inline const QString LayoutWithoutDate = QStringLiteral("The column layout names no date column.");
QString layoutColumnBeforeFirst(int column);

} // namespace bank::messages
