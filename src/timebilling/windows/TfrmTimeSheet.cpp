/*
 * Edits one time sheet. The employee and customer come from lookups, the job list is filled for
 * the chosen customer and the task list for the chosen job, and date, hours and notes follow.
 * Choosing a customer refills jobs and empties tasks, and choosing a job refills tasks.
 * m_customerID and m_jobID hold the last choices so repeating one does nothing. Hours can be
 * typed, taken from the time calculator or run up by a timer that ticks every second. A billed
 * sheet is shown read-only with its invoice number, and save writes nothing for it.
 */
#include "TfrmTimeSheet.h"

#include "DateEdit.h"
#include "DisplayFormats.h"
#include "LookupComboBox.h"
#include "MemoEdit.h"
#include "TfrmTimeCalculator.h"
#include "TimeSheetMessages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace timebilling {

namespace {

// The timer's four pictures: a clock hand going round.
const QString TimerFaces[] = {QStringLiteral("\u25F7"), QStringLiteral("\u25F6"),
                              QStringLiteral("\u25F5"), QStringLiteral("\u25F4")};

// No current item gives nullopt; otherwise the item's data, which fillJobs and fillTasks store as
// the ID.
std::optional<qint64> idOf(const QComboBox* box)
{
    return box->currentIndex() < 0 ? std::nullopt
                                   : std::optional<qint64>(box->currentData().toLongLong());
}

void chooseId(QComboBox* box, std::optional<qint64> id)
{
    // For nullopt, or an ID not in the list (findData gives -1), the box is left with no choice.
    box->setCurrentIndex(id ? box->findData(*id) : -1);
}

} // namespace

TfrmTimeSheet::TfrmTimeSheet(const ui::WindowContext& context, const TimeSheet& start,
                             const std::optional<TimeSheet>& original, QWidget* parent)
    : ui::RecordWindow(context, QStringLiteral("Time Sheet"),
                       original ? std::optional<qint64>(original->timeSheetID) : std::nullopt,
                       QSize(420, 300), parent)
    , m_original(original)
    , m_start(original.value_or(start))
    , m_employee(new ui::LookupComboBox(context.lookups, ui::LookupTable::Employee))
    , m_customer(new ui::LookupComboBox(context.lookups, ui::LookupTable::Customer))
    , m_job(new QComboBox)
    , m_task(new QComboBox)
    , m_date(new ui::DateEdit(context))
    , m_hours(new QLineEdit)
    , m_calculatorButton(new QToolButton)
    , m_timerButton(new QToolButton)
    , m_notes(new ui::MemoEdit)
    , m_billed(new QLabel(messages::Billed))
    , m_invoiceNo(new QLineEdit)
    , m_ticker(new QTimer(this))
    , m_timer([] { return QDateTime::currentDateTime(); })
    , m_runCalculator(
          [](TfrmTimeCalculator& calculator) { return calculator.exec() == QDialog::Accepted; })
{
    setObjectName(QStringLiteral("frmTimeSheet"));
    setHelpContext(620);
    buildForm();
    // The sheet is shown before makeReadOnly, so a billed sheet's values are in place when its
    // controls lock.
    showSheet(m_start);
    if (m_start.billed())
        makeReadOnly();
    // One tick a second drives tick(), which redraws the running hours.
    m_ticker->setInterval(1000);
    connect(m_ticker, &QTimer::timeout, this, &TfrmTimeSheet::tick);
}

