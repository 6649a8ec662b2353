#pragma once

// Where a print run of a page store goes: a printer, a PDF file, or in tests a recorder. One run
// is one complete pass over the chosen pages, started and ended like a print job.

#include "PageStore.h"

namespace reports {

class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    // False when the run cannot start (no printer, a file that cannot be written).
    virtual bool beginRun(const PageStore& store) = 0;
    virtual void printPage(const ReportPage& page, int pageNumber) = 0;
    // False when the output failed at the end.
    virtual bool endRun() = 0;
    virtual QString errorText() const { return {}; }
    // A file takes every copy in one run: a run of its own per copy would write it over again.
    virtual bool takesCopiesInOneRun() const { return false; }
};

} // namespace reports
