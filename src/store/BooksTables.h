#pragma once

// Every table of the books in one list, for what makes or reads the whole schema elsewhere than
// in the SQLite file (the PostgreSQL schema and its errors).

#include "Schema.h"

#include <vector>

namespace store {

// The tables of the pack order, then the bank tables.
const std::vector<const TableDef*>& booksTables();

} // namespace store
