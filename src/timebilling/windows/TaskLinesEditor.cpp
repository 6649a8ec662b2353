#include "TaskLinesEditor.h"

#include "TaskLinesModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace timebilling {

TaskLinesEditor::TaskLinesEditor(const ui::WindowContext& context, QWidget* window)
    : ui::DocumentLinesEditor(
          context.lookups,
          new TaskLinesModel(context.lookups, context.locale, context.messages, window), 1.0,
          window)
    , m_tasks(static_cast<TaskLinesModel*>(lines()))
{
    m_tasks->setParent(this);
    setObjectName(QStringLiteral("grdTasks"));
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    horizontalHeader()->setStretchLastSection(false);
    // A task is appended by the keys or the pop-up only, never by coming to the grid.
    setOffersFirstLine(false);
}

bool TaskLinesEditor::cellKey(const QKeyEvent* key, int row, int column)
{
    const QString text = key->text();
    if (key->key() == Qt::Key_Delete &&
        (column == TaskLinesModel::TaskTypeColumn || column == TaskLinesModel::EmployeeColumn)) {
        m_tasks->clearLookup(row, column);
        return true;
    }
    if (column == TaskLinesModel::DoneColumn) {
        if (text == u"y" || text == u"Y" || text == u"d" || text == u"D") {
            m_tasks->setDone(row, true);
            return true;
        }
        if (text == u"n" || text == u"N") {
            m_tasks->setDone(row, false);
            return true;
        }
        if (key->key() == Qt::Key_Space) {
            m_tasks->setDone(row, !m_tasks->lineAt(row).done);
            return true;
        }
    }
    if (column == TaskLinesModel::DueColumn && (text == u"+" || text == u"-")) {
        m_tasks->stepDueDate(row, text == u"+" ? 1 : -1);
        return true;
    }
    return false;
}

void TaskLinesEditor::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!isEditing() && event->key() == Qt::Key_Escape) {
        // With no task to put back, Esc closes the window as anywhere else in it.
        if (m_undoTask && m_undoTask())
            event->accept();
        else
            event->ignore();
        return;
    }
    if (enter && !current.isValid()) {
        appendLine();
        event->accept();
        return;
    }
    if (!isEditing() && current.isValid() && cellKey(event, current.row(), current.column())) {
        event->accept();
        return;
    }
    if (enter && event->modifiers().testFlag(Qt::ControlModifier) &&
        current.column() != TaskLinesModel::DueColumn) {
        QKeyEvent plain(event->type(), event->key(), Qt::NoModifier, event->text());
        ui::DocumentLinesEditor::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    ui::DocumentLinesEditor::keyPressEvent(event);
}

void TaskLinesEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The click before set the current cell's editor to open unless a double click followed:
    // this is one, also where the due date's calendar takes it.
    edit(indexAt(event->position().toPoint()), QAbstractItemView::DoubleClicked, event);
    ui::DocumentLinesEditor::mouseDoubleClickEvent(event);
}

} // namespace timebilling
