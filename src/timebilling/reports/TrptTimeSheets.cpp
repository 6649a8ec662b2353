/*
 * Prints time sheets as a list of date, hours, names, job and invoice number, each sheet's notes
 * on a child line under it. The builder reads the sheets with the options' order and filter and
 * hands each to addSheet, whose row values follow the column order and end with the Notes field.
 * timeSheetsOptionsFromText turns command-line text into those options, stopping at the first
 * entry it cannot read.
 */
#include "TrptTimeSheets.h"

#include "TimeSheetMessages.h"

#include <map>

namespace timebilling {

namespace {

constexpr qreal NotesHeight = 12;

} // namespace

TrptTimeSheets::TrptTimeSheets(const reports::PageSetup& paper, bool outstanding)
    : reports::ListReport(outstanding ? messages::TimeSheetsOutstanding : messages::TimeSheets,
                          paper)
{
    constexpr qreal date = 52, hours = 44, invoiceNo = 64;
    // The employee, customer and job columns split equally what widthBeside leaves beside the
    // three fixed widths.
    const qreal names = widthBeside({date, hours, invoiceNo, 0, 0}) / 3;
    addColumn(QStringLiteral("Date"), QStringLiteral("WorkDate"), date, reports::ColumnKind::Date);
    addColumn(QStringLiteral("Hours"), QStringLiteral("Hours"), hours, reports::ColumnKind::Hours);
    addColumn(QStringLiteral("Employee"), QStringLiteral("EmployeeName"), names);
    addColumn(QStringLiteral("Customer"), QStringLiteral("CustomerName"), names);
    addColumn(QStringLiteral("Job"), QStringLiteral("JobName"), names);
    addColumn(QStringLiteral("Invoice no."), QStringLiteral("InvoiceNo"), invoiceNo);
    addField(QStringLiteral("Notes"));

    // The notes under the names, making the sheet's line twice as high.
    reports::ReportBand& notes = addChild(*band(reports::BandKind::Detail), NotesHeight);
    const QRectF from = columnRect(QStringLiteral("EmployeeName"));
    // The notes start under the Employee column and run to the printable area's right edge, set to
    // stretch and in italics.
    reports::ReportElement& text = notes.addDataText(
        QRectF(from.left(), 0, pageSetup().printableRect().width() - from.left(), NotesHeight),
        QStringLiteral("Notes"));
    text.stretch = true;
    text.font.italic = true;
    // Returning false skips the notes band, so a sheet with empty or non-text notes prints on one
    // line.
    notes.beforePrint = [](reports::ReportBand& band) {
        const auto* value = std::get_if<QString>(&band.value(QStringLiteral("Notes")));
        return value != nullptr && !value->isEmpty();
    };
}

void TrptTimeSheets::addSheet(const TimeSheetListRow& row)
{
    const TimeSheet& sheet = row.sheet;
    data().appendRow(
        {sheet.workDate,
         sheet.hours ? reports::ReportValue(reports::Hours{*sheet.hours}) : reports::ReportValue(),
         row.employeeName, row.customerName, row.jobName, sheet.invoiceNo, sheet.notes});
}

std::unique_ptr<TrptTimeSheets> buildTimeSheetsReport(store::Database& db,
                                                      const TimeSheetsReportOptions& options)
{
    auto report = std::make_unique<TrptTimeSheets>(options.pageSetup, options.filter.outstanding);
    report->locale = options.locale;
    for (const TimeSheetListRow& row : listTimeSheets(db, options.order, options.filter))
        report->addSheet(row);
    return report;
}

std::optional<TimeSheetsReportOptions> timeSheetsOptionsFromText(const QString& sort,
                                                                 const QStringList& filters,
                                                                 bool outstanding, QString* error)
{
    // Sort keys must match exactly, case included; the filter names below match in any case.
    static const std::map<QString, TimeSheetOrder> orders = {
        {QStringLiteral("date-descending"), TimeSheetOrder::WorkDateDescending},
        {QStringLiteral("date-ascending"), TimeSheetOrder::WorkDateAscending},
        {QStringLiteral("invoice-no"), TimeSheetOrder::InvoiceNo},
    };
    TimeSheetsReportOptions options;
    options.filter.outstanding = outstanding;
    // An empty sort keeps the default, newest date first.
    if (!sort.isEmpty()) {
        const auto found = orders.find(sort);
        // The message goes to `error` only when a pointer is given; the result is empty either
        // way.
        if (found == orders.end()) {
            if (error)
                *error = u"Unknown sort '" + sort +
                         u"' (date-descending, date-ascending, "
                         u"invoice-no)";
            return std::nullopt;
        }
        options.order = found->second;
    }
    for (const QString& filter : filters) {
        // The field is the text before the first '=', the value everything after it:
        // 'InvoiceNo=A=B' filters on 'A=B', and an entry with no '=' has an empty value.
        const QString field = filter.section(u'=', 0, 0);
        const QString value = filter.section(u'=', 1);
        bool ok = true;
        if (field.compare(u"InvoiceNo", Qt::CaseInsensitive) == 0) {
            options.filter.invoiceNo = value;
            continue;
        }
        // A value that is not a whole number fails every ID filter, so 'Employee=x' is refused
        // like an unknown field. A later filter of the same field replaces an earlier one.
        const qint64 id = value.toLongLong(&ok);
        if (ok && field.compare(u"Employee", Qt::CaseInsensitive) == 0)
            options.filter.employeeID = id;
        else if (ok && field.compare(u"Customer", Qt::CaseInsensitive) == 0)
            options.filter.customerID = id;
        else if (ok && field.compare(u"Job", Qt::CaseInsensitive) == 0)
            options.filter.jobID = id;
        else {
            if (error)
                *error = u"Unknown filter '" + filter +
                         u"' (Employee=ID, Customer=ID, Job=ID, InvoiceNo=TEXT)";
            return std::nullopt;
        }
    }
    return options;
}

} // namespace timebilling
