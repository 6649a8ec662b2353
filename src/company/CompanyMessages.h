/*
 * Holds the fixed texts of the company checks and the GL period rule as inline constants, so each
 * has one shared object across files. A "\r" inside a text breaks a line, and command-line callers
 * turn it into "\n" before printing.
 */
#pragma once

// The company settings' and the GL period rule's own texts, word for word ("\r" breaks a line).

#include <QString>

namespace company::messages {

inline const QString CompanyNameRequired = QStringLiteral("Field 'Company Name' must have a value");
// These bounds must match validateCompany's 1990 and 2050 test.
inline const QString FiscalYearRange = QStringLiteral("Fiscal Year must be between 1990 and 2050");

// These four texts are returned by checkFiscalYearChange, tried in the order JV, APInv, ARInv,
// GLHist, so only the first table with rows is named.
inline const QString FiscalYearJVsExist = QStringLiteral(
    "Fiscal Year cannot be changed...\rJournal Voucher(s) exist.\rPress Esc to undo");
inline const QString FiscalYearAPInvoicesExist =
    QStringLiteral("Fiscal Year cannot be changed...\rAP Invoice(s) exist.\rPress Esc to undo");
inline const QString FiscalYearARInvoicesExist =
    QStringLiteral("Fiscal Year cannot be changed...\rAR Invoice(s) exist.\rPress Esc to undo");
inline const QString FiscalYearHistoryExists =
    QStringLiteral("Fiscal Year cannot be changed...\rGL History exists.\rPress Esc to undo");

inline const QString FiscalYearTwoDigits =
    QStringLiteral("Current Fiscal Year invalid...\rEnter year as 2 digits");
inline const QString DefaultPeriodTwoDigits =
    QStringLiteral("Default Period invalid...\rEnter year as 2 digits");
inline const QString WarnBeforeTwoDigits =
    QStringLiteral("Warn Before Period invalid...\rEnter year as 2 digits");
inline const QString WarnAfterTwoDigits =
    QStringLiteral("Warn After Period invalid...\rEnter year as 2 digits");
inline const QString ErrorBeforeTwoDigits =
    QStringLiteral("Error Before Period invalid...\rEnter year as 2 digits");
inline const QString ErrorAfterTwoDigits =
    QStringLiteral("Error After Period invalid...\rEnter year as 2 digits");
inline const QString DocumentPeriodTwoDigits =
    QStringLiteral("Period invalid...\rEnter year as 2 digits");
inline const QString BudgetYearTwoDigits =
    QStringLiteral("Year invalid...\rEnter year as 2 digits");

// checkGLPeriod returns this before any other check whenever the fiscal year is 0.
inline const QString FiscalYearUndefined =
    QStringLiteral("Current fiscal year is not yet defined...\rSee \"Your Company\"");
// This and PeriodRequired come back only for batch entry, where a missing year or period is not
// allowed.
inline const QString YearOfPeriodRequired =
    QStringLiteral("Field 'Year of Period' must have a value");
inline const QString PeriodBeforeFiscalYear =
    QStringLiteral("GL Period is prior to current fiscal year \ras defined by \"Your Company\"");
inline const QString PeriodRequired = QStringLiteral("Field 'Period' must have a value");
// This is the error range's refusal, which accepting a warning cannot skip.
inline const QString PeriodOutsideAllowedRange =
    QStringLiteral("GL Period is not within allowed range \ras defined by \"Your Company\"");
// This is the warning range's text, shown under WarningCaption; it ends with a period, unlike the
// refusal above.
inline const QString PeriodOutsideExpectedRange =
    QStringLiteral("GL Period is not within expected range \ras defined by \"Your Company\".");
inline const QString YearEndUnsavedChanges =
    QStringLiteral("Unable to run year-end...\rSave or cancel the changes to Your Company first");
inline const QString WarningCaption = QStringLiteral("Warning");

} // namespace company::messages
