/*
 * Picks the paper for a report and gives the sheet and its inside area in points. An A4 printer
 * always wins. A valid default paper is used only for portrait. Everything else falls back to
 * Letter.
 */
#include "PageSetup.h"

namespace reports {

PageSetup PageSetup::choose(bool printerIsA4, QPageLayout::Orientation orientation,
                            const std::optional<QPageSize>& printerDefault)
{
    PageSetup setup;
    setup.orientation = orientation;
    if (printerIsA4)
        setup.paper = QPageSize(QPageSize::A4);
    else if (orientation == QPageLayout::Portrait && printerDefault && printerDefault->isValid())
        setup.paper = *printerDefault;
    else
        setup.paper = QPageSize(QPageSize::Letter);
    return setup;
}

QSizeF PageSetup::sizePoints() const
{
    const QSizeF portrait = paper.sizePoints();
    // Letter, 612 by 792 points, becomes 792 by 612 in landscape.
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

QRectF PageSetup::printableRect() const
{
    const QSizeF size = sizePoints();
    // With the default 36-point margins on portrait Letter this gives (36, 36, 540, 720).
    return QRectF(margins.left(), margins.top(), size.width() - margins.left() - margins.right(),
                  size.height() - margins.top() - margins.bottom());
}

} // namespace reports
