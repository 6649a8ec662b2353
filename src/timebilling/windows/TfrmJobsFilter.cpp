/*
 * Builds the "Jobs Filter" dialog from FilterDialog's helpers, each given a label and the column
 * it filters, and reads the settings back as a JobFilter for TfrmJobs. jobFilter returns the
 * values whether or not the filter is switched on, leaving the caller to decide when to apply
 * them.
 */
#include "TfrmJobsFilter.h"

#include "AllSpinBox.h"
#include "LookupComboBox.h"

namespace timebilling {

TfrmJobsFilter::TfrmJobsFilter(const ui::WindowContext& context, QWidget* parent)
    : ui::FilterDialog(context, QStringLiteral("Jobs Filter"), parent)
    , m_projectLeader(addLookup(QStringLiteral("&Project Leader:"), ui::LookupTable::Employee,
                                QStringLiteral("ProjectLeaderID")))
    , m_customer(addLookup(QStringLiteral("C&ustomer:"), ui::LookupTable::Customer,
                           QStringLiteral("CustomerID")))
    , m_minPriority(addLimit(QStringLiteral("&Min Priority:"), QStringLiteral("Priority"), 0, 99,
                             10, QStringLiteral(" <= ")))
    , m_okToProceed(addChoice(QStringLiteral("OK to Proceed:"), QStringLiteral("Authorized")))
{
    setObjectName(QStringLiteral("frmJobsFilter"));
}

JobFilter TfrmJobsFilter::jobFilter() const
{
    JobFilter filter;
    filter.projectLeaderID = m_projectLeader->currentId();
    filter.customerID = m_customer->currentId();
    filter.minPriority = m_minPriority->value();
    // Maps the dialog's ui::YesNoAll onto the jobs module's YesNoAll. All leaves okToProceed as
    // JobFilter default-constructs it.
    switch (m_okToProceed->choice()) {
    case ui::YesNoAll::Yes:
        filter.okToProceed = YesNoAll::Yes;
        break;
    case ui::YesNoAll::No:
        filter.okToProceed = YesNoAll::No;
        break;
    case ui::YesNoAll::All:
        break;
    }
    return filter;
}

} // namespace timebilling
