#include "TfrmAPReports.h"

#include "APMessages.h"
#include "BusyCursor.h"
#include "GLPeriodRule.h"
#include "LookupComboBox.h"
#include "Messages.h"
#include "ReportPrinting.h"
#include "TfrmPreview.h"
#include "TrptPayables.h"
#include "YearEdit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ap {

TfrmAPReports::TfrmAPReports(const ui::WindowContext& context, const company::Company& company,
                             bool printerIsA4, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_printerIsA4(printerIsA4)
    , m_reports(new QListWidget)
    , m_currency(new ui::LookupComboBox(context.lookups, ui::LookupTable::Currency))
    , m_vendor(new ui::LookupComboBox(context.lookups, ui::LookupTable::Vendor))
    , m_period(new QLineEdit)
    , m_year(new gl::YearEdit(context.messages, company::YearField::DocumentPeriod))
{
    setObjectName(QStringLiteral("frmAPReports"));
    setWindowTitle(QStringLiteral("AP Reports"));
    m_reports->setObjectName(QStringLiteral("lstReports"));
    m_reports->addItems({QStringLiteral("Open Payables"), QStringLiteral("AP History")});
    m_reports->setCurrentRow(OpenPayables);
    m_currency->setObjectName(QStringLiteral("cboCurrency"));
    m_vendor->setObjectName(QStringLiteral("cboVendor"));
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
    form->addRow(tr("Period:"), period);
    form->addRow(tr("Currency:"), m_currency);
    form->addRow(tr("Vendor:"), m_vendor);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    QPushButton* previewButton = buttons->addButton(tr("&Preview"), QDialogButtonBox::AcceptRole);
    previewButton->setObjectName(QStringLiteral("btnPreview"));
    previewButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_reports);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The dialog stays open for the next report.
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmAPReports::preview);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const auto showPeriod = [this] {
        const bool history = m_reports->currentRow() == APHistory;
        m_period->setEnabled(history);
        m_year->setEnabled(history);
    };
    connect(m_reports, &QListWidget::currentRowChanged, this, showPeriod);
    showPeriod();
}

bool TfrmAPReports::preview()
{
    PayablesReportOptions options;
    if (const std::optional<qint64> currency = m_currency->currentId())
        options.selection.currencyID = static_cast<int>(*currency);
    options.selection.vendorID = m_vendor->currentId();
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = m_context.locale;
    const bool history = m_reports->currentRow() == APHistory;
    if (history) {
        m_year->commitPendingEdit();
        const int period = m_period->text().trimmed().toInt();
        if (period < 1 || period > 12) {
            m_context.messages.error(messages::PeriodBetween1And12, this);
            m_period->setFocus();
            return false;
        }
        options.period = core::GLPeriod{m_year->pendingYear().value_or(m_year->year()), period};
    }
    std::unique_ptr<reports::ListReport> report;
    {
        ui::BusyCursor busy;
        report = history ? buildAPHistoryReport(m_context.db, options)
                         : buildOpenPayablesReport(m_context.db, options);
    }
    reports::TfrmPreview::preview(std::move(report), m_context.messages);
    return true;
}

} // namespace ap
