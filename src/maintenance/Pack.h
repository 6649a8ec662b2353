#pragma once

// Pack and repair: with nobody else using the books, every table held exclusively in the pack
// order, then the books rewritten whole: every table read back row by row (a damaged one stops
// the pack with the books unchanged), written without the space of deleted rows, and every index
// proved against its table's rows: one that differs from them or is out of its order (another
// tool wrote it so) is built afresh from its table.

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
};

// The steps a pack reports through `progress`: one per table locked, then the rewrite's two.
int packSteps();

// ownLocks: the caller's own locks (the main window's, or tamsel-cli's); the tables it holds
// open are given up for the pack and opened again afterwards, whatever the outcome. Refused with
// nothing changed when another owner has Company open ("No one else can be using ...") or any
// other table, once `busy` (when given) answers Cancel; a store failure (a damaged table, a full
// disk) comes back as the store's text with nothing changed.
std::optional<core::Problem> packBooks(store::Database& db, store::TableLocks& ownLocks,
                                       store::BusyHandler* busy = nullptr,
                                       const Progress& progress = {},
                                       PackSummary* summary = nullptr);

} // namespace maintenance
