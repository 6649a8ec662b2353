#pragma once

// Prints pages on a QPrinter: the paper, orientation, duplex and title of the page store's
// settings; copies are made by printing the run again (into one document when the printer
// writes a file), so the printer is told one copy.

#include "PaintDeviceTarget.h"

class QPrinter;

namespace reports {

class PrinterTarget : public PaintDeviceTarget {
public:
    explicit PrinterTarget(QPrinter& printer);

    bool takesCopiesInOneRun() const override;

protected:
    void prepareDevice(const PageStore& store) override;

private:
    QPrinter& m_printer;
};

} // namespace reports
