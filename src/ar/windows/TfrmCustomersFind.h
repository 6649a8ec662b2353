#pragma once
// "Find Customer": a customer number looked up as it is typed and a lookup of customer names.

#include "FindDialog.h"

namespace ar {

class TfrmCustomersFind : public ui::FindDialog {
    Q_OBJECT
public:
    explicit TfrmCustomersFind(const ui::WindowContext& context, QWidget* parent = nullptr);
};

} // namespace ar
