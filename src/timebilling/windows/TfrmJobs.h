#pragma once
// "Jobs": the jobs by priority or due date, the outstanding ones at first, with the row filter of
// "Jobs Filter"; the modal job window, the delete rule (no time sheet of the job), the customer
// of the job, its time sheets, Phone and E-Mail of its customer, and the two job reports.

#include "ListWindow.h"
#include "RowTableModel.h"
// moc cannot parse <compare>, which the money type includes.
#ifndef Q_MOC_RUN
#include "Jobs.h"
#endif

#include <functional>

class QAction;
class QDialog;

namespace timebilling {

class TfrmJob;
class TfrmJobsFilter;

class TfrmJobs : public ui::ListWindow {
    Q_OBJECT
public:
    enum Sort { ByPriority, ByDueDate };

    TfrmJobs(const ui::WindowContext& context, bool printerIsA4 = false, QWidget* parent = nullptr);

    ui::RowTableModel<JobListRow>* model() const { return m_rows; }
    TfrmJobsFilter* jobsFilter() const { return m_filter; }
    QAction* customerAction() const { return m_customer; }
    QAction* timeSheetsAction() const { return m_timeSheets; }
    QAction* printJobAction() const { return m_printJob; }

    // The shell's way to the time-sheet list, filtered to a job; the command waits for it.
    using JobListOpener = std::function<void(qint64 jobID)>;
    void setTimeSheetsOpener(JobListOpener opener);
    // How the modal job window is run; tests drive it without a nested event loop.
    using DialogRunner = std::function<void(TfrmJob& window)>;
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    // Notes print in the styles they were written in (Tamsel.ini "PrintRichText").
    void setFormattedNotes(bool formatted) { m_formattedNotes = formatted; }

    void showCustomer();
    void showTimeSheets();
    void printSelectedJob();
    JobsReportQuery reportQuery() const;

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    QString deleteQuestion(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;
    QString currentEmail() const override;
    ui::PhoneCall currentPhone() const override;

private:
    std::vector<JobListRow> shownJobs();
    std::optional<JobListRow> currentJob() const;
    bool allowed(const QString& right, const QString& displayName) const;

    bool m_printerIsA4;
    bool m_formattedNotes = false;
    ui::RowTableModel<JobListRow>* m_rows;
    TfrmJobsFilter* m_filter;
    QAction* m_printJob;
    QAction* m_customer;
    QAction* m_timeSheets;
    JobListOpener m_timeSheetsOpener;
    DialogRunner m_runDialog;
};

} // namespace timebilling
