#pragma once

// CSV statements read through their bank's column layout. The file is one statement: its date is
// that of its last line. With a balance column every row's balance must follow from the row
// before; the first row's gives the opening balance and the last row's the closing one. Files
// that list the newest row first are turned round, so lines are always oldest first.

#include "CsvLayout.h"
#include "StatementParse.h"

#include <QByteArray>

namespace bank {

StatementParse parseCsv(const QByteArray& bytes, const CsvLayout& layout);
// What makes the layout unable to read any file: no amount or date column, a column before the
// first; none when it can be used.
std::optional<QString> layoutFault(const CsvLayout& layout);

} // namespace bank
