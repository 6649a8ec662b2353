#pragma once

// What the time billing reports dialog and tamsel-cli hand to the five reports: the report, its
// selection and the names its title prints.

#include "PageSetup.h"
#include "Report.h"
#include "TimeReports.h"

#include <QLocale>

#include <memory>

namespace store {
class Database;
}

namespace timebilling {

struct TimeReportOptions {
    TimeReportKind kind = TimeReportKind::JobStatus;
    TimeReportSelection selection;
    // The chosen employee's or customer's name for the selection line; empty: all.
    QString employeeName;
    QString customerName;
    bool printerIsA4 = false;
    std::optional<QPageSize> printerDefault;
    QLocale locale = QLocale::system();
};

// The report's title as the dialog lists it ("Job Status Report").
QString timeReportTitle(TimeReportKind kind);
// "Employee: Ann Lee", "Customer: Acme Ltd" or empty.
QString timeReportSelectionLine(const TimeReportOptions& options);

std::unique_ptr<reports::Report> buildTimeReport(store::Database& db,
                                                 const TimeReportOptions& options);

} // namespace timebilling
