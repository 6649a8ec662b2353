/*
 * Offers a choice between one invoice typed by hand and invoices made from unbilled time sheets,
 * and runs the time invoicing itself. The constructor builds the widgets and shows defaults for
 * today. showEvent refreshes the job list and keeps the choices in m_opened, which reject puts
 * back. accept first commits pending edits and checks the period, then either closes for a manual
 * invoice or calls runAutoCreate, which calls invoiceUnbilledTime again after each warning the
 * user accepts, until the run is refused, cancelled or finished. m_created tells the owner whether
 * invoices were made, so it can read its list again.
 */
#include "TfrmARInvoiceNew.h"

#include "BusyCursor.h"
#include "DateEdit.h"
#include "GLPeriodRule.h"
#include "GLWindowTexts.h"
#include "JVPosting.h"
#include "LookupComboBox.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"
#include "TimeInvoicing.h"
#include "YearEdit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ar {

namespace {

// Turns the invoicing run's progress callbacks into steps of the dialog's bar. repaint rather than
// update draws the bar at once, while the run still holds the thread.
class ProgressBarSteps : public gl::PostingProgress {
public:
    explicit ProgressBarSteps(QProgressBar& bar)
        : m_bar(bar)
    {}
    // For example, start(4) sets the range to 0..4 at 0, and four advance calls fill the bar.
    void start(int steps) override
    {
        m_bar.setRange(0, steps);
        m_bar.setValue(0);
        m_bar.repaint();
    }
    void advance() override
    {
        m_bar.setValue(m_bar.value() + 1);
        m_bar.repaint();
    }

private:
    QProgressBar& m_bar;
};

} // namespace