void TfrmTimeSheet::buildForm()
{
    m_employee->setObjectName(QStringLiteral("cboEmployee"));
    m_customer->setObjectName(QStringLiteral("cboCustomer"));
    m_job->setObjectName(QStringLiteral("cboJob"));
    m_task->setObjectName(QStringLiteral("cboTask"));
    m_date->setObjectName(QStringLiteral("dtWorkDate"));
    m_date->setLabel(messages::WorkDateCalendar);
    m_date->setAllowEmpty(true);
    m_hours->setObjectName(QStringLiteral("edtHours"));
    m_hours->setAlignment(Qt::AlignRight);
    m_calculatorButton->setObjectName(QStringLiteral("btnCalculator"));
    m_calculatorButton->setText(QStringLiteral("..."));
    m_calculatorButton->setToolTip(tr("Time calculator"));
    m_timerButton->setObjectName(QStringLiteral("btnTimer"));
    m_timerButton->setText(TimerFaces[0]);
    m_timerButton->setToolTip(messages::StartTimer);
    m_notes->setObjectName(QStringLiteral("memNotes"));
    m_billed->setObjectName(QStringLiteral("lblBilled"));
    QFont bold = m_billed->font();
    bold.setBold(true);
    m_billed->setFont(bold);
    m_invoiceNo->setObjectName(QStringLiteral("edtInvoiceNo"));
    m_invoiceNo->setReadOnly(true);
    // Filtered for three cases: Delete clears the job or task, and Ctrl+Enter or a double-click in
    // hours opens the calculator.
    for (QWidget* lookup : {static_cast<QWidget*>(m_job), static_cast<QWidget*>(m_task),
                            static_cast<QWidget*>(m_hours)})
        lookup->installEventFilter(this);

    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(tr("&Employee:"), m_employee);
    form->addRow(tr("C&ustomer:"), m_customer);
    form->addRow(tr("&Job:"), m_job);
    form->addRow(tr("&Task:"), m_task);
    form->addRow(tr("&Date:"), m_date);
    auto* hours = new QHBoxLayout;
    hours->addWidget(m_hours);
    hours->addWidget(m_calculatorButton);
    hours->addWidget(m_timerButton);
    hours->addStretch(1);
    // A row of several widgets: the label needs its buddy to show "&" as a mnemonic.
    auto* hoursLabel = new QLabel(tr("Hou&rs:"));
    hoursLabel->setBuddy(m_hours);
    form->addRow(hoursLabel, hours);
    form->addRow(tr("&Notes:"), m_notes);
    auto* billed = new QHBoxLayout;
    billed->addWidget(m_billed);
    auto* invoiceLabel = new QLabel(tr("Invoice no."));
    invoiceLabel->setObjectName(QStringLiteral("lblInvoiceNo"));
    billed->addWidget(invoiceLabel);
    billed->addWidget(m_invoiceNo);
    form->addRow(billed);
    contentLayout()->addWidget(page);
    // Decided once from the starting sheet; the billed label and invoice fields never change
    // visibility later.
    const bool billedSheet = m_start.billed();
    m_billed->setVisible(billedSheet);
    invoiceLabel->setVisible(billedSheet);
    m_invoiceNo->setVisible(billedSheet);

    bindField(fields::Employee, m_employee);
    bindField(fields::Customer, m_customer);
    bindField(fields::Job, m_job);
    bindField(fields::Task, m_task);
    bindField(fields::WorkDate, m_date);
    bindField(fields::Hours, m_hours);

    // QComboBox::activated fires only on a user's choice, so the programmatic setCurrentIndex
    // calls in showSheet and fillJobs never reach jobChosen.
    connect(m_customer, &ui::LookupComboBox::idChosen, this, &TfrmTimeSheet::customerChosen);
    connect(m_job, qOverload<int>(&QComboBox::activated), this, &TfrmTimeSheet::jobChosen);
    connect(m_calculatorButton, &QToolButton::clicked, this, &TfrmTimeSheet::showCalculator);
    connect(m_timerButton, &QToolButton::clicked, this, &TfrmTimeSheet::toggleTimer);
}

void TfrmTimeSheet::showSheet(const TimeSheet& sheet)
{
    m_employee->setCurrentId(sheet.employeeID);
    m_customer->setCurrentId(sheet.customerID);
    // The remembered IDs are set to the shown sheet, so only a real change later counts as one.
    m_customerID = sheet.customerID;
    // Jobs are filled before a job is chosen, and tasks only after the job, because each list
    // depends on the one before.
    fillJobs(sheet.customerID);
    chooseId(m_job, sheet.jobID);
    m_jobID = sheet.jobID;
    fillTasks(sheet.jobID);
    chooseId(m_task, sheet.taskID);
    // An invalid date shows as empty, which setAllowEmpty permits.
    m_date->setDate(sheet.workDate.isValid() ? std::optional<QDate>(sheet.workDate) : std::nullopt);
    showHours(sheet.hours);
    m_notes->setPlainText(sheet.notes);
    m_invoiceNo->setText(sheet.invoiceNo);
}

