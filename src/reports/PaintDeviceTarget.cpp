/*
 * Prints page stores on a paged device. beginRun sets the paper and starts the painter, each
 * printPage paints one page, and endRun finishes the device. The painter and the first-page flag
 * live for one run.
 */
#include "PaintDeviceTarget.h"

#include "PageRenderer.h"

#include <QPageLayout>
#include <QPagedPaintDevice>

namespace reports {

PaintDeviceTarget::PaintDeviceTarget(QPagedPaintDevice& device)
    : m_device(device)
{}

void PaintDeviceTarget::prepareDevice(const PageStore& store)
{
    const PrinterSettings& settings = store.settings();
    // The layout must be set before the painter begins on the device. Zero margins place the
    // page's origin at the sheet's corner.
    m_device.setPageLayout(
        QPageLayout(settings.paper, settings.orientation, QMarginsF(0, 0, 0, 0)));
}

bool PaintDeviceTarget::beginRun(const PageStore& store)
{
    prepareDevice(store);
    m_firstPage = true;
    m_error.clear();
    if (!m_painter.begin(&m_device)) {
        m_error = QStringLiteral("The output could not be started.");
        return false;
    }
    return true;
}

void PaintDeviceTarget::printPage(const ReportPage& page, int /*pageNumber*/)
{
    // A new sheet is started before every page but the first, so no blank sheet is left at the
    // end.
    if (!m_firstPage)
        m_device.newPage();
    m_firstPage = false;
    // The device's margins are zero: the page's own margins are in its items' positions.
    paintPage(m_painter, page, m_device.logicalDpiX() / 72.0);
}

bool PaintDeviceTarget::endRun()
{
    // A painter that never began, such as after a failed beginRun, ends as a failure and keeps
    // beginRun's error text.
    if (!m_painter.isActive())
        return false;
    if (!m_painter.end()) {
        m_error = QStringLiteral("The output could not be finished.");
        return false;
    }
    return true;
}

} // namespace reports
