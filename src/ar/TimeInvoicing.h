#pragma once

// Invoices from unbilled time: every unbilled time sheet up to a cut-off date billed on one
// invoice per customer with one line per job and task, under ARInvCtl (exclusive) and TimeSht
// (write lock), each invoice with its lines and stamps whole or not at all in grouped commits.

#include "Company.h"
#include "GLPeriod.h"
#include "PostingBatch.h"
#include "Problem.h"
#include "StoreError.h"
#include "Warning.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace gl {
class PostingProgress;
}
namespace store {
class BusyHandler;
class Database;
} // namespace store

namespace ar {

struct TimeInvoicingRequest {
    QDate cutOffDate;
    QDate invoiceDate;
    core::GLPeriod period;
    std::optional<qint64> customerID; // none: every customer
    std::optional<qint64> jobID;      // none: every job
};

// A line the run could not bill, and why; its time sheets stay unbilled.
struct TimeLineNotBilled {
    QString customerNo;
    QString jobName;
    int taskLineNo = 0;
    QString reason;
};

// A customer's invoice the run rolled back whole, and why; its time sheets stay unbilled.
struct TimeInvoiceNotCreated {
    QString customerNo;
    QString reason;
};

struct TimeInvoicingResult {
    enum class Outcome {
        Refused,       // a check failed: `problem`, or `warning` to ask and accept
        Cancelled,     // a lock stayed busy and the user chose Cancel: nothing was created
        NothingToBill, // no unbilled time in the selection: "0 invoice(s) were created."
        Done,          // `created` invoices; lines not billed are named in `message`
        Failed,        // a store failure stopped the run: `error`; `created` invoices stay
    };
    Outcome outcome = Outcome::NothingToBill;
    int created = 0; // committed invoices only
    std::vector<TimeLineNotBilled> notBilled;
    std::vector<TimeInvoiceNotCreated> notCreated;
    QString message; // "<count> invoice(s) were created." and what was not billed
    std::optional<core::Problem> problem;
    std::optional<core::Warning> warning;
    std::optional<store::StoreError> error;

    // Every selected line billed: nothing to name.
    bool everythingBilled() const { return notBilled.empty() && notCreated.empty(); }
};

// The run. Refused, before anything is locked, by the period rule (year and period may be
// missing) or while a time sheet window is open on this workstation. The progress takes one step
// per job and task selected.
TimeInvoicingResult
invoiceUnbilledTime(store::Database& db, store::BusyHandler& busy, const company::Company& company,
                    const TimeInvoicingRequest& request, gl::PostingProgress* progress = nullptr,
                    bool timeSheetWindowOpen = false, const core::AcceptedWarnings& accepted = {},
                    store::GroupLimits limits = {});

struct TimeJobChoice {
    qint64 jobID = 0;
    QString jobName;
};
// The jobs the dialog offers, by name: those of the customer when one is chosen.
std::vector<TimeJobChoice> jobsToInvoice(store::Database& db,
                                         std::optional<qint64> customerID = std::nullopt);

// Whether a job of that JobID exists: a job chosen by number that is not there selects nothing.
bool timeJobExists(store::Database& db, qint64 jobID);

// For tamsel-cli check: what a run cut short or a hand-made change would leave behind.
// One line per invoice number stamped on time sheets that names no invoice.
QStringList timeSheetsBilledOnMissingInvoices(store::Database& db);
// One line per task of a time invoice whose billed quantity differs from the hours stamped.
QStringList timeLinesDifferingFromStampedHours(store::Database& db);

} // namespace ar
