#pragma once
// The job window's task lines as the grid shows and edits them: each cell keeps what was typed,
// read into a task only when the line is stored (each line on its own, as the user leaves it).

#include "LinesModel.h"
#include "TaskColumns.h"
// moc cannot parse <compare>, which the money type includes.
#ifndef Q_MOC_RUN
#include "Jobs.h"
#include "Problem.h"
#endif

#include <QDate>
#include <QLocale>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class dmLookUps;

namespace timebilling {

// One task line of the grid.
struct TaskGridLine {
    std::optional<TaskRow> saved; // the task as stored; none: not stored yet
    std::optional<int> taskTypeID;
    QString taskTypeName;
    QString taskName;
    QString notes; // rich text
    QString dueText;
    QDate dueDate; // the date `dueText` was made from
    bool done = false;
    std::optional<int> employeeID;
    QString employeeName;
    QString hoursText;
    QString rateText;

    bool operator==(const TaskGridLine&) const = default;
};

class TaskLinesModel : public ui::LinesModel<TaskGridLine>, public TaskColumns {
public:
    TaskLinesModel(dmLookUps& lookups, const QLocale& locale, ui::Messages& messages,
                   QWidget* messageParent, QObject* parent = nullptr);

    // The job's tasks as read.
    void setTasks(const std::vector<TaskLine>& tasks);
    // One task as it is stored now.
    void setTask(int row, const TaskLine& task);
    // The line was stored as `saved`; what it shows stays as typed.
    void setSaved(int row, const TaskRow& saved);

    // The edits a line's cells take besides typing.
    void setDone(int row, bool done);
    // The due date a number of days on (back when negative); none counts as today first.
    void stepDueDate(int row, int days);
    // Tests set the day "today" is; the program reads the system clock.
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }
    QDate today() const { return m_today(); }
    void clearLookup(int row, int column);

    // An appended line that shows nothing: no task.
    bool isBlank(int row) const;
    // Neither a task type nor a name.
    bool lacksTypeAndName(int row) const;
    // The line as a task of job `jobID`, or the problem of a cell that does not read.
    std::optional<core::Problem> taskOf(int row, int jobID, TaskRow& task) const;

    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QLocale m_locale;
    std::function<QDate()> m_today = [] {
        return QDate::currentDate();
    };
};

} // namespace timebilling