void TfrmTimeSheet::fillJobs(std::optional<qint64> customerID)
{
    m_job->clear();
    for (const JobChoice& job : jobChoices(context().db, customerID, isNew()))
        m_job->addItem(job.jobName, job.jobID);
    // Each refill leaves no item chosen; showSheet picks one afterwards with chooseId.
    m_job->setCurrentIndex(-1);
}

void TfrmTimeSheet::fillTasks(std::optional<qint64> jobID)
{
    m_task->clear();
    for (const TaskChoice& task : taskChoices(context().db, jobID))
        m_task->addItem(task.taskName, task.taskID);
    m_task->setCurrentIndex(-1);
}

void TfrmTimeSheet::customerChosen(std::optional<qint64> id)
{
    // Choosing the same customer again neither refills the lists nor marks a change.
    if (id == m_customerID)
        return;
    m_customerID = id;
    fillJobs(id);
    // With the customer changed no job is chosen, so the task list is emptied too.
    m_jobID.reset();
    fillTasks(std::nullopt);
    markChanged();
}

void TfrmTimeSheet::jobChosen()
{
    // After Delete clears the job, idOf gives nullopt here, which empties the task list.
    const std::optional<qint64> jobID = idOf(m_job);
    if (jobID == m_jobID)
        return;
    m_jobID = jobID;
    fillTasks(jobID);
    markChanged();
}

bool TfrmTimeSheet::eventFilter(QObject* watched, QEvent* event)
{
    // On a billed sheet these keys fall through to the base class untouched.
    if (event->type() == QEvent::KeyPress && !m_start.billed()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && (watched == m_job || watched == m_task)) {
            auto* box = static_cast<QComboBox*>(watched);
            box->setCurrentIndex(-1);
            if (box == m_job)
                jobChosen();
            // Marked even when jobChosen saw no change, since clearing a task alone must also
            // count.
            markChanged();
            return true;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == m_hours && enter && (key->modifiers() & Qt::ControlModifier)) {
            showCalculator();
            return true;
        }
    }
    // A double-click also comes through for billed sheets; showCalculator refuses those itself.
    if (watched == m_hours && event->type() == QEvent::MouseButtonDblClick) {
        showCalculator();
        return true;
    }
    return ui::RecordWindow::eventFilter(watched, event);
}

void TfrmTimeSheet::showHours(std::optional<double> hours)
{
    // No hours gives an empty field rather than zero.
    m_hours->setText(hours ? core::formatHours(*hours, context().locale) : QString());
}

core::TypedValue<double> TfrmTimeSheet::hoursTyped() const
{
    // numberFromText returns both a value and a refusal; typedHours keeps the value, validate the
    // refusal.
    return core::numberFromText(m_hours->text(), messages::HoursCaption, context().locale);
}

std::optional<double> TfrmTimeSheet::typedHours() const
{
    return hoursTyped().value;
}

void TfrmTimeSheet::setClock(TimeSheetTimer::Clock clock)
{
    m_timer = TimeSheetTimer(std::move(clock));
}

void TfrmTimeSheet::toggleTimer()
{
    if (m_start.billed())
        return;
    if (m_timer.running()) {
        stopTimer();
        return;
    }
    // The timer counts on from the typed hours, or from 0 when the field is empty or not a number.
    m_timer.start(typedHours().value_or(0));
    m_ticks = 0;
    // The calculator is locked while the timer owns the hours field.
    m_calculatorButton->setEnabled(false);
    QFont font = m_hours->font();
    font.setBold(true);
    m_hours->setFont(font);
    m_hours->setStyleSheet(QStringLiteral("color: red"));
    m_timerButton->setToolTip(messages::StopTimer);
    m_ticker->start();
    markChanged();
}

