#pragma once
// Keeps the first columns of a table in place while the rest scroll sideways: a second view over
// the same model and selection lies over the table's left edge, showing only those columns, with
// the table's widths, rows and vertical position.

#include <QObject>
#include <QPointer>

class QModelIndex;
class QTableView;

namespace ui {

class FrozenColumns : public QObject {
    Q_OBJECT
public:
    // The table must have its model; `count` columns from the left stay.
    FrozenColumns(QTableView* table, int count);

    QTableView* frozenView() const { return m_frozen; }
    int count() const { return m_count; }

signals:
    // A double click on a frozen cell, as the table's own would be.
    void doubleClicked(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFrozenColumnsOnly();
    void updateGeometry();
    void keepCurrentInSight(const QModelIndex& current);
    int frozenWidth() const;

    QPointer<QTableView> m_table;
    QTableView* m_frozen;
    int m_count;
};

} // namespace ui
