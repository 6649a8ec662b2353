#pragma once
// The program's icon and name block, shared by the splash, welcome and about windows.

#include <QIcon>
#include <QString>

class QWidget;

namespace app {

inline const QString ProductName = QStringLiteral("Tamsel Professional");
inline const QString ProductVersion = QStringLiteral("Version 1.8");

QIcon programIcon();
// The icon beside the product name and version, as the splash, welcome and about windows show.
QWidget* makeProductBlock(QWidget* parent);

} // namespace app
