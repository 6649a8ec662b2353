/*
 * A modal dialog that edits a job header and its task lines in a TaskLinesEditor grid. Work is
 * stored as it happens, not at the end. A task line is stored when its row is left, before a new
 * line is appended, before a move and on OK. Storing a task first stores a new job, so the task
 * has a job ID. m_pendingRow holds the one row with unstored edits; the model's dataChanged sets
 * it unless m_loading marks the change as made by the code. Once anything is stored, Cancel is
 * disabled. OK, Escape and the close box all store; Cancel only reverts the pending line.
 */
#include "TfrmJob.h"

#include "AccessChecker.h"
#include "AmountText.h"
#include "DateEdit.h"
#include "DateFromText.h"
#include "DisplayFormats.h"
#include "ListNavigator.h"
#include "LookupButton.h"
#include "LookupComboBox.h"
#include "Messages.h"
#include "StoreError.h"
#include "TaskLinesEditor.h"
#include "TaskLinesModel.h"
#include "TfrmCalendar.h"
#include "TfrmJobNotes.h"
#include "TimeBillingMessages.h"
#include "dmLookUps.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace timebilling {

namespace {

// A right-aligned line edit for an amount. Its text is parsed with amountFromText in storeJob and
// editedJob.
QLineEdit* moneyEdit(const char* name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

} // namespace

TfrmJob::TfrmJob(const ui::WindowContext& context, const JobRow& job, bool isNew, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_job(job)
    , m_original(isNew ? std::nullopt : std::optional<JobRow>(job))
    , m_nextLineNo(isNew ? 1 : 0)
{
    setObjectName(QStringLiteral("frmJob"));
    setModal(true);
    setWindowTitle(isNew ? QStringLiteral("New Job") : job.jobName);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeHeader());
    layout->addWidget(makeGrid(), 1);
    auto* buttons = new QHBoxLayout;
    m_ok = new QPushButton(tr("&OK"));
    m_cancel = new QPushButton(tr("&Cancel"));
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    // Neither button is auto-default. Enter in the header therefore reaches keyPressEvent, which
    // moves focus on instead of pressing a button.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, [this] { runOk(); });
    connect(m_cancel, &QPushButton::clicked, this, &TfrmJob::cancel);
    // The header and grid must exist first: loadJob fills their widgets, and loadTasks uses m_grid
    // and m_tasks.
    loadJob();
    loadTasks();
    resize(860, 560);
    m_customerNo->setFocus();
}

TfrmJob::~TfrmJob()
{
    // The children outlive this part of the window: a line edit losing its focus or the grid
    // closing its editor as they go must not call back into a job window that is no more. The
    // grid goes first, with the callbacks it holds into this window.
    delete m_grid;
    m_grid = nullptr;
    // Each child still present drops every connection whose receiver is this window.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

QWidget* TfrmJob::makeHeader()
{
    auto* header = new QWidget;
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    m_jobName = new QLineEdit;
    m_jobName->setObjectName(QStringLiteral("edtJobName"));
    m_jobName->setMaxLength(80);
    m_customerNo = new QLineEdit;
    m_customerNo->setObjectName(QStringLiteral("edtCustomerNo"));
    m_customerNo->setMaximumWidth(80);
    m_customer = new ui::LookupComboBox(m_context.lookups, ui::LookupTable::Customer);
    m_customer->setObjectName(QStringLiteral("cboCustomer"));
    m_requestedBy = new QLineEdit;
    m_requestedBy->setObjectName(QStringLiteral("edtRequestedBy"));
    m_requestedBy->setMaxLength(20);
    m_requestedOn = new ui::DateEdit(m_context);
    m_requestedOn->setObjectName(QStringLiteral("dtRequestedOn"));
    m_requestedOn->setLabel(QStringLiteral("Requested On"));
    m_dueDate = new ui::DateEdit(m_context);
    m_dueDate->setObjectName(QStringLiteral("dtDueDate"));
    m_dueDate->setLabel(QStringLiteral("Due Date"));
    m_priority = new QSpinBox;
    m_priority->setObjectName(QStringLiteral("spnPriority"));
    // Priority is kept between 1 and 99. loadJob shows 10 when the job has none.
    m_priority->setRange(1, 99);
    m_priority->setToolTip(messages::PriorityHint);
    m_priority->installEventFilter(this);
    m_projectLeader = new ui::LookupComboBox(m_context.lookups, ui::LookupTable::Employee);
    m_projectLeader->setObjectName(QStringLiteral("cboProjectLeader"));
    m_completed = new QCheckBox(tr("Co&mpleted"));
    m_completed->setObjectName(QStringLiteral("chkCompleted"));
    m_authorized = new QCheckBox(tr("OK to &Proceed"));
    m_authorized->setObjectName(QStringLiteral("chkAuthorized"));
    m_estimate = moneyEdit("edtEstimatedPrice");
    m_maxPrice = moneyEdit("edtMaximumPrice");
    m_fixedPrice = moneyEdit("edtFixedPrice");
    m_notes = new QTextEdit;
    m_notes->setObjectName(QStringLiteral("redNotes"));
    m_notes->setAcceptRichText(true);
    m_notes->setMaximumHeight(70);
    m_notes->setContextMenuPolicy(Qt::CustomContextMenu);
    // Filters go on both the edit and its viewport. Key presses reach the edit, while double
    // clicks reach the viewport, and eventFilter checks each.
    m_notes->installEventFilter(this);
    m_notes->viewport()->installEventFilter(this);
    // The menu is built anew for each request and runs modally. Edit opens the notes editor, and
    // TfrmJobNotes adds its formatting actions.
    connect(m_notes, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu;
        QAction* edit = menu.addAction(tr("&Edit..."));
        edit->setObjectName(QStringLiteral("mnuEditNotes"));
        connect(edit, &QAction::triggered, this, &TfrmJob::editJobNotes);
        TfrmJobNotes::addFormatActions(&menu, m_notes, m_context.messages);
        menu.exec(m_notes->mapToGlobal(at));
    });

    // Each label is given a buddy, so its & mnemonic moves focus to that field.
    const auto label = [](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text);
        l->setBuddy(buddy);
        return l;
    };
    auto* customerButton =
        new ui::LookupButton(m_context, m_customer, QStringLiteral("Customers"),
                             QStringLiteral("Customers"), QStringLiteral("frmCustomers"));
    customerButton->setObjectName(QStringLiteral("btnCustomer"));
    auto* leaderButton =
        new ui::LookupButton(m_context, m_projectLeader, QStringLiteral("Employees"),
                             QStringLiteral("Employees"), QStringLiteral("frmEmployees"));
    leaderButton->setObjectName(QStringLiteral("btnProjectLeader"));
    auto* customerRow = new QHBoxLayout;
    customerRow->addWidget(m_customerNo);
    customerRow->addWidget(m_customer, 1);
    customerRow->addWidget(customerButton);
    auto* leaderRow = new QHBoxLayout;
    leaderRow->addWidget(m_projectLeader, 1);
    leaderRow->addWidget(leaderButton);
    auto* requestedRow = new QHBoxLayout;
    requestedRow->addWidget(m_requestedBy, 1);
    requestedRow->addWidget(label(tr("O&n:"), m_requestedOn->lineEdit()));
    requestedRow->addWidget(m_requestedOn);
    auto* dueRow = new QHBoxLayout;
    dueRow->addWidget(m_dueDate);
    dueRow->addWidget(label(tr("P&riority:"), m_priority));
    dueRow->addWidget(m_priority);
    dueRow->addStretch();
    auto* flags = new QHBoxLayout;
    flags->addWidget(m_completed);
    flags->addWidget(m_authorized);
    flags->addStretch();