void TfrmTimeSheet::tick()
{
    // A tick that arrives after stopping is ignored.
    if (!m_timer.running())
        return;
    ++m_ticks;
    showHours(m_timer.tick());
    // The colour alternates and the face steps round: tick 1 shows face 1 uncoloured, tick 2 face
    // 2 in red, tick 4 face 0 in red.
    m_hours->setStyleSheet(m_ticks % 2 == 0 ? QStringLiteral("color: red") : QString());
    m_timerButton->setText(TimerFaces[m_ticks % 4]);
}

void TfrmTimeSheet::stopTimer()
{
    if (!m_timer.running())
        return;
    m_ticker->stop();
    // The timer's final hours are written to the field, which is where edited() reads them.
    showHours(m_timer.stop());
    QFont font = m_hours->font();
    font.setBold(false);
    m_hours->setFont(font);
    m_hours->setStyleSheet(QString());
    m_timerButton->setText(TimerFaces[0]);
    m_timerButton->setToolTip(messages::StartTimer);
    m_calculatorButton->setEnabled(true);
}

void TfrmTimeSheet::showCalculator()
{
    // Ctrl+Enter and double-click still reach here while the timer runs, even though the button is
    // disabled, so the check is repeated.
    if (m_start.billed() || m_timer.running())
        return;
    TfrmTimeCalculator calculator(context(), this);
    calculator.setWindowTitle(messages::HoursCaption);
    // The calculator starts from the typed hours, or 0 when there are none.
    calculator.setResult(typedHours().value_or(0));
    if (m_runCalculator(calculator)) {
        showHours(calculator.result());
        markChanged();
    }
    // Focus returns to hours whether or not the calculator was accepted.
    m_hours->setFocus();
    m_hours->selectAll();
}

void TfrmTimeSheet::makeReadOnly()
{
    for (QWidget* widget :
         {static_cast<QWidget*>(m_employee), static_cast<QWidget*>(m_customer),
          static_cast<QWidget*>(m_job), static_cast<QWidget*>(m_task),
          static_cast<QWidget*>(m_date), static_cast<QWidget*>(m_calculatorButton),
          static_cast<QWidget*>(m_timerButton)})
        widget->setEnabled(false);
    m_hours->setReadOnly(true);
    m_notes->setReadOnly(true);
}

TimeSheet TfrmTimeSheet::edited() const
{
    // Starting from m_start carries over the fields the form does not edit, such as the ID and
    // invoice number.
    TimeSheet sheet = m_start;
    sheet.employeeID = m_employee->currentId();
    sheet.customerID = m_customer->currentId();
    sheet.jobID = idOf(m_job);
    sheet.taskID = idOf(m_task);
    // An empty date is stored as an invalid QDate.
    sheet.workDate = m_date->date().value_or(QDate());
    sheet.hours = typedHours();
    sheet.notes = m_notes->toPlainText();
    return sheet;
}

QString TfrmTimeSheet::recordName() const
{
    if (isNew())
        return QString();
    // The caption is the sheet's original work date followed by the employee's shown name.
    return core::formatDate(m_start.workDate, context().locale) + u' ' + m_employee->currentText();
}

std::optional<core::Problem> TfrmTimeSheet::validate()
{
    if (const std::optional<QString> refusal = hoursTyped().refusal)
        return core::Problem{*refusal, fields::Hours};
    return std::nullopt;
}

bool TfrmTimeSheet::confirmSave()
{
    // A running timer is stopped first, so the hours field holds its final reading when edited()
    // reads it; the save always goes ahead.
    stopTimer();
    return true;
}

ui::RecordWindow::SaveResult TfrmTimeSheet::save()
{
    if (m_start.billed())
        return m_start.timeSheetID; // nothing of a billed sheet is ever written
    // saveTimeSheet gets both the edited sheet and the sheet as loaded, which is nullopt for a new
    // one.
    const TimeSheetSave result = saveTimeSheet(context().db, edited(), m_original);
    if (result.problem)
        return *result.problem;
    // When the save reports the sheet as billed, the window's own ID is returned rather than a
    // saved one.
    if (result.refusedBilled)
        return m_start.timeSheetID;
    return result.saved.timeSheetID;
}

} // namespace timebilling
