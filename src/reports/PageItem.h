#pragma once

// One drawing primitive of a prepared page, in points (1/72 inch) from the page's top left
// corner. Text is laid out already (wrapped into lines), so a renderer only draws.

#include <QColor>
#include <QPolygonF>
#include <QRectF>
#include <QString>

namespace reports {

// Every report prints in DejaVu Sans; a text run chooses size, weight and slant. Formatted text
// (a job's notes) may also underline or strike through, and keep the typeface it was written in.
struct FontStyle {
    qreal pointSize = 9.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QString family; // empty: DejaVu Sans
    bool operator==(const FontStyle&) const = default;
};

// The shape a chart marks a point of a line with, so lines stay apart without colour.
enum class MarkerShape { Circle, Square, Triangle, Diamond, Cross };

struct PageItem {
    // Frame: the outline of `rect`. Polyline: `points` joined in order. Marker: `marker` filling
    // `rect`.
    enum class Kind { Text, FilledRect, Line, Frame, Polyline, Marker };

    Kind kind = Kind::Text;
    QRectF rect; // a line runs from the top left to the bottom right corner
    QString text{};
    FontStyle font{};
    int alignment = 0; // Qt::Alignment flags

    // What charts set; the defaults draw as plain report items do (black, solid, 1 point).
    QColor color{}; // invalid: black
    // A filled rectangle's brush; any other than solid lays its lines in `color` over a pale
    // tint of it, so two patterns stay apart in grey print.
    Qt::BrushStyle pattern = Qt::SolidPattern;
    Qt::PenStyle penStyle = Qt::SolidLine; // lines, polylines and frames
    qreal penWidth = 1;                    // in points
    QPolygonF points{};                    // a polyline's corners
    MarkerShape marker = MarkerShape::Circle;
    int rotation = 0; // a text turned this many degrees counter-clockwise: 0 or 90
    // A chart's bar or point: the index of the category it stands for, so a window showing the
    // chart can tell what a click is on; -1 for everything else.
    int category = -1;

    // Whether it draws as a plain item would (black, solid, one point wide, not turned).
    bool isPlain() const
    {
        return !color.isValid() && pattern == Qt::SolidPattern && penStyle == Qt::SolidLine &&
               penWidth == 1 && rotation == 0;
    }
    void translate(QPointF by)
    {
        rect.translate(by);
        points.translate(by);
    }
};

} // namespace reports
