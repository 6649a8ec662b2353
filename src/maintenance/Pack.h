#pragma once

// Pack and repair: with nobody else using the books, every table held exclusively in the pack
// order; the database's own check first, with faults of an index mended by rebuilding the
// indexes from their tables, then the file rewritten without the space of deleted rows.

#include "Problem.h"
#include "SampleDataDeletion.h"

#include <QStringList>

#include <optional>

namespace store {
class BusyHandler;
class Database;
class TableLocks;
} // namespace store

namespace maintenance {

struct PackSummary {
    qint64 bytesBefore = 0;
    qint64 bytesAfter = 0;
    QStringList indexFaultsMended; // the check's lines that rebuilding the indexes mended
};

// The steps a pack reports through `progress`: one per table locked, the check, the rewrite.
int packSteps();

// ownLocks: the caller's own locks (the main window's, or tamsel-cli's); the tables it holds
// open are given up for the pack and opened again afterwards, whatever the outcome. Refused with
// nothing changed when another owner has Company open ("No one else can be using ...") or any
// other table, once `busy` (when given) answers Cancel; a fault of the database that is not an
// index's is told and nothing is changed; a store failure comes back as the store's text.
std::optional<core::Problem> packBooks(store::Database& db, store::TableLocks& ownLocks,
                                       store::BusyHandler* busy = nullptr,
                                       const Progress& progress = {},
                                       PackSummary* summary = nullptr);

} // namespace maintenance