    grid->addWidget(label(tr("&Job:"), m_jobName), 0, 0);
    grid->addWidget(m_jobName, 0, 1);
    // The Customer label's mnemonic leads to the number field, not the combo.
    grid->addWidget(label(tr("C&ustomer:"), m_customerNo), 1, 0);
    grid->addLayout(customerRow, 1, 1);
    grid->addWidget(label(tr("Requested &by:"), m_requestedBy), 2, 0);
    grid->addLayout(requestedRow, 2, 1);
    grid->addWidget(label(tr("&Due:"), m_dueDate->lineEdit()), 3, 0);
    grid->addLayout(dueRow, 3, 1);
    grid->addWidget(label(tr("Project &Leader:"), m_projectLeader), 4, 0);
    grid->addLayout(leaderRow, 4, 1);
    grid->addLayout(flags, 5, 1);

    auto* prices = new QFormLayout;
    prices->addRow(label(tr("&Estimate:"), m_estimate), m_estimate);
    prices->addRow(label(tr("Ma&x Price:"), m_maxPrice), m_maxPrice);
    prices->addRow(label(tr("&Fixed Price:"), m_fixedPrice), m_fixedPrice);
    // The price form sits in column 2 and spans header rows 0 to 3.
    grid->addLayout(prices, 0, 2, 4, 1);
    grid->addWidget(label(tr("No&tes:"), m_notes), 6, 0, Qt::AlignTop);
    grid->addWidget(m_notes, 6, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    // The number is applied when editing finishes, but customerNumberLeft acts only on text the
    // user changed.
    connect(m_customerNo, &QLineEdit::editingFinished, this, &TfrmJob::customerNumberLeft);
    connect(m_customer, &ui::LookupComboBox::idChosen, this, &TfrmJob::customerChosen);
    m_customerNo->installEventFilter(this);
    return header;
}

QWidget* TfrmJob::makeGrid()
{
    auto* panel = new QWidget;
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new TaskLinesEditor(m_context, this);
    // m_tasks is the grid's own model. Every task change in this window goes through it.
    m_tasks = m_grid->tasks();
    // Picking in the due column opens the calendar through askDueDate.
    m_grid->setPicker(DueColumn, DueColumn, [this](int row) { return askDueDate(row); });
    m_grid->setBacktabTarget([this] { return m_fixedPrice; });
    // A task goes after what is pending is stored, and the job with it when it is new.
    m_grid->setAppendCheck([this] { return storePendingTask() && (isStored() || storeJob()); });
    // taskLeft decides whether the current line may be left. Leaving stores its pending edits.
    m_grid->setLineLeft([this](const QModelIndex& left) { return taskLeft(left); });
    m_grid->setPageDownTarget(
        [this](int row) -> QWidget* { return m_tasks->lacksTypeAndName(row) ? m_ok : nullptr; });
    m_grid->setLineDeleter([this](int) { deleteCurrentTask(); });
    // Undo applies only when a line is pending. It reports whether it reverted anything.
    m_grid->setUndoTask([this] {
        if (m_pendingRow < 0)
            return false;
        revertPendingTask();
        return true;
    });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);

