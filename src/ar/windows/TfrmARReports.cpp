/*
 * Lays out the AR reports dialog on the shared party report dialog and adds the as-of date, the
 * minimum owing and age, and the period-end, due-date, posted-only, history and chart options.
 * showOptions enables only what applies to the chosen report and boxes, and runs again whenever
 * the report choice, the period-end box or the history box changes. options() reads and
 * range-checks the entries into a ReceivablesReportOptions. preview() commits pending edits, takes
 * those options and builds the chosen report.
 */
#include "TfrmARReports.h"

#include "ARPaymentMessages.h"
#include "AmountText.h"
#include "DateEdit.h"
#include "LookupComboBox.h"
#include "Messages.h"
#include "PendingEdit.h"
#include "TrptReceivables.h"

#include "AgedDocuments.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace ar {

TfrmARReports::TfrmARReports(const ui::WindowContext& context, const company::Company& company,
                             bool printerIsA4, QWidget* parent)
    : PartyReportsDialog(context, company, printerIsA4, QStringLiteral("frmARReports"),
                         QStringLiteral("AR Reports"),
                         {QStringLiteral("Aged Trial Balance"), QStringLiteral("AR History"),
                          QStringLiteral("AR Statements")},
                         ui::LookupTable::Customer, QStringLiteral("cboCustomer"), parent)
    , m_asOf(new ui::DateEdit(context))
    , m_minOwing(new QLineEdit)
    , m_minDays(new QLineEdit)
    , m_asOfPeriodEnd(new QCheckBox(tr("As of the end of the pe&riod (posted only)")))
    , m_byDueDate(new QCheckBox(tr("Age by due da&te")))
    , m_postedOnly(new QCheckBox(tr("P&osted documents only")))
    , m_history(new QCheckBox(tr("Statements with &history from:")))
    , m_from(new ui::DateEdit(context))
    , m_chart(new QCheckBox(tr("Chart of the totals by a&ge")))
{
    m_asOf->setObjectName(QStringLiteral("dtAsOf"));
    m_asOf->setLabel(QStringLiteral("As of"));
    // The as-of date starts at today.
    m_asOf->setDate(QDate::currentDate());
    m_minOwing->setObjectName(QStringLiteral("edtMinOwing"));
    // The minimum owing starts as a zero amount written in the user's locale format.
    m_minOwing->setText(core::Money().toDisplayText(context.locale));
    m_minDays->setObjectName(QStringLiteral("edtMinDays"));
    m_minDays->setText(QStringLiteral("0"));
    m_asOfPeriodEnd->setObjectName(QStringLiteral("chkAsOfPeriodEnd"));
    m_byDueDate->setObjectName(QStringLiteral("chkByDueDate"));
    m_postedOnly->setObjectName(QStringLiteral("chkPostedOnly"));
    m_history->setObjectName(QStringLiteral("chkHistory"));
    m_from->setObjectName(QStringLiteral("dtHistoryFrom"));
    m_from->setLabel(QStringLiteral("History from"));
    m_chart->setObjectName(QStringLiteral("chkChart"));
    // History starts from the first day of the current month.
    m_from->setDate(QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));

    auto* form = new QFormLayout;
    form->addRow(tr("&As of:"), m_asOf);
    form->addRow(tr("&Min Owing:"), m_minOwing);
    form->addRow(tr("Min &Days Old:"), m_minDays);
    // A row of two edits: the label needs its buddy to take "&" as a mnemonic.
    auto* periodLabel = new QLabel(tr("P&eriod:"));
    periodLabel->setBuddy(period());
    form->addRow(periodLabel, periodRow());
    form->addRow(tr("C&urrency:"), currency());
    form->addRow(tr("Cu&stomer:"), customer());
    form->addRow(QString(), m_asOfPeriodEnd);
    form->addRow(QString(), m_byDueDate);
    form->addRow(QString(), m_postedOnly);
    form->addRow(m_history, m_from);
    form->addRow(QString(), m_chart);
    layOut(form);
    // The enabled state follows the selected report and the period-end and history boxes.
    connect(reportList(), &QListWidget::currentRowChanged, this, &TfrmARReports::showOptions);
    for (QCheckBox* box : {m_asOfPeriodEnd, m_history})
        connect(box, &QCheckBox::toggled, this, &TfrmARReports::showOptions);
    // Called once here so the enabled state fits the first report before any signal fires.
    showOptions();
}

