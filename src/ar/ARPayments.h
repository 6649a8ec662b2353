#pragma once

// AR payments without windows: a new payment numbered from ARPmtCtl, the owing an invoice still
// offers (less what other unposted payments already allocate to it), the line shortcuts and the
// checks of a line, the checks and the save of header and allocations together, the delete and
// Reconciled rules, and the rows of the payment list.

#include "DocumentFind.h"
#include "Money.h"
#include "PaymentDocuments.h"
#include "Problem.h"
#include "Warning.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace company {
struct Company;
}
namespace store {
class Database;
}

namespace ar {

// One allocation of a payment to an invoice; Seq 0 until first saved, the invoice none until
// chosen.
struct ARPaymentLine {
    int seq = 0;
    std::optional<qint64> arInvoiceID;
    core::Money paymentAmount;
    std::optional<core::Money> discTakenAmount;
    std::optional<core::Money> writeOffAmount;
    std::optional<int> writeOffGLAccountID;

    bool operator==(const ARPaymentLine&) const = default;

    // Payment, discount and write-off: what the line takes off the invoice's owing.
    core::Money applied() const;
};

struct ARPayment : gl::PaymentDocumentHead {
    qint64 paymentID = 0;
    QString chequeNo;
    std::optional<qint64> customerID; // none chosen yet
    QDate paymentDate;
    std::vector<ARPaymentLine> lines; // in Seq order once stored

