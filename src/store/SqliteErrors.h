#pragma once
// Turns SQLiteCpp's exceptions into StoreError inside the store; nothing outside sees them.

#include "StoreError.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <QString>

#include <cerrno>

namespace store {

namespace detail {

// The error number of the file's last failed system call, as the file itself keeps it.
inline int lastErrnoOf(sqlite3_file* file)
{
    int error = 0;
    if (file && file->pMethods)
        file->pMethods->xFileControl(file, SQLITE_FCNTL_LAST_ERRNO, &error);
    return error;
}

// Whether the books' file or their journal failed a write past the file-size limit. SQLite's
// own system error number is read after the failed write was rolled back, when it may be gone.
inline bool hitFileSizeLimit(sqlite3* handle)
{
    if (sqlite3_system_errno(handle) == EFBIG)
        return true;
    sqlite3_file* books = nullptr;
    sqlite3_file* journal = nullptr;
    sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &books);
    sqlite3_file_control(handle, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal);
    return lastErrnoOf(books) == EFBIG || lastErrnoOf(journal) == EFBIG;
}

} // namespace detail

// The failure of the last call on `handle`, read before anything else touches it. A write past a
// file-size limit (EFBIG) fails as a write to a full disk does, and is told the same way.
inline StoreError lastStoreError(sqlite3* handle)
{
    int code = sqlite3_extended_errcode(handle);
    QString message = QString::fromUtf8(sqlite3_errmsg(handle));
    if ((code & 0xff) == SQLITE_IOERR && detail::hitFileSizeLimit(handle)) {
        code = SQLITE_FULL;
        message = QString::fromUtf8(sqlite3_errstr(SQLITE_FULL));
    }
    return storeErrorFromSqlite(code, message);
}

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
