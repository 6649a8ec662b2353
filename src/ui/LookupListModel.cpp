/*
 * Presents the rows of one dmLookUps table as a flat model, holding only a pointer to the rows
 * dmLookUps owns. The pointer stays null until ensureLoaded or lookupRows first needs it. After
 * that, tableInvalidated for this table makes the model fetch it again inside a reset.
 */
#include "LookupListModel.h"

#include "LookupRows.h"
#include "dmLookUps.h"

namespace ui {

LookupListModel::LookupListModel(dmLookUps& lookups, LookupTable table, bool showNumber,
                                 QObject* parent)
    : QAbstractTableModel(parent)
    , m_lookups(lookups)
    , m_table(table)
    , m_showNumber(showNumber)
{
    connect(&lookups, &dmLookUps::tableInvalidated, this, &LookupListModel::reread);
}

void LookupListModel::ensureLoaded()
{
    if (m_rows)
        return;
    beginResetModel();
    m_rows = &m_lookups.rows(m_table);
    endResetModel();
}

void LookupListModel::reread(LookupTable table)
{
    // A table that was never loaded stays unread, and other tables' invalidations are ignored.
    if (table != m_table || !m_rows)
        return;
    beginResetModel();
    m_rows = &m_lookups.rows(m_table);
    endResetModel();
}

const LookupRows& LookupListModel::lookupRows()
{
    ensureLoaded();
    return *m_rows;
}

int LookupListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_rows ? 0 : m_rows->size();
}

int LookupListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : (m_showNumber ? ColumnCount : 1);
}

QVariant LookupListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_rows || index.row() >= m_rows->size())
        return {};
    const LookupRow& row = m_rows->at(index.row());
    if (role == IdRole)
        return row.id;
    // Without showNumber only column 0 exists, so only the name shows. IdRole gives the key in
    // either column.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return index.column() == Number ? row.number : row.name;
    return {};
}

} // namespace ui
