/*
 * Paints one prepared page with a QPainter, one item at a time, in the page's own units of points.
 * paintPage scales the painter once and cancels the device's font scaling. It draws plain text,
 * rectangles and lines with the black pen it set. Every other item gets its own pen inside a save
 * and restore. The helpers draw what a single pen cannot: pattern fills as hatching of fixed
 * spacing, marker shapes and rotated text.
 */
#include "PageRenderer.h"

#include "TextMeasure.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

namespace reports {

namespace {

QColor colorOf(const PageItem& item)
{
    // An item with no colour set draws in black.
    return item.color.isValid() ? item.color : QColor(Qt::black);
}

// A pale tint of `color` for the ground under a pattern: light enough for the pattern's lines
// to show, dark enough to tell from white paper.
QColor tintOf(const QColor& color)
{
    // Each channel moves 70% of the way to white: pure red (1, 0, 0) becomes (1, 0.7, 0.7).
    constexpr qreal kPale = 0.7; // the share of white
    return QColor::fromRgbF(static_cast<float>(color.redF() + (1 - color.redF()) * kPale),
                            static_cast<float>(color.greenF() + (1 - color.greenF()) * kPale),
                            static_cast<float>(color.blueF() + (1 - color.blueF()) * kPale));
}

QPen penOf(const PageItem& item)
{
    // Flat caps and mitre joins keep line ends and corners at the exact coordinates given.
    QPen pen(colorOf(item), item.penWidth, item.penStyle, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

// A pattern's lines, so many points apart whatever the device: the preview, a printer and PDF
// show the same hatching, and it survives grey print where colours merge.
void hatch(QPainter& painter, const QRectF& rect, Qt::BrushStyle pattern, const QColor& color)
{
    constexpr qreal kSpacing = 3;
    // The clip and pen changes stay inside this save, so the caller's painter comes back
    // unchanged.
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setPen(QPen(color, 0.6));
    painter.setBrush(Qt::NoBrush);
    const bool across = pattern == Qt::HorPattern || pattern == Qt::CrossPattern;
    const bool down = pattern == Qt::VerPattern || pattern == Qt::CrossPattern;
    const bool rising = pattern == Qt::BDiagPattern || pattern == Qt::DiagCrossPattern;
    const bool falling = pattern == Qt::FDiagPattern || pattern == Qt::DiagCrossPattern;
    if (across) {
        for (qreal y = rect.top() + kSpacing / 2; y < rect.bottom(); y += kSpacing)
            painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    }
    if (down) {
        for (qreal x = rect.left() + kSpacing / 2; x < rect.right(); x += kSpacing)
            painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    }
    // Diagonals start along the left edge and below it, far enough to cross the whole rect.
    const qreal span = rect.width() + rect.height();
    if (rising || falling) {
        // Diagonals step 4.2 points, 1.4 times the straight spacing, so they look about as dense
        // as the horizontal and vertical lines.
        for (qreal d = kSpacing; d < span + kSpacing; d += kSpacing * 1.4) {
            if (rising)
                painter.drawLine(QPointF(rect.left(), rect.top() + d),
                                 QPointF(rect.left() + d, rect.top()));
            if (falling)
                painter.drawLine(QPointF(rect.left(), rect.bottom() - d),
                                 QPointF(rect.left() + d, rect.bottom()));
        }
    }
    // Any pattern that is neither lines nor a cross, such as the dense patterns, is drawn as a dot
    // grid 3 points apart.
    if (!across && !down && !rising && !falling) { // the dense patterns: dots
        painter.setPen(QPen(color, 1.0, Qt::SolidLine, Qt::RoundCap));
        for (qreal y = rect.top() + kSpacing / 2; y < rect.bottom(); y += kSpacing)
            for (qreal x = rect.left() + kSpacing / 2; x < rect.right(); x += kSpacing)
                painter.drawPoint(QPointF(x, y));
    }
    painter.restore();
}

void fillRect(QPainter& painter, const PageItem& item)
{
    // A solid fill stays the item's full colour. Every other pattern first lays the pale tint and
    // hatches over it only when there is a pattern. NoBrush gives the tint alone.
    if (item.pattern == Qt::SolidPattern) {
        painter.fillRect(item.rect, colorOf(item));
        return;
    }
    painter.fillRect(item.rect, tintOf(colorOf(item)));
    if (item.pattern != Qt::NoBrush)
        hatch(painter, item.rect, item.pattern, colorOf(item));
}

void drawMarker(QPainter& painter, const PageItem& item)
{
    const QRectF& r = item.rect;
    const QPointF c = r.center();
    painter.save();
    painter.setPen(QPen(colorOf(item), item.penWidth));
    // The brush fills the circle, square, triangle and diamond in the pen's colour. A cross has no
    // inside and clears the brush.
    painter.setBrush(colorOf(item));
    switch (item.marker) {
    case MarkerShape::Circle:
        painter.drawEllipse(r);
        break;
    case MarkerShape::Square:
        painter.drawRect(r);
        break;
    case MarkerShape::Triangle:
        painter.drawPolygon(QPolygonF({QPointF(c.x(), r.top()), r.bottomRight(), r.bottomLeft()}));
        break;
    case MarkerShape::Diamond:
        painter.drawPolygon(QPolygonF({QPointF(c.x(), r.top()), QPointF(r.right(), c.y()),
                                       QPointF(c.x(), r.bottom()), QPointF(r.left(), c.y())}));
        break;
    case MarkerShape::Cross:
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(r.topLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomLeft());
        break;
    }
    painter.restore();
}

void drawTurnedText(QPainter& painter, const PageItem& item)
{
    painter.save();
    // Rotation happens about the rect's centre. Qt turns clockwise for positive angles with y
    // downwards, so negating the angle turns the text the other way. At a multiple of 180 the box
    // keeps its shape. Any other angle swaps width and height: a 20 by 100 rect at 90 degrees
    // gives the box (-50, -10, 100, 20), so the text runs along the long side.
    painter.translate(item.rect.center());
    painter.rotate(-item.rotation);
    const QRectF turned = item.rotation % 180 == 0
                              ? item.rect.translated(-item.rect.center())
                              : QRectF(-item.rect.height() / 2, -item.rect.width() / 2,
                                       item.rect.height(), item.rect.width());
    painter.drawText(turned, item.alignment, item.text);
    painter.restore();
}

} // namespace

void paintPage(QPainter& painter, const ReportPage& page, qreal pixelsPerPoint)
{
    painter.save();
    painter.scale(pixelsPerPoint, pixelsPerPoint);
    painter.setPen(Qt::black);
    // Point sizes are turned into pixels at the device's resolution before the scale applies;
    // this factor undoes that so a 9-point text stays 9 points of the page.
    const qreal deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 72;
    // Example at 600 dpi: the factor is 0.12, so a 9-point font is set at 1.08 points. Qt turns
    // that into 9 pixels. The scale of 600 / 72 then makes it 75 pixels, which is 9 points at 600
    // dpi.
    const qreal fontFactor = 72.0 / (deviceDpi > 0 ? deviceDpi : 72);
    FontStyle currentStyle;
    bool fontSet = false;
    for (const PageItem& item : page.items()) {
        // The font is rebuilt only when the text style changes. currentStyle holds the unscaled
        // style, so the comparison is against item.font and not against the scaled copy.
        if (item.kind == PageItem::Kind::Text && (!fontSet || !(item.font == currentStyle))) {
            FontStyle scaled = item.font;
            scaled.pointSize *= fontFactor;
            painter.setFont(TextMeasure::fontFor(scaled));
            currentStyle = item.font;
            fontSet = true;
        }
        // Report items draw as they always have; chart items keep their pens to themselves.
        const bool plain = item.isPlain() && (item.kind == PageItem::Kind::Text ||
                                              item.kind == PageItem::Kind::FilledRect ||
                                              item.kind == PageItem::Kind::Line);
        if (!plain) {
            painter.save();
            painter.setPen(penOf(item));
        }
        switch (item.kind) {
        case PageItem::Kind::FilledRect:
            if (plain)
                painter.fillRect(item.rect, Qt::black);
            else
                fillRect(painter, item);
            break;
        case PageItem::Kind::Line:
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case PageItem::Kind::Frame:
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(item.rect);
            break;
        case PageItem::Kind::Polyline:
            // Antialiasing is set inside the item's save, so the straight report lines drawn later
            // stay crisp.
            painter.setRenderHint(QPainter::Antialiasing);
            painter.drawPolyline(item.points);
            break;
        case PageItem::Kind::Marker:
            painter.setRenderHint(QPainter::Antialiasing);
            drawMarker(painter, item);
            break;
        case PageItem::Kind::Text:
            if (item.rotation != 0)
                drawTurnedText(painter, item);
            else
                painter.drawText(item.rect, item.alignment, item.text);
            break;
        }
        if (!plain)
            painter.restore();
    }
    painter.restore();
}

} // namespace reports
