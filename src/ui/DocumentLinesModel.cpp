/*
 * Holds what every line model shares. The read-only switch both drops ItemIsEditable from each
 * cell and repaints all rows. setData hands an edit to the kind's setCell and turns a refusal into
 * a message and the refused signal.
 */
#include "DocumentLinesModel.h"

#include "Messages.h"

namespace ui {

DocumentLinesModel::DocumentLinesModel(Messages& messages, QWidget* messageParent, QObject* parent)
    : QAbstractTableModel(parent)
    , m_messages(messages)
    , m_messageParent(messageParent)
{}

void DocumentLinesModel::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

Qt::ItemFlags DocumentLinesModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!m_readOnly && index.isValid())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DocumentLinesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (m_readOnly || !index.isValid() || index.row() >= rowCount() ||
        (role != Qt::EditRole && role != ValueRole))
        return false;
    // The message is shown and refused emitted inside setData, so a grid committing an edit learns
    // of the refusal before its commit returns.
    if (const std::optional<QString> refusal = setCell(index.row(), index.column(), value)) {
        m_messages.error(*refusal, m_messageParent);
        emit refused(index);
        return false;
    }
    return true;
}

void DocumentLinesModel::lineChanged(int row)
{
    // The whole row is repainted, then linesEdited is emitted for the window.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit linesEdited();
}

} // namespace ui
