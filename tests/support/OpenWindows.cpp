/*
 * Takes a snapshot of the top-level widgets as QPointers, which become null when a widget is
 * destroyed, then deletes each parentless one still alive.
 */
#include "OpenWindows.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace testsupport {

void deleteOpenWindows()
{
    // Deleting a window can destroy other top-level widgets, so the list is copied and guarded
    // before anything is deleted.
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        windows << widget;
    for (const QPointer<QWidget>& window : windows) {
        if (window && !window->parentWidget())
            delete window.data();
    }
}

} // namespace testsupport
