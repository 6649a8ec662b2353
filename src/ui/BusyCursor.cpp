/*
 * Pushes the wait cursor when constructed and pops it in the destructor.
 */
#include "BusyCursor.h"

#include <QApplication>
#include <QCursor>

namespace ui {

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace ui
