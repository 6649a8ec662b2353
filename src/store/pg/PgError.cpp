#include "PgError.h"

#include "BooksTables.h"
#include "PgSchema.h"
#include "Schema.h"

namespace store {

namespace {

const TableDef* tableStoredAs(const QString& storedName)
{
    for (const TableDef* table : booksTables()) {
        if (pgName(QString::fromLatin1(table->name)) == storedName)
            return table;
    }
    return nullptr;
}

// The key is the table's primary key constraint, or the unique index that keeps a composite key
// holding a store-assigned field; anything else is one of the table's unique indexes.
StoreError keyClash(const PgFailure& failure)
{
    StoreError error(StoreError::Kind::KeyViolation, QStringLiteral("Key violation."));
    const TableDef* table = tableStoredAs(failure.table);
    if (!table)
        return error.withClash(StoreError::Clash::UniqueIndex, failure.table, QString());
    const QString tableName = QString::fromLatin1(table->name);
    if (failure.constraint == pgPrimaryKeyName(*table) ||
        (table->autoIncField() && table->primaryKey.size() > 1 &&
         failure.constraint == pgName(compositeKeyIndexName(*table))))
        return error.withClash(StoreError::Clash::PrimaryKey, tableName, QString());
    for (const IndexDef& index : table->indexes) {
        if (index.unique && failure.constraint == pgName(storedIndexName(*table, index)))
            return error.withClash(StoreError::Clash::UniqueIndex, tableName,
                                   QString::fromLatin1(index.name));
    }
    return error.withClash(StoreError::Clash::UniqueIndex, tableName, QString());
}

bool isBusy(const QString& state)
{
    return state == u"55P03"     // lock_not_available: lock_timeout ran out
           || state == u"40P01"  // deadlock_detected
           || state == u"40001"; // serialization_failure
}

// The server cannot go on with any write: it is gone, out of space or resources, or broken.
bool isServerFailure(const QString& state)
{
    return state.isEmpty() || state.startsWith(u"08") || state.startsWith(u"53") ||
           state.startsWith(u"57") || state.startsWith(u"58") || state.startsWith(u"XX");
}

} // namespace

StoreError storeErrorFromPg(const PgFailure& failure)
{
    const QString& state = failure.sqlState;
    if (state == u"23505")
        return keyClash(failure);
    if (state == u"23503")
        return StoreError(StoreError::Kind::MasterMissing,
                          QStringLiteral("Master record missing, or still referred to."));
    if (state == u"23514")
        return storeErrorFromCheck(failure.constraint);
    if (state == u"23502" || state.startsWith(u"22"))
        return StoreError(StoreError::Kind::InvalidValue, failure.message);
    if (isBusy(state))
        return StoreError(
            StoreError::Kind::Busy,
            QStringLiteral("The data is locked by another user: %1").arg(failure.message));
    if (isServerFailure(state))
        return StoreError(StoreError::Kind::Other, failure.message).asStoreFailure();
    return StoreError(StoreError::Kind::Other, failure.message);
}

} // namespace store
