#pragma once

// The time sheet list as printed from it: date, hours, employee, customer, job and invoice number
// in the list's order and with its filter, a sheet's notes on a second line when it has some.

#include "ListReport.h"
#include "TimeSheets.h"

#include <QLocale>

#include <memory>

namespace store {
class Database;
}

namespace timebilling {

struct TimeSheetsReportOptions {
    TimeSheetOrder order = TimeSheetOrder::WorkDateDescending;
    TimeSheetFilter filter;
    reports::PageSetup pageSetup;
    QLocale locale = QLocale::system();
};

class TrptTimeSheets : public reports::ListReport {
public:
    TrptTimeSheets(const reports::PageSetup& pageSetup, bool outstanding);

    void addSheet(const TimeSheetListRow& row);
};

std::unique_ptr<TrptTimeSheets> buildTimeSheetsReport(store::Database& db,
                                                      const TimeSheetsReportOptions& options);

// tamsel-cli's options for the list. Sort keys: "date-descending" (the default),
// "date-ascending", "invoice-no". Filters: "Employee=<EmployeeID>", "Customer=<CustomerID>",
// "Job=<JobID>", "InvoiceNo=<text>".
std::optional<TimeSheetsReportOptions> timeSheetsOptionsFromText(const QString& sort,
                                                                 const QStringList& filters,
                                                                 bool outstanding, QString* error);

} // namespace timebilling
