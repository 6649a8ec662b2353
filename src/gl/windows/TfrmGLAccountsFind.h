#pragma once
// "Find Account": an account number looked up as it is typed and a lookup of account names. One
// dialog serves every window that lists accounts; each hands it its own positioning.

#include "FindDialog.h"

namespace gl {

class TfrmGLAccountsFind : public ui::FindDialog {
    Q_OBJECT
public:
    explicit TfrmGLAccountsFind(const ui::WindowContext& context, QWidget* parent = nullptr);
};

} // namespace gl
