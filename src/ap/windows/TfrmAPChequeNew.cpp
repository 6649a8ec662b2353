/*
 * Asks whether to make one cheque by hand or a batch. For a batch it gathers currency, vendor, due
 * date, cheque date and GL period into a ChequeRunRequest. accept runs the cheque run itself,
 * repeating it each time the user accepts a warning, and closes as accepted only when the run
 * found invoices. singleCheque reports the chosen mode, and m_batchRan records whether a run
 * finished.
 */
#include "TfrmAPChequeNew.h"

#include "BusyCursor.h"
#include "ChequeRun.h"
#include "DateEdit.h"
#include "GLPeriodRule.h"
#include "LookupComboBox.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"
#include "PendingEdit.h"
#include "YearEdit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ap {

TfrmAPChequeNew::TfrmAPChequeNew(const ui::WindowContext& context, const company::Company& company,
                                 QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_company(company)
    , m_single(new QRadioButton(tr("&Single Cheque")))
    , m_batch(new QRadioButton(tr("&AutoCreate Batch")))
    , m_selection(new QGroupBox(tr("AutoCreate Selection")))
    , m_currency(new ui::LookupComboBox(context.lookups, ui::LookupTable::Currency))
    , m_vendor(new ui::LookupComboBox(context.lookups, ui::LookupTable::Vendor))
    , m_due(new ui::DateEdit(context))
    , m_date(new ui::DateEdit(context))
    , m_period(new QLineEdit)
    , m_year(new gl::YearEdit(context.messages, company::YearField::DocumentPeriod))
{
    setObjectName(QStringLiteral("frmAPChequeNew"));
    setWindowTitle(QStringLiteral("New Cheque(s) Selection"));
    m_single->setObjectName(QStringLiteral("rbSingle"));
    m_batch->setObjectName(QStringLiteral("rbBatch"));
    m_currency->setObjectName(QStringLiteral("cboCurrency"));
    m_vendor->setObjectName(QStringLiteral("cboVendor"));
    m_due->setObjectName(QStringLiteral("dtDueDate"));
    m_due->setLabel(QStringLiteral("Due Date"));
    m_date->setObjectName(QStringLiteral("dtChequeDate"));
    m_date->setLabel(QStringLiteral("Cheque Date"));
    m_period->setObjectName(QStringLiteral("edtGLPeriod"));
    m_period->setValidator(new QIntValidator(0, 99, m_period));
    m_year->setObjectName(QStringLiteral("edtGLYear"));

    auto* mode = new QGroupBox(tr("Auto/Manual"));
    auto* modeLayout = new QHBoxLayout(mode);
    modeLayout->addWidget(m_single);
    modeLayout->addWidget(m_batch);
    // Batch mode starts selected, so the selection group starts enabled. The toggled connection
    // below greys it only once Single is chosen.
    m_batch->setChecked(true);
    auto* period = new QHBoxLayout;
    period->addWidget(m_period);
    period->addWidget(m_year);
    auto* form = new QFormLayout(m_selection);
    form->addRow(tr("Currency:"), m_currency);
    form->addRow(tr("Vendor:"), m_vendor);
    form->addRow(tr("Due Date:"), m_due);
    form->addRow(tr("Cheque Date:"), m_date);
    form->addRow(tr("Period:"), period);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mode);
    layout->addWidget(m_selection);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmAPChequeNew::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_single, &QRadioButton::toggled, m_selection,
            [this](bool single) { m_selection->setEnabled(!single); });

    const QDate today = QDate::currentDate();
    m_due->setDate(today);
    m_date->setDate(today);
    // Both dates start at today, and the period starts at the company's default for today.
    const core::GLPeriod defaults = company::defaultPeriod(company, today);
    m_period->setText(QString::number(defaults.period));
    m_year->setYear(defaults.year);
}

bool TfrmAPChequeNew::singleCheque() const
{
    return m_single->isChecked();
}

void TfrmAPChequeNew::showEvent(QShowEvent* event)
{
    // The flag is reset on every show, so a dialog shown again doesn't report an earlier run.
    m_batchRan = false;
    // The default currency is filled in only when none is chosen, so a choice made earlier is
    // kept.
    if (!m_currency->currentId() && m_company.defaultCurrencyID)
        m_currency->setCurrentId(m_company.defaultCurrencyID);
    QDialog::showEvent(event);
}

void TfrmAPChequeNew::accept()
{
    // Single mode closes at once without running anything.
    if (singleCheque()) {
        QDialog::accept();
        return;
    }
    // A refused date or year keeps the dialog open: the run never goes by the value held before.
    if (!ui::commitPendingEdits(*this))
        return;
    ChequeRunRequest request;
    request.currencyID = m_currency->currentId();
    request.vendorID = m_vendor->currentId();
    request.dueDate = m_due->date().value_or(QDate());
    request.chequeDate = m_date->date().value_or(QDate());
    // A year still being typed is taken ahead of the committed one. A zero year or period,
    // including a blank or unparsable period field, leaves that part of the request unset.
    const int year = m_year->pendingYear().value_or(m_year->year());
    if (year != 0)
        request.glYear = year;
    const int period = m_period->text().trimmed().toInt();
    if (period != 0)
        request.glPeriod = period;
    core::AcceptedWarnings accepted;
    ui::MessagesBusyHandler busy(m_context.messages, this);
    // Each accepted warning's id is added and the run is repeated, so that check passes next time.
    // Cancelling a warning ends without another run. The busy cursor is dropped before any message
    // box appears.
    for (;;) {
        ChequeRunResult result;
        {
            ui::BusyCursor cursor;
            result = runChequeRun(m_context.db, busy, m_company, request, accepted);
        }
        if (result.warning) {
            if (!m_context.messages.confirmOkCancel(result.warning->message, this))
                return;
            accepted.insert(result.warning->id);
            continue;
        }
        // A refused run keeps the dialog open, with focus on the period field when the problem is
        // with GLPeriod.
        if (result.problem) {
            m_context.messages.error(result.problem->message, this);
            if (result.problem->field == u"GLPeriod")
                m_period->setFocus();
            return;
        }
        if (result.cancelled)
            return;
        // A finished run accepts the dialog only when invoices were found, and otherwise rejects
        // it, while m_batchRan still shows a run took place.
        m_batchRan = true;
        m_context.messages.information(result.message, this);
        if (result.invoicesFound > 0)
            QDialog::accept();
        else
            reject();
        return;
    }
}

} // namespace ap