    m_moveUp = new QToolButton;
    m_moveUp->setObjectName(QStringLiteral("btnMoveUp"));
    m_moveUp->setArrowType(Qt::UpArrow);
    m_moveUp->setToolTip(tr("Move Up"));
    m_moveDown = new QToolButton;
    m_moveDown->setObjectName(QStringLiteral("btnMoveDown"));
    m_moveDown->setArrowType(Qt::DownArrow);
    m_moveDown->setToolTip(tr("Move Down"));
    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(m_moveUp);
    arrows->addWidget(m_moveDown);
    arrows->addStretch();
    layout->addWidget(m_grid, 1);
    layout->addLayout(arrows);

    connect(m_moveUp, &QToolButton::clicked, this, [this] { moveCurrentTask(MoveDirection::Up); });
    connect(m_moveDown, &QToolButton::clicked, this,
            [this] { moveCurrentTask(MoveDirection::Down); });
    // Only the top-left row of a change is recorded, so at most one row is pending. For example,
    // typing into row 3 sets m_pendingRow to 3. Changes made while m_loading is set are ignored.
    connect(m_tasks, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft) {
        if (!m_loading)
            m_pendingRow = topLeft.row();
    });
    // When an editor opens, addDueButton gives due-date editors their calendar action.
    connect(m_grid, &ui::DocumentLinesEditor::editorOpened, this, &TfrmJob::addDueButton);
    connect(m_grid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { cellDoubleClicked(index.row(), index.column()); });
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu;
        menu.addAction(tr("Move &Up"), this, [this] { moveCurrentTask(MoveDirection::Up); })
            ->setObjectName(QStringLiteral("mnuMoveUp"));
        menu.addAction(tr("Move &Down"), this, [this] { moveCurrentTask(MoveDirection::Down); })
            ->setObjectName(QStringLiteral("mnuMoveDown"));
        menu.addAction(tr("&New"), this, &TfrmJob::newTask)
            ->setObjectName(QStringLiteral("mnuNewTask"));
        menu.addAction(tr("&Delete"), this, &TfrmJob::deleteCurrentTask)
            ->setObjectName(QStringLiteral("mnuDeleteTask"));
        menu.exec(m_grid->viewport()->mapToGlobal(at));
    });
    return panel;
}

