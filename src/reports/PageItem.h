#pragma once

// One drawing primitive of a prepared page, in points (1/72 inch) from the page's top left
// corner. Text is laid out already (wrapped into lines), so a renderer only draws.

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

struct PageItem {
    enum class Kind { Text, FilledRect, Line };

    Kind kind = Kind::Text;
    QRectF rect; // a line runs from the top left to the bottom right corner
    QString text;
    FontStyle font;
    int alignment = 0; // Qt::Alignment flags
};

} // namespace reports
