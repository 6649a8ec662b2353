#pragma once
// "Jobs Filter": the project leader, the customer, the minimum priority and the "OK to Proceed"
// choice of the jobs list.

#include "FilterDialog.h"
// moc cannot parse <compare>, which the money type includes.
#ifndef Q_MOC_RUN
#include "Jobs.h"
#endif

namespace ui {
class AllSpinBox;
class LookupComboBox;
} // namespace ui

namespace timebilling {

class TfrmJobsFilter : public ui::FilterDialog {
    Q_OBJECT
public:
    explicit TfrmJobsFilter(const ui::WindowContext& context, QWidget* parent = nullptr);

    // The settings as the row filter reads them, whether or not the Filter item is ticked.
    JobFilter jobFilter() const;

    ui::LookupComboBox* projectLeader() const { return m_projectLeader; }
    ui::LookupComboBox* customer() const { return m_customer; }
    ui::AllSpinBox* minPriority() const { return m_minPriority; }
    ui::YesNoAllGroup* okToProceed() const { return m_okToProceed; }

private:
    ui::LookupComboBox* m_projectLeader;
    ui::LookupComboBox* m_customer;
    ui::AllSpinBox* m_minPriority;
    ui::YesNoAllGroup* m_okToProceed;
};

} // namespace timebilling
