/*
 * Builds the two job reports. buildJobsReport gives each job one line, then an optional notes line
 * carrying only the notes in the job's column, then a line per kept task, or a blank line when
 * none is kept. A filtered list puts its choices in title lines. buildJobReport prints one job's
 * details and prices as title lines, then a line per task. When formatted notes are asked for,
 * printNotesFormatted lays rich text over the job column and hides the plain text on notes lines.
 */
#include "TrptJobs.h"

#include "Database.h"
#include "DisplayFormats.h"
#include "Query.h"

#include <algorithm>

namespace timebilling {

namespace {

// Each width serves both its column and the widthBeside list, so the job column takes exactly what
// these leave.
constexpr qreal PriorityWidth = 40;
constexpr qreal CustomerWidth = 112;
constexpr qreal DueWidth = 50;
constexpr qreal TaskWidth = 120;
constexpr qreal FlagWidth = 30;

// An invalid date, a job or task without one, gives a blank cell.
reports::ReportValue dateValue(const QDate& date)
{
    return date.isValid() ? reports::ReportValue(date) : reports::ReportValue();
}

// An empty name when no such customer exists.
QString customerNameOf(store::Database& db, qint64 customerID)
{
    store::Query read =
        db.query(QStringLiteral("SELECT CustomerName FROM Customer WHERE CustomerID = ?"));
    read.bindInteger(1, customerID);
    return read.next() ? read.text(0) : QString();
}

// The two selection lines of a filtered list, as the page header shows them.
void addSelectionLines(store::Database& db, TrptJobs& report, const JobFilter& filter)
{
    // Each part begins with its own spaces, so parts stand apart. An unset part adds nothing, and
    // a line left empty adds no title line.
    QString first;
    if (filter.projectLeaderID)
        first += u"     Project Leader: " + employeeName(db, *filter.projectLeaderID);
    if (filter.customerID)
        first += u"     Customer: " + customerNameOf(db, *filter.customerID);
    QString second;
    if (filter.minPriority)
        second += u"     Min Priority: " + QString::number(*filter.minPriority);
    if (filter.okToProceed == YesNoAll::Yes)
        second += QStringLiteral("     OK to Proceed: Yes");
    if (filter.okToProceed == YesNoAll::No)
        second += QStringLiteral("     OK to Proceed: No");
    if (!first.isEmpty())
        report.addTitleLine(first);
    if (!second.isEmpty())
        report.addTitleLine(second);
}

// Completed items show Done; others leave the flag column blank.
QString done(bool completed)
{
    return completed ? QStringLiteral("Done") : QString();
}

// The field name shared by addField, the rich-text element, beforePrint and the notes rows.
const QString FormattedNotesField = QStringLiteral("FormattedNotes");

// A line of notes prints their formatted text where the job's name goes, in place of the plain
// text the line keeps for the CSV.
void printNotesFormatted(TrptJobs& report)
{
    report.addField(FormattedNotesField);
    reports::ReportBand* detail = report.band(reports::BandKind::Detail);
    reports::ReportElement* plain = nullptr;
    // Finds the job column's plain-text element; with more than one match the last one wins.
    for (const auto& element : detail->elements()) {
        if (element->kind() == reports::ElementKind::DataText && element->field == u"JobName")
            plain = element.get();
    }
    // The rich text takes the same rectangle as the plain text, so at most one of them should show
    // on a line.
    detail->addRichText(report.columnRect(QStringLiteral("JobName")), FormattedNotesField);
    // The plain text shows when the line has no formatted notes, as on job and task lines, or when
    // they are empty. Lines that carry them hide it, so the two are not printed over each other.
    detail->beforePrint = [plain](reports::ReportBand& band) {
        const auto* formatted = std::get_if<QString>(&band.value(FormattedNotesField));
        plain->visible = formatted == nullptr || formatted->isEmpty();
        return true;
    };
}

} // namespace

TrptJobs::TrptJobs(const QString& title, const reports::PageSetup& pageSetup)
    : reports::ListReport(title, pageSetup)
{
    addColumn(QStringLiteral("Priority"), QStringLiteral("Priority"), PriorityWidth,
              reports::ColumnKind::Number);
    addColumn(QStringLiteral("Customer"), QStringLiteral("CustomerName"), CustomerWidth);
    // The job column takes what the page leaves beside the other six, but never less than 100.
    addColumn(QStringLiteral("Job"), QStringLiteral("JobName"),
              std::max<qreal>(100, widthBeside({PriorityWidth, CustomerWidth, DueWidth, TaskWidth,
                                                FlagWidth, FlagWidth})),
              reports::ColumnKind::Memo);
    addColumn(QStringLiteral("Due"), QStringLiteral("DueDate"), DueWidth,
              reports::ColumnKind::Date);
    addColumn(QStringLiteral("Task"), QStringLiteral("TaskName"), TaskWidth,
              reports::ColumnKind::Memo);
    // Flag columns without headings; they hold OK and Done.
    addColumn(QString(), QStringLiteral("Authorized"), FlagWidth);
    addColumn(QString(), QStringLiteral("Completed"), FlagWidth);
}

TrptJob::TrptJob(const QString& title, const reports::PageSetup& pageSetup)
    : reports::ListReport(title, pageSetup)
{
    addColumn(QStringLiteral("Task Type"), QStringLiteral("TaskTypeName"), 90);
    // The list matches the six fixed widths of the other columns.
    addColumn(QStringLiteral("Task"), QStringLiteral("TaskName"),
              std::max<qreal>(100, widthBeside({90, 50, 30, 90, 45, 60})),
              reports::ColumnKind::Memo);
    addColumn(QStringLiteral("Due"), QStringLiteral("DueDate"), 50, reports::ColumnKind::Date);
    addColumn(QStringLiteral("Done"), QStringLiteral("Completed"), 30);
    addColumn(QStringLiteral("Employee"), QStringLiteral("EmployeeName"), 90);
    addColumn(QStringLiteral("Est.Hrs"), QStringLiteral("EstimatedHours"), 45,
              reports::ColumnKind::Hours);
    addColumn(QStringLiteral("Rate Ov."), QStringLiteral("RateOverride"), 60,
              reports::ColumnKind::Money);
}

std::unique_ptr<TrptJobs> buildJobsReport(store::Database& db, const JobsReportOptions& options)
{
    const QString title =
        options.query.outstanding ? QStringLiteral("Jobs (Outstanding)") : QStringLiteral("Jobs");
    auto report = std::make_unique<TrptJobs>(title, options.pageSetup);
    report->locale = options.locale;
    // Only a filtered query gets selection lines.
    if (options.query.filter)
        addSelectionLines(db, *report, *options.query.filter);
    if (options.formattedNotes)
        printNotesFormatted(*report);
    for (const JobListRow& row : jobsReportRows(db, options.query)) {
        const JobRow& job = row.job;
        // Priority starts empty and is set below only when the job has one, so a missing priority
        // prints blank, not zero.
        reports::DataSet::Row jobLine{reports::ReportValue(),
                                      row.customerName,
                                      job.jobName,
                                      dateValue(job.dueDate),
                                      QString(),
                                      job.authorized ? QStringLiteral("OK") : QString(),
                                      done(job.completed)};
        if (job.priority)
            jobLine[0] = qint64{*job.priority};
        report->data().appendRow(jobLine);
        // The notes line leaves every field empty except the job's column, which holds the plain
        // notes. The stored form goes into the formatted field only when formatted notes are asked
        // for, which is also the only case in which that field exists.
        if (!job.notes.isEmpty()) {
            const reports::DataSet& data = report->data();
            reports::DataSet::Row notes(static_cast<size_t>(data.fields().size()));
            notes[static_cast<size_t>(data.fieldIndex(QStringLiteral("JobName")))] =
                notesAsPlainText(job.notes);
            if (options.formattedNotes)
                notes[static_cast<size_t>(data.fieldIndex(FormattedNotesField))] = job.notes;
            report->data().appendRow(notes);
        }
        bool anyTask = false;
        for (const TaskLine& line : listTasks(db, job.jobID)) {
            const TaskRow& task = line.task;
            // Tasks without a name never print, and an outstanding list also drops completed
            // tasks. A job whose tasks are all skipped counts as having none.
            if (task.taskName.isEmpty() || (options.query.outstanding && task.completed))
                continue;
            anyTask = true;
            report->data().appendRow(
                {{}, {}, {}, dateValue(task.dueDate), task.taskName, {}, done(task.completed)});
        }
        // A job without tasks is followed by a small gap, so the next job stands apart.
        if (!anyTask)
            report->data().appendRow({});
    }
    return report;
}

std::unique_ptr<TrptJob> buildJobReport(store::Database& db, int jobID,
                                        const TimeBillingReportOptions& options)
{
    // Reads the list with outstanding off and no filter, then picks the job asked for; when it is
    // not found, the report is null.
    const std::vector<JobListRow> rows = jobsReportRows(db, JobsReportQuery{
                                                                JobSort::PriorityDueDate,
                                                                false,
                                                                std::nullopt,
                                                            });
    const auto found = std::find_if(rows.begin(), rows.end(), [jobID](const JobListRow& row) {
        return row.job.jobID == jobID;
    });
    if (found == rows.end())
        return nullptr;
    const JobRow& job = found->job;
    auto report = std::make_unique<TrptJob>(u"Job: " + job.jobName, options.pageSetup);
    report->locale = options.locale;
    const QLocale& locale = options.locale;
    report->addTitleLine(u"Customer: " + found->customerName);
    // A missing priority leaves its label followed by nothing.
    report->addTitleLine(
        u"Priority: " + (job.priority ? QString::number(*job.priority) : QString()) +
        u"     Due: " + core::formatDate(job.dueDate, locale) + u"     OK to Proceed: " +
        (job.authorized ? QStringLiteral("Yes") : QStringLiteral("No")));
    report->addTitleLine(u"Requested By: " + job.requestedBy + u"     On: " +
                         core::formatDate(job.requestedOn, locale));
    if (job.projectLeaderID)
        report->addTitleLine(u"Project Leader: " + employeeName(db, *job.projectLeaderID));
    // Each price is listed only when set; with none, the prices line is left out.
    QStringList prices;
    if (job.estimatedPrice)
        prices << u"Estimate: " + job.estimatedPrice->toDisplayText(locale);
    if (job.maximumPrice)
        prices << u"Max Price: " + job.maximumPrice->toDisplayText(locale);
    if (job.fixedPrice)
        prices << u"Fixed Price: " + job.fixedPrice->toDisplayText(locale);
    if (!prices.isEmpty())
        report->addTitleLine(prices.join(QStringLiteral("     ")));
    if (job.completed)
        report->addTitleLine(QStringLiteral("Done"));
    // The second argument tells addTitleText whether it gets the stored rich form or the plain
    // text.
    if (!job.notes.isEmpty())
        report->addTitleText(options.formattedNotes ? job.notes : notesAsPlainText(job.notes),
                             options.formattedNotes);
    for (const TaskLine& line : listTasks(db, jobID)) {
        const TaskRow& task = line.task;
        // Hours and rate start empty and are filled only when present, at index 5 (Est.Hrs) and
        // index 6 (Rate Ov.).
        reports::DataSet::Row values{line.taskTypeName,       task.taskName,
                                     dateValue(task.dueDate), done(task.completed),
                                     line.employeeName,       reports::ReportValue(),
                                     reports::ReportValue()};
        if (task.estimatedHours)
            values[5] = reports::Hours{*task.estimatedHours};
        if (task.rateOverride)
            values[6] = *task.rateOverride;
        report->data().appendRow(values);
    }
    return report;
}

} // namespace timebilling
