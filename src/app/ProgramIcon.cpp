/*
 * Draws the program's icon with QPainter on a 64-unit design grid scaled to the requested size,
 * gathers several sizes into one QIcon, and builds a small widget that puts the 48-pixel icon
 * beside the product name and version caption. makeProductBlock calls programIcon, which calls
 * drawProgramIcon once for each size.
 */
#include "ProgramIcon.h"

#include "Version.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace app {

// A ledger page with a bold T: drawn, so the program needs no image files.
QPixmap drawProgramIcon(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on, coordinates are design units: at side 16 each unit is a quarter pixel, at side
    // 64 exactly one.
    painter.scale(side / 64.0, side / 64.0);
    // The page's edge and margin stay at least a pixel wide at the smallest sizes.
    const qreal pixel = 64.0 / side;
    // At side 16, pixel is 4 units, so the pen is 4 units, which is one real pixel; at side 64 the
    // 2-unit minimum applies.
    painter.setPen(QPen(QColor(0x1d, 0x4f, 0x86), std::max(2.0, pixel)));
    painter.setBrush(QColor(0xf7, 0xf9, 0xfc));
    painter.drawRoundedRect(QRectF(8, 4, 48, 56), 4, 4);
    painter.setPen(QPen(QColor(0xb8, 0xc8, 0xdc), 1.2));
    // Rule lines fall at y 16, 22, 28, 34, 40, 46 and 52, seven in all.
    for (int y = 16; y <= 52; y += 6)
        painter.drawLine(QPointF(13, y), QPointF(51, y));
    painter.setPen(QPen(QColor(0xc0, 0x39, 0x2b), std::max(1.2, pixel)));
    painter.drawLine(QPointF(20, 8), QPointF(20, 56));
    QPainterPath t;
    t.setFillRule(Qt::WindingFill); // where the bar and the stem overlap is filled too
    t.addRect(QRectF(22, 14, 26, 7));
    t.addRect(QRectF(31.5, 14, 7, 36));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1d, 0x4f, 0x86));
    painter.drawPath(t);
    return pixmap;
}

QIcon programIcon()
{
    QIcon icon;
    // Each size is drawn on its own rather than shrunk from the largest, so small sizes get the
    // widened pens.
    for (int side : {16, 24, 32, 48, 64})
        icon.addPixmap(drawProgramIcon(side));
    return icon;
}

QWidget* makeProductBlock(QWidget* parent)
{
    auto* block = new QWidget(parent);
    auto* grid = new QGridLayout(block);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    auto* icon = new QLabel(block);
    icon->setObjectName(QStringLiteral("imgIcon"));
    icon->setPixmap(programIcon().pixmap(48, 48));
    auto* name = new QLabel(ProductName, block);
    name->setObjectName(QStringLiteral("lblProductName"));
    QFont nameFont = name->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.6);
    nameFont.setBold(true);
    name->setFont(nameFont);
    auto* version = new QLabel(core::programVersionCaption(), block);
    version->setObjectName(QStringLiteral("lblVersion"));
    // The icon spans both text rows at the top, and column 1's stretch gives the spare width to
    // the name and version.
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(name, 0, 1);
    grid->addWidget(version, 1, 1);
    grid->setColumnStretch(1, 1);
    return block;
}

} // namespace app
