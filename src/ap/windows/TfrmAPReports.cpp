#include "TfrmAPReports.h"

#include "APMessages.h"
#include "LookupComboBox.h"
#include "TrptPayables.h"

#include <QFormLayout>
#include <QListWidget>

namespace ap {

TfrmAPReports::TfrmAPReports(const ui::WindowContext& context, const company::Company& company,
                             bool printerIsA4, QWidget* parent)
    : PartyReportsDialog(context, company, printerIsA4, QStringLiteral("frmAPReports"),
                         QStringLiteral("AP Reports"),
                         {QStringLiteral("Open Payables"), QStringLiteral("AP History")},
                         ui::LookupTable::Vendor, QStringLiteral("cboVendor"), parent)
{
    auto* form = new QFormLayout;
    form->addRow(tr("Period:"), periodRow());
    form->addRow(tr("Currency:"), currency());
    form->addRow(tr("Vendor:"), vendor());
    layOut(form);
    const auto showPeriod = [this] {
        enablePeriod(reportList()->currentRow() == APHistory);
    };
    connect(reportList(), &QListWidget::currentRowChanged, this, showPeriod);
    showPeriod();
}

bool TfrmAPReports::preview()
{
    PayablesReportOptions options;
    setSharedOptions(options);
    options.selection.vendorID = vendor()->currentId();
    const bool history = reportList()->currentRow() == APHistory;
    if (history) {
        const std::optional<core::GLPeriod> period = enteredPeriod(messages::PeriodBetween1And12);
        if (!period)
            return false;
        options.period = *period;
    }
    showReport([&] {
        return history ? buildAPHistoryReport(context().db, options)
                       : buildOpenPayablesReport(context().db, options);
    });
    return true;
}

} // namespace ap
