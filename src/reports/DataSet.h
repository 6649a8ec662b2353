#pragma once

// The rows of a report: named fields and the values of each row, built by the report's query
// function before the engine lays them out.

#include "ReportValue.h"

#include <QHash>
#include <QStringList>

#include <vector>

namespace reports {

class DataSet {
public:
    using Row = std::vector<ReportValue>;

    DataSet() = default;
    explicit DataSet(const QStringList& fields);

    void setFields(const QStringList& fields);
    const QStringList& fields() const { return m_fields; }
    // -1 when the set has no such field.
    int fieldIndex(const QString& field) const;

    // A row shorter than the fields is padded with empty values.
    void appendRow(Row row);
    void reserve(int rows) { m_rows.reserve(static_cast<size_t>(rows)); }
    // Every row appended, including those given up.
    int rowCount() const { return m_first + static_cast<int>(m_rows.size()); }
    // An empty row for one given up or out of range.
    const Row& row(int index) const;

    // Rows read from a row source pass through: the rows before `row` are given up, the rest
    // keep their numbers and values.
    void releaseRowsBefore(int row);
    // The rows still held.
    int heldRowCount() const { return static_cast<int>(m_rows.size()); }
    // The last row appended is given up and its number taken again (a row the filter left out).
    void removeLastRow();

    // An empty value for an unknown field or a row out of range, so a misspelt field prints
    // empty rather than crashing a print run.
    const ReportValue& value(int row, int fieldIndex) const;
    const ReportValue& value(int row, const QString& field) const;

private:
    QStringList m_fields;
    QHash<QString, int> m_indexOf;
    std::vector<Row> m_rows; // from row m_first on
    int m_first = 0;
};

} // namespace reports
