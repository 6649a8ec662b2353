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
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const Row& row(int index) const { return m_rows[static_cast<size_t>(index)]; }

    // An empty value for an unknown field or a row out of range, so a misspelt field prints
    // empty rather than crashing a print run.
    const ReportValue& value(int row, int fieldIndex) const;
    const ReportValue& value(int row, const QString& field) const;

private:
    QStringList m_fields;
    QHash<QString, int> m_indexOf;
    std::vector<Row> m_rows;
};

} // namespace reports
