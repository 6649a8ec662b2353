/*
 * Scales window sizes designed at 96 dots per inch by the display factor, truncating each result,
 * and adds scaled column widths into a list's client width.
 */
#include "ScreenScale.h"

#include <numeric>

namespace ui {

int scaled(int designPixels, double screenScale)
{
    return static_cast<int>(designPixels * screenScale);
}

QList<int> scaledColumnWidths(const QList<int>& designWidths, double screenScale)
{
    QList<int> result;
    result.reserve(designWidths.size());
    for (int width : designWidths)
        result.append(scaled(width, screenScale));
    return result;
}

int listClientWidth(const QList<int>& scaledWidths, double screenScale)
{
    const int columns = static_cast<int>(scaledWidths.size());
    // Three columns of 100 at 1.25 give 3 + 25 - 1 + 375 = 402.
    return columns + scaled(20, screenScale) - 1 +
           std::accumulate(scaledWidths.cbegin(), scaledWidths.cend(), 0);
}

} // namespace ui
