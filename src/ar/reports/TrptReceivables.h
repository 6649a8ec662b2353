#pragma once

// The AR reports: "Aged Trial Balance", every invoice still owing by customer, aged into four
// columns with the customer's totals in its own and the home currency; "AR History", the invoices
// and payments of one GL period by customer; "AR Statements", one statement per customer on a
// page of its own. Totals are lines of the report, so the preview, the PDF and the CSV show them
// alike.

#include "ListReport.h"
#include "ReceivablesReports.h"

#include <QLocale>

#include <memory>

namespace store {
class Database;
}

namespace ar {

struct ReceivablesReportOptions {
    ReceivablesSelection selection;
    core::GLPeriod period; // AR History only
    // AR Statements: each customer's invoices, payments, discounts and write-offs from this day
    // on with a running balance, instead of the open invoices.
    std::optional<QDate> historyFrom;
    // Aged Trial Balance only: its totals per age column as a chart above the table.
    bool chart = false;
    reports::PageSetup pageSetup;
    QLocale locale = QLocale::system();
};

std::unique_ptr<reports::ListReport>
buildAgedTrialBalanceReport(store::Database& db, const ReceivablesReportOptions& options);
std::unique_ptr<reports::ListReport> buildARHistoryReport(store::Database& db,
                                                          const ReceivablesReportOptions& options);
std::unique_ptr<reports::ListReport>
buildARStatementsReport(store::Database& db, const ReceivablesReportOptions& options);

} // namespace ar
