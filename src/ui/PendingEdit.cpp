/*
 * Searches all descendants of root, commits each widget that implements PendingEdit, and stops at
 * the first refusal.
 */
#include "PendingEdit.h"

#include <QWidget>

namespace ui {

bool commitPendingEdits(const QWidget& root)
{
    for (QWidget* child : root.findChildren<QWidget*>()) {
        if (auto* pending = dynamic_cast<PendingEdit*>(child)) {
            if (!pending->commitPendingEdit())
                return false;
        }
    }
    return true;
}

} // namespace ui
