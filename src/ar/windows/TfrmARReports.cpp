#include "TfrmARReports.h"

#include "ARPaymentMessages.h"
#include "AmountText.h"
#include "BusyCursor.h"
#include "DateEdit.h"
#include "GLPeriodRule.h"
#include "LookupComboBox.h"
#include "Messages.h"
#include "ReportPrinting.h"
#include "TfrmPreview.h"
#include "TrptReceivables.h"
#include "YearEdit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ar {

TfrmARReports::TfrmARReports(const ui::WindowContext& context, const company::Company& company,
                             bool printerIsA4, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_printerIsA4(printerIsA4)
    , m_reports(new QListWidget)
    , m_asOf(new ui::DateEdit(context))
    , m_minOwing(new QLineEdit)
    , m_minDays(new QLineEdit)
    , m_currency(new ui::LookupComboBox(context.lookups, ui::LookupTable::Currency))
    , m_customer(new ui::LookupComboBox(context.lookups, ui::LookupTable::Customer))
    , m_period(new QLineEdit)
    , m_year(new gl::YearEdit(context.messages, company::YearField::DocumentPeriod))
{
    setObjectName(QStringLiteral("frmARReports"));
    setWindowTitle(QStringLiteral("AR Reports"));
    m_reports->setObjectName(QStringLiteral("lstReports"));
    m_reports->addItems({QStringLiteral("Aged Trial Balance"), QStringLiteral("AR History"),
                         QStringLiteral("AR Statements")});
    m_reports->setCurrentRow(AgedTrialBalance);
    m_asOf->setObjectName(QStringLiteral("dtAsOf"));
    m_asOf->setLabel(QStringLiteral("As of"));
    m_asOf->setDate(QDate::currentDate());
    m_minOwing->setObjectName(QStringLiteral("edtMinOwing"));
    m_minOwing->setText(core::Money().toDisplayText(context.locale));
    m_minDays->setObjectName(QStringLiteral("edtMinDays"));
    m_minDays->setText(QStringLiteral("0"));
    m_currency->setObjectName(QStringLiteral("cboCurrency"));
    m_customer->setObjectName(QStringLiteral("cboCustomer"));
    m_period->setObjectName(QStringLiteral("edtGLPeriod"));
    m_period->setValidator(new QIntValidator(0, 99, m_period));
    m_year->setObjectName(QStringLiteral("edtGLYear"));
    const core::GLPeriod defaults = company::defaultPeriod(company, QDate::currentDate());
    m_period->setText(QString::number(defaults.period));
    m_year->setYear(defaults.year);

    auto* period = new QHBoxLayout;
    period->addWidget(m_period);
    period->addWidget(m_year);
    auto* form = new QFormLayout;
    form->addRow(tr("&As of:"), m_asOf);
    form->addRow(tr("&Min Owing:"), m_minOwing);
    form->addRow(tr("Min &Days Old:"), m_minDays);
    // A row of two edits: the label needs its buddy to take "&" as a mnemonic.
    auto* periodLabel = new QLabel(tr("P&eriod:"));
    periodLabel->setBuddy(m_period);
    form->addRow(periodLabel, period);
    form->addRow(tr("C&urrency:"), m_currency);
    form->addRow(tr("Cu&stomer:"), m_customer);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    QPushButton* previewButton = buttons->addButton(tr("&Preview"), QDialogButtonBox::AcceptRole);
    previewButton->setObjectName(QStringLiteral("btnPreview"));
    previewButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_reports);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The dialog stays open for the next report.
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmARReports::preview);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_reports, &QListWidget::currentRowChanged, this, &TfrmARReports::showOptions);
    showOptions();
}

void TfrmARReports::showOptions()
{
    const bool history = m_reports->currentRow() == ARHistory;
    for (QWidget* widget : {static_cast<QWidget*>(m_asOf), static_cast<QWidget*>(m_minOwing),
                            static_cast<QWidget*>(m_minDays)})
        widget->setEnabled(!history);
    m_period->setEnabled(history);
    m_year->setEnabled(history);
}

std::optional<ReceivablesReportOptions> TfrmARReports::options()
{
    ReceivablesReportOptions options;
    if (const std::optional<qint64> currency = m_currency->currentId())
        options.selection.currencyID = static_cast<int>(*currency);
    options.selection.customerID = m_customer->currentId();
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = m_context.locale;
    const auto refuse = [this](const QString& message, QWidget* field) {
        m_context.messages.error(message, this);
        field->setFocus();
        return std::nullopt;
    };
    if (m_reports->currentRow() == ARHistory) {
        m_year->commitPendingEdit();
        const int period = m_period->text().trimmed().toInt();
        if (period < 1 || period > 12)
            return refuse(messages::ReportPeriodBetween1And12, m_period);
        options.period = core::GLPeriod{m_year->pendingYear().value_or(m_year->year()), period};
        return options;
    }
    options.selection.asOf = m_asOf->date().value_or(QDate::currentDate());
    // A text that is no amount or number counts as 0.
    const core::Money owing =
        ui::amountFromText(m_minOwing->text(), tr("Min Owing"), m_context.locale)
            .amount.value_or(core::Money());
    if (owing < core::Money() || owing > core::Money::fromTenThousandths(100000LL * 10000))
        return refuse(messages::MinOwingBetween, m_minOwing);
    const int days = m_minDays->text().trimmed().toInt();
    if (days < 0 || days > 100)
        return refuse(messages::MinDaysOldBetween, m_minDays);
    options.selection.minOwing = owing;
    options.selection.minDaysOld = days;
    return options;
}

bool TfrmARReports::preview()
{
    const std::optional<ReceivablesReportOptions> chosen = options();
    if (!chosen)
        return false;
    std::unique_ptr<reports::ListReport> report;
    {
        ui::BusyCursor busy;
        switch (m_reports->currentRow()) {
        case ARHistory:
            report = buildARHistoryReport(m_context.db, *chosen);
            break;
        case ARStatements:
            report = buildARStatementsReport(m_context.db, *chosen);
            break;
        default:
            report = buildAgedTrialBalanceReport(m_context.db, *chosen);
            break;
        }
    }
    reports::TfrmPreview::preview(std::move(report), m_context.messages);
    return true;
}

} // namespace ar
