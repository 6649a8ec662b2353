#pragma once

// A printable element of a band: label, data text, system data, expression, shape, memo or
// formatted text, or a chart.
// Captions, memo lines and fields may be changed from a band's before-print hook; the change
// takes effect for the band being printed.

#include "Chart.h"
#include "PageItem.h"
#include "ValueFormat.h"

#include <QRectF>
#include <QStringList>

#include <memory>

namespace reports {

class ReportBand;

// RichText: a field's formatted text (or the caption's, without a field), laid out to the
// element's width in the styles it sets; it grows the band downwards like a stretching text.
// Chart: its figures drawn to fill the element; its text in the element's font.
enum class ElementKind { Label, DataText, SystemData, Expression, Shape, Memo, RichText, Chart };

enum class SystemField {
    ReportTitle,
    PageNumber, // printed after "Page "
    PrintedAt,  // printed after "Printed at ": short date and long time of the locale
};

enum class Aggregate { Sum, Count };

class ReportElement {
public:
    ReportElement(ElementKind kind, const QRectF& rect);

    ElementKind kind() const { return m_kind; }

    QRectF rect; // within the band, in points
    FontStyle font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool visible = true;

    QString caption; // a label's text; the text before system data ("Page ")
    QString field;   // a data text's field; the field an expression sums
    DisplayMask mask = DisplayMask::None;
    bool stretch = false; // data text and memo: wrap words and grow the band downwards
    qreal spaceBelow = 0; // stretching and formatted text: kept free under the last line
    SystemField system = SystemField::ReportTitle;
    QStringList lines; // a memo's lines
    std::shared_ptr<const ChartData> chart;

    // Expressions: the aggregate over the rows printed by their master band (the report's detail
    // band when none is given), as it stands when the element prints.
    Aggregate aggregate = Aggregate::Sum;
    const ReportBand* master = nullptr;
    bool resetAfterPrint = false;

    void accumulate(const ReportValue& value);
    // The aggregate so far; a sum of nothing is the zero of the mask's kind.
    ReportValue value() const;
    void reset();

private:
    ElementKind m_kind;
    ReportValue m_total;
    qint64 m_count = 0;
};

} // namespace reports
