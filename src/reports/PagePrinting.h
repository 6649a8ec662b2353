#pragma once

// Prints a page store's range of pages (its settings' first to last page) once per copy, each
// copy a complete run: pages 2 to 3 in two copies print 2, 3, 2, 3. A target that writes a file
// takes every copy in one run, collated or not as the settings say.

#include "PrintTarget.h"

#include <functional>

namespace reports {

class Report;

// `betweenCopies` runs after each run but the last (the preview repaints and handles pending
// events there). False when a run failed; the target's errorText() says why.
bool printPageStore(const PageStore& store, PrintTarget& target,
                    const std::function<void()>& betweenCopies = {});

// Lays the whole report out into `store` and prints it: the direct printing of cheques and
// invoices, and the PDF export.
bool printReport(Report& report, PageStore& store, PrintTarget& target);

} // namespace reports
