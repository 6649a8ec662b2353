#pragma once

// Rows a report reads one at a time instead of holding them all: a cursor over the query that
// would otherwise fill the report's data set. A report that writes straight to a file (the
// command line's CSV and PDF) pulls its rows from one, so that its memory does not grow with
// the number of rows; the preview keeps the whole data set, as it pages back and forth.

#include "DataSet.h"

#include <functional>

namespace reports {

class RowSource {
public:
    virtual ~RowSource() = default;
    // The next row, in the fields' order of the report's data set; false after the last.
    virtual bool next(DataSet::Row& row) = 0;
};

// A source of a function that fills the next row and says whether there was one.
class FunctionRowSource : public RowSource {
public:
    explicit FunctionRowSource(std::function<bool(DataSet::Row&)> next)
        : m_next(std::move(next))
    {}
    bool next(DataSet::Row& row) override { return m_next(row); }

private:
    std::function<bool(DataSet::Row&)> m_next;
};

} // namespace reports
