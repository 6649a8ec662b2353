#pragma once
// The program's icon and name block, shared by the splash, welcome and about windows.

#include <QIcon>
#include <QPixmap>
#include <QString>

class QWidget;

namespace app {

inline const QString ProductName = QStringLiteral("Tamsel Professional");
QIcon programIcon();
// The icon drawn at `side` pixels square: the program's windows and the desktop's icon files.
QPixmap drawProgramIcon(int side);
// The icon beside the product name and version, as the splash, welcome and about windows show.
QWidget* makeProductBlock(QWidget* parent);

} // namespace app
