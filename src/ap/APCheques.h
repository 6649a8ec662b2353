#pragma once

// AP cheques without windows: a new cheque numbered from APChqCtl, the amount an invoice may
// still be paid (what it owes less what unposted cheques already apply, less the discount while
// it may be taken), the checks and the save of header and applications together, the delete and
// Reconciled rules, and the rows of the cheque list.

#include "DocumentFind.h"
#include "Money.h"
#include "PaymentDocuments.h"
#include "Problem.h"
#include "Warning.h"

#include <QDate>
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

namespace ap {

// One application of a cheque to an invoice; Seq 0 until first saved, the invoice none until
// chosen.
struct APChequeLine {
    int seq = 0;
    std::optional<qint64> apInvoiceID;
    core::Money paymentAmount;

    bool operator==(const APChequeLine&) const = default;
};

// chequeAmount: the total of the applications; none without any.
struct APCheque : gl::PaymentDocumentHead {
    qint64 chequeID = 0;
    std::optional<qint64> chequeNo; // none until printed (or typed)
    std::optional<qint64> vendorID; // none until chosen (a void cheque has none)
    QDate chequeDate;
    bool isVoid = false;
    std::vector<APChequeLine> lines; // in Seq order once stored

    bool operator==(const APCheque&) const = default;
};

// ChequeID from APChqCtl (held exclusively for that moment only), today's date, the company's
// default period. Throws StoreError (TableLocked) while another workstation holds APChqCtl.
APCheque newAPCheque(store::Database& db, const company::Company& company, const QDate& today);

std::optional<APCheque> readAPCheque(store::Database& db, qint64 chequeID);

// An invoice as an application line shows it, with what other unposted cheques already apply.
struct PayableInvoice {
    qint64 apInvoiceID = 0;
    std::optional<qint64> vendorID;
    QString invoiceNo;
    QDate invoiceDate;
    QDate dueDate;
    QDate discountDate;
    core::Money invoiceAmount;
    core::Money owing;
    core::Money discountAmount;
    bool discountTaken = false;
    bool posted = false;
    // Applied by unposted, non-void cheques other than the one being edited.
    core::Money onOtherCheques;
};

// `chequeID`: the cheque being edited, whose own applications do not count against it; none
// when no cheque is (every unposted cheque counts).
std::optional<PayableInvoice> payableInvoice(store::Database& db, qint64 apInvoiceID,
                                             std::optional<qint64> chequeID);
// The vendor's posted invoices with something left to pay, by invoice number.
std::vector<PayableInvoice> payableInvoices(store::Database& db, qint64 vendorID,
                                            std::optional<qint64> chequeID);

// The vendor's invoice of that number (posted or not), or nothing.
std::optional<PayableInvoice> payableInvoiceByNumber(store::Database& db, qint64 vendorID,
                                                     const QString& invoiceNo,
                                                     std::optional<qint64> chequeID);

// What may still be paid on a cheque of `chequeDate`: Owing less other unposted cheques'
// applications, less the discount while it has not been taken and the date allows it. Both the
// proposal and the limit of a payment.
core::Money amountDue(const PayableInvoice& invoice, const QDate& chequeDate);
// The invoice as a cheque's invoice drop-down offers it: Owing less other unposted cheques'
// applications.
gl::OpenInvoice openInvoice(const PayableInvoice& invoice);
// "Payment exceeds amount due": above a due of 0 or more, below a negative one (a credit note).
std::optional<core::Problem> paymentProblem(const PayableInvoice& invoice, const QDate& chequeDate,
                                            core::Money payment);
// Choosing an invoice for line `row`: it must be posted and not already on another line.
std::optional<core::Problem> invoiceChoiceProblem(const PayableInvoice& invoice,
                                                  const std::vector<APChequeLine>& lines, int row);

core::Money chequeLinesTotal(const std::vector<APChequeLine>& lines);

struct APChequeSave {
    std::optional<core::Problem> problem;
    std::optional<core::Warning> warning; // ask; on OK save again with it accepted
    int line = -1;                        // the line a problem concerns, or -1
    APCheque saved;
};

// Saves a new cheque (original empty) or an edited one as it was read, header and lines in one
// transaction, after the checks in their order. A posted cheque is never written.
APChequeSave saveAPCheque(store::Database& db, const company::Company& company,
                          const APCheque& edited, const std::optional<APCheque>& original,
                          const core::AcceptedWarnings& accepted = {});

// Deletes an unposted cheque with its applications in one transaction, or says why not.
std::optional<core::Problem> deleteAPCheque(store::Database& db, qint64 chequeID);
// Inverts Reconciled, posted or not.
void toggleReconciled(store::Database& db, qint64 chequeID);
// The cheques whose Reconciled mark a finished bank statement set, each with that statement.
std::map<qint64, qint64> chequesReconciledByStatement(store::Database& db);

int countChequesToPost(store::Database& db); // numbered and unposted

struct ChequeVendor {
    std::optional<qint64> vendorID;
};
using APChequeListQuery = gl::PaymentListQuery<ChequeVendor>;
// row.document: the cheque without its lines; partyNo and partyName: its vendor's.
using APChequeListRow = gl::PaymentListRow<APCheque>;

std::vector<APChequeListRow> listAPCheques(store::Database& db,
                                           const APChequeListQuery& query = {});

// The find dialog among the list's rows: vendor and cheque number, either one, or neither. A
// cheque not printed yet has no number to find.
core::DocumentFind findAPCheque(const std::vector<APChequeListRow>& rows,
                                std::optional<qint64> vendorID, const QString& vendorName,
                                const QString& chequeNo);

} // namespace ap
