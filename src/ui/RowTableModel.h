#pragma once
// A list model over a vector of row structs. A list window names its columns (an enum ending in
// a count, in the same order as the columns given here) and the query function that reads rows:
//
//     enum Column { TaxName, Rate, ColumnCount };
//     RowTableModel<TaxRow> model({{"Name", 150, [](const TaxRow& r) { return r.name; }},
//                                  {"Rate", 60, rateText, Qt::AlignRight}},
//                                 [](const TaxRow& r) { return r.taxId; },
//                                 [this] { return readTaxes(db); });

#include "KeyedTableModel.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

namespace ui {

template <typename Row> struct ListColumn {
    QString caption;
    int designWidth = 80;
    std::function<QVariant(const Row&)> display;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

template <typename Row> class RowTableModel : public KeyedTableModel {
public:
    using Loader = std::function<std::vector<Row>()>;
    using KeyOf = std::function<qint64(const Row&)>;

    RowTableModel(std::vector<ListColumn<Row>> columns, KeyOf keyOf, Loader loader,
                  QObject* parent = nullptr)
        : KeyedTableModel(parent)
        , m_columns(std::move(columns))
        , m_keyOf(std::move(keyOf))
        , m_loader(std::move(loader))
    {}

    void reload() override
    {
        std::vector<Row> rows = m_loader();
        beginResetModel();
        m_rows = std::move(rows);
        m_rowOfKey.clear();
        endResetModel();
    }

    const std::vector<Row>& rows() const { return m_rows; }
    const Row& rowAt(int row) const { return m_rows.at(static_cast<size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const Row& row = rowAt(index.row());
        const ListColumn<Row>& column = m_columns.at(static_cast<size_t>(index.column()));
        switch (role) {
        case Qt::DisplayRole:
            return column.display ? column.display(row) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(column.alignment);
        case KeyRole:
            return m_keyOf(row);
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
            return {};
        const ListColumn<Row>& column = m_columns.at(static_cast<size_t>(section));
        if (role == Qt::DisplayRole)
            return column.caption;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(column.alignment);
        return {};
    }

    qint64 keyAt(int row) const override { return m_keyOf(rowAt(row)); }

    int rowOfKey(qint64 key) const override
    {
        // Built on the first search after a reload: most reloads never position on a key.
        if (m_rowOfKey.isEmpty() && !m_rows.empty()) {
            m_rowOfKey.reserve(static_cast<qsizetype>(m_rows.size()));
            for (int i = 0; i < rowCount(); ++i)
                m_rowOfKey.insert(m_keyOf(rowAt(i)), i);
        }
        return m_rowOfKey.value(key, -1);
    }

    int designWidth(int column) const override
    {
        return m_columns.at(static_cast<size_t>(column)).designWidth;
    }

private:
    std::vector<ListColumn<Row>> m_columns;
    KeyOf m_keyOf;
    Loader m_loader;
    std::vector<Row> m_rows;
    mutable QHash<qint64, int> m_rowOfKey;
};

} // namespace ui
