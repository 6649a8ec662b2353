#pragma once
// "AP Reports": Open Payables or AP History, for a currency and a vendor when chosen (and a GL
// period for the history), built and previewed.

#include "PartyReportsDialog.h"

namespace ap {

class TfrmAPReports : public gl::PartyReportsDialog {
    Q_OBJECT
public:
    enum Choice { OpenPayables, APHistory };

    TfrmAPReports(const ui::WindowContext& context, const company::Company& company,
                  bool printerIsA4 = false, QWidget* parent = nullptr);

    ui::LookupComboBox* vendor() const { return party(); }

    bool preview() override;
};

} // namespace ap
