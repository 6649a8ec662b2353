#pragma once
// The rows of one dmLookUps table as a list model: the name, and the number where the table's
// lookups show one (account lookups list the name and then the number).

#include "LookupTable.h"

#include <QAbstractTableModel>

class dmLookUps;

namespace ui {

class LookupRows;

class LookupListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Number, ColumnCount };
    static constexpr int IdRole = Qt::UserRole + 1;

    LookupListModel(dmLookUps& lookups, LookupTable table, bool showNumber,
                    QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Reads the table on first use, so that a dialog made with its window reads nothing until
    // it is used.
    void ensureLoaded();
    const LookupRows& lookupRows();
    LookupTable table() const { return m_table; }
    dmLookUps& lookups() const { return m_lookups; }

private:
    void reread(LookupTable table);

    dmLookUps& m_lookups;
    LookupTable m_table;
    bool m_showNumber;
    const LookupRows* m_rows = nullptr; // nullptr until first used
};

} // namespace ui
