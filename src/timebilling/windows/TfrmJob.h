#pragma once
// One job, modal: its header fields and its task grid. A task is stored in its own transaction as
// soon as the grid leaves it; Cancel undoes only what has not been stored yet; closing the window
// any other way saves what is pending, as OK does. A task that fails to save stays in the grid
// with what the user typed.

#include "WindowContext.h"
// moc cannot parse <compare>, which the money type includes.
#ifndef Q_MOC_RUN
#include "Jobs.h"
#endif
#include "TaskColumns.h"

#include <QDialog>

#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QToolButton;

namespace ui {
class DateEdit;
class LookupComboBox;
class TfrmCalendar;
} // namespace ui

namespace timebilling {

class TaskLinesEditor;
class TaskLinesModel;
class TfrmJobNotes;

class TfrmJob : public QDialog, public TaskColumns {
    Q_OBJECT
public:
    // isNew: a job just started (numbered, not stored yet).
    TfrmJob(const ui::WindowContext& context, const JobRow& job, bool isNew,
            QWidget* parent = nullptr);
    ~TfrmJob() override;

    const JobRow& job() const { return m_job; }
    bool isStored() const { return m_original.has_value(); }

    // OK: the job and the pending task stored, the window closed; false when refused.
    bool runOk();
    // Cancel: the pending task and job changes dropped, the window closed.
    void cancel();
    // The grid's pending task stored; true when there was nothing to store.
    bool storePendingTask();
    void newTask();
    void deleteCurrentTask();
    void moveCurrentTask(MoveDirection direction);
    void editTaskNotes(int row);
    void editJobNotes();

    QLineEdit* jobName() const { return m_jobName; }
    QLineEdit* customerNo() const { return m_customerNo; }
    ui::LookupComboBox* customer() const { return m_customer; }
    QLineEdit* requestedBy() const { return m_requestedBy; }
    QSpinBox* priority() const { return m_priority; }
    TaskLinesEditor* grid() const { return m_grid; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QToolButton* moveUpButton() const { return m_moveUp; }
    QToolButton* moveDownButton() const { return m_moveDown; }
    int nextLineNo() const { return m_nextLineNo; }

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeGrid();
    void loadJob();
    void loadTasks(std::optional<int> selectLineNo = std::nullopt);
    void addDueButton(QWidget* editor, const QModelIndex& index);
    void revertPendingTask();
    // The user left a task's line: it is stored, or dropped when nothing was typed into a new
    // one. False when it could not be stored and the user stays on it.
    bool taskLeft(const QModelIndex& left);
    void customerNumberLeft();
    void customerChosen(std::optional<qint64> id);
    void applyCustomer(const JobCustomer& choice);
    JobRow editedJob() const;
    bool storeJob();
    bool storeTask(int row);
    void showProblem(const core::Problem& problem, int row = -1);
    void storeFailed(const QString& message);
    void focusNextControl(QWidget* from);
    void cellDoubleClicked(int row, int column);
    // The calendar on the task's due date: the day chosen, or nullopt when cancelled.
    std::optional<QVariant> askDueDate(int row);
    void taskStored();
    ui::TfrmCalendar& calendar();

    ui::WindowContext m_context;
    JobRow m_job;
    std::optional<JobRow> m_original;
    int m_nextLineNo;
    int m_pendingRow = -1;
    bool m_loading = false;
    bool m_closing = false;
    TfrmJobNotes* m_notesEditor = nullptr;
    std::unique_ptr<ui::TfrmCalendar> m_ownCalendar;

    QLineEdit* m_jobName;
    QLineEdit* m_customerNo;
    ui::LookupComboBox* m_customer;
    QLineEdit* m_requestedBy;
    ui::DateEdit* m_requestedOn;
    ui::DateEdit* m_dueDate;
    QSpinBox* m_priority;
    ui::LookupComboBox* m_projectLeader;
    QCheckBox* m_completed;
    QCheckBox* m_authorized;
    QLineEdit* m_estimate;
    QLineEdit* m_maxPrice;
    QLineEdit* m_fixedPrice;
    QTextEdit* m_notes;
    TaskLinesEditor* m_grid;
    TaskLinesModel* m_tasks;
    QToolButton* m_moveUp;
    QToolButton* m_moveDown;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace timebilling
