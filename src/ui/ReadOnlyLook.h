#pragma once
// A field the user cannot change looks so: the window's colour behind its text, as a label's.
// A read-only edit otherwise looks like one that takes typing and silently ignores it.

class QLineEdit;

namespace ui {

void setReadOnlyLook(QLineEdit* edit, bool readOnly);

} // namespace ui
