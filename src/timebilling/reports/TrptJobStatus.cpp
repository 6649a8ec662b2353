/*
 * Lays out the Job Status Report as a list grouped by JobID. The detail band prints a small line
 * per task, the group header prints the job's own values in bold across the columns, and the group
 * footer sums estimated and actual hours. setRows gives each row both its task values and hidden
 * job fields. The header reads the Job* copies, the detail band reads HasTask to skip jobs without
 * tasks, and the footer reads per-job counts to choose which sums show.
 */
#include "TrptJobStatus.h"

#include "DisplayFormats.h"
#include "TimeSheetMessages.h"

#include <map>

namespace timebilling {

namespace {

constexpr qreal DetailFontSize = 7;
constexpr qreal LineHeight = 12;
constexpr qreal RuleHeight = 2;

// A missing value becomes an empty ReportValue, so the cell prints blank rather than zero; present
// hours are wrapped in Hours to match the hours columns.
reports::ReportValue hoursValue(const std::optional<double>& hours)
{
    return hours ? reports::ReportValue(reports::Hours{*hours}) : reports::ReportValue();
}

reports::ReportValue moneyValue(const std::optional<core::Money>& money)
{
    return money ? reports::ReportValue(*money) : reports::ReportValue();
}

// A field that is not a qint64, an empty one included, counts as zero, so a band without the count
// hides its task line or its sums.
qint64 countOf(const reports::ReportBand& band, const QString& field)
{
    const auto* count = std::get_if<qint64>(&band.value(field));
    return count ? *count : 0;
}

} // namespace

TrptJobStatus::TrptJobStatus(const reports::PageSetup& pageSetup, const QString& selectionLine)
    : reports::ListReport(messages::JobStatusReport, pageSetup)
{
    using reports::ColumnKind;
    // Fixed widths for the number, date and money columns; the job, task and customer names share
    // what the page leaves.
    constexpr qreal priority = 40, due = 50, hours = 40, money = 52;
    // The job's name prints on its header line from its column across the empty hour and task
    // columns, so its own column is narrow; the task's and the customer's names share the rest.
    const qreal names = widthBeside({priority, due, hours, hours, money, money, money, 0, 0});
    // Example: with 300 left, the job column gets 60, the task column 90 and the customer the
    // remaining 150.
    const qreal jobWidth = names * 0.2, taskWidth = names * 0.3;
    addColumn(QStringLiteral("Priority"), QStringLiteral("Priority"), priority, ColumnKind::Number);
    addColumn(QStringLiteral("Due"), QStringLiteral("Due"), due);
    addColumn(QStringLiteral("Job"), QStringLiteral("Job"), jobWidth);
    addColumn(QStringLiteral("Est.Hrs"), QStringLiteral("EstimatedHours"), hours,
              ColumnKind::Hours);
    addColumn(QStringLiteral("Actual"), QStringLiteral("TotalHours"), hours, ColumnKind::Hours);
    addColumn(QStringLiteral("Task"), QStringLiteral("TaskName"), taskWidth, ColumnKind::Memo);
    addColumn(QStringLiteral("Est.Price"), QStringLiteral("EstimatedPrice"), money,
              ColumnKind::Money);
    addColumn(QStringLiteral("Max"), QStringLiteral("MaximumPrice"), money, ColumnKind::Money);
    addColumn(QStringLiteral("Fixed"), QStringLiteral("FixedPrice"), money, ColumnKind::Money);
    addColumn(QStringLiteral("Customer"), QStringLiteral("CustomerName"),
              names - jobWidth - taskWidth);
    // The job's own values, printed by its group header in the columns above.
    for (const char* field :
         {"JobPriority", "JobDue", "JobName", "JobEstimatedPrice", "JobMaximumPrice",
          "JobFixedPrice", "JobCustomerName", "Hold", "HasTask", "EstimateLines", "ActualLines"})
        addField(QString::fromLatin1(field));
    // An empty selection line adds no title line.
    if (!selectionLine.isEmpty())
        addTitleLine(selectionLine).font.bold = true;

    // The detail line is the task's: small, and none for a job without tasks.
    reports::ReportBand& detail = *band(reports::BandKind::Detail);
    // Every element of the detail band, the task line, gets the smaller size; the job's header
    // keeps its own.
    for (const auto& element : detail.elements())
        element->font.pointSize = DetailFontSize;
    // Returning false skips the line. A job with no tasks still has one row, carrying the job's
    // values for the header, but its HasTask is 0, so no empty task line prints.
    detail.beforePrint = [](reports::ReportBand& band) {
        return countOf(band, QStringLiteral("HasTask")) != 0;
    };

    // The group is keyed on JobID; its header carries the job's values and its footer the hour
    // sums.
    reports::ReportBand& job = addGroup(QStringLiteral("JobID"), {}, QString(), {});
    const struct {
        const char* column;
        const char* field;
        reports::DisplayMask mask;
        Qt::Alignment alignment;
    } headerValues[] = {
        {"Priority", "JobPriority", reports::DisplayMask::None, Qt::AlignRight},
        {"Due", "JobDue", reports::DisplayMask::None, Qt::AlignLeft},
        {"Job", "JobName", reports::DisplayMask::None, Qt::AlignLeft},
        {"EstimatedPrice", "JobEstimatedPrice", reports::DisplayMask::Money, Qt::AlignRight},
        {"MaximumPrice", "JobMaximumPrice", reports::DisplayMask::Money, Qt::AlignRight},
        {"FixedPrice", "JobFixedPrice", reports::DisplayMask::Money, Qt::AlignRight},
        {"CustomerName", "JobCustomerName", reports::DisplayMask::None, Qt::AlignLeft},
    };
    // "Hold" at the right of the task column, where the job's name ends.
    const QRectF task = columnRect(QStringLiteral("TaskName"), 2);
    // Width kept at the right of the task column for the Hold text.
    constexpr qreal HoldWidth = 30;
    for (const auto& value : headerValues) {
        // Each header value sits 2 below the band's top, the same offset the Hold text uses.
        QRectF at = columnRect(QString::fromLatin1(value.column), 2);
        // The job's name starts in the narrow Job column and is widened to the task column's right
        // edge less the Hold slot, so it runs over the empty hour and task columns without
        // covering Hold.
        if (qstrcmp(value.field, "JobName") == 0)
            at.setRight(task.right() - HoldWidth);
        reports::ReportElement& text =
            job.addDataText(at, QString::fromLatin1(value.field), value.mask, value.alignment);
        text.font.bold = true;
        // A long name takes further lines rather than being cut.
        text.stretch =
            qstrcmp(value.field, "JobName") == 0 || qstrcmp(value.field, "JobCustomerName") == 0;
    }
    // Hold prints in the slot the job's name was stopped short of.
    job.addDataText(QRectF(task.right() - HoldWidth, 2, HoldWidth, LineHeight),
                    QStringLiteral("Hold"), reports::DisplayMask::None, Qt::AlignRight)
        .font.bold = true;

    // The footer: each sum only when more than one task line adds to it; half high when neither
    // prints.
    reports::ReportBand& footer = *job.footer;
    const qreal top = RuleHeight;
    // Each field adds two elements, its rule and then its sum, in this order; beforePrint reaches
    // them by index 0 to 3.
    for (const char* field : {"EstimatedHours", "TotalHours"}) {
        const QRectF at = columnRect(QString::fromLatin1(field), top);
        footer.addShape(QRectF(at.left(), 0, at.width(), RuleHeight / 2));
        reports::ReportElement& sum =
            footer.addExpression(at, reports::Aggregate::Sum, QString::fromLatin1(field),
                                 reports::DisplayMask::HoursTotal, Qt::AlignRight);
        // Reset after each print, so each job's sum starts again from zero.
        sum.resetAfterPrint = true;
        sum.font.pointSize = DetailFontSize;
    }
    // Full height is the rule plus one line; beforePrint uses half of it when no sum shows.
    footer.height = top + LineHeight;
    const qreal fullHeight = footer.height;
    // Example: a job with estimates on 2 tasks and hours on 1 shows only the estimate rule and
    // sum, at full height. With 1 and 1, both are hidden and the footer shrinks to half height,
    // leaving a small gap. It always returns true, so the footer band is never skipped.
    footer.beforePrint = [fullHeight](reports::ReportBand& band) {
        const bool estimates = countOf(band, QStringLiteral("EstimateLines")) > 1;
        const bool actuals = countOf(band, QStringLiteral("ActualLines")) > 1;
        const auto& elements = band.elements();
        // Rule and sum of the estimates, then of the actual hours.
        elements[0]->visible = elements[1]->visible = estimates;
        elements[2]->visible = elements[3]->visible = actuals;
        band.height = estimates || actuals ? fullHeight : fullHeight / 2;
        return true;
    };

    // The CSV carries the job's values on every line.
    setCsvColumns({{QStringLiteral("Priority"), QStringLiteral("JobPriority")},
                   {QStringLiteral("Due"), QStringLiteral("JobDue")},
                   {QStringLiteral("Job"), QStringLiteral("JobName")},
                   {QStringLiteral("Task due"), QStringLiteral("Due")},
                   {QStringLiteral("Est.Hrs"), QStringLiteral("EstimatedHours")},
                   {QStringLiteral("Actual"), QStringLiteral("TotalHours")},
                   {QStringLiteral("Task"), QStringLiteral("TaskName")},
                   {QStringLiteral("Est.Price"), QStringLiteral("JobEstimatedPrice")},
                   {QStringLiteral("Max"), QStringLiteral("JobMaximumPrice")},
                   {QStringLiteral("Fixed"), QStringLiteral("JobFixedPrice")},
                   {QStringLiteral("Customer"), QStringLiteral("JobCustomerName")},
                   {QStringLiteral("Hold"), QStringLiteral("Hold")}});
}

// Works in two passes. The first counts, per job, the rows with an estimate and the rows with
// recorded hours. The second writes each row with its job's counts, so every row of a job carries
// the same numbers for the footer to test.
void TrptJobStatus::setRows(const std::vector<JobStatusRow>& rows, const QLocale& dateLocale)
{
    // Keyed by JobID, so the counts do not depend on where a job's rows fall in the list.
    std::map<qint64, std::pair<qint64, qint64>> counts; // job: lines with estimates, with hours
    for (const JobStatusRow& row : rows) {
        auto& [estimates, actuals] = counts[row.jobID];
        estimates += row.estimatedHours.has_value();
        actuals += row.totalHours.has_value();
    }
    for (const JobStatusRow& row : rows) {
        const auto& [estimates, actuals] = counts[row.jobID];
        // A completed task shows the Done text in place of its date.
        const QString due =
            row.taskCompleted ? messages::Done : core::formatDate(row.taskDueDate, dateLocale);
        // Values follow the ten columns, then the eleven added fields, then the job's ID. The
        // job's own columns are left empty on the task line because the header prints its Job*
        // copies. A row without a task has no due either.
        data().appendRow({
            reports::ReportValue(), // Priority
            row.hasTask ? reports::ReportValue(due) : reports::ReportValue(),
            reports::ReportValue(), // Job
            hoursValue(row.estimatedHours),
            hoursValue(row.totalHours),
            row.taskName,
            reports::ReportValue(),
            reports::ReportValue(),
            reports::ReportValue(),
            reports::ReportValue(),
            QString::number(row.priority),
            core::formatDate(row.dueDate, dateLocale),
            row.jobName,
            moneyValue(row.estimatedPrice),
            moneyValue(row.maximumPrice),
            moneyValue(row.fixedPrice),
            row.customerName,
            row.authorized ? QString() : messages::Hold,
            qint64{row.hasTask},
            estimates,
            actuals,
            row.jobID,
        });
    }
}

} // namespace timebilling
