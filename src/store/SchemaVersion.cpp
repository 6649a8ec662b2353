#include "SchemaVersion.h"

#include "Database.h"
#include "StoreError.h"
#include "Transaction.h"

namespace store {

std::span<const Migration> schemaMigrations()
{
    // Version 1 is the first layout; later versions add their steps here.
    static const std::vector<Migration> steps;
    return steps;
}

void upgradeSchema(Database& db, std::span<const Migration> steps, int targetVersion)
{
    Transaction transaction(db);
    int version = db.schemaVersion();
    while (version < targetVersion) {
        const Migration* step = nullptr;
        for (const Migration& candidate : steps) {
            if (candidate.fromVersion == version)
                step = &candidate;
        }
        if (!step)
            throw StoreError(
                StoreError::Kind::Other,
                QStringLiteral("No upgrade is known from data version %1.").arg(version));
        step->apply(db);
        ++version;
        db.execute(QStringLiteral("PRAGMA user_version=%1").arg(version));
    }
    transaction.commit();
}

} // namespace store
