#pragma once
// The job window's task grid: the shared document grid over TaskLinesModel, with the keys of
// its own cells. In Done "y" or "d" sets it, "n" clears it and the space bar flips it; in Due "+"
// and "-" move the date a day; Delete clears a task type or an employee; Ctrl+Enter outside Due
// is Enter; Esc puts back the task being edited, or is the window's when there is none.

#include "DocumentLinesEditor.h"
#include "WindowContext.h"

#include <functional>

namespace timebilling {

class TaskLinesModel;

class TaskLinesEditor : public ui::DocumentLinesEditor {
    Q_OBJECT
public:
    // window: the job window; refusals are shown over it.
    TaskLinesEditor(const ui::WindowContext& context, QWidget* window);

    TaskLinesModel* tasks() const { return m_tasks; }
    // Esc: puts back the task being edited; false when there is none.
    void setUndoTask(std::function<bool()> undo) { m_undoTask = std::move(undo); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // A key of the current cell, with no editor open. True when handled.
    bool cellKey(const QKeyEvent* key, int row, int column);

    TaskLinesModel* m_tasks;
    std::function<bool()> m_undoTask;
};

} // namespace timebilling