void TfrmARReports::showOptions()
{
    // AR History uses only the period, so every aging field is disabled and a ticked period-end
    // box is treated as unticked.
    const bool history = reportList()->currentRow() == ARHistory;
    const bool periodEnd = !history && m_asOfPeriodEnd->isChecked();
    for (QWidget* widget :
         {static_cast<QWidget*>(m_minOwing), static_cast<QWidget*>(m_minDays),
          static_cast<QWidget*>(m_asOfPeriodEnd), static_cast<QWidget*>(m_byDueDate)})
        widget->setEnabled(!history);
    // The as-of date and posted-only give way under period-end, because options() then takes the
    // period's end date instead.
    m_asOf->setEnabled(!history && !periodEnd);
    m_postedOnly->setEnabled(!history && !periodEnd);
    const bool statements = reportList()->currentRow() == ARStatements;
    m_history->setEnabled(statements);
    // The chart is offered only for the Aged Trial Balance.
    m_chart->setEnabled(reportList()->currentRow() == AgedTrialBalance);
    m_from->setEnabled(statements && m_history->isChecked());
    // The period is needed for history, and for aging or statements as of a period end.
    enablePeriod(history || periodEnd);
}

std::optional<ReceivablesReportOptions> TfrmARReports::options()
{
    ReceivablesReportOptions options;
    setSharedOptions(options);
    options.selection.customerID = customer()->currentId();
    // Shows the message, puts the focus on the field at fault and yields nothing, so options() can
    // return its result directly.
    const auto refuse = [this](const QString& message, QWidget* field) {
        context().messages.error(message, this);
        field->setFocus();
        return std::nullopt;
    };
    // History needs only the shared options, the customer and the period; all aging entries are
    // ignored.
    if (reportList()->currentRow() == ARHistory) {
        const std::optional<core::GLPeriod> period =
            enteredPeriod(messages::ReportPeriodBetween1And12);
        if (!period)
            return std::nullopt;
        options.period = *period;
        return options;
    }
    // An empty as-of date falls back to today.
    options.selection.asOf = m_asOf->date().value_or(QDate::currentDate());
    options.selection.byDueDate = m_byDueDate->isChecked();
    // A chart box ticked while another report was chosen has no effect unless the aging is the
    // report.
    options.chart = reportList()->currentRow() == AgedTrialBalance && m_chart->isChecked();
    options.selection.postedOnly = m_postedOnly->isChecked();
    // Period-end replaces the as-of date with the period's end date and records the period itself.
    if (m_asOfPeriodEnd->isChecked()) {
        const std::optional<core::GLPeriod> period =
            enteredPeriod(messages::ReportPeriodBetween1And12);
        if (!period)
            return std::nullopt;
        options.selection.asOfPeriod = *period;
        options.selection.asOf = reference::periodEndDate(*period);
    }
    if (reportList()->currentRow() == ARStatements && m_history->isChecked())
        options.historyFrom = m_from->date().value_or(options.selection.asOf);
    // A text that is no amount or number counts as 0.
    const core::Money owing =
        ui::amountFromText(m_minOwing->text(), tr("Min Owing"), context().locale)
            .amount.value_or(core::Money());
    // Allowed range is 0 to 100,000: 100000 × 10000 ten-thousandths is 1,000,000,000
    // ten-thousandths, which is 100,000.00.
    if (owing < core::Money() || owing > core::Money::fromTenThousandths(100000LL * 10000))
        return refuse(messages::MinOwingBetween, m_minOwing);
    // toInt gives 0 for blank or non-numeric text, so such text counts as 0 days; the range is 0
    // to 100.
    const int days = m_minDays->text().trimmed().toInt();
    if (days < 0 || days > 100)
        return refuse(messages::MinDaysOldBetween, m_minDays);
    options.selection.minOwing = owing;
    options.selection.minDaysOld = days;
    return options;
}

bool TfrmARReports::preview()
{
    // Edits still being typed are committed first so options() reads them; if the commit fails,
    // nothing is previewed.
    if (!ui::commitPendingEdits(*this))
        return false;
    const std::optional<ReceivablesReportOptions> chosen = options();
    if (!chosen)
        return false;
    showReport([&]() -> std::unique_ptr<reports::ListReport> {
        // Any other row, including no selection (-1), builds the aged trial balance.
        switch (reportList()->currentRow()) {
        case ARHistory:
            return buildARHistoryReport(context().db, *chosen);
        case ARStatements:
            return buildARStatementsReport(context().db, *chosen);
        default:
            return buildAgedTrialBalanceReport(context().db, *chosen);
        }
    });
    return true;
}

} // namespace ar
