#include "PageRenderer.h"

#include "TextMeasure.h"

#include <QPaintDevice>
#include <QPainter>

namespace reports {

void paintPage(QPainter& painter, const ReportPage& page, qreal pixelsPerPoint)
{
    painter.save();
    painter.scale(pixelsPerPoint, pixelsPerPoint);
    painter.setPen(Qt::black);
    // Point sizes are turned into pixels at the device's resolution before the scale applies;
    // this factor undoes that so a 9-point text stays 9 points of the page.
    const qreal deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 72;
    const qreal fontFactor = 72.0 / (deviceDpi > 0 ? deviceDpi : 72);
    FontStyle currentStyle;
    bool fontSet = false;
    for (const PageItem& item : page.items()) {
        switch (item.kind) {
        case PageItem::Kind::FilledRect:
            painter.fillRect(item.rect, Qt::black);
            break;
        case PageItem::Kind::Line:
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case PageItem::Kind::Text:
            if (!fontSet || !(item.font == currentStyle)) {
                FontStyle scaled = item.font;
                scaled.pointSize *= fontFactor;
                painter.setFont(TextMeasure::fontFor(scaled));
                currentStyle = item.font;
                fontSet = true;
            }
            painter.drawText(item.rect, item.alignment, item.text);
            break;
        }
    }
    painter.restore();
}

} // namespace reports
