#pragma once

// The printer side of reports: the paper a report is laid out on, the A4 check of start-up, and
// printing without a preview (cheques and invoices).

#include "PageSetup.h"

#include <QString>

class QPrinter;

namespace reports {

class Report;

// True when the default printer's paper is A4; false without a printer.
bool defaultPrinterIsA4();
// The page set-up of a report: A4 when printerIsA4, otherwise the default printer's paper for
// portrait reports (Letter without a printer) and Letter for landscape ones.
PageSetup pageSetupFor(bool printerIsA4, QPageLayout::Orientation orientation);

// Lays the report out and prints it on the default printer, or on `printer` as chosen by the
// caller. False with the reason in `error`.
bool printDirect(Report& report, QString* error = nullptr);
bool printDirect(Report& report, QPrinter& printer, QString* error = nullptr);

} // namespace reports