// The due cell's editor carries the calendar button: the typed text goes back to the cell
// before the calendar opens on it.
void TfrmJob::addDueButton(QWidget* editor, const QModelIndex& index)
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    // Only a line-edit editor in the due column gets the button.
    if (!edit || index.column() != DueColumn)
        return;
    auto* button = new QAction(edit->style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                               QStringLiteral("Due Date"), edit);
    button->setObjectName(QStringLiteral("actDueCalendar"));
    edit->addAction(button, QLineEdit::TrailingPosition);
    const int row = index.row();
    // The row is captured when the editor opens. The calendar opens only if the typed text is
    // first accepted into the cell.
    connect(button, &QAction::triggered, this, [this, row] {
        if (m_grid->commitPendingEdit())
            m_grid->pick(row, DueColumn);
    });
}

void TfrmJob::loadJob()
{
    m_jobName->setText(m_job.jobName);
    m_customer->setCurrentId(m_job.customerID);
    // The number is taken from the cached customer lookup. It is empty when the job has no
    // customer or the cache lacks it.
    const ui::LookupRow* customer =
        m_job.customerID ? m_context.lookups.rows(ui::LookupTable::Customer).byId(*m_job.customerID)
                         : nullptr;
    m_customerNo->setText(customer ? customer->number : QString());
    m_requestedBy->setText(m_job.requestedBy);
    // An invalid date is shown as an empty field. editedJob turns an empty field back into an
    // invalid QDate.
    m_requestedOn->setDate(m_job.requestedOn.isValid() ? std::optional<QDate>(m_job.requestedOn)
                                                       : std::nullopt);
    m_dueDate->setDate(m_job.dueDate.isValid() ? std::optional<QDate>(m_job.dueDate)
                                               : std::nullopt);
    m_priority->setValue(m_job.priority.value_or(10));
    m_projectLeader->setCurrentId(m_job.projectLeaderID);
    m_completed->setChecked(m_job.completed);
    m_authorized->setChecked(m_job.authorized);
    m_estimate->setText(ui::amountEditText(m_job.estimatedPrice, m_context.locale));
    m_maxPrice->setText(ui::amountEditText(m_job.maximumPrice, m_context.locale));
    m_fixedPrice->setText(ui::amountEditText(m_job.fixedPrice, m_context.locale));
    // Notes that look like rich text are loaded as HTML; anything else is loaded as plain text.
    if (Qt::mightBeRichText(m_job.notes))
        m_notes->setHtml(m_job.notes);
    else
        m_notes->setPlainText(m_job.notes);
}

void TfrmJob::loadTasks(std::optional<int> selectLineNo)
{
    // m_loading stops the model changes below from marking a row as pending.
    m_loading = true;
    const std::vector<TaskLine> lines =
        isStored() ? listTasks(m_context.db, m_job.jobID) : std::vector<TaskLine>{};
    m_tasks->setTasks(lines);
    int select = lines.empty() ? -1 : 0;
    // Selects the line whose lineNo matches selectLineNo, or else the first line. For example,
    // with line numbers 1, 2 and 3 and selectLineNo 3, row 2 is chosen.
    for (size_t at = 0; at < lines.size(); ++at) {
        if (selectLineNo && lines[at].task.lineNo == *selectLineNo)
            select = static_cast<int>(at);
    }
    m_pendingRow = -1;
    // The current column is kept. When nothing is current, its column is -1, so column 0 is used.
    if (select >= 0)
        m_grid->setCurrentIndex(
            m_tasks->index(select, std::max(0, m_grid->currentIndex().column())));
    m_loading = false;
}

bool TfrmJob::taskLeft(const QModelIndex& left)
{
    const int row = left.row();
    // Moves made by the code pass without any store.
    if (m_loading)
        return true;
    // A pending line that fails to store blocks the leave. The grid is set back to that line under
    // m_loading, so any nested leave this causes passes through.
    if (m_pendingRow == row && !storeTask(row)) {
        // The task stays where the user left it, with what was typed; a refusal of a field has
        // gone to its cell already.
        if (m_grid->currentIndex().row() != row) {
            m_loading = true;
            m_grid->setCurrentIndex(left);
            m_loading = false;
        }
        return false;
    }
    // An appended task left without anything typed is no task.
    if (!m_tasks->lineAt(row).saved && m_tasks->isBlank(row)) {
        m_loading = true;
        m_tasks->removeLine(row);
        if (m_pendingRow == row)
            m_pendingRow = -1;
        m_loading = false;
    }
    return true;
}

