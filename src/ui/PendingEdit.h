#pragma once
// A widget whose typed text becomes its value only when it is left (a date, an account number).
// A record window commits every such widget before it saves, and a dialog before it reads its
// fields, since OK by its mnemonic or Enter never moves the focus.

class QWidget;

namespace ui {

class PendingEdit {
public:
    virtual ~PendingEdit() = default;
    // False when the text was refused (the widget has told the user and kept its old value).
    virtual bool commitPendingEdit() = 0;
};

// Commits every pending edit below `root`, stopping at the first refused: a dialog whose default
// button is pressed by Enter reads its fields with the typed text still pending in one of them.
bool commitPendingEdits(const QWidget& root);

} // namespace ui
