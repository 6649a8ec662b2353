/*
 * Adds aged-payables options to the shared party reports dialog and turns the choices into one of
 * three report builds. showOptions runs whenever the report choice or the period-end box changes,
 * and enables only the controls the chosen report reads. preview commits pending edits, fills the
 * shared options, and then builds either an aged selection or the options for open payables or
 * history.
 */
#include "TfrmAPReports.h"

#include "APMessages.h"
#include "DateEdit.h"
#include "LookupComboBox.h"
#include "PendingEdit.h"
#include "TrptPayables.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QListWidget>

namespace ap {

TfrmAPReports::TfrmAPReports(const ui::WindowContext& context, const company::Company& company,
                             bool printerIsA4, QWidget* parent)
    : PartyReportsDialog(context, company, printerIsA4, QStringLiteral("frmAPReports"),
                         QStringLiteral("AP Reports"),
                         {QStringLiteral("Open Payables"), QStringLiteral("AP History"),
                          QStringLiteral("Aged Payables")},
                         ui::LookupTable::Vendor, QStringLiteral("cboVendor"), parent)
    , m_asOf(new ui::DateEdit(context))
    , m_asOfPeriodEnd(new QCheckBox(tr("As of the end of the period (posted only)")))
    , m_byDueDate(new QCheckBox(tr("Age by due date")))
    , m_postedOnly(new QCheckBox(tr("Posted documents only")))
    , m_chart(new QCheckBox(tr("Chart of the totals by age")))
{
    m_asOf->setObjectName(QStringLiteral("dtAsOf"));
    m_asOf->setLabel(QStringLiteral("As of"));
    // The as-of date starts at today.
    m_asOf->setDate(QDate::currentDate());
    m_asOfPeriodEnd->setObjectName(QStringLiteral("chkAsOfPeriodEnd"));
    m_byDueDate->setObjectName(QStringLiteral("chkByDueDate"));
    m_postedOnly->setObjectName(QStringLiteral("chkPostedOnly"));
    m_chart->setObjectName(QStringLiteral("chkChart"));
    auto* form = new QFormLayout;
    form->addRow(tr("As of:"), m_asOf);
    form->addRow(tr("Period:"), periodRow());
    form->addRow(tr("Currency:"), currency());
    form->addRow(tr("Vendor:"), vendor());
    form->addRow(QString(), m_asOfPeriodEnd);
    form->addRow(QString(), m_byDueDate);
    form->addRow(QString(), m_postedOnly);
    form->addRow(QString(), m_chart);
    layOut(form);
    // Both signals run showOptions again, and the call below sets the starting state before either
    // fires.
    connect(reportList(), &QListWidget::currentRowChanged, this, &TfrmAPReports::showOptions);
    connect(m_asOfPeriodEnd, &QCheckBox::toggled, this, &TfrmAPReports::showOptions);
    showOptions();
}

void TfrmAPReports::showOptions()
{
    // For example, Aged Payables with the period-end box checked disables the as-of date and
    // posted-only boxes and enables the period. AP History enables only the period. Open Payables
    // enables neither the period nor any aged option.
    const bool aged = reportList()->currentRow() == AgedPayables;
    const bool periodEnd = aged && m_asOfPeriodEnd->isChecked();
    m_asOf->setEnabled(aged && !periodEnd);
    m_postedOnly->setEnabled(aged && !periodEnd);
    m_asOfPeriodEnd->setEnabled(aged);
    m_byDueDate->setEnabled(aged);
    m_chart->setEnabled(aged);
    enablePeriod(reportList()->currentRow() == APHistory || periodEnd);
}

bool TfrmAPReports::preview()
{
    // An edit that cannot be committed stops the preview, and nothing is built.
    if (!ui::commitPendingEdits(*this))
        return false;
    PayablesReportOptions options;
    setSharedOptions(options);
    options.selection.vendorID = vendor()->currentId();
    if (reportList()->currentRow() == AgedPayables) {
        AgedPayablesSelection selection;
        // The aged selection copies the currency and vendor from the shared options.
        selection.currencyID = options.selection.currencyID;
        selection.vendorID = options.selection.vendorID;
        selection.byDueDate = m_byDueDate->isChecked();
        // An as-of date left empty counts as today.
        selection.count = reference::AsOfCount{m_asOf->date().value_or(QDate::currentDate()),
                                               std::nullopt, m_postedOnly->isChecked()};
        // The period-end count replaces the as-of count built above. An invalid period returns
        // false before any report is built.
        if (m_asOfPeriodEnd->isChecked()) {
            const std::optional<core::GLPeriod> period =
                enteredPeriod(messages::PeriodBetween1And12);
            if (!period)
                return false;
            selection.count = reference::asOfPeriodEnd(*period);
        }
        showReport([&] {
            return buildAgedPayablesReport(context().db, selection, options.pageSetup,
                                           options.locale, m_chart->isChecked());
        });
        return true;
    }
    // Only AP History asks for a period. Open Payables is built without one being entered.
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