void TfrmJob::customerNumberLeft()
{
    // isModified is set only by typing, not by setText. Clearing it before the lookup keeps the
    // same text from being looked up twice.
    if (!m_customerNo->isModified())
        return;
    m_customerNo->setModified(false);
    applyCustomer(jobCustomerByNumber(m_context.db, m_job.jobID, m_customerNo->text()));
}

void TfrmJob::customerChosen(std::optional<qint64> id)
{
    // Choosing the customer the job already holds does no lookup.
    if (id == m_job.customerID)
        return;
    applyCustomer(jobCustomerById(m_context.db, m_job.jobID, id));
}

void TfrmJob::applyCustomer(const JobCustomer& choice)
{
    // On refusal, the combo and the number go back to the job's current customer, and focus
    // returns to the number.
    if (choice.problem) {
        m_context.messages.error(choice.problem->message, this);
        // The stored customer shows again.
        m_customer->setCurrentId(m_job.customerID);
        const ui::LookupRow* shown =
            m_job.customerID
                ? m_context.lookups.rows(ui::LookupTable::Customer).byId(*m_job.customerID)
                : nullptr;
        m_customerNo->setText(shown ? shown->number : QString());
        m_customerNo->setFocus();
        return;
    }
    // The customer is taken into m_job at once, before any save. Requested By is overwritten with
    // the customer's contact.
    m_job.customerID = choice.customerID;
    m_customerNo->setText(choice.customerNo);
    m_customer->setCurrentId(choice.customerID);
    m_requestedBy->setText(choice.contact);
}

JobRow TfrmJob::editedJob() const
{
    // Starting from m_job carries the ID and customer over. Any amount refusals are ignored here;
    // storeJob checks them before it calls this.
    JobRow job = m_job;
    job.jobName = m_jobName->text().trimmed();
    job.requestedBy = m_requestedBy->text().trimmed();
    job.requestedOn = m_requestedOn->date().value_or(QDate());
    job.dueDate = m_dueDate->date().value_or(QDate());
    job.priority = m_priority->value();
    job.projectLeaderID = m_projectLeader->currentId();
    job.completed = m_completed->isChecked();
    job.authorized = m_authorized->isChecked();
    job.estimatedPrice =
        ui::amountFromText(m_estimate->text(), QStringLiteral("Estimate"), m_context.locale).amount;
    job.maximumPrice =
        ui::amountFromText(m_maxPrice->text(), QStringLiteral("Max Price"), m_context.locale)
            .amount;
    job.fixedPrice =
        ui::amountFromText(m_fixedPrice->text(), QStringLiteral("Fixed Price"), m_context.locale)
            .amount;
    job.notes = TfrmJobNotes::storedNotes(m_notes);
    return job;
}

bool TfrmJob::storeJob()
{
    // Dates still being typed must be accepted first. Then a changed customer number is applied
    // before the job is built.
    if (!m_requestedOn->commitPendingEdit() || !m_dueDate->commitPendingEdit())
        return false;
    customerNumberLeft();
    const struct {
        QLineEdit* edit;
        const char* label;
    } amounts[] = {
        {m_estimate, "Estimate"}, {m_maxPrice, "Max Price"}, {m_fixedPrice, "Fixed Price"}};
    // The first amount that cannot be read stops the save. Its message is shown and that field
    // gets focus.
    for (const auto& amount : amounts) {
        const ui::TypedAmount typed = ui::amountFromText(
            amount.edit->text(), QString::fromLatin1(amount.label), m_context.locale);
        if (typed.refusal) {
            m_context.messages.error(*typed.refusal, this);
            amount.edit->setFocus();
            return false;
        }
    }
    const JobRow edited = editedJob();
    // An unchanged stored job is not written again. For example, pressing OK on an unedited job
    // returns true, and Cancel stays enabled.
    if (m_original && edited == *m_original)
        return true;
    try {
        const JobSave result = saveJob(m_context.db, edited, m_original);
        if (result.problem) {
            showProblem(*result.problem);
            return false;
        }
        // The saved row, including a new job's ID, becomes both the working row and the original.
        m_job = result.saved;
        m_original = result.saved;
    } catch (const store::StoreError& error) {
        storeFailed(error.message());
        return false;
    }
    m_cancel->setEnabled(false);
    return true;
}