// m_timeSheetWindowOpen starts as a function that always answers false, so without
// setTimeSheetWindowOpen the run never sees an open time sheet window.
TfrmARInvoiceNew::TfrmARInvoiceNew(const ui::WindowContext& context,
                                   const company::Company& company, const QDate& today,
                                   QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_company(company)
    , m_manual(new QRadioButton(tr("&Manual Invoice")))
    , m_autoCreate(new QRadioButton(tr("&AutoCreate from time sheets")))
    , m_selection(new QGroupBox(tr("AutoCreate Selection")))
    , m_customer(new ui::LookupComboBox(context.lookups, ui::LookupTable::Customer))
    , m_job(new QComboBox)
    , m_cutOff(new ui::DateEdit(context))
    , m_invoiceDate(new ui::DateEdit(context))
    , m_period(new QLineEdit)
    , m_year(new gl::YearEdit(context.messages, company::YearField::DocumentPeriod))
    , m_progress(new QProgressBar)
    , m_timeSheetWindowOpen([] { return false; })
{
    setObjectName(QStringLiteral("frmARInvoiceNew"));
    setWindowTitle(QStringLiteral("New Invoice(s) Selection"));
    m_manual->setObjectName(QStringLiteral("rbManual"));
    m_autoCreate->setObjectName(QStringLiteral("rbAutoCreate"));
    m_selection->setObjectName(QStringLiteral("grpSelection"));
    m_customer->setObjectName(QStringLiteral("cboCustomer"));
    m_job->setObjectName(QStringLiteral("cboJob"));
    // The filter lets Delete in the job box go back to the blank choice (see eventFilter).
    m_job->installEventFilter(this);
    m_cutOff->setObjectName(QStringLiteral("dtCutOffDate"));
    m_cutOff->setLabel(QStringLiteral("Cut-off Date"));
    m_invoiceDate->setObjectName(QStringLiteral("dtInvoiceDate"));
    m_invoiceDate->setLabel(QStringLiteral("Invoice Date"));
    m_period->setObjectName(QStringLiteral("edtGLPeriod"));
    // Two characters hold any of the periods 1 to 12 that takeInFocusedValue accepts.
    m_period->setMaxLength(2);
    m_period->setMaximumWidth(40);
    m_year->setObjectName(QStringLiteral("edtGLYear"));
    m_year->setMaximumWidth(40);
    m_progress->setObjectName(QStringLiteral("prgGenerating"));
    m_progress->setTextVisible(false);
    m_progress->setVisible(false);

    auto* mode = new QVBoxLayout;
    mode->addWidget(m_manual);
    mode->addWidget(m_autoCreate);
    // This is set before the toggled connection exists, so showChoices at the end also sets the
    // group box's enabled state itself.
    m_autoCreate->setChecked(true);
    auto* periodRow = new QHBoxLayout;
    periodRow->addWidget(m_period);
    periodRow->addWidget(m_year);
    periodRow->addStretch();
    auto* form = new QFormLayout(m_selection);
    form->addRow(tr("C&ustomer:"), m_customer);
    form->addRow(tr("&Job:"), m_job);
    form->addRow(tr("&Cut-off Date:"), m_cutOff);
    form->addRow(tr("&Invoice Date:"), m_invoiceDate);
    // A row of two boxes has no buddy of its own: the period box takes the Alt key.
    auto* periodLabel = new QLabel(tr("&Period:"));
    periodLabel->setBuddy(m_period);
    form->addRow(periodLabel, periodRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(mode);
    layout->addWidget(m_selection);
    layout->addWidget(m_progress);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmARInvoiceNew::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmARInvoiceNew::reject);
    // With Manual chosen, the AutoCreate selection is greyed out.
    connect(m_manual, &QRadioButton::toggled, m_selection,
            [this](bool manual) { m_selection->setEnabled(!manual); });
    // Another customer's job would select nothing: choosing a customer clears the job.
    connect(m_customer, &ui::LookupComboBox::idChosen, this, [this] { fillJobs(0); });

    // Only dates and period are set, so the first opening has no customer and no job, which
    // selects all of them, and AutoCreate, since manual defaults to false.
    Choices initial;
    initial.cutOff = today;
    initial.invoiceDate = today;
    const core::GLPeriod defaults = company::defaultPeriod(company, today);
    initial.period = QString::number(defaults.period);
    initial.year = defaults.year;
    showChoices(initial);
}

bool TfrmARInvoiceNew::manualInvoice() const
{
    return m_manual->isChecked();
}

TfrmARInvoiceNew::Choices TfrmARInvoiceNew::choices() const
{
    return Choices{m_manual->isChecked(), m_customer->currentId(), currentJobID(), m_cutOff->date(),
                   m_invoiceDate->date(), m_period->text(),        m_year->year()};
}

// setEnabled is called directly because setChecked on an already checked button sends no toggled
// signal. The jobs are filled after the customer because the list depends on it.
void TfrmARInvoiceNew::showChoices(const Choices& choices)
{
    (choices.manual ? m_manual : m_autoCreate)->setChecked(true);
    m_selection->setEnabled(!choices.manual);
    m_customer->setCurrentId(choices.customerID);
    fillJobs(choices.jobID);
    m_cutOff->setDate(choices.cutOff);
    m_invoiceDate->setDate(choices.invoiceDate);
    m_period->setText(choices.period);
    m_year->setYear(choices.year);
}

// Rebuilds the job list for the current customer. The blank entry is added first, so it is index 0
// and stays current unless jobID is among the listed jobs. A job of another customer therefore
// falls back to blank.
void TfrmARInvoiceNew::fillJobs(std::optional<qint64> jobID)
{
    m_job->clear();
    // The blank choice, every job, carries no job.
    m_job->addItem(QString(), QVariant());
    for (const TimeJobChoice& job : jobsToInvoice(m_context.db, m_customer->currentId())) {
        m_job->addItem(job.jobName, QVariant(job.jobID));
        if (job.jobID == jobID)
            m_job->setCurrentIndex(m_job->count() - 1);
    }
}

// The blank entry holds an invalid QVariant, and an empty box gives one too, so both give no job.
std::optional<qint64> TfrmARInvoiceNew::currentJobID() const
{
    const QVariant job = m_job->currentData();
    return job.isValid() && !job.isNull() ? std::optional<qint64>(job.toLongLong()) : std::nullopt;
}

// m_created is reset so invoicesCreated speaks only of this opening. The job list is refilled
// before the choices are kept, so Cancel restores a job that still exists.
void TfrmARInvoiceNew::showEvent(QShowEvent* event)
{
    m_created = false;
    m_progress->setVisible(false);
    // Jobs may have been added or removed since the last opening.
    fillJobs(currentJobID());
    m_opened = choices();
    QDialog::showEvent(event);
}

// Delete is consumed here, so the combo box never sees it.
bool TfrmARInvoiceNew::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_job && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        m_job->setCurrentIndex(0);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Closes any open popup and commits the dates and year being typed. Any that fails stops OK. An
// empty period passes. Otherwise toInt must give 1 to 12: "07" gives 7 and passes, while "13", or
// text that is not a number (toInt gives 0), shows the error and selects the box.
bool TfrmARInvoiceNew::takeInFocusedValue()
{
    m_job->hidePopup();
    m_customer->hidePopup();
    if (!m_cutOff->commitPendingEdit() || !m_invoiceDate->commitPendingEdit() ||
        !m_year->commitPendingEdit())
        return false;
    const QString text = m_period->text().trimmed();
    if (!text.isEmpty()) {
        const int period = text.toInt();
        if (period < 1 || period > 12) {
            m_context.messages.error(gl::windowtexts::PeriodBetween1And12, this);
            m_period->setFocus();
            m_period->selectAll();
            return false;
        }
    }
    return true;
}

void TfrmARInvoiceNew::accept()
{
    if (!takeInFocusedValue())
        return;
    if (manualInvoice()) {
        QDialog::accept();
        return;
    }
    // The trimmed period text is read again here because takeInFocusedValue only checks it.
    runAutoCreate(m_period->text().trimmed().toInt(), m_year->year());
}

void TfrmARInvoiceNew::runAutoCreate(int period, int year)
{
    TimeInvoicingRequest request;
    // A date box left empty sends a null QDate.
    request.cutOffDate = m_cutOff->date().value_or(QDate());
    request.invoiceDate = m_invoiceDate->date().value_or(QDate());
    request.period = core::GLPeriod{year, period};
    request.customerID = m_customer->currentId();
    request.jobID = currentJobID();
    // The accepted warnings survive across passes of the loop below, so a warning confirmed once
    // is not asked again on the rerun.
    core::AcceptedWarnings accepted;
    ui::MessagesBusyHandler busy(m_context.messages, this);
    ProgressBarSteps steps(*m_progress);
    // Only a refused run with a warning the user confirms goes round again. Each pass runs the
    // whole invoicing from the start with one more accepted warning.
    for (;;) {
        TimeInvoicingResult result;
        {
            // The busy cursor and the visible bar last only for the call.
            ui::BusyCursor cursor;
            m_progress->setVisible(true);
            result = invoiceUnbilledTime(m_context.db, busy, m_company, request, &steps,
                                         m_timeSheetWindowOpen(), accepted);
            m_progress->setVisible(false);
        }
        using Outcome = TimeInvoicingResult::Outcome;
        switch (result.outcome) {
        // A warning answered Cancel, or a problem, leaves the dialog open for changes. For a
        // problem, focus goes to the year or period box when the problem names "GLYear" or
        // "GLPeriod".
        case Outcome::Refused:
            if (result.warning) {
                if (!m_context.messages.confirmOkCancel(result.warning->message, this))
                    return;
                accepted.insert(result.warning->id);
                continue;
            }
            m_context.messages.error(result.problem->message, this);
            if (result.problem->field == u"GLYear")
                m_year->setFocus();
            else if (result.problem->field == u"GLPeriod")
                m_period->setFocus();
            return;
        case Outcome::Cancelled:
            return;
        // QDialog::reject is called directly, bypassing this class's reject, so the choices just
        // used are kept for the next opening instead of being put back.
        case Outcome::NothingToBill:
            m_context.messages.information(result.message, this);
            QDialog::reject();
            return;
        case Outcome::Done:
            m_created = true;
            m_context.messages.information(result.message, this);
            QDialog::accept();
            return;
        case Outcome::Failed:
            // What was made stays made and is counted before the failure is told.
            m_created = true;
            m_context.messages.information(result.message, this);
            // With no error attached, the error box shows an empty text.
            m_context.messages.error(result.error ? result.error->message() : QString(), this);
            QDialog::accept();
            return;
        }
    }
}

// Cancel puts back the choices the dialog showed when it was opened.
void TfrmARInvoiceNew::reject()
{
    showChoices(m_opened);
    QDialog::reject();
}

} // namespace ar
