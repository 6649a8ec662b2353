/*
 * Toggles an edit's read-only state, painting its base in the window colour while read-only and
 * restoring the inherited palette otherwise.
 */
#include "ReadOnlyLook.h"

#include <QLineEdit>
#include <QPalette>

namespace ui {

void setReadOnlyLook(QLineEdit* edit, bool readOnly)
{
    edit->setReadOnly(readOnly);
    if (!readOnly) {
        edit->setPalette(QPalette()); // inherits the window's again
        return;
    }
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
}

} // namespace ui
