/*
 * Holds the fixed accounts payable messages as inline QString constants and declares the builders
 * in APMessages.cpp that fill in values. The constants are grouped by vendors, invoices, invoice
 * posting, cheques and cheque posting. As inline variables, each constant is one object shared by
 * every file that includes this header, built once from its literal. Callers reach everything
 * through ap::messages, including two texts brought in from reference::messages. A "\r" in any
 * text starts a new line when shown.
 */
#pragma once

// Accounts payable's own texts, word for word ("\r" breaks a line).

#include "ReferenceMessages.h"

#include <QString>

#include <optional>

namespace ap::messages {

// Vendors
inline const QString VendorControlBusy =
    QStringLiteral("Unable to open Vendor Control table exclusively.");
// The 'must have a value' texts name the field in single quotes with its own casing ('Vendor no.'
// against 'Vendor Name'), kept word for word.
inline const QString VendorNoRequired = QStringLiteral("Field 'Vendor no.' must have a value");
inline const QString VendorNameRequired = QStringLiteral("Field 'Vendor Name' must have a value");
inline const QString CurrencyRequired = QStringLiteral("Field 'Currency' must have a value");
inline const QString CurrencyNoLongerExists = QStringLiteral("Currency no longer exists");
inline const QString VendorNoExists = QStringLiteral("Vendor no. already exists");
inline const QString CurrencyCannotChange =
    QStringLiteral("Currency cannot be changed... \rInvoice(s) already exist");
using reference::messages::ContactNameRequired;
using reference::messages::WebPageTooLong;
inline const QString InvoicesExistForVendor = QStringLiteral("Invoice(s) exist for this vendor");
// Unlike the other vendor texts, this ends in a yes/no question after the line break.
inline const QString SaveVendorFirst =
    QStringLiteral("New vendor must be saved before entering contacts...\rSave now?");

// AP invoices
inline const QString InvoiceControlBusy =
    QStringLiteral("Unable to open AP Invoice Control table exclusively.");
inline const QString VendorRequired = QStringLiteral("Field 'Vendor' must have a value");
inline const QString GLAmountsNotEntered = QStringLiteral("GL Amounts have not been entered");
inline const QString VendorNoLongerExists = QStringLiteral("Vendor no longer exists");
inline const QString InvoiceNoExists =
    QStringLiteral("Invoice no. already exists for this vendor.");
inline const QString GLAccountDoesNotExist = QStringLiteral("GL Account does not exist.");

// AP invoice posting
inline const QString InvoicesBusy =
    QStringLiteral("Unable to lock Invoices table... this table is being updated by another job.");
inline const QString VendorBalanceBusy = QStringLiteral(
    "Unable to lock Vendor Balance table... this table is being updated by another job.");
inline const QString InvoiceWindowOpen =
    QStringLiteral("A conflicting program is running...\rPlease close 'AP Invoice' form");
// Heads a list. The Skip texts below are lowercase phrases rather than sentences, each worded as a
// reason for one item.
inline const QString InvoicesNotPosted = QStringLiteral("Invoice(s) not posted:");
inline const QString SkipAccountMissing = QStringLiteral("a GL account no longer exists");
inline const QString SkipCurrencyMissing = QStringLiteral("the vendor's currency no longer exists");
inline const QString SkipLinesDoNotTotal =
    QStringLiteral("the GL amounts do not total the invoice amount");
inline const QString SkipNoLines = QStringLiteral("GL Amounts have not been entered");
inline const QString SkipVendorMissing = QStringLiteral("the vendor no longer exists");
inline const QString SkipAmountsNotNumbers = QStringLiteral("its amounts are not numbers");

// A builder with a trailing comment shows its wording with the value in angle brackets; the
// wording of the others is in APMessages.cpp.
QString vendorNotFound(const QString& vendorNo);    // "Vendor no. '<text>' not found"
QString vendorNoSuspended(const QString& vendorNo); // "Vendor no. '<text>' has been suspended"
QString vendorSuspended(const QString& vendorNo, const QString& vendorName);
QString nameNotFound(const QString& name); // "'<name>' not found"
QString deleteVendorQuestion(const QString& vendorNo, const QString& vendorName);
QString unableToDeleteVendor(const QString& vendorNo, const QString& vendorName,
                             const QString& reason);
QString glTotalNotAllocated(const QString& linesTotal, const QString& unallocated);
QString deleteInvoiceQuestion(const QString& invoiceNo);
QString invoiceAlreadyPosted(const QString& invoiceNo);
QString invoiceNotFoundForVendor(const QString& invoiceNo, const QString& vendorName);
QString invoiceNotFound(const QString& invoiceNo);
QString noInvoicesForVendor(const QString& vendorName);
QString invoicesToBePosted(int count); // "<n> invoice(s) to be posted"

// AP cheques
inline const QString ChequeControlBusy =
    QStringLiteral("Unable to open AP Cheque Control table exclusively.");
inline const QString BankRequired = QStringLiteral("Field 'Bank' must have a value");
// Each Void text names one field that a void cheque must leave empty. VoidWithoutNumber is the
// exception: it asks for the cheque number instead.
inline const QString VoidWithInvoices =
    QStringLiteral("Invoices must not be entered if \"Void\" selected");
inline const QString VoidWithVendor =
    QStringLiteral("Vendor must not be entered if \"Void\" selected");
inline const QString VoidWithoutNumber =
    QStringLiteral("Cheque no. must be entered if \"Void\" selected");
inline const QString VoidWithDate =
    QStringLiteral("Cheque Date must not be entered if \"Void\" selected");
inline const QString VoidWithPeriod =
    QStringLiteral("GL Period must not be entered if \"Void\" selected");
inline const QString BankNoLongerExists = QStringLiteral("Bank no longer exists");
inline const QString BankNotVendorCurrency = QStringLiteral("Bank must be same currency as vendor");
inline const QString ChequeDateRequired = QStringLiteral("Field 'Cheque Date' must have a value");
inline const QString InvoicesNotEntered = QStringLiteral("Invoices have not been entered");
inline const QString ChequeAmountNegative =
    QStringLiteral("Cheque Amount cannot be less than zero");
inline const QString InvoiceTwiceOnCheque =
    QStringLiteral("An invoice is specified more than once on this cheque.");
inline const QString InvoiceDoesNotExist = QStringLiteral("Invoice does not exist.");
inline const QString PaymentExceedsDue = QStringLiteral("Payment exceeds amount due");
inline const QString VendorCannotChange =
    QStringLiteral("Vendor cannot be changed unless invoices are removed first");

// AP cheque posting
inline const QString ChequesBusy =
    QStringLiteral("Unable to lock Cheques table... this table is being updated by another job.");
// printAPCheques returns this as its Refused message when told the cheque window is open, before
// any lock is taken. ChequesBusy is the text it hands to the APCheq write lock.
inline const QString ChequeWindowOpen =
    QStringLiteral("A conflicting program is running...\rPlease close 'AP Cheque' form");
inline const QString ChequesNotPosted = QStringLiteral("Cheque(s) not posted:");
inline const QString SkipInvoiceMissing = QStringLiteral("an invoice it pays no longer exists");
inline const QString SkipApplicationsDoNotTotal =
    QStringLiteral("its payments do not total the cheque amount");
inline const QString SkipBankMissing = QStringLiteral("its bank no longer exists");
inline const QString SkipOwingPastZero =
    QStringLiteral("it would pay an invoice beyond what it owes");

inline const QString PeriodBetween1And12 = QStringLiteral("Period must be between 1 and 12");
inline const QString NoBankForCurrency = QStringLiteral("No bank found for selected currency");

// printAPCheques builds this from a negative first number. For example, -5 gives "'-5' is not a
// valid cheque no", with no closing full stop.
QString invalidChequeNo(const QString& text); // "'<text>' is not a valid cheque no"
QString chequesToBePrinted(int count);        // "<n> cheque(s) to be printed"
// The numbers arrive as one string already joined. The text ends by asking whether to print
// anyway; printAPCheques leaves that question to its confirmNumbersInUse step.
QString chequeNumbersInUse(const QString& numbers);
inline const QString DidChequesPrint = QStringLiteral("Did cheque(s) print OK?");
inline const QString FirstChequeNumber =
    QStringLiteral("Please enter the number of the first cheque...");
QString chequesCreated(int count);                        // "<n> cheque(s) were created."
QString invoiceNotPosted(const QString& invoiceNo);       // "Invoice '<no>' has not been posted"
QString invoiceAlreadyOnCheque(const QString& invoiceNo); // "... is already on this cheque"
// Takes the number itself, while chequeNotFound and chequeNotFoundForVendor take the text as
// typed.
QString chequeAlreadyPosted(qint64 chequeNo);
// An empty or non-positive number switches the question to name the vendor.
QString deleteChequeQuestion(const std::optional<qint64>& chequeNo, const QString& vendorName);
QString chequesToBePosted(int count); // "<n> printed cheque(s) to be posted"
QString chequeNotFoundForVendor(const QString& chequeNo, const QString& vendorName);
QString chequeNotFound(const QString& chequeNo);
QString noChequesForVendor(const QString& vendorName);
// Reconciled by hand on a cheque that a finished bank statement marked.
QString chequeReconciledByStatement(qint64 statement);

} // namespace ap::messages