bool TfrmJob::storeTask(int row)
{
    // A row outside the model has nothing to store and counts as success.
    if (row < 0 || row >= m_tasks->rowCount())
        return true;
    if (!isStored() && !storeJob())
        return false;
    TaskRow edited;
    // taskOf fills edited from the line, or returns the refusal, which then selects the cell at
    // fault.
    if (const std::optional<core::Problem> refused = m_tasks->taskOf(row, m_job.jobID, edited)) {
        showProblem(*refused, row);
        return false;
    }
    // A line never stored has no original and is saved as new.
    const std::optional<TaskRow> original = m_tasks->lineAt(row).saved;
    try {
        const TaskSave result = saveTask(m_context.db, edited, original, m_nextLineNo);
        if (result.problem) {
            showProblem(*result.problem, row);
            return false;
        }
        // Marking the line as stored changes the model, so m_loading keeps that change from
        // marking it pending again.
        m_loading = true;
        m_tasks->setSaved(row, result.saved);
        m_loading = false;
        m_nextLineNo = result.nextLineNo;
    } catch (const store::StoreError& error) {
        storeFailed(error.message());
        return false;
    }
    // The pending mark is cleared only if it belongs to this row.
    if (m_pendingRow == row)
        m_pendingRow = -1;
    taskStored();
    return true;
}

void TfrmJob::taskStored()
{
    // What is stored stays stored: Cancel can no longer take it back.
    m_cancel->setEnabled(false);
}

bool TfrmJob::storePendingTask()
{
    // Takes in the cell being typed before the task is judged.
    m_grid->commitPendingEdit();
    if (m_pendingRow < 0)
        return true;
    return storeTask(m_pendingRow);
}

void TfrmJob::showProblem(const core::Problem& problem, int row)
{
    m_context.messages.error(problem.message, this);
    static const struct {
        const char* field;
        int column;
    } taskColumns[] = {{"TaskName", TaskColumn},
                       {"TaskTypeID", TaskTypeColumn},
                       {"DueDate", DueColumn},
                       {"EstimatedHours", HoursColumn},
                       {"RateOverride", RateColumn}};
    // A task problem whose field names a grid column selects that cell, under m_loading so no
    // store is triggered. Other fields move focus to the matching header field, if there is one.
    if (row >= 0) {
        for (const auto& c : taskColumns) {
            if (problem.field == QLatin1String(c.field)) {
                m_loading = true;
                m_grid->setCurrentIndex(m_tasks->index(row, c.column));
                m_loading = false;
                m_grid->setFocus();
                return;
            }
        }
    }
    if (problem.field == u"CustomerID")
        m_customerNo->setFocus();
    else if (problem.field == u"JobName")
        m_jobName->setFocus();
}

void TfrmJob::storeFailed(const QString& message)
{
    m_context.messages.error(message, this);
}

bool TfrmJob::runOk()
{
    // The job is stored first, so a new job has an ID before its pending line is stored. Either
    // failure keeps the dialog open.
    if (!storeJob())
        return false;
    if (!storePendingTask())
        return false;
    // m_closing lets the following reject pass straight to QDialog.
    m_closing = true;
    accept();
    return true;
}

void TfrmJob::cancel()
{
    // Only the pending line is undone. Anything already stored stays stored.
    revertPendingTask();
    m_closing = true;
    QDialog::reject();
}

// Escape and the close box keep what is pending, as OK does.
void TfrmJob::reject()
{
    // Once closing has begun, reject goes straight to QDialog.
    if (m_closing) {
        QDialog::reject();
        return;
    }
    // If the store fails, the dialog stays open.
    runOk();
}

void TfrmJob::revertPendingTask()
{
    if (m_pendingRow < 0)
        return;
    const int row = m_pendingRow;
    m_loading = true;
    const std::optional<TaskRow> original = m_tasks->lineAt(row).saved;
    // A stored line is restored from a fresh read of all tasks, matched by taskID. A line never
    // stored is simply removed.
    if (original) {
        const std::vector<TaskLine> lines = listTasks(m_context.db, m_job.jobID);
        for (const TaskLine& line : lines) {
            if (line.task.taskID == original->taskID)
                m_tasks->setTask(row, line);
        }
    } else {
        m_tasks->removeLine(row);
    }
    m_pendingRow = -1;
    m_loading = false;
}

void TfrmJob::newTask()
{
    m_grid->appendLine();
}

