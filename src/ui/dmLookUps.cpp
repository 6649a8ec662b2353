/*
 * Keeps each lookup table's rows in an array slot indexed by the table enum and reads a table only
 * when its slot is empty. The first read also records the database's data version.
 * refreshIfChanged compares that version with the current one and, when they differ, empties every
 * filled slot. Each emptied slot emits tableInvalidated.
 */
#include "dmLookUps.h"

#include "Database.h"
#include "LookupSql.h"

dmLookUps::dmLookUps(store::Database& db, const QLocale& locale, QObject* parent)
    : QObject(parent)
    , m_db(db)
    , m_locale(locale)
{}

const ui::LookupRows& dmLookUps::rows(ui::LookupTable table)
{
    std::optional<ui::LookupRows>& cached = m_tables.at(static_cast<size_t>(table));
    if (!cached) {
        if (!m_dataVersion)
            m_dataVersion = m_db.dataVersion();
        cached = ui::readLookupTable(m_db, table, m_locale);
    }
    return *cached;
}

void dmLookUps::refreshIfChanged()
{
    const qint64 version = m_db.dataVersion();
    if (m_dataVersion && *m_dataVersion == version)
        return;
    m_dataVersion = version;
    invalidateAll();
}

void dmLookUps::invalidate(ui::LookupTable table)
{
    std::optional<ui::LookupRows>& cached = m_tables.at(static_cast<size_t>(table));
    // An empty slot sends no signal, so invalidateAll emits only for tables that had been read.
    if (!cached)
        return;
    cached.reset();
    emit tableInvalidated(table);
}

void dmLookUps::invalidateAll()
{
    for (int t = 0; t < static_cast<int>(ui::LookupTable::Count); ++t)
        invalidate(static_cast<ui::LookupTable>(t));
}
