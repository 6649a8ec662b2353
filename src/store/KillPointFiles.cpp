/*
 * Registers, once and only when kill points are armed, an SQLite VFS that wraps the default one
 * and becomes the new default, so that connections opened afterwards go through it. Each open file
 * is a CountedFile: the wrapper's sqlite3_file header, followed in the same block by the real
 * VFS's file. Every method forwards to the real file or VFS. Truncate, sync and file deletion call
 * core::killPoint first, so a test can stop the process just before that step reaches the disk.
 * Shared-memory and fetch methods are forwarded only when the real file's method table is new
 * enough to have them.
 */
#include "KillPointFiles.h"

#include "KillPoints.h"

#include <sqlite3.h>

#include <mutex>

namespace store {

namespace {

// The file as the layer sees it: its own part first, the real file's right behind.
struct CountedFile {
    // This must stay the first member, so that the sqlite3_file pointer SQLite passes in can be
    // cast to CountedFile.
    sqlite3_file base;
    // Points just past this struct, into the block of szOsFile bytes that SQLite allocates for
    // each file.
    sqlite3_file* real;
};

// Set once, under call_once, before any counted file can be opened.
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs countingVfs;

sqlite3_file* realOf(sqlite3_file* file)
{
    return reinterpret_cast<CountedFile*>(file)->real;
}

int countedClose(sqlite3_file* file)
{
    return realOf(file)->pMethods->xClose(realOf(file));
}

int countedRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}

int countedWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
}

int countedTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    // The kill point comes first, so a killed process leaves the file untruncated.
    core::killPoint();
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}

int countedSync(sqlite3_file* file, int flags)
{
    // The kill point comes before the sync, so data not yet synced may be lost just as in a real
    // crash.
    core::killPoint();
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}

int countedFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}

int countedLock(sqlite3_file* file, int level)
{
    return realOf(file)->pMethods->xLock(realOf(file), level);
}

int countedUnlock(sqlite3_file* file, int level)
{
    return realOf(file)->pMethods->xUnlock(realOf(file), level);
}

int countedCheckReservedLock(sqlite3_file* file, int* held)
{
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), held);
}

int countedFileControl(sqlite3_file* file, int operation, void* argument)
{
    return realOf(file)->pMethods->xFileControl(realOf(file), operation, argument);
}

int countedSectorSize(sqlite3_file* file)
{
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}

int countedDeviceCharacteristics(sqlite3_file* file)
{
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}

// The books never run in WAL mode and map no memory, but a file asked anyway answers as the
// real one would.
int countedShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory)
{
    const sqlite3_io_methods* methods = realOf(file)->pMethods;
    // A real method table below version 2 has no shared-memory slots; mapping and locking then
    // report an I/O error instead of calling a pointer that is missing.
    if (methods->iVersion < 2)
        return SQLITE_IOERR_SHMMAP;
    return methods->xShmMap(realOf(file), region, size, extend, memory);
}

int countedShmLock(sqlite3_file* file, int offset, int count, int flags)
{
    const sqlite3_io_methods* methods = realOf(file)->pMethods;
    if (methods->iVersion < 2)
        return SQLITE_IOERR_SHMLOCK;
    return methods->xShmLock(realOf(file), offset, count, flags);
}

void countedShmBarrier(sqlite3_file* file)
{
    const sqlite3_io_methods* methods = realOf(file)->pMethods;
    // Without shared memory there is nothing to order, so the barrier does nothing.
    if (methods->iVersion >= 2)
        methods->xShmBarrier(realOf(file));
}

int countedShmUnmap(sqlite3_file* file, int deleteFlag)
{
    const sqlite3_io_methods* methods = realOf(file)->pMethods;
    if (methods->iVersion < 2)
        return SQLITE_OK;
    return methods->xShmUnmap(realOf(file), deleteFlag);
}

int countedFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** page)
{
    const sqlite3_io_methods* methods = realOf(file)->pMethods;
    // Setting *page to nullptr with SQLITE_OK tells SQLite that no mapped page is available, and
    // it reads through xRead instead.
    if (methods->iVersion < 3) {
        *page = nullptr;
        return SQLITE_OK;
    }
    return methods->xFetch(realOf(file), offset, amount, page);
}

int countedUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    const sqlite3_io_methods* methods = realOf(file)->pMethods;
    if (methods->iVersion < 3)
        return SQLITE_OK;
    return methods->xUnfetch(realOf(file), offset, page);
}

// Declared as version 3, so SQLite may call every slot below; each newer slot first checks the
// real file's version before using it.
const sqlite3_io_methods countedMethods = {
    3,
    countedClose,
    countedRead,
    countedWrite,
    countedTruncate,
    countedSync,
    countedFileSize,
    countedLock,
    countedUnlock,
    countedCheckReservedLock,
    countedFileControl,
    countedSectorSize,
    countedDeviceCharacteristics,
    countedShmMap,
    countedShmLock,
    countedShmBarrier,
    countedShmUnmap,
    countedFetch,
    countedUnfetch,
};

int countedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* counted = reinterpret_cast<CountedFile*>(file);
    // Left null until the real open has set methods, so SQLite does not call this layer's close on
    // a file that was never opened.
    counted->base.pMethods = nullptr;
    // counted + 1 is the first byte after the wrapper, where szOsFile leaves room for the real
    // file.
    counted->real = reinterpret_cast<sqlite3_file*>(counted + 1);
    const int rc = realVfs->xOpen(realVfs, name, counted->real, flags, outFlags);
    // SQLite closes a file whose methods are set, even when the open failed.
    if (counted->real->pMethods)
        counted->base.pMethods = &countedMethods;
    return rc;
}

int countedRemove(sqlite3_vfs*, const char* name, int syncFolder)
{
    core::killPoint();
    return realVfs->xDelete(realVfs, name, syncFolder);
}

int countedAccess(sqlite3_vfs*, const char* name, int flags, int* result)
{
    return realVfs->xAccess(realVfs, name, flags, result);
}

int countedFullPathname(sqlite3_vfs*, const char* name, int size, char* output)
{
    return realVfs->xFullPathname(realVfs, name, size, output);
}

int countedLastError(sqlite3_vfs*, int size, char* text)
{
    // The real VFS may leave xGetLastError unset; 0 is then reported.
    return realVfs->xGetLastError ? realVfs->xGetLastError(realVfs, size, text) : 0;
}

} // namespace

void countFileStepsAsKillPoints()
{
    // When kill points are unarmed, no VFS is registered and connections use the real default
    // unchanged.
    if (!core::killPointsArmed())
        return;
    static std::once_flag once;
    std::call_once(once, [] {
        // A null name finds the current default VFS.
        realVfs = sqlite3_vfs_find(nullptr);
        // Copying the whole struct keeps every method not replaced below pointing at the real VFS.
        countingVfs = *realVfs;
        countingVfs.pNext = nullptr;
        countingVfs.zName = "tamsel-kill-points";
        // Each file needs room for the wrapper plus whatever the real VFS asks for, laid out in
        // that order.
        countingVfs.szOsFile = static_cast<int>(sizeof(CountedFile)) + realVfs->szOsFile;
        countingVfs.xOpen = countedOpen;
        countingVfs.xDelete = countedRemove;
        countingVfs.xAccess = countedAccess;
        countingVfs.xFullPathname = countedFullPathname;
        countingVfs.xGetLastError = countedLastError;
        // The second argument 1 makes this VFS the default for connections opened from now on.
        sqlite3_vfs_register(&countingVfs, 1);
    });
}

} // namespace store
