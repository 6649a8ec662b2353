#pragma once
// "Find Item": an item number looked up as it is typed and a lookup of item descriptions.

#include "FindDialog.h"

namespace reference {

class TfrmItemsFind : public ui::FindDialog {
    Q_OBJECT
public:
    explicit TfrmItemsFind(const ui::WindowContext& context, QWidget* parent = nullptr);
};

} // namespace reference
