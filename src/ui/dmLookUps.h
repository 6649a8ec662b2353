#pragma once
// The shared read-only lookup rows of the reference tables, each in its name order. A table is
// read on first use and read again once another connection has committed (PRAGMA data_version,
// checked when a window is activated or a lookup drops down) or this program wrote it.

#include "LookupRows.h"
#include "LookupTable.h"

#include <QLocale>
#include <QObject>

#include <array>
#include <optional>

namespace store {
class Database;
}

class dmLookUps : public QObject {
    Q_OBJECT
public:
    dmLookUps(store::Database& db, const QLocale& locale, QObject* parent = nullptr);

    const ui::LookupRows& rows(ui::LookupTable table);
    // Reads nothing: forgets the tables when another connection has committed since they were
    // read, and tells the lookup widgets.
    void refreshIfChanged();
    // After this program's own writes, which data_version does not count.
    void invalidate(ui::LookupTable table);
    void invalidateAll();

    store::Database& database() const { return m_db; }

signals:
    // The table's rows will be read again at their next use.
    void tableInvalidated(ui::LookupTable table);

private:
    store::Database& m_db;
    QLocale m_locale;
    std::array<std::optional<ui::LookupRows>, static_cast<size_t>(ui::LookupTable::Count)> m_tables;
    std::optional<qint64> m_dataVersion;
};
