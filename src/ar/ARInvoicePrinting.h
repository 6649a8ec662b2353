#pragma once

// AR invoice printing: the invoices to print (every unprinted one, or one invoice) with what the
// printed page computes for them, and the run that marks them printed only once the pages came
// out and the user said so. A reprint marks nothing; printing is what makes an invoice postable.

#include "Money.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace store {
class BusyHandler;
class Database;
} // namespace store

namespace ar {

struct PrintedInvoiceLine {
    std::optional<double> quantity;
    QString itemNo;      // empty on a time line
    QString description; // the override, the item's description, or the task's name
    std::optional<core::Money> unitPrice;
    QString taxCodes; // only the letters of the taxes this invoice charges
    core::Money extAmount;
    std::optional<qint64> jobID; // of a time line
    QString jobName;
};

struct InvoiceToPrint {
    qint64 arInvoiceID = 0;
    bool printed = false; // as selected: a printed one is a reprint
    QString invoiceNo;
    QDate invoiceDate;
    QString originalInvNo;
    QString purchaseOrderNo;
    QString description;
    bool timeInvoice = false;
    QString title; // "Invoice", or "Credit Note" for an amount below zero
    QString customerNo;
    QString customerName;
    std::array<QString, 4> soldTo;
    QString shipToName; // "Same" when the customer has no ship-to name nor first line
    std::array<QString, 4> shipTo;
    QString customerMessage;
    QString currencyName;
    core::Money subtotal;
    QString tax1DescriptionRate;
    core::Money tax1Amount;
    QString tax2DescriptionRate;
    core::Money tax2Amount;
    core::Money invoiceAmount;
    QString terms; // none on a credit note: nothing is to be paid
    std::vector<PrintedInvoiceLine> lines;
};

// Line 1 the first address line; then the second when there is one, the city line and the
// country; the city line is "<City>, <StateProv>     <ZipCode>", each part only when given.
std::array<QString, 4> invoiceAddressLines(const QString& line1, const QString& line2,
                                           const QString& city, const QString& stateProv,
                                           const QString& zipCode, const QString& country);
// "Terms: C.O.D.", or "Terms: " [discount "% " days "   "] then "Net <days>" or "Payable on
// Receipt".
QString invoiceTerms(bool cod, std::optional<double> discPC, std::optional<int> discDays,
                     std::optional<int> netDays);
// "Credit Note" for an amount below zero, which gives money back; otherwise "Invoice".
QString invoiceTitle(core::Money invoiceAmount);
// "<TaxDescription> @ <rate>%", or the description alone when the rate is not above 0.
QString taxDescriptionRate(const QString& description, double rate);
// The letters of `codes`, in order, that are the invoice's Tax 1 or Tax 2 code.
QString applicableTaxCodes(const QString& codes, const QString& tax1Code, const QString& tax2Code);

// Every unprinted invoice by invoice number, or the one invoice (printed or not).
std::vector<InvoiceToPrint> invoicesToPrint(store::Database& db,
                                            std::optional<qint64> onlyInvoiceID = std::nullopt);
// Unprinted invoices, or 1 / 0 for the one invoice.
int countInvoicesToPrint(store::Database& db, std::optional<qint64> onlyInvoiceID = std::nullopt);

struct ARInvoicePrintSteps {
    // Writes the pages (a printer or a file); false when they did not come out whole.
    std::function<bool(const std::vector<InvoiceToPrint>&)> print;
    // "Did invoice(s) print OK?", asked only when the run has an unprinted invoice: true for Yes.
    // Absent: the pages written whole are taken as OK.
    std::function<bool()> printedOk;
    // Told once per invoice marked (the dialog's progress).
    std::function<void()> marked;
};

struct ARInvoicePrintResult {
    enum class Outcome {
        NothingToPrint,
        Refused,    // an invoice window is open: `message`
        Cancelled,  // the lock stayed busy
        NotPrinted, // the pages did not come out, or the user said No: nothing marked
        Printed,    // the pages came out; the unprinted invoices among them are marked
    };
    Outcome outcome = Outcome::NothingToPrint;
    int pages = 0;  // invoices printed
    int marked = 0; // invoices marked printed (none on a reprint)
    QString message;
};

// The run under a write lock on ARInv, so no invoice changes between its printing and its mark:
// the invoices selected again under it, the pages written, then, after Yes, the invoices that
// were unprinted marked in one transaction (one posted or printed meanwhile is left alone).
ARInvoicePrintResult printARInvoices(store::Database& db, store::BusyHandler& busy,
                                     bool invoiceWindowOpen, std::optional<qint64> onlyInvoiceID,
                                     const ARInvoicePrintSteps& steps);

} // namespace ar
