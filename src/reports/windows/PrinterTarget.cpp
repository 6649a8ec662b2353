/*
 * Sets a QPrinter up from the page store's settings, then hands the rest of the preparation to the
 * paint-device base.
 */
#include "PrinterTarget.h"

#include <QPrinter>

namespace reports {

PrinterTarget::PrinterTarget(QPrinter& printer)
    : PaintDeviceTarget(printer)
    , m_printer(printer)
{}

bool PrinterTarget::takesCopiesInOneRun() const
{
    // A printer writing a file takes every copy in one document; otherwise each copy is printed as
    // a run of its own.
    return !m_printer.outputFileName().isEmpty();
}

void PrinterTarget::prepareDevice(const PageStore& store)
{
    const PrinterSettings& settings = store.settings();
    // The printer is switched only when the settings name one and it is not already the printer in
    // use.
    if (!settings.printerName.isEmpty() && m_printer.printerName() != settings.printerName)
        m_printer.setPrinterName(settings.printerName);
    m_printer.setFullPage(true);
    m_printer.setCopyCount(1);
    m_printer.setDocName(settings.title);
    m_printer.setDuplex(settings.duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
    // The base preparation runs last, after the printer is set up.
    PaintDeviceTarget::prepareDevice(store);
}

} // namespace reports
