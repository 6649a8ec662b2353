/*
 * Holds the fixed accounts receivable texts as namespace-scope constants, grouped by the work they
 * belong to: customers, AR invoices, their posting, their printing and invoices made from unbilled
 * time. It also declares the functions in ARMessages.cpp that build the texts taking a value. Each
 * constant is an inline variable, so every file that includes this header names one and the same
 * QString, and QStringLiteral builds its data at compile time.
 */
#pragma once

// Accounts receivable's own texts, word for word ("\r" breaks a line).

#include "ReferenceMessages.h"

#include <QString>

namespace ar::messages {

// Customers
inline const QString CustomerControlBusy =
    QStringLiteral("Unable to open Customer Control table exclusively.");
// The required-field texts all follow the pattern "Field '<label>' must have a value", with the
// label quoted as it stands.
inline const QString CustomerNoRequired = QStringLiteral("Field 'Customer no.' must have a value");
inline const QString CustomerNameRequired =
    QStringLiteral("Field 'Customer Name' must have a value");
inline const QString CurrencyRequired = QStringLiteral("Field 'Currency' must have a value");
inline const QString SalesmanNoLongerExists = QStringLiteral("Salesman no longer exists");
inline const QString CustomerTypeNoLongerExists = QStringLiteral("Customer Type no longer exists");
inline const QString CurrencyNoLongerExists = QStringLiteral("Currency no longer exists");
inline const QString Tax2SameAsTax1 = QStringLiteral("Tax 2 cannot be the same as Tax 1");
inline const QString CustomerNoExists = QStringLiteral("Customer no. already exists");
// The space before "\r" stays in the text, so the first line ends "changed... " and the second
// reads "Invoice(s) already exist".
inline const QString CurrencyCannotChange =
    QStringLiteral("Currency cannot be changed... \rInvoice(s) already exist");
using reference::messages::ContactNameRequired;
inline const QString JobsExist = QStringLiteral("Job(s) exist");
inline const QString InvoicesExistForCustomer =
    QStringLiteral("Invoice(s) exist for this customer");
// A question, not a refusal: "\r" puts "Save now?" on its own line below the reason.
inline const QString SaveCustomerFirst =
    QStringLiteral("New customer must be saved before entering contacts...\rSave now?");

// AR invoices
inline const QString InvoiceControlBusy =
    QStringLiteral("Unable to open AR Invoice Control table exclusively.");
inline const QString CustomerRequired = QStringLiteral("Field 'Customer' must have a value");
inline const QString InvoiceNoRequired = QStringLiteral("Field 'Invoice no.' must have a value");
inline const QString ItemsNotEntered = QStringLiteral("Items have not been entered");
inline const QString CustomerNoLongerExists = QStringLiteral("Customer no longer exists");
inline const QString InvoiceNoExists = QStringLiteral("Invoice no. already exists.");
// These two line-level texts end with "Make changes or press Esc to undo" on a second line, unlike
// the header-level required-field texts above them.
inline const QString LineItemRequired =
    QStringLiteral("Field 'Item no.' must have a value...\rMake changes or press Esc to undo");
inline const QString LineItemNotFound =
    QStringLiteral("Item not found...\rMake changes or press Esc to undo");
// Both are worded as reasons: placed after unableToDeleteInvoice's "...\r", AlreadyPosted gives
// "Unable to delete invoice '<no>'...\rIt has already been posted".
inline const QString TimeInvoiceNotDeleted =
    QStringLiteral("Invoices AutoCreated from time sheets cannot be deleted");
inline const QString AlreadyPosted = QStringLiteral("It has already been posted");

// AR invoice posting
inline const QString InvoicesBusy =
    QStringLiteral("Unable to lock Invoices table... this table is being updated by another job.");
// Like InvoicesBusy, this names a table that another job holds locked.
inline const QString CustomerBalanceBusy = QStringLiteral(
    "Unable to lock Customer Balance table... this table is being updated by another job.");
inline const QString InvoiceWindowOpen =
    QStringLiteral("A conflicting program is running...\rPlease close 'AR Invoice' form");
// A heading ending in a colon; the Skip texts below start in lower case and have no full stop, so
// each reads as a clause, such as "the customer no longer exists".
inline const QString InvoicesNotPosted = QStringLiteral("Invoice(s) not posted:");
inline const QString SkipCustomerMissing = QStringLiteral("the customer no longer exists");
inline const QString SkipCurrencyMissing =
    QStringLiteral("the customer's currency no longer exists");
inline const QString SkipAmountsNotNumbers = QStringLiteral("its amounts are not numbers");
inline const QString SkipItemMissing = QStringLiteral("an item on the invoice no longer exists");
inline const QString SkipTaskMissing = QStringLiteral("a task on the invoice no longer exists");
inline const QString SkipLinesDoNotTotal =
    QStringLiteral("the lines and taxes do not total the invoice amount");
inline const QString SkipAccountMissing = QStringLiteral("a GL account no longer exists");
// One sentence wrapped across two literals, which the compiler joins into one string.
inline const QString InvoicesPostedWithoutCost =
    QStringLiteral("Invoice(s) posted with no cost of goods sold for these inventory items: they "
                   "have no unit cost for their item type's costing method.");

// AR invoice printing
inline const QString InvoiceTitle = QStringLiteral("Invoice");
// The two titles sit side by side, so a document prints under one or the other.
inline const QString CreditNoteTitle = QStringLiteral("Credit Note");
inline const QString PrintedOk = QStringLiteral("Did invoice(s) print OK?");
inline const QString UpdatingInvoices = QStringLiteral("Updating invoice(s)");

// Invoices from unbilled time
inline const QString TimeSheetsBusy = QStringLiteral(
    "Unable to lock Time Sheets table... this table is being updated by another job.");
inline const QString TimeSheetWindowOpen =
    QStringLiteral("A conflicting program is running...\rPlease close 'Time Sheet' form");
inline const QString TimeLinesNotBilled = QStringLiteral("Line(s) not billed:");
// The limit of 3 is written into the text itself.
inline const QString NotBilledTooManyTaxes = QStringLiteral("more than 3 tax codes on one invoice");
inline const QString TimeInvoicesNotCreated = QStringLiteral("Invoice(s) not created:");
// Lower case and no full stop, like the posting Skip texts, to read after the
// TimeInvoicesNotCreated heading.
inline const QString NotCreatedSheetsChanged =
    QStringLiteral("its time sheets changed while it was being made");
QString invoicesCreated(int count); // "<count> invoice(s) were created."

// "Unable to delete invoice '<InvoiceNo>'...\r<reason>"
QString unableToDeleteInvoice(const QString& invoiceNo, const QString& reason);
QString customerNotFound(const QString& customerNo); // "Customer no. '<text>' not found"
// "Customer no. '<text>' has been suspended"
QString customerNoSuspended(const QString& customerNo);
QString nameNotFound(const QString& name); // "'<name>' not found"
// "Delete '<CustomerNo>: <CustomerName>'?"
QString deleteCustomerQuestion(const QString& customerNo, const QString& customerName);
// "Unable to delete '<CustomerNo>: <CustomerName>'...\r<reason>"
QString unableToDeleteCustomer(const QString& customerNo, const QString& customerName,
                               const QString& reason);
// "<n> printed invoice(s) to be posted"
QString printedInvoicesToBePosted(int count);
QString invoicesToBePrinted(int count); // "<n> invoice(s) to be printed"
// "Invoice '<InvoiceNo>' not found for '<CustomerName>'"
QString invoiceNotFoundForCustomer(const QString& invoiceNo, const QString& customerName);
QString invoiceNotFound(const QString& invoiceNo);          // "Invoice '<InvoiceNo>' not found"
QString noInvoicesForCustomer(const QString& customerName); // "No invoices found for '<name>'"
QString invoicesToBeUpdated(int count);                     // "<n> invoice(s) to be updated"

} // namespace ar::messages
