#pragma once
// The read-only statements of the lookup tables, ordered as their name indexes, and the reading
// of one table with its computed display texts.

#include "LookupRows.h"
#include "LookupTable.h"

class QLocale;

namespace store {
class Database;
}

namespace ui {

LookupRows readLookupTable(store::Database& db, LookupTable table, const QLocale& locale);

} // namespace ui
