#pragma once

// The AP reports: "Open Payables", every invoice still owing by vendor with the vendor's totals in
// its own and the home currency; "AP History", the invoices and cheques of one GL period by
// vendor. Totals are lines of the report, so the preview, the PDF and the CSV show them alike.

#include "ListReport.h"
#include "PayablesAsOf.h"
#include "PayablesReports.h"

#include <QLocale>

#include <memory>

namespace store {
class Database;
}

namespace ap {

struct PayablesReportOptions {
    PayablesSelection selection;
    core::GLPeriod period; // AP History only
    reports::PageSetup pageSetup;
    QLocale locale = QLocale::system();
};

std::unique_ptr<reports::ListReport> buildOpenPayablesReport(store::Database& db,
                                                             const PayablesReportOptions& options);
std::unique_ptr<reports::ListReport> buildAPHistoryReport(store::Database& db,
                                                          const PayablesReportOptions& options);

// "Aged Payables": every invoice owing as of a day or a period end by vendor, aged by invoice or
// due date, worked out from the invoices and cheques; home totals at today's rates. With a chart,
// the report's totals per age column are drawn above the table.
std::unique_ptr<reports::ListReport> buildAgedPayablesReport(store::Database& db,
                                                             const AgedPayablesSelection& selection,
                                                             const reports::PageSetup& pageSetup,
                                                             const QLocale& locale,
                                                             bool chart = false);

} // namespace ap
