/*
 * Collects changed rows as persistent indexes, so model inserts or removals made before the write
 * keep each index on its row, or invalidate it when the row goes. The first mark posts one queued
 * call to writeNow, and later marks before it runs only add rows. writeNow takes rows off the
 * front one by one, so a row marked during a write is written in the same loop.
 */
#include "EditedRows.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>

namespace ui {

EditedRows::EditedRows(QAbstractItemView* grid, std::function<bool(int row)> write)
    : QObject(grid)
    , m_grid(grid)
    , m_write(std::move(write))
{}

void EditedRows::mark(int row)
{
    // Column 0 stands for the whole row, and a row marked twice is kept once.
    const QPersistentModelIndex index(m_grid->model()->index(row, 0));
    if (!m_rows.contains(index))
        m_rows.append(index);
    // m_posted keeps at most one queued write pending; the lambda clears it before writing so that
    // marks made during the write post a new one.
    if (m_posted)
        return;
    m_posted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_posted = false;
            writeNow();
        },
        Qt::QueuedConnection);
}

bool EditedRows::isEditing() const
{
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() && m_grid->indexWidget(current) != nullptr;
}

void EditedRows::finishEditor(bool keep)
{
    const QModelIndex current = m_grid->currentIndex();
    QWidget* editor = current.isValid() ? m_grid->indexWidget(current) : nullptr;
    QAbstractItemDelegate* delegate =
        editor != nullptr ? m_grid->itemDelegateForIndex(current) : nullptr;
    // With no open editor, or no delegate for it, there is nothing to hand in or close.
    if (delegate == nullptr)
        return;
    if (keep)
        emit delegate->commitData(editor);
    // Dropping the edit closes with RevertModelCache so that the model's cached value is thrown
    // away.
    emit delegate->closeEditor(editor, keep ? QAbstractItemDelegate::NoHint
                                            : QAbstractItemDelegate::RevertModelCache);
}

bool EditedRows::writeNow()
{
    // A refusal's message box turns the event loop: the rows are then written here, once.
    if (m_writing)
        return true;
    m_writing = true;
    bool written = true;
    while (!m_rows.isEmpty()) {
        const QPersistentModelIndex index = m_rows.takeFirst();
        // An index made invalid by its row's removal is skipped and does not count as a refusal.
        if (index.isValid() && !m_write(index.row()))
            written = false;
    }
    m_writing = false;
    return written;
}

} // namespace ui
