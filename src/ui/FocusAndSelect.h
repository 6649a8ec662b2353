#pragma once
// Puts the focus back in an edit whose text was refused, with the text selected for retyping.
// Also when the refusal happens while the edit is losing the focus: the edit's own focus-out
// handling clears the selection after the check, so the selection is made again once that ran.

class QLineEdit;

namespace ui {

void focusAndSelect(QLineEdit* edit);

} // namespace ui
