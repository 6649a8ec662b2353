#pragma once
// "Find Vendor": a vendor number looked up as it is typed and a lookup of vendor names.

#include "FindDialog.h"

namespace ap {

class TfrmVendorsFind : public ui::FindDialog {
    Q_OBJECT
public:
    explicit TfrmVendorsFind(const ui::WindowContext& context, QWidget* parent = nullptr);
};

} // namespace ap