    bool operator==(const ARPayment&) const = default;
};

// PaymentID from ARPmtCtl (held exclusively for that moment only), today's date, the company's
// default period. Throws StoreError (TableLocked) while another workstation holds ARPmtCtl.
ARPayment newARPayment(store::Database& db, const company::Company& company, const QDate& today);

std::optional<ARPayment> readARPayment(store::Database& db, qint64 paymentID);

// An invoice as an allocation line shows it, with what other unposted payments already take.
struct ReceivableInvoice {
    qint64 arInvoiceID = 0;
    std::optional<qint64> customerID;
    QString invoiceNo;
    QDate invoiceDate;
    core::Money invoiceAmount;
    core::Money owing; // as stored: posted payments only
    std::optional<double> discPC;
    int discDays = 0;
    int netDays = 0;
    bool posted = false;
    // Payment, discount and write-off of unposted payments other than the one being edited.
    core::Money onOtherPayments;
};

// `paymentID`: the payment being edited, whose own allocations do not count against it.
std::optional<ReceivableInvoice> receivableInvoice(store::Database& db, qint64 arInvoiceID,
                                                   qint64 paymentID);
// The customer's invoices whose owing is not 0, by invoice number; the drop-down of a line.
std::vector<ReceivableInvoice> receivableInvoices(store::Database& db, qint64 customerID,
                                                  qint64 paymentID);
std::optional<ReceivableInvoice> receivableInvoiceByNumber(store::Database& db, qint64 customerID,
                                                           const QString& invoiceNo,
                                                           qint64 paymentID);

// The owing a line offers: the stored owing less the other unposted payments' allocations, so
// two payments cannot both take the whole of one invoice.
core::Money owingOffered(const ReceivableInvoice& invoice);
// The invoice as a payment's invoice drop-down offers it, owing as owingOffered.
gl::OpenInvoice openInvoice(const ReceivableInvoice& invoice);
// RoundHalfAway(DiscPC x InvoiceAmount) / 100; 0 without a discount.
core::Money discountAmount(const ReceivableInvoice& invoice);
// InvoiceDate + DiscDays; invalid without a discount.
QDate discountDate(const ReceivableInvoice& invoice);
// InvoiceDate + NetDays: the due date statements show.
QDate dueDate(const QDate& invoiceDate, int netDays);

// The line shortcuts; the line keeps its invoice, Seq and write-off account unless said.
void payNoDiscount(ARPaymentLine& line, const ReceivableInvoice& invoice);
void payTakeDiscount(ARPaymentLine& line, const ReceivableInvoice& invoice);
void payDiscountIfEligible(ARPaymentLine& line, const ReceivableInvoice& invoice,
                           const QDate& paymentDate);
// Payment and discount cleared, the whole owing written off to `defaultAccount` unless the line
// has an account already.
void writeOffOwing(ARPaymentLine& line, const ReceivableInvoice& invoice,
                   std::optional<int> defaultAccount);
// A write-off typed on a line: a non-zero one brings `defaultAccount` to a line without an
// account; zero clears the account.
void setWriteOff(ARPaymentLine& line, std::optional<core::Money> amount,
                 std::optional<int> defaultAccount);

// The write-off account of the customer's currency, if it has one.
std::optional<int> defaultWriteOffAccount(store::Database& db, qint64 customerID);

// The checks of one line as it is left, in order. `writeOffQuestion`: ask "Do you want to write
// off the remaining ...?"; Yes puts it into the write-off and the line is checked again.
struct LineCheck {
    std::optional<core::Problem> problem;
    std::optional<core::Money> writeOffQuestion;
};
LineCheck checkLine(store::Database& db, const ARPaymentLine& line,
                    const ReceivableInvoice& invoice, const QLocale& locale);

// Choosing an invoice for line `row`: it must be posted and not already on another line.
std::optional<core::Problem> invoiceChoiceProblem(const ReceivableInvoice& invoice,
                                                  const std::vector<ARPaymentLine>& lines, int row);

core::Money allocatedTotal(const std::vector<ARPaymentLine>& lines);

struct ARPaymentSave {
    std::optional<core::Problem> problem;
    std::optional<core::Warning> warning; // ask; on OK save again with it accepted
    // No cheque amount: ask "Cheque amount is ...\rIs this correct?"; Yes fills it with this.
    std::optional<core::Money> chequeAmountQuestion;
    int line = -1; // the line a problem concerns, or -1
    ARPayment saved;
};

// Saves a new payment (original empty) or an edited one as it was read, header and lines in one
// transaction, after the checks in their order. A posted payment is never written.
ARPaymentSave saveARPayment(store::Database& db, const company::Company& company,
                            const ARPayment& edited, const std::optional<ARPayment>& original,
                            const QLocale& locale, const core::AcceptedWarnings& accepted = {});

// Deletes an unposted payment with its allocations in one transaction, or says why not.
std::optional<core::Problem> deleteARPayment(store::Database& db, qint64 paymentID);
// Inverts Reconciled, posted or not.
void toggleReconciled(store::Database& db, qint64 paymentID);
// The payments whose Reconciled mark a finished bank statement set, each with that statement.
std::map<qint64, qint64> paymentsReconciledByStatement(store::Database& db);

int countPaymentsToPost(store::Database& db);

struct PaymentCustomer {
    std::optional<qint64> customerID;
};
using ARPaymentListQuery = gl::PaymentListQuery<PaymentCustomer>;
// row.document: the payment without its lines; partyNo and partyName: its customer's.
using ARPaymentListRow = gl::PaymentListRow<ARPayment>;

std::vector<ARPaymentListRow> listARPayments(store::Database& db,
                                             const ARPaymentListQuery& query = {});

// The Find dialog: by customer and cheque number, either alone, among the rows the list shows.
core::DocumentFind findARPayment(const std::vector<ARPaymentListRow>& rows,
                                 std::optional<qint64> customerID, const QString& customerName,
                                 const QString& chequeNo);

// The payments of one invoice (the invoice list's Payments view), posted or not.
struct InvoicePaymentRow {
    qint64 paymentID = 0;
    QString chequeNo;
    QDate paymentDate;
    core::Money paymentAmount;
    core::Money discTakenAmount;
    core::Money writeOffAmount;
    bool posted = false;
};
std::vector<InvoicePaymentRow> paymentsOfInvoice(store::Database& db, qint64 arInvoiceID);

} // namespace ar
