#include "DataSet.h"

namespace reports {

namespace {
const ReportValue kEmpty;
}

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

const ReportValue& DataSet::value(int row, int fieldIndex) const
{
    if (row < 0 || row >= rowCount() || fieldIndex < 0)
        return kEmpty;
    const Row& values = m_rows[static_cast<size_t>(row)];
    return static_cast<size_t>(fieldIndex) < values.size() ? values[static_cast<size_t>(fieldIndex)]
                                                           : kEmpty;
}

const ReportValue& DataSet::value(int row, const QString& field) const
{
    return value(row, fieldIndex(field));
}

} // namespace reports
