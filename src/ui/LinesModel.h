#pragma once
// The lines of one kind of document, its columns declared once as data:
//
//     LinesModel<JVLine> lines({amountColumn<JVLine>("Amount", 110, &JVLine::glAmount, locale),
//                               accountNumberColumn<JVLine>(...), accountNameColumn<JVLine>(...)},
//                              isBlank, messages, window);
//
// Each line remembers itself as it was read, so a column's rule can tell a new or changed value
// from one the line already had (a suspended account stays on a line that had it).

#include "DocumentLinesModel.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ui {

template <typename Line> struct LineColumn {
    QString caption;
    int designWidth = 80;
    LineCell cell = LineCell::Text;
    std::function<QVariant(const Line&)> display;
    // The editor's text, or a Lookup cell's id.
    std::function<QVariant(const Line&)> edit;
    // Takes an edited value into the line, or gives the refusal's message and leaves the line
    // as it was. stored: the line as it was read, nullopt for a new line.
    std::function<std::optional<QString>(Line& line, const std::optional<Line>& stored,
                                         const QVariant& value)>
        set;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    LookupTable lookup = LookupTable::GLAccnt; // of a Lookup cell
    int maxLength = 0;                         // of a typed cell; 0: any
    // Of a Choice cell: what its drop-down offers the line, and the drop-down's captions.
    std::function<std::vector<LineChoice>(const Line&)> choices;
    QStringList choiceCaptions;
};

template <typename Line> class LinesModel : public DocumentLinesModel {
public:
    // A line the user appended and never filled in: no line of the document.
    using IsBlank = std::function<bool(const Line&)>;

    LinesModel(std::vector<LineColumn<Line>> columns, IsBlank isBlank, Messages& messages,
               QWidget* messageParent, QObject* parent = nullptr)
        : DocumentLinesModel(messages, messageParent, parent)
        , m_columns(std::move(columns))
        , m_isBlank(std::move(isBlank))
    {}

    // The lines as read: each is its own stored line.
    void setLines(const std::vector<Line>& stored)
    {
        beginResetModel();
        m_lines.clear();
        for (const Line& line : stored)
            m_lines.push_back({line, line});
        m_before.reset();
        endResetModel();
    }
    // Every line the grid shows, blank ones too.
    std::vector<Line> lines() const
    {
        std::vector<Line> result;
        result.reserve(m_lines.size());
        for (const Edited& edited : m_lines)
            result.push_back(edited.line);
        return result;
    }
    // The lines a save writes: without the blank ones.
    std::vector<Line> keptLines() const
    {
        std::vector<Line> result;
        for (const Edited& edited : m_lines) {
            if (!m_isBlank(edited.line))
                result.push_back(edited.line);
        }
        return result;
    }
    const Line& lineAt(int row) const { return m_lines.at(static_cast<size_t>(row)).line; }
    // One line as it is stored now (saved on its own, or read again).
    void setLine(int row, const Line& stored)
    {
        if (row < 0 || row >= rowCount())
            return;
        m_lines[static_cast<size_t>(row)] = {stored, stored};
        if (m_before && m_before->first == row)
            m_before->second = stored;
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }

    int appendLine() override
    {
        if (isReadOnly())
            return -1;
        const int row = rowCount();
        beginInsertRows({}, row, row);
        m_lines.push_back({Line{}, std::nullopt});
        endInsertRows();
        m_before = {row, Line{}};
        emit linesEdited();
        return row;
    }
    void removeLine(int row) override
    {
        if (isReadOnly() || row < 0 || row >= rowCount())
            return;
        beginRemoveRows({}, row, row);
        m_lines.erase(m_lines.begin() + row);
        endRemoveRows();
        m_before.reset();
        emit linesEdited();
    }
    void beginLine(int row) override
    {
        if (row >= 0 && row < rowCount())
            m_before = {row, lineAt(row)};
    }
    void undoLine(int row) override
    {
        if (isReadOnly() || !m_before || m_before->first != row || row >= rowCount())
            return;
        m_lines[static_cast<size_t>(row)].line = m_before->second;
        lineChanged(row);
    }
    int rowOfKeptLine(int kept) const override
    {
        int seen = -1;
        for (int row = 0; row < rowCount(); ++row) {
            if (!m_isBlank(lineAt(row)) && ++seen == kept)
                return row;
        }
        return -1;
    }

    LineCell cellOf(int column) const override { return columnAt(column).cell; }
    LookupTable lookupOf(int column) const override { return columnAt(column).lookup; }
    int maxLengthOf(int column) const override { return columnAt(column).maxLength; }
    int designWidth(int column) const override { return columnAt(column).designWidth; }
    std::vector<LineChoice> choicesOf(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount() ||
            !columnAt(column).choices)
            return {};
        return columnAt(column).choices(lineAt(row));
    }
    QStringList choiceCaptionsOf(int column) const override
    {
        return column >= 0 && column < columnCount() ? columnAt(column).choiceCaptions
                                                     : QStringList();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
            return {};
        const LineColumn<Line>& column = columnAt(index.column());
        const Line& line = lineAt(index.row());
        switch (role) {
        case Qt::DisplayRole:
            return column.display ? column.display(line) : QVariant();
        case Qt::EditRole:
        case ValueRole:
            return column.edit ? column.edit(line) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(column.alignment);
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
            return QAbstractTableModel::headerData(section, orientation, role);
        if (role == Qt::DisplayRole)
            return columnAt(section).caption;
        return {};
    }

protected:
    std::optional<QString> setCell(int row, int column, const QVariant& value) override
    {
        if (column < 0 || column >= columnCount() || !columnAt(column).set)
            return std::nullopt;
        const LineColumn<Line>& declared = columnAt(column);
        Edited& edited = m_lines[static_cast<size_t>(row)];
        Line line = edited.line;
        if (std::optional<QString> refusal = declared.set(line, edited.stored, value))
            return refusal;
        if (!(line == edited.line)) {
            edited.line = line;
            lineChanged(row);
        }
        return std::nullopt;
    }

private:
    struct Edited {
        Line line;
        std::optional<Line> stored; // nullopt: not stored yet
    };

    const LineColumn<Line>& columnAt(int column) const
    {
        return m_columns.at(static_cast<size_t>(column));
    }

    std::vector<LineColumn<Line>> m_columns;
    IsBlank m_isBlank;
    std::vector<Edited> m_lines;
    std::optional<std::pair<int, Line>> m_before; // the line the user is on, as it was
};

} // namespace ui
