/*
 * Reads the default printer's paper for page set-up and prints reports with no preview through a
 * PrinterTarget over a fresh page store.
 */
#include "ReportPrinting.h"

#include "PagePrinting.h"
#include "PrinterTarget.h"
#include "Report.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace reports {

namespace {

std::optional<QPageSize> defaultPaper()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // Without a default printer there is no paper, which defaultPrinterIsA4 reads as not A4 and
    // PageSetup::choose receives as none.
    if (printer.isNull())
        return std::nullopt;
    return printer.defaultPageSize();
}

} // namespace

bool defaultPrinterIsA4()
{
    const std::optional<QPageSize> paper = defaultPaper();
    return paper && paper->id() == QPageSize::A4;
}

PageSetup pageSetupFor(bool printerIsA4, QPageLayout::Orientation orientation)
{
    return PageSetup::choose(printerIsA4, orientation, defaultPaper());
}

bool printDirect(Report& report, QString* error)
{
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    return printDirect(report, printer, error);
}

bool printDirect(Report& report, QPrinter& printer, QString* error)
{
    // The store is seeded with this printer's name, which prepareDevice compares with the
    // printer's own before switching.
    PageStore store;
    store.settings().printerName = printer.printerName();
    PrinterTarget target(printer);
    if (printReport(report, store, target))
        return true;
    // The error text is written only on failure and only when the caller passed somewhere to put
    // it.
    if (error)
        *error = target.errorText();
    return false;
}

} // namespace reports
