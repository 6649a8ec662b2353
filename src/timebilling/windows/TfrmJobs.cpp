/*
 * Implements the jobs list window: a ListWindow set up by jobsSetup, whose rows come from a
 * RowTableModel keyed by job ID and filled by shownJobs. Opening or adding a record runs the modal
 * TfrmJob through m_runDialog and then refreshes the list and moves to the job. The filter dialog
 * always narrows the list, but it narrows the list report only when Filter is on. Extra menu items
 * print one job, open its customer, and hand off to its time sheets through an opener the shell
 * supplies. The customer and time-sheet commands are gated by access rights.
 */
#include "TfrmJobs.h"

#include "AccessChecker.h"
#include "BusyCursor.h"
#include "DisplayFormats.h"
#include "Messages.h"
#include "ReportPrinting.h"
#include "TfrmCustomer.h"
#include "TfrmJob.h"
#include "TfrmJobsFilter.h"
#include "TfrmPreview.h"
#include "TimeBillingMessages.h"
#include "TrptJobs.h"

#include <QAction>
#include <QDate>
#include <QMenu>

namespace timebilling {

namespace {

ui::ListWindowSetup jobsSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("Jobs");
    setup.helpContext = 610;
    setup.sortOptions = {QStringLiteral("&Priority"), QStringLiteral("&Due Date")};
    // The sort index is a position in sortOptions: 0 is Priority and 1 is Due Date, matching the
    // Sort enum.
    setup.defaultSort = TfrmJobs::ByPriority;
    setup.outstandingView = true;
    setup.phoneAndEmail = true;
    setup.designClientHeight = 300;
    return setup;
}

// Unset flags give an empty string, so their cells show blank.
QString flag(bool on, const char* text)
{
    return on ? QString::fromLatin1(text) : QString();
}

} // namespace

