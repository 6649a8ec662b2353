#include "Pack.h"

#include "Database.h"
#include "MaintenanceMessages.h"
#include "Rebuild.h"
#include "Schema.h"
#include "StoreError.h"
#include "TableLocks.h"

#include <QFileInfo>

#include <vector>

namespace maintenance {

namespace {

// The caller's locks as they were: every table it had open is opened again, shared, once the
// pack is over; what the pack took exclusively is let go.
class OwnLocksRestorer {
public:
    explicit OwnLocksRestorer(store::TableLocks& locks)
        : m_locks(locks)
    {}
    ~OwnLocksRestorer()
    {
        for (const QString& table : m_taken)
            m_locks.close(table);
        for (const QString& table : m_wasOpen)
            m_locks.tryOpen(table);
    }
    OwnLocksRestorer(const OwnLocksRestorer&) = delete;
    OwnLocksRestorer& operator=(const OwnLocksRestorer&) = delete;

    // Our own shared open would stand in the way of the exclusive one: it is given up first.
    bool takeExclusive(const QString& table)
    {
        if (m_locks.isExclusive(table))
            return true;
        if (m_locks.isOpen(table)) {
            m_wasOpen << table;
            m_locks.close(table);
        }
        if (!m_locks.tryOpenExclusive(table))
            return false;
        m_taken << table;
        return true;
    }

private:
    store::TableLocks& m_locks;
    QStringList m_wasOpen;
    QStringList m_taken;
};

qint64 fileSize(const store::Database& db)
{
    return QFileInfo(db.path()).size();
}

} // namespace

int packSteps()
{
    return static_cast<int>(store::allTables().size()) + 2;
}

std::optional<core::Problem> packBooks(store::Database& db, store::TableLocks& ownLocks,
                                       store::BusyHandler* busy, const Progress& progress,
                                       PackSummary* summary)
{
    const int total = packSteps();
    int done = 0;
    const auto step = [&] {
        if (progress)
            progress(++done, total);
    };
    OwnLocksRestorer locks(ownLocks);
    const auto take = [&](const QString& table, const QString& refusal) {
        while (!locks.takeExclusive(table)) {
            if (!busy || busy->onBusy(refusal) == store::BusyAnswer::Cancel)
                return false;
        }
        return true;
    };
    // Company first: any other workstation holds it open for as long as it has the books.
    if (!take(QStringLiteral("Company"), messages::PackInUse))
        return core::Problem{messages::PackInUse, QString()};
    for (const store::TableDef& table : store::allTables()) {
        const QString name = QString::fromLatin1(table.name);
        if (!take(name, messages::tableInUse(name)))
            return core::Problem{messages::tableInUse(name), QString()};
        step();
    }
    try {
        PackSummary result;
        result.bytesBefore = fileSize(db);
        step();
        store::rebuildDatabase(db);
        result.bytesAfter = fileSize(db);
        step();
        if (summary)
            *summary = result;
    } catch (const store::StoreError& error) {
        return core::Problem{error.message(), QString()};
    }
    return std::nullopt;
}

} // namespace maintenance
