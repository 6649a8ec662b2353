#pragma once
// AR invoices without windows: a new invoice numbered from ARInvCtl, the taxes and terms a
// customer brings, the lines priced from their items, the amounts recomputed from the lines by the
// invoice tax rule, the checks and the save of header and lines together, the delete rule and the
// rows of the invoice list.

#include "DocumentFind.h"
#include "InvoiceTaxes.h"
#include "Money.h"
#include "PaymentDocuments.h"
#include "Problem.h"
#include "Warning.h"

#include <QDate>
#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace company {
struct Company;
}
namespace reference {
struct Item;
}
namespace store {
class BusyHandler;
class Database;
} // namespace store

namespace ar {

struct Customer;

struct ARInvoiceLine {
    int seq = 0; // 0 until first saved
    std::optional<double> quantity;
    std::optional<qint64> itemID; // none chosen yet
    std::optional<core::Money> unitPrice;
    QString taxCodes;
    QString itemOvDesc;
    std::optional<qint64> jobID; // lines made from time only
    std::optional<qint64> taskID;

    bool operator==(const ARInvoiceLine&) const = default;
};

struct ARInvoice {
    qint64 arInvoiceID = 0;
    std::optional<qint64> customerID; // none chosen yet
    QString invoiceNo;
    QString originalInvNo;
    QString description;
    QDate invoiceDate;
    std::optional<core::Money> invoiceAmount;
    std::optional<core::Money> paidAmount;
    std::optional<core::Money> discTakenAmount;
    std::optional<core::Money> writeOffAmount;
    std::optional<core::Money> owing;
    std::optional<double> discPC;
    std::optional<int> discDays;
    std::optional<int> netDays;
    bool cod = false;
    QString purchaseOrderNo;
    int glPeriod = 0;
    int glYear = 0;
    bool printed = false;
    bool posted = false;
    reference::InvoiceTax tax1;
    reference::InvoiceTax tax2;
    reference::InvoiceTaxes::Slots taxable;
    bool timeInvoice = false;
    std::optional<double> exchangeRate;
    std::vector<ARInvoiceLine> lines; // in Seq order once stored

    bool operator==(const ARInvoice&) const = default;

    reference::InvoiceTaxes taxes() const { return {taxable, tax1, tax2}; }
};

// A posted invoice is what was booked, and one made from time sheets is what their hours say:
// either is only looked at, never changed.
bool isReadOnly(const ARInvoice& invoice);
// A line made from time bills a task's hours instead of an item.
bool isTimeLine(const ARInvoiceLine& line);
// What a line bills: the override description or the item's; on a time line "<Job>: <Task>".
QString lineDescription(store::Database& db, const ARInvoiceLine& line);

// The number rule of invoices: a stored next number below 1001 or above 10,000,000 becomes 10001.
qint64 invoiceNumberRule(qint64 storedNext);

struct ARInvoiceNumbers {
    QString invoiceNo;
    qint64 arInvoiceID = 0;
};
// Takes the next ARInvoiceID and InvoiceNo from ARInvCtl, held exclusively for that moment; while
// another workstation holds it, tries again for `retryFor`, then asks `busy`. Empty on Cancel.
std::optional<ARInvoiceNumbers>
takeARInvoiceNumbers(store::Database& db, store::BusyHandler& busy,
                     std::chrono::milliseconds retryFor = std::chrono::seconds(3));

// Numbers taken, today's date, the company's default period, not printed, not posted.
std::optional<ARInvoice> newARInvoice(store::Database& db, const company::Company& company,
                                      const QDate& today, store::BusyHandler& busy,
                                      std::chrono::milliseconds retryFor = std::chrono::seconds(3));

// The customer's taxes (none for a tax with an exemption number) and terms, then the amounts
// again; everything the customer brought is cleared when `customer` is empty.
void setCustomer(store::Database& db, ARInvoice& invoice, const std::optional<Customer>& customer);

// An item chosen for a line brings its price and tax codes.
void setItem(ARInvoiceLine& line, const reference::Item& item);

// ExtAmount of a line: RoundHalfAway(Quantity x UnitPrice x 100) / 100.
std::optional<core::Money> extAmount(const ARInvoiceLine& line);

// The taxable slots, InvoiceAmount and Owing recomputed in full from the lines. The tax rule works
// on a copy: on "Too many taxes..." the invoice is left as it was.
std::optional<core::Problem> recomputeAmounts(ARInvoice& invoice);

core::Money owingOf(const ARInvoice& invoice);

struct ARInvoiceSave {
    std::optional<core::Problem> problem;
    std::optional<core::Warning> warning; // ask; on OK save again with it accepted
    int line = -1;                        // the line a problem concerns, or -1
    ARInvoice saved;                      // as written
};

// Saves a new invoice (original empty) or an edited one as it was read, header and lines in one
// transaction after the checks in their order; a refused save writes nothing. The amounts are
// recomputed from the lines; a printed, unposted invoice whose lines or amounts change is no
// longer printed. A read-only invoice is never written.
ARInvoiceSave saveARInvoice(store::Database& db, const company::Company& company,
                            const ARInvoice& edited, const std::optional<ARInvoice>& original,
                            const core::AcceptedWarnings& accepted = {});

std::optional<ARInvoice> readARInvoice(store::Database& db, qint64 arInvoiceID);
// Deletes an unposted invoice that was not made from time, with its lines, or says why not.
std::optional<core::Problem> deleteARInvoice(store::Database& db, qint64 arInvoiceID);

enum class ARInvoiceOrder {
    DateAscending,
    DateDescending, // the default
    CustomerNo,
    CustomerName,
    InvoiceNo,
    Amount,
    Owing,
};
using ARPostedFilter = gl::DocumentPostedFilter;

struct ARInvoiceListQuery : gl::DocumentListFilter {
    ARInvoiceOrder order = ARInvoiceOrder::DateDescending;
    std::optional<qint64> customerID;
    std::optional<qint64> onlyInvoiceID;
    bool onlyUnprinted = false;
};

struct ARInvoiceListRow : gl::PartyContact {
    ARInvoice invoice; // without its lines
    QString customerNo;
    QString customerName;
};

std::vector<ARInvoiceListRow> listARInvoices(store::Database& db,
                                             const ARInvoiceListQuery& query = {});

using ARInvoiceFind = core::DocumentFind;
// The find dialog among the list's rows: customer and invoice number, either one, or neither.
ARInvoiceFind findARInvoice(const std::vector<ARInvoiceListRow>& rows,
                            std::optional<qint64> customerID, const QString& customerName,
                            const QString& invoiceNo);

} // namespace ar
