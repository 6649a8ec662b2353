#pragma once

// Prints pages on a paged paint device: a QPdfWriter here, a QPrinter in the windows.

#include "PrintTarget.h"

#include <QPainter>

class QPagedPaintDevice;

namespace reports {

class PaintDeviceTarget : public PrintTarget {
public:
    explicit PaintDeviceTarget(QPagedPaintDevice& device);

    bool beginRun(const PageStore& store) override;
    void printPage(const ReportPage& page, int pageNumber) override;
    bool endRun() override;
    QString errorText() const override { return m_error; }
    // A PDF writer makes one file.
    bool takesCopiesInOneRun() const override { return true; }

protected:
    // Paper and orientation for the run; a printer may apply more of the settings.
    virtual void prepareDevice(const PageStore& store);

    QPagedPaintDevice& device() { return m_device; }

private:
    QPagedPaintDevice& m_device;
    QPainter m_painter;
    bool m_firstPage = true;
    QString m_error;
};

} // namespace reports
