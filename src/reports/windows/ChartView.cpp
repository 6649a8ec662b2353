/*
 * Shows a chart laid out by the report engine in a widget, keeping the laid-out items until the
 * widget's size changes. Painting, hit-testing and the click signal all go through items(), which
 * works in points and converts with the screen's logical dots per inch.
 */
#include "ChartView.h"

#include "PageRenderer.h"
#include "ReportPage.h"
#include "TextMeasure.h"

#include <QMouseEvent>
#include <QPainter>

namespace reports {

namespace {

// A point of text more than on paper: the tile is read from further away than a page.
FontStyle screenFont()
{
    FontStyle font = chartFont();
    font.pointSize += 1;
    return font;
}

} // namespace

ChartView::ChartView(ChartData chart, const QLocale& locale, QWidget* parent)
    : QWidget(parent)
    , m_chart(std::move(chart))
    , m_locale(locale)
    , m_measure(std::make_unique<TextMeasure>())
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

ChartView::~ChartView() = default;

qreal ChartView::pixelsPerPoint() const
{
    return logicalDpiX() / 72.0;
}

const std::vector<PageItem>& ChartView::items()
{
    // Lays out again only when the size differs from the last layout; m_laidOutFor starts invalid,
    // so the first call always lays out.
    if (m_laidOutFor != size()) {
        const qreal scale = pixelsPerPoint();
        // A point's margin, so the outer lines and labels are not cut by the widget's edge.
        const QRectF area(1, 1, width() / scale - 2, height() / scale - 2);
        // A widget too small to leave any area draws nothing and hits no category.
        m_items = area.width() > 0 && area.height() > 0
                      ? layoutChart(m_chart, area, *m_measure, m_locale, screenFont())
                      : std::vector<PageItem>{};
        m_laidOutFor = size();
    }
    return m_items;
}

std::optional<int> ChartView::categoryAt(QPoint at)
{
    // The pixel position is divided by the scale into the items' point space.
    return reports::categoryAt(items(), QPointF(at) / pixelsPerPoint());
}

QSize ChartView::sizeHint() const
{
    return QSize(320, 150);
}

QSize ChartView::minimumSizeHint() const
{
    return QSize(160, 110);
}

void ChartView::paintEvent(QPaintEvent* /*event*/)
{
    // The items are copied into a fresh page on each paint, so the page painter that prints
    // reports draws them too.
    ReportPage page;
    for (const PageItem& item : items())
        page.add(item);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, page, pixelsPerPoint());
}

void ChartView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Repaints after a resize; the next items() call lays the chart out for the new size.
    update();
}

void ChartView::mouseReleaseEvent(QMouseEvent* event)
{
    // A release with another button, or outside the widget after a drag off it, is passed on
    // instead of counting as a click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    emit clicked(categoryAt(event->position().toPoint()));
}

} // namespace reports
