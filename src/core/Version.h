#pragma once
// The program's version, set once in the build: "1.8.0" for --version and the package, and
// "Version 1.8" as the splash, welcome and about windows show it.

#include <QString>

namespace core {

QString programVersion();
QString programVersionCaption();

} // namespace core
