#pragma once
// Window sizes designed at 96 dots per inch, scaled by the user's display factor (1.25 at 120).
// Every size is truncated, as the books' windows always were.

#include <QList>

namespace ui {

int scaled(int designPixels, double screenScale);
QList<int> scaledColumnWidths(const QList<int>& designWidths, double screenScale);
// The client width of a list: one pixel per column line, room for the row indicator, and the
// columns themselves.
int listClientWidth(const QList<int>& scaledWidths, double screenScale);

} // namespace ui