void TfrmJob::deleteCurrentTask()
{
    const int row = m_grid->currentIndex().row();
    if (row < 0)
        return;
    const std::optional<TaskRow> original = m_tasks->lineAt(row).saved;
    // A line never stored is removed without asking, by treating it as the pending line and
    // reverting it.
    if (!original) {
        m_pendingRow = row;
        revertPendingTask();
        return;
    }
    if (!m_context.messages.confirmOkCancel(messages::deleteTaskQuestion(original->taskName), this))
        return;
    try {
        if (const std::optional<core::Problem> refused = deleteTask(m_context.db, *original)) {
            m_context.messages.error(refused->message, this);
            return;
        }
    } catch (const store::StoreError& error) {
        storeFailed(error.message());
        return;
    }
    m_loading = true;
    m_tasks->removeLine(row);
    // The pending index follows the removal. For example, with row 5 pending, deleting row 2 makes
    // row 4 pending.
    if (m_pendingRow == row)
        m_pendingRow = -1;
    else if (m_pendingRow > row)
        --m_pendingRow;
    m_loading = false;
    taskStored();
}

void TfrmJob::moveCurrentTask(MoveDirection direction)
{
    // Pending edits are stored first. If that fails, the move does not happen.
    if (!storePendingTask())
        return;
    const int row = m_grid->currentIndex().row();
    // Only stored lines can move, because the move works on their stored lineNo.
    if (row < 0 || !m_tasks->lineAt(row).saved)
        return;
    const int lineNo = m_tasks->lineAt(row).saved->lineNo;
    std::optional<int> moved;
    try {
        moved = moveTask(m_context.db, m_job.jobID, lineNo, direction);
    } catch (const store::StoreError& error) {
        storeFailed(error.message());
        return;
    }
    // With no new line number, the grid is left as it is.
    if (!moved)
        return;
    // The grid is redrawn once, with the swap complete.
    loadTasks(*moved);
    taskStored();
}

void TfrmJob::editTaskNotes(int row)
{
    if (row < 0 || row >= m_tasks->rowCount())
        return;
    // One notes editor is created on first use and reused afterwards.
    if (!m_notesEditor)
        m_notesEditor = new TfrmJobNotes(m_context.messages, this);
    const TaskGridLine& line = m_tasks->lineAt(row);
    const QString caption = line.taskName.isEmpty() ? QStringLiteral("Task Notes") : line.taskName;
    const QString notes = m_notesEditor->edit(caption, line.notes);
    // The model is written only when the text changed.
    if (notes != m_tasks->lineAt(row).notes)
        m_tasks->setData(m_tasks->index(row, NotesColumn), notes,
                         ui::DocumentLinesModel::ValueRole);
}

void TfrmJob::editJobNotes()
{
    if (!m_notesEditor)
        m_notesEditor = new TfrmJobNotes(m_context.messages, this);
    // The caption is the trimmed job name, or "Job Notes" when the name is blank. The result goes
    // into the notes field only, and is stored with the job later.
    const QString caption = m_jobName->text().trimmed().isEmpty() ? QStringLiteral("Job Notes")
                                                                  : m_jobName->text().trimmed();
    const QString notes = m_notesEditor->edit(caption, TfrmJobNotes::storedNotes(m_notes));
    if (Qt::mightBeRichText(notes))
        m_notes->setHtml(notes);
    else
        m_notes->setPlainText(notes);
}

ui::TfrmCalendar& TfrmJob::calendar()
{
    // A calendar shared through the context is preferred. Otherwise this window creates its own
    // the first time one is needed.
    if (m_context.calendar)
        return *m_context.calendar;
    if (!m_ownCalendar)
        m_ownCalendar = std::make_unique<ui::TfrmCalendar>(m_context.locale, this);
    return *m_ownCalendar;
}

std::optional<QVariant> TfrmJob::askDueDate(int row)
{
    // A typed date that does not read as one opens the calendar on today.
    const TaskGridLine& line = m_tasks->lineAt(row);
    const QString text = line.dueText.trimmed();
    QDate shown = line.dueDate;
    // Text that matches the stored due date, as formatted, keeps that date. Any other text is
    // parsed, and text that cannot be read gives an invalid date.
    if (text.isEmpty() || text != core::formatFieldDate(shown, m_context.locale))
        shown = core::DateFromText(text, m_context.locale).value_or(QDate());
    ui::TfrmCalendar& dialog = calendar();
    dialog.setWindowTitle(QStringLiteral("Due Date"));
    dialog.setDate(shown.isValid() ? shown : m_tasks->today());
    // Cancelling the calendar gives nullopt, and the cell gets no new value.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    m_grid->setFocus();
    return QVariant(dialog.date());
}

