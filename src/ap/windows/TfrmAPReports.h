#pragma once
// "AP Reports": Open Payables, AP History or Aged Payables, for a currency and a vendor when
// chosen (and a GL period for the history), built and previewed. Aged Payables is as of a day or
// the end of the GL period (posted documents only), by invoice or due date, with its totals per
// age column as a chart above the table when chosen.

#include "PartyReportsDialog.h"

class QCheckBox;

namespace ui {
class DateEdit;
}

namespace ap {

class TfrmAPReports : public gl::PartyReportsDialog {
    Q_OBJECT
public:
    enum Choice { OpenPayables, APHistory, AgedPayables };

    TfrmAPReports(const ui::WindowContext& context, const company::Company& company,
                  bool printerIsA4 = false, QWidget* parent = nullptr);

    ui::LookupComboBox* vendor() const { return party(); }
    ui::DateEdit* asOf() const { return m_asOf; }
    QCheckBox* asOfPeriodEnd() const { return m_asOfPeriodEnd; }
    QCheckBox* byDueDate() const { return m_byDueDate; }
    QCheckBox* postedOnly() const { return m_postedOnly; }
    QCheckBox* chart() const { return m_chart; }

    bool preview() override;

private:
    void showOptions();

    ui::DateEdit* m_asOf;
    QCheckBox* m_asOfPeriodEnd;
    QCheckBox* m_byDueDate;
    QCheckBox* m_postedOnly;
    QCheckBox* m_chart;
};

} // namespace ap
