#pragma once
// The rows of a grid whose cells changed, written once the change is complete. A cell's editor
// hands its text in from inside its own commit, where a refusal's message box or a redrawn grid
// would pull the editor away from under the view; so a changed row is written from the event
// loop, or at once when the window asks (before it moves lines, saves or closes).

#include <QList>
#include <QObject>
#include <QPersistentModelIndex>

#include <functional>

class QAbstractItemView;

namespace ui {

class EditedRows : public QObject {
    Q_OBJECT
public:
    // `write` writes one row and says whether it was taken; a refusal may redraw the grid.
    EditedRows(QAbstractItemView* grid, std::function<bool(int row)> write);

    // A cell of `row` changed: called from the grid's change signal.
    void mark(int row);
    // The open cell editor handed in (keep) or dropped, then closed.
    void finishEditor(bool keep);
    // Every marked row still in the grid written now; false when one was refused.
    bool writeNow();
    void discard() { m_rows.clear(); }
    // The grid's current cell has its editor open.
    bool isEditing() const;

private:
    QAbstractItemView* m_grid;
    std::function<bool(int)> m_write;
    QList<QPersistentModelIndex> m_rows;
    bool m_posted = false;
    bool m_writing = false;
};

} // namespace ui
