#pragma once

// Accounts payable's own texts, word for word ("\r" breaks a line).

#include <QString>

namespace ap::messages {

// Vendors
inline const QString VendorControlBusy =
    QStringLiteral("Unable to open Vendor Control table exclusively.");
inline const QString VendorNoRequired = QStringLiteral("Field 'Vendor no.' must have a value");
inline const QString VendorNameRequired = QStringLiteral("Field 'Vendor Name' must have a value");
inline const QString CurrencyRequired = QStringLiteral("Field 'Currency' must have a value");
inline const QString CurrencyNoLongerExists = QStringLiteral("Currency no longer exists");
inline const QString VendorNoExists = QStringLiteral("Vendor no. already exists");
inline const QString CurrencyCannotChange =
    QStringLiteral("Currency cannot be changed... \rInvoice(s) already exist");
inline const QString WebPageTooLong =
    QStringLiteral("Web Page is too long...\rIt can hold at most 30 characters after \"http://\"");
inline const QString ContactNameRequired = QStringLiteral("Field 'Contact Name' must have a value");
inline const QString InvoicesExistForVendor = QStringLiteral("Invoice(s) exist for this vendor");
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
inline const QString InvoicesNotPosted = QStringLiteral("Invoice(s) not posted:");
inline const QString SkipAccountMissing = QStringLiteral("a GL account no longer exists");
inline const QString SkipCurrencyMissing = QStringLiteral("the vendor's currency no longer exists");
inline const QString SkipLinesDoNotTotal =
    QStringLiteral("the GL amounts do not total the invoice amount");
inline const QString SkipNoLines = QStringLiteral("GL Amounts have not been entered");
inline const QString SkipVendorMissing = QStringLiteral("the vendor no longer exists");
inline const QString SkipAmountsNotNumbers = QStringLiteral("its amounts are not numbers");

QString vendorNotFound(const QString& vendorNo);    // "Vendor no. '<text>' not found"
QString vendorNoSuspended(const QString& vendorNo); // "Vendor no. '<text>' has been suspended"
QString vendorSuspended(const QString& vendorNo, const QString& vendorName);
QString nameNotFound(const QString& name); // "'<name>' not found"
QString deleteVendorQuestion(const QString& vendorNo, const QString& vendorName);
QString unableToDeleteVendor(const QString& vendorNo, const QString& vendorName,
                             const QString& reason);
QString deleteContactQuestion(const QString& fullName);
QString glTotalNotAllocated(const QString& linesTotal, const QString& unallocated);
QString deleteInvoiceQuestion(const QString& invoiceNo);
QString invoiceAlreadyPosted(const QString& invoiceNo);
QString invoiceNotFoundForVendor(const QString& invoiceNo, const QString& vendorName);
QString invoiceNotFound(const QString& invoiceNo);
QString noInvoicesForVendor(const QString& vendorName);
QString invoicesToBePosted(int count); // "<n> invoice(s) to be posted"

} // namespace ap::messages
