#pragma once

// Deleting the sample company's data: every table but Users emptied in one transaction while
// the Company table is held exclusively, so no other workstation works on the data meanwhile.

#include "Problem.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace store {
class Database;
class TableLocks;
} // namespace store

namespace maintenance {

// Called once per table emptied: tables done so far and their number.
using Progress = std::function<void(int done, int total)>;

// The tables emptied, in the order they are emptied (rows that refer to others go first).
const QStringList& sampleDataTables();

// companyLocks: the caller's own locks (the main window's, or tamsel-cli's); a shared open of
// Company it holds is turned exclusive for the deletion and shared again afterwards. Refused
// with nothing deleted when another owner has Company open; a store failure rolls everything
// back and comes back as the store's text.
std::optional<core::Problem> deleteSampleData(store::Database& db, store::TableLocks& companyLocks,
                                              const Progress& progress = {});

} // namespace maintenance