void TfrmJob::cellDoubleClicked(int row, int column)
{
    switch (column) {
    case NotesColumn:
        editTaskNotes(row);
        break;
    case DoneColumn:
        // A double click in the Done column toggles the flag.
        m_tasks->setDone(row, !m_tasks->lineAt(row).done);
        break;
    case TaskTypeColumn:
    case EmployeeColumn: {
        const bool types = column == TaskTypeColumn;
        const QString right = types ? QStringLiteral("TaskTypes") : QStringLiteral("Employees");
        const QString shown = types ? QStringLiteral("Task Types") : QStringLiteral("Employees");
        // Opening the list needs both a navigator and an access checker, and the user must have
        // the right. Otherwise the click does nothing.
        if (!m_context.navigator || !m_context.access ||
            !m_context.access->CheckAccess(right, shown))
            break;
        const TaskGridLine& line = m_tasks->lineAt(row);
        const std::optional<int> id = types ? line.taskTypeID : line.employeeID;
        // The list opens on the line's task type or employee, or with no row selected when the
        // line has none.
        m_context.navigator->openListOnRow(types ? QStringLiteral("frmTaskTypes")
                                                 : QStringLiteral("frmEmployees"),
                                           id ? std::optional<qint64>(*id) : std::nullopt);
        break;
    }
    default:
        break;
    }
}

// Enter steps through the header as Tab does; the notes keep it for new lines, the grid has keys
// of its own, a dropped-down lookup takes it as its choice and a push button as its click.
void TfrmJob::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Enter does not count as Enter here. The notes field uses it to open the notes editor.
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       !event->modifiers().testFlag(Qt::ControlModifier);
    QWidget* focused = focusWidget();
    if (!enter || !focused || focused == m_notes || m_notes->isAncestorOf(focused) ||
        focused == m_grid || m_grid->isAncestorOf(focused) || qobject_cast<QPushButton*>(focused)) {
        QDialog::keyPressEvent(event);
        return;
    }
    // An editable combo's line edit may hold the focus, so its parent is checked as well.
    auto* combo = qobject_cast<QComboBox*>(focused);
    if (!combo && focused->parentWidget())
        combo = qobject_cast<QComboBox*>(focused->parentWidget());
    if (combo && combo->view()->isVisible()) {
        QDialog::keyPressEvent(event);
        return;
    }
    focusNextControl(focused);
}

void TfrmJob::focusNextControl(QWidget* from)
{
    // Walks the focus chain to the next visible, enabled, tab-focusable widget of this window that
    // has no focus proxy. It stops after one full circle.
    for (QWidget* next = from->nextInFocusChain(); next != from; next = next->nextInFocusChain()) {
        if (next->window() == this && next->isVisibleTo(this) && next->isEnabled() &&
            next->focusProxy() == nullptr && (next->focusPolicy() & Qt::TabFocus) != 0) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool TfrmJob::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // + and - step the priority, and the spin box never sees those characters.
        if (watched == m_priority && (key->text() == u"+" || key->text() == u"-")) {
            key->text() == u"+" ? m_priority->stepUp() : m_priority->stepDown();
            return true;
        }
        const bool ctrlEnter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                               key->modifiers().testFlag(Qt::ControlModifier);
        if (watched == m_notes && ctrlEnter) {
            editJobNotes();
            return true;
        }
        // Enter in a non-empty customer number applies it and moves on to Requested By. An empty
        // number falls through, and keyPressEvent moves focus on.
        if (watched == m_customerNo &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !m_customerNo->text().isEmpty()) {
            customerNumberLeft();
            m_requestedBy->setFocus();
            return true;
        }
        // Escape brings back the job's current customer number. Clearing the modified flag stops
        // editingFinished from applying the discarded text.
        if (watched == m_customerNo && key->key() == Qt::Key_Escape) {
            const ui::LookupRow* shown =
                m_job.customerID
                    ? m_context.lookups.rows(ui::LookupTable::Customer).byId(*m_job.customerID)
                    : nullptr;
            m_customerNo->setText(shown ? shown->number : QString());
            m_customerNo->setModified(false);
            return true;
        }
    }
    // A double click in the notes opens the notes editor instead of selecting text.
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_notes->viewport()) {
        editJobNotes();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace timebilling
