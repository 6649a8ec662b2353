/*
 * Focuses the edit and selects its text, then selects it again on the next event-loop pass if the
 * edit still has the focus.
 */
#include "FocusAndSelect.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace ui {

void focusAndSelect(QLineEdit* edit)
{
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTimer::singleShot(0, edit, [guarded = QPointer<QLineEdit>(edit)] {
        if (guarded && guarded->hasFocus())
            guarded->selectAll();
    });
}

} // namespace ui
