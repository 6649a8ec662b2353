#pragma once
// The model under every list window: rows read by a query function and held as plain values,
// each with a key that the window positions on. Rereading runs the query to its end, so no
// statement stays open while the window waits for the user.

#include <QAbstractTableModel>

#include <optional>

namespace ui {

class KeyedTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int KeyRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    virtual void reload() = 0;
    virtual qint64 keyAt(int row) const = 0;
    virtual int rowOfKey(qint64 key) const = 0; // -1 when absent
    // The column's width in pixels at 96 dots per inch.
    virtual int designWidth(int column) const = 0;
};

} // namespace ui
