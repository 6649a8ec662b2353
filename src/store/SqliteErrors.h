#pragma once
// Turns SQLiteCpp's exceptions into StoreError inside the store; nothing outside sees them.

#include "StoreError.h"

#include <SQLiteCpp/Exception.h>

#include <QString>

namespace store {

inline StoreError toStoreError(const SQLite::Exception& e)
{
    return storeErrorFromSqlite(e.getExtendedErrorCode(), QString::fromUtf8(e.what()));
}

template <typename F> auto guarded(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const SQLite::Exception& e) {
        throw toStoreError(e);
    }
}

} // namespace store
