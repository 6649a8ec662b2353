#pragma once

// The cheque run: one unnumbered cheque per vendor of a currency (or one vendor) for the posted
// invoices due by a date, drawn on the first bank of that currency by name, paying what each
// invoice still owes after the applications of unposted cheques, less the discount while it may
// be taken. Run twice without posting, the second run finds nothing left to pay.

#include "GLPeriod.h"
#include "Problem.h"
#include "Warning.h"

#include <QDate>
#include <QString>

#include <optional>

namespace company {
struct Company;
}
namespace store {
class BusyHandler;
class Database;
} // namespace store

namespace ap {

struct ChequeRunRequest {
    std::optional<int> currencyID; // none: not chosen
    std::optional<qint64> vendorID;
    QDate dueDate;
    QDate chequeDate;
    std::optional<int> glYear; // none: not entered
    std::optional<int> glPeriod;
};

struct ChequeRunResult {
    std::optional<core::Problem> problem; // refused before anything was written
    std::optional<core::Warning> warning; // ask; on OK run again with it accepted
    bool cancelled = false;               // APChqCtl stayed busy and the user gave up
    int created = 0;
    int invoicesFound = 0;
    QString message; // "<n> cheque(s) were created."
};

// The checks in their order (period rule, then the bank), then the run in one transaction while
// APChqCtl is held exclusively, so a second run meanwhile waits and then sees these cheques.
ChequeRunResult runChequeRun(store::Database& db, store::BusyHandler& busy,
                             const company::Company& company, const ChequeRunRequest& request,
                             const core::AcceptedWarnings& accepted = {});

} // namespace ap
