/*
 * Keeps guarded pointers to the tracked windows in the order they were tracked. A destroyed
 * window's pointer turns null, so it is skipped by windows() and isOpen() and pruned each time
 * another window is tracked. isOpen counts only visible windows, so a hidden one of the class does
 * not count.
 */
#include "DocumentWindows.h"

#include <algorithm>

namespace ui {

void DocumentWindows::track(QWidget* window)
{
    std::erase_if(m_windows, [](const QPointer<QWidget>& open) { return open.isNull(); });
    m_windows.emplace_back(window);
}

std::vector<QWidget*> DocumentWindows::windows() const
{
    std::vector<QWidget*> open;
    for (const QPointer<QWidget>& window : m_windows) {
        if (window)
            open.push_back(window);
    }
    return open;
}

bool DocumentWindows::isOpen(const char* className) const
{
    return std::any_of(m_windows.begin(), m_windows.end(), [className](const QPointer<QWidget>& w) {
        return w && w->isVisible() && w->inherits(className);
    });
}

} // namespace ui
