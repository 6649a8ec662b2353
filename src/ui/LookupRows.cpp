/*
 * Holds one table's rows in read order and answers searches by key or number through hashes built
 * on the first search. value finds a field's column by its name in fields.
 */
#include "LookupRows.h"

#include <utility>

namespace ui {

LookupRows::LookupRows(QStringList fields, std::vector<LookupRow> rows)
    : m_fields(std::move(fields))
    , m_rows(std::move(rows))
{}

void LookupRows::buildIndexes() const
{
    if (m_indexed)
        return;
    m_indexed = true;
    m_byId.reserve(static_cast<qsizetype>(m_rows.size()));
    for (int i = 0; i < size(); ++i) {
        const LookupRow& row = at(i);
        m_byId.insert(row.id, i);
        // Rows without a number are not indexed, so an empty number is never found. When keys or
        // numbers repeat, insert keeps the later row.
        if (!row.number.isEmpty())
            m_byNumber.insert(row.number, i);
    }
}

int LookupRows::indexOfId(qint64 id) const
{
    buildIndexes();
    return m_byId.value(id, -1);
}

int LookupRows::indexOfNumber(const QString& number) const
{
    buildIndexes();
    return m_byNumber.value(number, -1);
}

const LookupRow* LookupRows::byId(qint64 id) const
{
    const int index = indexOfId(id);
    return index < 0 ? nullptr : &at(index);
}

const LookupRow* LookupRows::byNumber(const QString& number) const
{
    const int index = indexOfNumber(number);
    return index < 0 ? nullptr : &at(index);
}

QVariant LookupRows::value(const LookupRow& row, const QString& field) const
{
    const qsizetype column = m_fields.indexOf(field);
    if (column < 0 || column >= row.values.size())
        return {};
    return row.values.at(column);
}

} // namespace ui
