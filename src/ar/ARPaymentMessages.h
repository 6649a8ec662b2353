#pragma once

// The texts of AR payments, their posting and the AR reports, word for word ("\r" breaks a line).

#include "ARMessages.h"
#include "Money.h"

#include <QLocale>
#include <QString>

namespace ar::messages {

// Entry
inline const QString PaymentControlBusy =
    QStringLiteral("Unable to open AR Payment Control table exclusively.");
inline const QString BankRequired = QStringLiteral("Field 'Bank' must have a value");
inline const QString BankNoLongerExists = QStringLiteral("Bank no longer exists");
inline const QString BankNotCustomerCurrency =
    QStringLiteral("Bank must be same currency as customer");
inline const QString ChequeDateRequired = QStringLiteral("Field 'Cheque Date' must have a value");
inline const QString InvoicesNotEntered = QStringLiteral("Invoices have not been entered");
inline const QString CustomerCannotChange =
    QStringLiteral("Customer cannot be changed unless invoices are removed first");
inline const QString InvoiceTwiceOnPayment =
    QStringLiteral("An invoice is specified more than once on this payment.");
inline const QString InvoiceDoesNotExist = QStringLiteral("Invoice does not exist.");
inline const QString WriteOffAccountDoesNotExist = QStringLiteral("GL Account does not exist.");
inline const QString WriteOffAccountRequired = QStringLiteral(
    "Field 'Write-off GL Account' must have a value...\rMake changes or press Esc to undo");
inline const QString WriteOffAccountNotFound =
    QStringLiteral("GL Account not found...\rMake changes or press Esc to undo");
inline const QString DiscountOnlyWhenPaid = QStringLiteral(
    "Discount can only be taken if invoice is fully paid...\rMake changes or press Esc to undo");
inline const QString AccountNotFoundEsc =
    QStringLiteral("GL Account not found...\rPress Esc or enter a different account no");
inline const QString AccountSuspendedEsc =
    QStringLiteral("GL Account has been suspended...\rPress Esc or enter a different account no");
// Beyond what the invoice still owes after the other unposted payments.
inline const QString AllocationExceedsOwing = QStringLiteral("Payment exceeds amount due");

QString paymentInvoiceNotPosted(const QString& invoiceNo); // "Invoice '<no>' has not been posted"
QString invoiceAlreadyOnPayment(const QString& invoiceNo);
// "Do you want to write off the remaining <amount>?"
QString writeOffRemainingQuestion(core::Money amount, const QLocale& locale);
// "Write-off must equal balance of invoice: <amount>\rMake changes or press Esc to undo"
QString writeOffMustEqualBalance(core::Money balance, const QLocale& locale);
// "Payment total is <allocated>\r<cheque - allocated> has yet to be allocated"
QString paymentTotalIs(core::Money allocated, core::Money chequeAmount, const QLocale& locale);
// "Cheque amount is <allocated>\rIs this correct?"
QString chequeAmountQuestion(core::Money allocated, const QLocale& locale);
QString deletePaymentQuestion(const QString& chequeNo); // "Delete cheque '<no>'?"
QString paymentAlreadyPosted(const QString& chequeNo);
QString paymentNotFoundForCustomer(const QString& chequeNo, const QString& customerName);
QString paymentNotFound(const QString& chequeNo);
QString noPaymentsForCustomer(const QString& customerName);

// Posting
inline const QString PaymentsBusy =
    QStringLiteral("Unable to lock Payments table... this table is being updated by another job.");
inline const QString PaymentWindowOpen =
    QStringLiteral("A conflicting program is running...\rPlease close 'AR Payment' form");
inline const QString PaymentsNotPosted = QStringLiteral("Payment(s) not posted:");
inline const QString SkipCustomerCurrencyMissing =
    QStringLiteral("the customer's currency no longer exists");
inline const QString SkipPaymentInvoiceMissing =
    QStringLiteral("an invoice it pays no longer exists");
inline const QString SkipAllocationsDoNotTotal =
    QStringLiteral("its allocations do not total the cheque amount");
inline const QString SkipPaymentBankMissing = QStringLiteral("its bank no longer exists");
inline const QString SkipPaymentOwingPastZero =
    QStringLiteral("it would pay an invoice beyond what it owes");
inline const QString SkipPaymentAccountMissing = QStringLiteral("a GL account no longer exists");
QString paymentsToBePosted(int count); // "<n> payment(s) to be posted"
// Reconciled by hand on a payment that a finished bank statement marked.
QString paymentReconciledByStatement(qint64 statement);

// The AR reports window
inline const QString ReportPeriodBetween1And12 = QStringLiteral("Period must be between 1 and 12");
inline const QString MinOwingBetween = QStringLiteral("Min Owing must be between 0 and 100,000.00");
inline const QString MinDaysOldBetween = QStringLiteral("Min Days Old must be between 0 and 100");

} // namespace ar::messages
