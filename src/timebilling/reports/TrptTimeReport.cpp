/*
 * Prints hours from time lines grouped by employee for the two employee kinds and by customer for
 * the others. The constructor lays out the kind's columns, two hidden fields, the CSV columns, the
 * title lines, the group with its hours total and the report total; setLines then appends one row
 * per line, so it must follow the constructor. Each row holds the visible columns, then GroupName,
 * GroupLines and the group key, in the order they were added.
 */
#include "TrptTimeReport.h"

#include "TimeReportOptions.h"
#include "TimeSheetMessages.h"

namespace timebilling {

namespace {

bool byEmployee(TimeReportKind kind)
{
    return kind == TimeReportKind::EmployeeSummary || kind == TimeReportKind::EmployeeDetail;
}

// The key a line groups under: EmployeeID for the employee kinds, CustomerID for JobStatus,
// CustomerSummary and CustomerDetail.
qint64 groupOf(TimeReportKind kind, const TimeLine& line)
{
    return byEmployee(kind) ? line.employeeID : line.customerID;
}

} // namespace

TrptTimeReport::TrptTimeReport(TimeReportKind kind, const reports::PageSetup& pageSetup,
                               const QString& dateLine, const QString& selectionLine)
    : reports::ListReport(timeReportTitle(kind), pageSetup)
    , m_kind(kind)
{
    using reports::ColumnKind;
    constexpr qreal date = 52, hours = 48;
    const QString group =
        byEmployee(kind) ? QStringLiteral("EmployeeName") : QStringLiteral("CustomerName");
    switch (kind) {
    case TimeReportKind::EmployeeSummary:
        addColumn(QStringLiteral("Employee"), group, widthBeside({date, hours}));
        addColumn(QStringLiteral("Date"), QStringLiteral("WorkDate"), date, ColumnKind::Date);
        addColumn(QStringLiteral("Hours"), QStringLiteral("TotalHours"), hours, ColumnKind::Hours);
        break;
    case TimeReportKind::EmployeeDetail: {
        // The four name columns (Employee, Customer, Job, Task) share equally the width
        // widthBeside gives back, as CustomerSummary's two and the default's four do below.
        const qreal name = widthBeside({date, hours, 0, 0, 0}) / 4;
        addColumn(QStringLiteral("Employee"), group, name);
        addColumn(QStringLiteral("Date"), QStringLiteral("WorkDate"), date, ColumnKind::Date);
        addColumn(QStringLiteral("Hours"), QStringLiteral("TotalHours"), hours, ColumnKind::Hours);
        addColumn(QStringLiteral("Customer"), QStringLiteral("LineCustomerName"), name);
        addColumn(QStringLiteral("Job"), QStringLiteral("JobName"), name);
        addColumn(QStringLiteral("Task"), QStringLiteral("TaskName"), name);
        break;
    }
    case TimeReportKind::CustomerSummary: {
        const qreal name = widthBeside({hours, 0}) / 2;
        addColumn(QStringLiteral("Customer"), group, name);
        addColumn(QStringLiteral("Hours"), QStringLiteral("TotalHours"), hours, ColumnKind::Hours);
        addColumn(QStringLiteral("Job"), QStringLiteral("JobName"), name);
        break;
    }
    // JobStatus and CustomerDetail both take this customer layout.
    default: {
        const qreal name = widthBeside({hours, 0, 0, 0}) / 4;
        addColumn(QStringLiteral("Customer"), group, name);
        addColumn(QStringLiteral("Hours"), QStringLiteral("TotalHours"), hours, ColumnKind::Hours);
        addColumn(QStringLiteral("Job"), QStringLiteral("JobName"), name);
        addColumn(QStringLiteral("Task"), QStringLiteral("TaskName"), name);
        addColumn(QStringLiteral("Employee"), QStringLiteral("LineEmployeeName"), name);
        break;
    }
    }
    // The CSV names the employee or customer on every line, not only on the group's first.
    addField(QStringLiteral("GroupName"));
    std::vector<reports::CsvColumn> csv = csvColumns();
    // The first printed column's cell is blank after a group's first row, so the CSV reads its
    // first column from GroupName, which setLines fills with the full name on every row.
    csv.front().field = QStringLiteral("GroupName");
    setCsvColumns(std::move(csv));
    // GroupLines holds the size of the row's group, which the footer reads to decide whether to
    // print its total.
    addField(QStringLiteral("GroupLines"));

    // The date line under the title, the selection at its right, both bold at 8 points.
    reports::ReportElement& dates = addTitleLine(dateLine);
    dates.font.bold = true;
    dates.font.pointSize = 8;
    dates.alignment = Qt::AlignHCenter | Qt::AlignTop;
    if (!selectionLine.isEmpty()) {
        reports::ReportElement& selection =
            band(reports::BandKind::Title)->addLabel(dates.rect, selectionLine, Qt::AlignRight);
        selection.font = dates.font;
    }

    reports::ReportBand& header =
        addGroup(byEmployee(kind) ? QStringLiteral("EmployeeID") : QStringLiteral("CustomerID"), {},
                 byEmployee(kind) ? messages::EmployeeTotal : messages::CustomerTotal,
                 {QStringLiteral("TotalHours")});
    // The group header takes no height: the group's name prints in the first column of its first
    // row instead.
    header.height = 0;
    reports::ReportBand& footer = *header.footer;
    const qreal fullHeight = footer.height;
    // A group of one line hides the footer's elements and keeps a third of its height as a gap; a
    // group of two or more prints the total at full height. Example: keys 5, 5, 7 give GroupLines
    // 2, 2, 1, so a total prints under group 5 only. A row whose GroupLines is not an integer
    // counts as one line.
    footer.beforePrint = [fullHeight](reports::ReportBand& band) {
        const auto* lines = std::get_if<qint64>(&band.value(QStringLiteral("GroupLines")));
        const bool total = lines != nullptr && *lines > 1;
        for (const auto& element : band.elements())
            element->visible = total;
        band.height = total ? fullHeight : fullHeight / 3;
        return true;
    };
    addSummary(messages::ReportTotal, {QStringLiteral("TotalHours")});
}

void TrptTimeReport::setLines(const std::vector<TimeLine>& lines)
{
    std::vector<qint64> groupLines(lines.size(), 0);
    // Groups are runs of adjacent lines with the same key, so lines must come sorted by that key;
    // a key seen again after another key starts a second group.
    for (size_t first = 0; first < lines.size();) {
        size_t end = first;
        while (end < lines.size() && groupOf(m_kind, lines[end]) == groupOf(m_kind, lines[first]))
            ++end;
        for (size_t i = first; i < end; ++i)
            groupLines[i] = static_cast<qint64>(end - first);
        first = end;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const TimeLine& line = lines[i];
        // Only a group's first row gets its name in the first column; later rows leave it empty.
        const bool firstOfGroup = i == 0 || groupOf(m_kind, lines[i - 1]) != groupOf(m_kind, line);
        // Customer groups name the customer; employee groups name the employee, or the
        // unknown-employee message when the line's employee is missing.
        const QString fullName = !byEmployee(m_kind)    ? line.customerName
                                 : line.employeeMissing ? messages::UnknownEmployee
                                                        : line.employeeName;
        const QString groupName = firstOfGroup ? fullName : QString();
        const reports::ReportValue hours(reports::Hours{line.totalHours});
        const qint64 key = groupOf(m_kind, line);
        // Each row lists its values in the order the constructor added this kind's columns, then
        // GroupName and GroupLines, then the group key; a change to one layout needs the same
        // change here.
        switch (m_kind) {
        case TimeReportKind::EmployeeSummary:
            data().appendRow({groupName, line.workDate, hours, fullName, groupLines[i], key});
            break;
        case TimeReportKind::EmployeeDetail:
            data().appendRow({groupName, line.workDate, hours, line.customerName, line.jobName,
                              line.taskName, fullName, groupLines[i], key});
            break;
        case TimeReportKind::CustomerSummary:
            data().appendRow({groupName, hours, line.jobName, fullName, groupLines[i], key});
            break;
        default:
            data().appendRow({groupName, hours, line.jobName, line.taskName, line.employeeName,
                              fullName, groupLines[i], key});
            break;
        }
    }
}

QString timeReportTitle(TimeReportKind kind)
{
    switch (kind) {
    case TimeReportKind::JobStatus:
        return messages::JobStatusReport;
    case TimeReportKind::EmployeeSummary:
        return messages::EmployeeTimeSummary;
    case TimeReportKind::EmployeeDetail:
        return messages::EmployeeTimeDetail;
    case TimeReportKind::CustomerSummary:
        return messages::CustomerTimeSummary;
    case TimeReportKind::CustomerDetail:
        return messages::CustomerTimeDetail;
    }
    // A kind outside the listed cases has an empty title.
    return QString();
}

} // namespace timebilling
