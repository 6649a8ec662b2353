#pragma once

// Paints a prepared page on any painter: the preview, a printer or a PDF file.

#include "ReportPage.h"

class QPainter;

namespace reports {

// `pixelsPerPoint`: device pixels per point of the page (zoom included). The painter's own
// transformation is kept; the page's top left corner is at the painter's origin.
void paintPage(QPainter& painter, const ReportPage& page, qreal pixelsPerPoint);

} // namespace reports
