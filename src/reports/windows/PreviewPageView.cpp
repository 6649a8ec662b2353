/*
 * Draws one page it does not own at a zoom and sizes itself to exactly that page, so setPage and
 * setZoom both resize before they repaint.
 */
#include "PreviewPageView.h"

#include "PageRenderer.h"

#include <QPainter>

namespace reports {

PreviewPageView::PreviewPageView(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(false);
    updateSize();
}

void PreviewPageView::setPage(const ReportPage* page, const QSizeF& pageSizePoints)
{
    m_page = page;
    // An invalid or empty size keeps the previous page size, 612×792 points at first.
    if (pageSizePoints.isValid() && !pageSizePoints.isEmpty())
        m_pageSize = pageSizePoints;
    updateSize();
    update();
}

void PreviewPageView::setZoom(int percent)
{
    m_zoom = percent;
    updateSize();
    update();
}

qreal PreviewPageView::pixelsPerPoint() const
{
    // At 150% on a 96-dpi screen: 1.5 × 96 / 72 = 2 pixels per point.
    return m_zoom / 100.0 * logicalDpiX() / 72.0;
}

void PreviewPageView::updateSize()
{
    const qreal scale = pixelsPerPoint();
    setFixedSize(qRound(m_pageSize.width() * scale), qRound(m_pageSize.height() * scale));
}

void PreviewPageView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // The paper is filled white even while no page is set.
    painter.fillRect(rect(), Qt::white);
    if (m_page) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paintPage(painter, *m_page, pixelsPerPoint());
    }
}

} // namespace reports
