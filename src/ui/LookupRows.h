#pragma once
// The rows of one lookup table as dmLookUps read them: the key, the name shown in lookups, the
// number typed in number edits (where the table has one), and every field by name, with the
// computed display texts added as fields of their own.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace ui {

struct LookupRow {
    qint64 id = 0;
    QString name;
    QString number;
    QVariantList values; // in the order of LookupRows::fields()
};

class LookupRows {
public:
    LookupRows() = default;
    LookupRows(QStringList fields, std::vector<LookupRow> rows);

    const QStringList& fields() const { return m_fields; }
    const std::vector<LookupRow>& rows() const { return m_rows; }
    int size() const { return static_cast<int>(m_rows.size()); }
    const LookupRow& at(int index) const { return m_rows.at(static_cast<size_t>(index)); }

    // -1 when absent.
    int indexOfId(qint64 id) const;
    int indexOfNumber(const QString& number) const; // exact
    const LookupRow* byId(qint64 id) const;
    const LookupRow* byNumber(const QString& number) const;
    QVariant value(const LookupRow& row, const QString& field) const; // invalid when no field

private:
    QStringList m_fields;
    std::vector<LookupRow> m_rows;
    // Built on first search: most tables are only listed.
    void buildIndexes() const;
    mutable bool m_indexed = false;
    mutable QHash<qint64, int> m_byId;
    mutable QHash<QString, int> m_byNumber;
};

} // namespace ui
