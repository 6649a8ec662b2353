#pragma once

// The paper a report is laid out on. A4 when the default printer was set to A4 at start-up;
// otherwise portrait reports take the printer's default paper (Letter without a printer) and
// landscape reports Letter.

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace reports {

struct PageSetup {
    QPageSize paper = QPageSize(QPageSize::Letter);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(36, 36, 36, 36); // points

    // printerDefault: the default printer's paper, nullopt when there is no printer.
    static PageSetup choose(bool printerIsA4, QPageLayout::Orientation orientation,
                            const std::optional<QPageSize>& printerDefault);

    // The sheet in points with the orientation applied.
    QSizeF sizePoints() const;
    // The area inside the margins, in points from the sheet's top left corner.
    QRectF printableRect() const;
};

} // namespace reports
