#pragma once

// AP invoices without windows: a new invoice numbered from APInvCtl, the defaults a vendor and
// the invoice date bring, the discount and amount owing, the checks and the save of header and
// lines together, the delete rule, and the rows of the invoice list with its find.

#include "DocumentFind.h"
#include "JVRecords.h"
#include "Money.h"
#include "PaymentDocuments.h"
#include "Problem.h"
#include "Warning.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class QLocale;

namespace company {
struct Company;
}
namespace store {
class Database;
}

namespace ap {

struct Vendor;

// A distribution line: Seq (0 until first saved), the account (none until chosen), the amount.
using APInvoiceLine = gl::JVLine;

struct APInvoice {
    qint64 apInvoiceID = 0;
    std::optional<qint64> vendorID; // none chosen yet
    QString invoiceNo;
    QString description;
    QString purchaseOrderNo;
    QDate invoiceDate;
    QDate dueDate;
    QDate discountDate; // invalid: none
    std::optional<core::Money> invoiceAmount;
    std::optional<double> discPC;
    std::optional<core::Money> discountAmount;
    bool discountTaken = false;
    std::optional<core::Money> paidAmount;
    std::optional<core::Money> owing;
    int glYear = 0;
    int glPeriod = 0;
    bool posted = false;
    std::vector<APInvoiceLine> lines; // in Seq order once stored

    bool operator==(const APInvoice&) const = default;
};

// APInvoiceID from APInvCtl (held exclusively for that moment only), today's date, the company's
// default period. Throws StoreError (TableLocked) while another workstation holds APInvCtl.
APInvoice newAPInvoice(store::Database& db, const company::Company& company, const QDate& today);

// A vendor chosen for an invoice must not be suspended.
std::optional<core::Problem> vendorChoiceProblem(const Vendor& vendor);
// The vendor's defaults (description, discount percent, due and discount dates), or everything
// the vendor brought cleared when `vendor` is empty.
void setVendor(APInvoice& invoice, const std::optional<Vendor>& vendor);
// The due date and (when the vendor has discount days) the discount date follow the invoice date.
void setInvoiceDate(APInvoice& invoice, const QDate& invoiceDate,
                    const std::optional<Vendor>& vendor);
// Owing and then the discount follow the amount.
void setInvoiceAmount(APInvoice& invoice, std::optional<core::Money> amount);
void setDiscPC(APInvoice& invoice, std::optional<double> discPC);
// "Disc.%:" is greyed while a vendor without discount days is chosen and the invoice has none.
bool discPCEnabled(const APInvoice& invoice, const std::optional<Vendor>& vendor);
// InvoiceAmount - PaidAmount, less DiscountAmount when the discount was taken.
core::Money owingOf(const APInvoice& invoice);
core::Money linesTotal(const std::vector<APInvoiceLine>& lines);

struct APInvoiceSave {
    std::optional<core::Problem> problem;
    std::optional<core::Warning> warning; // ask; on OK save again with it accepted
    int line = -1;                        // the line a problem concerns, or -1
    APInvoice saved;                      // as written: lines numbered, Owing recomputed
};

// Saves a new invoice (original empty) or an edited one as it was read, header and lines in one
// transaction, after the checks in their order. A posted invoice is never written. Another
// user's change meanwhile (posting included) throws StoreError 8708/8709.
APInvoiceSave saveAPInvoice(store::Database& db, const company::Company& company,
                            const APInvoice& edited, const std::optional<APInvoice>& original,
                            const QLocale& locale, const core::AcceptedWarnings& accepted = {});

std::optional<APInvoice> readAPInvoice(store::Database& db, qint64 apInvoiceID);

// Deletes an unposted invoice with its lines in one transaction, or says why not.
std::optional<core::Problem> deleteAPInvoice(store::Database& db, qint64 apInvoiceID);

int countUnpostedAPInvoices(store::Database& db);

enum class APInvoiceOrder {
    DateAscending,
    DateDescending, // the default
    VendorNo,
    VendorName,
    InvoiceNo,
    Amount,
    Owing,
    DueDateAscending,
    DueDateDescending,
};
using PostedFilter = gl::DocumentPostedFilter;

struct APInvoiceListQuery : gl::DocumentListFilter {
    APInvoiceOrder order = APInvoiceOrder::DateDescending;
    std::optional<qint64> vendorID;
};

struct APInvoiceListRow : gl::PartyContact {
    APInvoice invoice; // without its lines
    QString vendorNo;
    QString vendorName;
};

std::vector<APInvoiceListRow> listAPInvoices(store::Database& db,
                                             const APInvoiceListQuery& query = {});

using APInvoiceFind = core::DocumentFind;
// The find dialog among the list's rows: vendor and invoice number, either one, or neither.
APInvoiceFind findAPInvoice(const std::vector<APInvoiceListRow>& rows,
                            std::optional<qint64> vendorID, const QString& vendorName,
                            const QString& invoiceNo);

} // namespace ap
