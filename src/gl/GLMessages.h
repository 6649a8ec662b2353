/*
 * Holds the general ledger's user-facing texts. Fixed ones are inline QString constants, so every
 * file that includes the header shares one object of each; texts that carry a value are functions
 * defined in GLMessages.cpp. Posting and unposting hand these texts on as refusal reasons or
 * problems. The posting run also compares the wording of the "JV(s) not posted" texts when it
 * groups skipped vouchers, so changing a word there changes the grouping as well as what users
 * see.
 */
#pragma once

// The general ledger's own texts, word for word ("\r" breaks a line).

#include <QString>

namespace gl::messages {

// Accounts
inline const QString AccountNoRequired = QStringLiteral("Field 'Account no.' must have a value");
inline const QString AccountNameRequired = QStringLiteral("Field 'Account Name' must have a value");
inline const QString AccountTypeRequired = QStringLiteral("Field 'Account Type' must have a value");
inline const QString AccountNoExists = QStringLiteral("Account no. already exists");
// Each text from here to ARPaymentsExist is a complete sentence that can stand as the reason line
// of unableToDeleteAccount, as in "Unable to delete '1000: Cash'...\rItem(s) exist for this
// account".
inline const QString ItemsExist = QStringLiteral("Item(s) exist for this account");
inline const QString TaskTypesExist = QStringLiteral("Task Type(s) exist for this account");
inline const QString TaxesExist = QStringLiteral("Tax(s) exist for this account");
inline const QString CurrenciesExist = QStringLiteral("Currency(s) exist for this account");
inline const QString BanksExist = QStringLiteral("Bank(s) exist for this account");
inline const QString CompanyDefaultSales =
    QStringLiteral("Your Company uses this account (Default Sales GL Account)");
inline const QString CompanyDefaultCOGS =
    QStringLiteral("Your Company uses this account (Default Cost of Goods Sold GL Account)");
inline const QString CompanyDefaultInventory =
    QStringLiteral("Your Company uses this account (Default Inventory GL Account)");
inline const QString GLTotalsExist = QStringLiteral("GL Totals data exists for this account");
inline const QString BudgetExists = QStringLiteral("Budget data exists for this account");
inline const QString GLHistoryExists = QStringLiteral("GL History exists for this account");
inline const QString JVsExist = QStringLiteral("JV(s) exist for this account");
inline const QString APInvoicesExist = QStringLiteral("AP Invoice(s) exist for this account");
inline const QString ARPaymentsExist = QStringLiteral("AR Payment(s) exist for this account");

// "Delete '<GLAccount>: <AccountName>'?"
QString deleteAccountQuestion(const QString& glAccount, const QString& accountName);
// "Unable to delete '<GLAccount>: <AccountName>'...\r<reason>"
QString unableToDeleteAccount(const QString& glAccount, const QString& accountName,
                              const QString& reason);

// Journal vouchers
inline const QString JVControlBusy = QStringLiteral("Unable to open JV Control table exclusively.");
// The posting run and unposting pair JVsBusy with the JV table and GLActualBusy with the GLActual
// table in the lock list they share, which takes JV first and then GLActual.
inline const QString JVsBusy =
    QStringLiteral("Unable to lock JVs table... this table is being updated by another job.");
inline const QString GLActualBusy =
    QStringLiteral("Unable to lock GL Actual table... this table is being updated by another job.");
// Posting journal vouchers passes this as the window-open message alongside the caller's flag that
// the voucher window is open.
inline const QString VoucherWindowOpen =
    QStringLiteral("A conflicting program is running...\rPlease close 'Journal Voucher' form");
inline const QString GLAmountsNotEntered = QStringLiteral("GL Amounts have not been entered");
// Ends in "by " with a trailing space, so text appended to it is set off by one space.
inline const QString OutOfBalanceBy = QStringLiteral("Debits and Credits are out of balance by ");
inline const QString LineAccountRequired =
    QStringLiteral("Field 'GL Account' must have a value...\rMake changes or press Esc to undo");
inline const QString LineAccountNotFound =
    QStringLiteral("GL Account not found...\rMake changes or press Esc to undo");
inline const QString AccountSuspended =
    QStringLiteral("GL Account has been suspended...\rPress Esc or enter a different account no");
inline const QString JVNumberExists = QStringLiteral("JV no. already exists for this period.");
inline const QString GLAccountDoesNotExist = QStringLiteral("GL Account does not exist.");
inline const QString JVReadOnly =
    QStringLiteral("Posted JVs and JVs of source AP or AR cannot be changed.");
// Unposting returns this when the voucher, read again inside the transaction after the locks are
// taken, is no longer marked posted.
inline const QString AlreadyUnposted =
    QStringLiteral("JV has already been unposted by another user.");
inline const QString UnpostQuestion = QStringLiteral("Unpost this JV?");
// Unposting returns this both when canUnpost refuses the voucher and when the voucher's period is
// not a valid period.
inline const QString CannotUnpost =
    QStringLiteral("Only JVs of source GL in the current fiscal year or later can be unposted.");
// Returned when a bank match of the voucher lies on a statement marked finished. Unposting checks
// this after the posted and period tests and before anything is written.
inline const QString ReconciledOnBankStatement =
    QStringLiteral("This JV is reconciled on a finished bank statement.\rReopen the statement "
                   "to unpost it.");
// All five refusals start with "JV(s) not posted: ". skipHeading keeps such a reason as its own
// group heading and puts that prefix before any other text, such as a store error. Refusal checks
// run in the order period, closed year, amounts as numbers, balance, then existing history, so a
// voucher failing several is listed only under the first.
inline const QString PeriodsNotPostable =
    QStringLiteral("JV(s) not posted: their period is not between 1 and 12.");
// A year before the company's fiscal year counts as closed. When no company is read, the fiscal
// year stays 0 and no year is refused.
inline const QString YearsClosed = QStringLiteral("JV(s) not posted: their year has been closed.");
inline const QString VouchersUnbalanced =
    QStringLiteral("JV(s) not posted: their lines do not balance.");
// History in the voucher's own period, under its number, for any of its lines' accounts is taken
// as an earlier posting, whatever the Posted flag says.
inline const QString VouchersWithHistory =
    QStringLiteral("JV(s) not posted: they already have GL history.");
inline const QString VouchersAmountsNotNumbers =
    QStringLiteral("JV(s) not posted: their amounts are not numbers.");

// Year end
inline const QString YearEndCaption = QStringLiteral("Year-End");
inline const QString YearEndCarrying = QStringLiteral("GL: Carry forward balances, etc.");
inline const QString YearEndChecking = QStringLiteral("Checking data...");
inline const QString YearEndUnpostedJVs =
    QStringLiteral("Unable to run year-end...\rUnposted JVs exist for year to be closed");
inline const QString YearEndUnpostedAPInvoices =
    QStringLiteral("Unable to run year-end...\rUnposted AP invoices exist for year to be closed");
inline const QString YearEndUnpostedAPCheques =
    QStringLiteral("Unable to run year-end...\rUnposted AP cheques exist for year to be closed");
inline const QString YearEndUnpostedARInvoices =
    QStringLiteral("Unable to run year-end...\rUnposted AR invoices exist for year to be closed");
inline const QString YearEndUnpostedARPayments =
    QStringLiteral("Unable to run year-end...\rUnposted AR payments exist for year to be closed");
// "\r\r" leaves an empty line between the problem and the instruction. The two retained-earnings
// texts cover no account of that type and more than one.
inline const QString YearEndNoRetainedEarnings =
    QStringLiteral("Unable to run year-end...\rNo retained earnings account found.\r\rPlease "
                   "set up a GL Account of type \"Retained Earnings\"");
inline const QString YearEndSeveralRetainedEarnings =
    QStringLiteral("Unable to run year-end...\rMultiple retained earnings accounts found.\r\r"
                   "There must be only one GL Account of type \"Retained Earnings\"");
inline const QString YearEndNoFiscalYear =
    QStringLiteral("Unable to run year-end...\rThe company has no fiscal year.");

// Financial statements
inline const QString StatementTitleRequired =
    QStringLiteral("Field 'Statement Title' must have a value");
inline const QString ColumnFormatRequired =
    QStringLiteral("Field 'Column Format' must have a value");
inline const QString LineTypeRequired = QStringLiteral("Field 'Line Type' must have a value");
inline const QString FromAccountRequired = QStringLiteral("Field 'From Account' must have a value");
inline const QString ChooseAnItem = QStringLiteral("Choose an item from the list");
inline const QString CannotChangeFromDetail =
    QStringLiteral("Cannot change from line type Detail...\rPlease undo Detail Properties "
                   "(accounts and totals) first");
inline const QString FromAccountSpecified =
    QStringLiteral("'From Account' has already been specified");
inline const QString TotalSpecified = QStringLiteral("'Total' has already been specified");

// "Delete JV '<JVNumber>'?"
QString deleteJVQuestion(qint64 jvNumber);
QString jvSourceNotGL(qint64 jvNumber);
QString jvAlreadyPosted(qint64 jvNumber);
QString jvNotFoundInPeriod(const QString& number, const QString& period);
QString noJVsInPeriod(const QString& period);
QString jvNotFound(const QString& number);
// "<n> JV(s) to be posted"
QString jvsToBePosted(int count);
// Why a document posting run passes over a document posted before whose mark was cleared:
// "it already has its journal voucher, <voucher>"
QString alreadyHasVoucher(const QString& voucher);

// GL totals, history and budgets
inline const QString BudgetAccountRequired = QStringLiteral("Field 'Account' must have a value");
inline const QString BudgetAccountGone = QStringLiteral("GL Account no longer exists");
inline const QString BudgetExistsForYear =
    QStringLiteral("Budget for this account and year already exists");
inline const QString BudgetAccountNotFound = QStringLiteral("Account not found");
// "Account no. '<text>' not found"
QString accountNoNotFound(const QString& text);
// "Delete <year> budget for '<GLAccount>: <AccountName>'?"
QString deleteBudgetQuestion(int year, const QString& glAccount, const QString& accountName);
// What a history row's Source command says of a document kind that has no window to show it.
QString sourceCannotBeOpened(const QString& sourceType);

} // namespace gl::messages
