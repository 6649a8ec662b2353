/*
 * Keeps a report's rows with a name-to-index table for fields, and lets rows read from a row
 * source be given up from the front. m_first counts the rows dropped, so row numbers stay fixed
 * while only the later rows are held. A lookup outside the held rows returns a shared empty value.
 */
#include "DataSet.h"

#include <algorithm>

namespace reports {

namespace {
const ReportValue kEmpty;
const DataSet::Row kEmptyRow;
} // namespace

DataSet::DataSet(const QStringList& fields)
{
    setFields(fields);
}

void DataSet::setFields(const QStringList& fields)
{
    m_fields = fields;
    m_indexOf.clear();
    for (int i = 0; i < fields.size(); ++i)
        m_indexOf.insert(fields[i], i);
}

int DataSet::fieldIndex(const QString& field) const
{
    return m_indexOf.value(field, -1);
}

void DataSet::appendRow(Row row)
{
    if (row.size() < static_cast<size_t>(m_fields.size()))
        row.resize(static_cast<size_t>(m_fields.size()));
    m_rows.push_back(std::move(row));
}

const DataSet::Row& DataSet::row(int index) const
{
    if (index < m_first || index >= rowCount())
        return kEmptyRow;
    return m_rows[static_cast<size_t>(index - m_first)];
}

void DataSet::releaseRowsBefore(int row)
{
    // Clamped to rowCount(): with rows 0 to 9 appended and m_first 0, releasing before 4 erases 4
    // rows and sets m_first to 4; a later call for 4 or less releases nothing.
    const int released = std::min(row, rowCount()) - m_first;
    if (released <= 0)
        return;
    m_rows.erase(m_rows.begin(), m_rows.begin() + released);
    m_first += released;
}

void DataSet::removeLastRow()
{
    if (!m_rows.empty())
        m_rows.pop_back();
}

const ReportValue& DataSet::value(int row, int fieldIndex) const
{
    if (row < m_first || row >= rowCount() || fieldIndex < 0)
        return kEmpty;
    const Row& values = m_rows[static_cast<size_t>(row - m_first)];
    return static_cast<size_t>(fieldIndex) < values.size() ? values[static_cast<size_t>(fieldIndex)]
                                                           : kEmpty;
}

const ReportValue& DataSet::value(int row, const QString& field) const
{
    return value(row, fieldIndex(field));
}

} // namespace reports