TfrmJobs::TfrmJobs(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : ui::ListWindow(context, jobsSetup(), parent)
    , m_printerIsA4(printerIsA4)
    , m_rows(new ui::RowTableModel<JobListRow>(
          {{QStringLiteral("Priority"), 50,
            [](const JobListRow& row) {
                // A job without a priority shows an empty cell, not 0.
                return row.job.priority ? QString::number(*row.job.priority) : QString();
            },
            Qt::AlignRight | Qt::AlignVCenter},
           {QStringLiteral("Due"), 70,
            [this](const JobListRow& row) {
                // The locale is read from the context each time the column function is called.
                return core::formatDate(row.job.dueDate, this->context().locale);
            }},
           {QStringLiteral("Customer"), 160,
            [](const JobListRow& row) {
                return row.customerName;
            }},
           {QStringLiteral("Job"), 220,
            [](const JobListRow& row) {
                return row.job.jobName;
            }},
           {QStringLiteral("OK"), 30,
            [](const JobListRow& row) {
                return flag(row.job.authorized, "OK");
            }},
           {QStringLiteral("Completed"), 70,
            [](const JobListRow& row) {
                return flag(row.job.completed, "Completed");
            }}},
          [](const JobListRow& row) { return qint64{row.job.jobID}; },
          [this] { return shownJobs(); }))
    , m_filter(new TfrmJobsFilter(context, this))
    , m_printJob(new QAction(tr("Print &Selected Job..."), this))
    , m_customer(new QAction(tr("&Customer"), this))
    , m_timeSheets(new QAction(tr("&Time Sheet(s)"), this))
{
    setObjectName(QStringLiteral("frmJobs"));
    // By default the job window runs its own nested modal loop; setDialogRunner replaces this.
    m_runDialog = [](TfrmJob& window) {
        window.exec();
    };
    setModel(m_rows);
    setFilterDialog(m_filter);
    action(ui::ListCommand::Print)->setText(tr("Print &List..."));

    m_printJob->setObjectName(QStringLiteral("mnuPrintJob"));
    m_customer->setObjectName(QStringLiteral("mnuCustomer"));
    m_timeSheets->setObjectName(QStringLiteral("mnuTimeSheets"));
    // Stays disabled until setTimeSheetsOpener supplies a non-empty opener.
    m_timeSheets->setEnabled(false);
    connect(m_printJob, &QAction::triggered, this, &TfrmJobs::printSelectedJob);
    connect(m_customer, &QAction::triggered, this, &TfrmJobs::showCustomer);
    connect(m_timeSheets, &QAction::triggered, this, &TfrmJobs::showTimeSheets);
    // Inserting Print before the newly added Print Selected Job moves it, so the File menu reads
    // Print List... and then Print Selected Job...
    fileMenu()->insertAction(action(ui::ListCommand::Print), m_printJob);
    fileMenu()->insertAction(m_printJob, action(ui::ListCommand::Print));
    viewMenu()->addSeparator();
    viewMenu()->addAction(m_customer);
    viewMenu()->addAction(m_timeSheets);
    popupMenu()->addSeparator();
    auto* printFromPopup = popupMenu()->addAction(tr("Pr&int..."));
    printFromPopup->setObjectName(QStringLiteral("mnuPopupPrintJob"));
    connect(printFromPopup, &QAction::triggered, this, &TfrmJobs::printSelectedJob);
}

void TfrmJobs::setTimeSheetsOpener(JobListOpener opener)
{
    m_timeSheetsOpener = std::move(opener);
    // An empty std::function disables the item again.
    m_timeSheets->setEnabled(static_cast<bool>(m_timeSheetsOpener));
}

// The filter dialog's settings count even while the Filter item is unticked: the same row test
// runs for every job.
std::vector<JobListRow> TfrmJobs::shownJobs()
{
    // ByDueDate sorts by due date and then priority; any other index sorts by priority and then
    // due date.
    std::vector<JobListRow> rows =
        listJobs(context().db,
                 sortIndex() == ByDueDate ? JobSort::DueDatePriority : JobSort::PriorityDueDate);
    const JobFilter filter = m_filter->jobFilter();
    // outstanding() is passed to the same row test, so the outstanding view and the filter combine
    // in one pass.
    std::erase_if(rows,
                  [&](const JobListRow& row) { return !jobShown(row.job, outstanding(), filter); });
    return rows;
}

std::optional<JobListRow> TfrmJobs::currentJob() const
{
    const std::optional<qint64> key = currentKey();
    // The key can name a row that is no longer in the model (rowOfKey returns a negative), which
    // gives nullopt.
    const int row = key ? m_rows->rowOfKey(*key) : -1;
    if (row < 0)
        return std::nullopt;
    return m_rows->rowAt(row);
}

bool TfrmJobs::allowed(const QString& right, const QString& displayName) const
{
    // With no access checker in the context, every guarded command is refused.
    return context().access != nullptr && context().access->CheckAccess(right, displayName);
}

ui::RecordWindow* TfrmJobs::createRecordWindow(std::optional<qint64> key)
{
    std::unique_ptr<TfrmJob> window;
    try {
        if (key) {
            // The job is read again from the store rather than taken from the list row, so the
            // window gets the whole current record.
            const std::optional<JobRow> job = readJob(context().db, static_cast<int>(*key));
            if (!job) {
                // The job is no longer in the store: the refresh drops the stale row, and
                // returning nullptr opens nothing.
                refresh();
                return nullptr;
            }
            window = std::make_unique<TfrmJob>(context(), *job, false, this);
        } else {
            // A new job is started against today's date and passed with isNew true; it reaches the
            // store only if the window saves it.
            window = std::make_unique<TfrmJob>(
                context(), startJob(context().db, QDate::currentDate()), true, this);
        }
    } catch (const store::StoreError& error) {
        // A store error while reading or starting the job is shown, and no window opens.
        showStoreError(error);
        return nullptr;
    }
    m_runDialog(*window);
    // The ID and stored state are read before reset destroys the window.
    const int jobID = window->job().jobID;
    const bool stored = window->isStored();
    window.reset();
    refresh();
    // The list moves to the job only if it was stored; a new job cancelled before any save has no
    // row to land on.
    if (stored)
        positionOn(jobID);
    // The job window is modal and done: nothing stays open.
    return nullptr;
}

QString TfrmJobs::deleteCaption(qint64 key) const
{
    const int row = m_rows->rowOfKey(key);
    // The caption is empty when the key is not in the model.
    return row < 0 ? QString() : m_rows->rowAt(row).job.jobName;
}

QString TfrmJobs::deleteQuestion(qint64 key) const
{
    return messages::deleteJobQuestion(deleteCaption(key));
}

std::optional<core::Problem> TfrmJobs::deleteRow(qint64 key)
{
    const std::optional<JobRow> job = readJob(context().db, static_cast<int>(key));
    // A job that is already gone returns no problem, so the delete counts as done.
    if (!job)
        return std::nullopt;
    ui::BusyCursor busy;
    // Whatever Problem deleteJob reports is passed back to the list window, which refuses the
    // delete.
    return deleteJob(context().db, *job);
}

JobsReportQuery TfrmJobs::reportQuery() const
{
    JobsReportQuery query;
    query.sort = sortIndex() == ByDueDate ? JobSort::DueDatePriority : JobSort::PriorityDueDate;
    query.outstanding = outstanding();
    // Unlike shownJobs, the report applies the filter only while Filter is ticked, so the printout
    // can differ from the list on screen.
    if (filterOn())
        query.filter = m_filter->jobFilter();
    return query;
}

void TfrmJobs::print()
{
    JobsReportOptions options;
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = context().locale;
    options.formattedNotes = m_formattedNotes;
    options.query = reportQuery();
    std::unique_ptr<TrptJobs> report;
    {
        ui::BusyCursor busy;
        // The busy cursor covers only the report build and is released before the preview appears.
        report = buildJobsReport(context().db, options);
    }
    reports::TfrmPreview::preview(std::move(report), context().messages);
}

void TfrmJobs::printSelectedJob()
{
    const std::optional<qint64> key = currentKey();
    if (!key)
        return;
    TimeBillingReportOptions options;
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = context().locale;
    options.formattedNotes = m_formattedNotes;
    std::unique_ptr<TrptJob> report;
    {
        ui::BusyCursor busy;
        report = buildJobReport(context().db, static_cast<int>(*key), options);
    }
    // When no report comes back, no preview is shown.
    if (report)
        reports::TfrmPreview::preview(std::move(report), context().messages);
}

void TfrmJobs::showCustomer()
{
    const std::optional<JobListRow> row = currentJob();
    // Nothing happens for a job with no customer, or without the "Customers" right.
    if (!row || !row->job.customerID || !allowed(QStringLiteral("Customers"), QString()))
        return;
    (new ar::TfrmCustomer(context(), *row->job.customerID))->show();
}

void TfrmJobs::showTimeSheets()
{
    const std::optional<qint64> key = currentKey();
    if (!key || !m_timeSheetsOpener ||
        !allowed(QStringLiteral("TimeSheets"), QStringLiteral("Time Sheets")))
        return;
    // The key passed on is the job ID.
    m_timeSheetsOpener(*key);
}

ui::PhoneCall TfrmJobs::currentPhone() const
{
    const std::optional<JobListRow> row = currentJob();
    if (!row)
        return {};
    // The call is labelled with the customer's name.
    return {row->customerName, row->phone};
}

QString TfrmJobs::currentEmail() const
{
    const std::optional<JobListRow> row = currentJob();
    return row ? row->eMail : QString();
}

} // namespace timebilling
