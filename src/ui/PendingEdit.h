#pragma once
// A widget whose typed text becomes its value only when it is left (a date, an account number).
// A record window commits every such widget before it saves, since OK by its mnemonic never
// moves the focus.

namespace ui {

class PendingEdit {
public:
    virtual ~PendingEdit() = default;
    // False when the text was refused (the widget has told the user and kept its old value).
    virtual bool commitPendingEdit() = 0;
};

} // namespace ui
