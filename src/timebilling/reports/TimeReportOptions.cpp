/*
 * Builds one of the time billing reports from the dialog's options. It picks the page orientation
 * from the report kind and makes the selection line that names the chosen employee or customer.
 * The job status report is then filled from its rows, using only the customer from the selection.
 * Every other kind becomes a time report, filled from its lines under a from–to date line.
 */
#include "TimeReportOptions.h"

#include "DisplayFormats.h"
#include "TrptJobStatus.h"
#include "TrptTimeReport.h"

namespace timebilling {

QString timeReportSelectionLine(const TimeReportOptions& options)
{
    // The two employee kinds name only an employee, and every other kind, job status included,
    // names only a customer. An employee chosen for a customer report therefore prints no line.
    const bool byEmployee = options.kind == TimeReportKind::EmployeeSummary ||
                            options.kind == TimeReportKind::EmployeeDetail;
    if (byEmployee && options.selection.employeeID)
        return u"Employee: " + options.employeeName;
    if (!byEmployee && options.selection.customerID)
        return u"Customer: " + options.customerName;
    return QString();
}

std::unique_ptr<reports::Report> buildTimeReport(store::Database& db,
                                                 const TimeReportOptions& options)
{
    // The detail reports are wide: landscape, on Letter unless the printer is set to A4.
    const bool landscape = options.kind == TimeReportKind::EmployeeDetail ||
                           options.kind == TimeReportKind::CustomerDetail;
    const reports::PageSetup pageSetup = reports::PageSetup::choose(
        options.printerIsA4, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        options.printerDefault);
    const QString selectionLine = timeReportSelectionLine(options);
    // Job status has no date line; of the selection it uses only the customer.
    if (options.kind == TimeReportKind::JobStatus) {
        auto report = std::make_unique<TrptJobStatus>(pageSetup, selectionLine);
        report->locale = options.locale;
        report->setRows(jobStatusRows(db, options.selection.customerID), options.locale);
        return report;
    }
    const QString dateLine = core::formatDate(options.selection.from, options.locale) + u" - " +
                             core::formatDate(options.selection.to, options.locale);
    auto report =
        std::make_unique<TrptTimeReport>(options.kind, pageSetup, dateLine, selectionLine);
    report->locale = options.locale;
    report->setLines(timeLines(db, options.kind, options.selection));
    return report;
}

} // namespace timebilling
