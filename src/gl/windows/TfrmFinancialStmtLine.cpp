/*
 * The properties window of one statement line: for a detail line, one page lists the account
 * ranges it includes and another the total lines it adds into, each in a grid. Every grid row is
 * written to the store on its own as soon as its editing is done: EditedRows collects rows marked
 * by itemChanged and calls rangeEdited or totalEdited for them. Any write disables Cancel, so
 * Cancel can only drop the edit still in progress, while OK and closing keep it. m_loading is
 * raised around every programmatic fill so that filling a row never marks it as edited.
 */
#include "TfrmFinancialStmtLine.h"

#include "EditedRows.h"
#include "HelpViewer.h"
#include "Messages.h"
#include "StoreError.h"
#include "TfrmGLAccountSearch.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace gl {

namespace {

// The key the store holds the row under: a range's From, or a membership's total Seq. Empty or
// invalid means the row was never written; replacements and deletes go by this value, not by the
// cell's current text.
constexpr int StoredRole = Qt::UserRole + 1; // what the row was written with
// Written by TotalCellDelegate just before the heading text, so it is already set when the
// heading's change marks the row.
constexpr int SeqRole = Qt::UserRole;        // the chosen total line's Seq
constexpr int HelpContext = 360;             // the financial statement pages

// WidgetWithChildrenShortcut lets both grids use Ctrl+Insert and Ctrl+Delete without a clash: each
// action fires only while the focus is in its own grid or that grid's editor. The grids'
// ActionsContextMenu policy also lists these actions on right-click.
QAction* gridAction(QWidget* owner, const QString& text, const QKeySequence& keys)
{
    auto* action = new QAction(text, owner);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    owner->addAction(action);
    return action;
}

// An account cell: its number typed, or chosen from the account picker by the cell's button.
class AccountCellDelegate : public QStyledItemDelegate {
public:
    AccountCellDelegate(const ui::WindowContext& context, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_context(context)
    {}

    // The focus proxy sends typing to the number field. The button takes no focus, so clicking it
    // leaves the editor open. After a pick, commitData hands the number to the model before
    // closeEditor removes the editor. The const_cast is needed because createEditor is const but
    // emitting the signals is not.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override
    {
        auto* editor = new QWidget(parent);
        editor->setAutoFillBackground(true);
        auto* number = new QLineEdit(editor);
        number->setObjectName(QStringLiteral("edtAccount"));
        number->setFrame(false);
        auto* button = new QToolButton(editor);
        button->setObjectName(QStringLiteral("btnAccount"));
        button->setText(QStringLiteral("..."));
        button->setToolTip(QStringLiteral("Choose the account"));
        button->setFocusPolicy(Qt::NoFocus);
        auto* layout = new QHBoxLayout(editor);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(number);
        layout->addWidget(button);
        editor->setFocusProxy(number);
        connect(button, &QToolButton::clicked, editor, [this, editor, number] {
            TfrmGLAccountSearch picker(m_context, editor->window());
            picker.positionOnNumber(number->text().trimmed());
            if (picker.exec() != QDialog::Accepted)
                return;
            if (const std::optional<GLAccountRow> account = picker.currentAccount()) {
                number->setText(account->glAccount);
                auto* self = const_cast<AccountCellDelegate*>(this);
                emit self->commitData(editor);
                emit self->closeEditor(editor, QAbstractItemDelegate::NoHint);
            }
        });
        return editor;
    }

    // The number field is the editor's only QLineEdit, so findChild reaches it.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* number = editor->findChild<QLineEdit*>())
            number->setText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        if (auto* number = editor->findChild<QLineEdit*>())
            model->setData(index, number->text().trimmed(), Qt::EditRole);
    }

private:
    ui::WindowContext m_context;
};

// A total cell: a drop-down of the statement's total lines.
class TotalCellDelegate : public QStyledItemDelegate {
public:
    TotalCellDelegate(const TfrmFinancialStmtLine& owner, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_owner(owner)
    {}

    // The list comes from the owner's totalLines(), so it shows the total lines read by the last
    // showLine; each entry carries its line's Seq as item data.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("cboTotal"));
        for (const StatementLine& total : m_owner.totalLines())
            box->addItem(total.lineHeading, total.seq);
        return box;
    }

    // A new row has no SeqRole, so findData gives -1 and the box opens with nothing chosen.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        box->setCurrentIndex(box->findData(index.data(SeqRole)));
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        const auto* box = static_cast<QComboBox*>(editor);
        // Nothing chosen leaves the cell and its row untouched.
        if (box->currentIndex() < 0)
            return;
        // The Seq first: the heading's change is what writes the row.
        model->setData(index, box->currentData(), SeqRole);
        model->setData(index, box->currentText(), Qt::EditRole);
    }

private:
    const TfrmFinancialStmtLine& m_owner;
};

// The grid is created without a parent and takes one when placed in a layout. Its edit triggers
// leave out double click, which the ranges grid uses for the account picker.
QTableWidget* propertiesGrid(int columns, const QStringList& headings, const QString& name)
{
    auto* grid = new QTableWidget(0, columns);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(headings);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->hide();
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::SelectedClicked);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    return grid;
}

} // namespace

// A tool window kept above the others, so it stays visible beside the statement window.
TfrmFinancialStmtLine::TfrmFinancialStmtLine(const ui::WindowContext& context, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_context(context)
    , m_pages(new QTabWidget)
    , m_ranges(propertiesGrid(2, {QStringLiteral("From"), QStringLiteral("To")},
                              QStringLiteral("grdAccounts")))
    , m_totals(propertiesGrid(1, {QStringLiteral("Total")}, QStringLiteral("grdTotals")))
    , m_ok(new QPushButton(QStringLiteral("OK")))
    , m_cancel(new QPushButton(QStringLiteral("Cancel")))
{
    setObjectName(QStringLiteral("frmFinancialStmtLine"));
    m_ranges->setItemDelegate(new AccountCellDelegate(context, m_ranges));
    connect(gridAction(m_ranges, QStringLiteral("New"), QKeySequence(Qt::CTRL | Qt::Key_Insert)),
            &QAction::triggered, this, &TfrmFinancialStmtLine::appendRange);
    connect(gridAction(m_ranges, QStringLiteral("Delete"), QKeySequence(Qt::CTRL | Qt::Key_Delete)),
            &QAction::triggered, this, &TfrmFinancialStmtLine::deleteCurrentRange);
    connect(gridAction(m_ranges, QStringLiteral("Choose Account"),
                       QKeySequence(Qt::CTRL | Qt::Key_Return)),
            &QAction::triggered, this, &TfrmFinancialStmtLine::pickAccount);
    // Double-clicking a range cell opens the picker instead of the cell's editor.
    connect(m_ranges, &QTableWidget::cellDoubleClicked, this, &TfrmFinancialStmtLine::pickAccount);
    // A changed row is written once its cell's editor is done (see EditedRows).
    m_rangeEdits = new ui::EditedRows(m_ranges, [this](int row) { return rangeEdited(row); });
    // Only user edits mark a row; fills done under m_loading are ignored.
    connect(m_ranges, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_loading)
            m_rangeEdits->mark(item->row());
    });
    m_totals->setItemDelegate(new TotalCellDelegate(*this, m_totals));
    // The totals grid has no picker, so double-click opens the drop-down here.
    m_totals->setEditTriggers(m_totals->editTriggers() | QAbstractItemView::DoubleClicked);
    connect(gridAction(m_totals, QStringLiteral("New"), QKeySequence(Qt::CTRL | Qt::Key_Insert)),
            &QAction::triggered, this, &TfrmFinancialStmtLine::appendTotal);
    connect(gridAction(m_totals, QStringLiteral("Delete"), QKeySequence(Qt::CTRL | Qt::Key_Delete)),
            &QAction::triggered, this, &TfrmFinancialStmtLine::deleteCurrentTotal);
    m_totalEdits = new ui::EditedRows(m_totals, [this](int row) { return totalEdited(row); });
    connect(m_totals, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_loading)
            m_totalEdits->mark(item->row());
    });
    // Enter is handled by eventFilter for both grids.
    m_ranges->installEventFilter(this);
    m_totals->installEventFilter(this);

    auto* accounts = new QWidget;
    auto* accountsLayout = new QVBoxLayout(accounts);
    accountsLayout->addWidget(
        new QLabel(QStringLiteral("Accounts to include in this detail line... ")));
    accountsLayout->addWidget(m_ranges);
    auto* totals = new QWidget;
    auto* totalsLayout = new QVBoxLayout(totals);
    totalsLayout->addWidget(new QLabel(QStringLiteral("Add this detail line to these totals... ")));
    totalsLayout->addWidget(m_totals);
    m_pages->setObjectName(QStringLiteral("pgcProperties"));
    m_pages->addTab(accounts, QStringLiteral("&Accounts"));
    m_pages->addTab(totals, QStringLiteral("&Totals"));

    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_ok->setDefault(true);
    // OK only closes; closeEvent keeps and writes the row being edited.
    connect(m_ok, &QPushButton::clicked, this, [this] { close(); });
    // closeEvent reads m_cancelling and then clears it.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_cancelling = true;
        close();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);
    resize(340, 320);
}

// When another line is shown, pending edits are first written against the old m_line, before it is
// replaced. Showing the same line again, as after a refused write, reloads the grids from the
// store without writing. A non-detail line only hides the pages and leaves the grids as they were.
void TfrmFinancialStmtLine::showLine(const StatementLine& line)
{
    // The row being edited belongs to the line shown so far.
    if (m_line.seq != line.seq || m_line.stmtID != line.stmtID)
        finishEditing(true);
    m_line = line;
    setWindowTitle(line.lineHeading);
    const bool detail = line.lineType == LineDetail;
    m_pages->setVisible(detail);
    if (!detail)
        return;
    m_loading = true;
    m_ranges->setRowCount(0);
    // Only the From item holds StoredRole, because a range is keyed by its From.
    for (const AccountRange& range : lineRanges(m_context.db, line.stmtID, line.seq)) {
        const int row = m_ranges->rowCount();
        m_ranges->insertRow(row);
        auto* from = new QTableWidgetItem(range.accountFrom);
        from->setData(StoredRole, range.accountFrom);
        m_ranges->setItem(row, 0, from);
        m_ranges->setItem(row, 1, new QTableWidgetItem(range.accountTo));
    }
    // Rebuilt on each show, so the total drop-down offers only the total lines of this statement.
    m_totalLines.clear();
    for (const StatementLine& other : statementLines(m_context.db, line.stmtID)) {
        if (other.lineType == LineTotal)
            m_totalLines.push_back(other);
    }
    m_totals->setRowCount(0);
    // A member Seq with no matching total line gets a blank heading but keeps its Seq in both
    // roles.
    for (const int member : lineTotals(m_context.db, line.stmtID, line.seq)) {
        const auto total =
            std::find_if(m_totalLines.begin(), m_totalLines.end(),
                         [member](const StatementLine& other) { return other.seq == member; });
        const int row = m_totals->rowCount();
        m_totals->insertRow(row);
        auto* item =
            new QTableWidgetItem(total != m_totalLines.end() ? total->lineHeading : QString());
        item->setData(SeqRole, member);
        item->setData(StoredRole, member);
        m_totals->setItem(row, 0, item);
    }
    m_loading = false;
}

void TfrmFinancialStmtLine::markWritten()
{
    // What was written cannot be taken back.
    m_cancel->setEnabled(false);
}

// The empty row has no StoredRole, so it stays unwritten until its From holds a number.
void TfrmFinancialStmtLine::appendRange()
{
    m_loading = true;
    const int row = m_ranges->rowCount();
    m_ranges->insertRow(row);
    m_ranges->setItem(row, 0, new QTableWidgetItem);
    m_ranges->setItem(row, 1, new QTableWidgetItem);
    m_loading = false;
    m_ranges->setCurrentCell(row, 0);
}

// Only a written row touches the store, and it is deleted under its stored From, because the cell
// may have been edited since. An unwritten row is just removed from the grid.
void TfrmFinancialStmtLine::deleteCurrentRange()
{
    const int row = m_ranges->currentRow();
    if (row < 0)
        return;
    const QString stored = m_ranges->item(row, 0)->data(StoredRole).toString();
    if (!stored.isEmpty()) {
        deleteRange(m_context.db, m_line.stmtID, m_line.seq, stored);
        markWritten();
    }
    m_ranges->removeRow(row);
}

// The new row has no SeqRole, so totalEdited skips it until a total is chosen.
void TfrmFinancialStmtLine::appendTotal()
{
    m_loading = true;
    const int row = m_totals->rowCount();
    m_totals->insertRow(row);
    m_totals->setItem(row, 0, new QTableWidgetItem);
    m_loading = false;
    m_totals->setCurrentCell(row, 0);
}

// A written membership is deleted under its stored Seq; an unwritten row is only removed.
void TfrmFinancialStmtLine::deleteCurrentTotal()
{
    const int row = m_totals->currentRow();
    if (row < 0)
        return;
    const QVariant stored = m_totals->item(row, 0)->data(StoredRole);
    if (stored.isValid()) {
        deleteTotalMembership(m_context.db, m_line.stmtID, m_line.seq, stored.toInt());
        markWritten();
    }
    m_totals->removeRow(row);
}

// Double click, Ctrl+Enter or the cell's button.
void TfrmFinancialStmtLine::pickAccount()
{
    // The current item may be in either column; setting its text fires itemChanged, which marks
    // the row for writing.
    QTableWidgetItem* item = m_ranges->currentItem();
    if (item == nullptr)
        return;
    TfrmGLAccountSearch picker(m_context, this);
    picker.positionOnNumber(item->text().trimmed());
    if (picker.exec() != QDialog::Accepted)
        return;
    if (const std::optional<GLAccountRow> account = picker.currentAccount())
        item->setText(account->glAccount);
}

// A row is written as soon as its From holds an account number; a changed row replaces the one
// it was written as, in one transaction, so a refused change loses nothing.
bool TfrmFinancialStmtLine::rangeEdited(int row)
{
    // Returning true means the row is done; false keeps the focus on it.
    if (m_ranges->item(row, 0) == nullptr)
        return true;
    QTableWidgetItem* fromItem = m_ranges->item(row, 0);
    const QString from = fromItem->text().trimmed();
    const QString to =
        m_ranges->item(row, 1) ? m_ranges->item(row, 1)->text().trimmed() : QString();
    const QString stored = fromItem->data(StoredRole).toString();
    // A blank From writes nothing and counts as done.
    if (from.isEmpty())
        return true;
    try {
        // For example, a row written as 1000 whose From becomes 1100 is passed as 1100 to replace
        // 1000. A new row passes no old key. A refused change shows its message, then reloads the
        // grid so it shows the stored rows.
        if (auto problem =
                addRange(m_context.db, m_line.stmtID, m_line.seq, {from, to},
                         stored.isEmpty() ? std::nullopt : std::optional<QString>(stored))) {
            m_context.messages.error(problem->message, this);
            showLine(m_line);
            m_ranges->setFocus();
            return false;
        }
        // setData fires itemChanged, so m_loading keeps the row from being marked again.
        m_loading = true;
        fromItem->setData(StoredRole, from);
        m_loading = false;
        markWritten();
    } catch (const store::StoreError& error) {
        m_context.messages.error(error.message(), this);
        return false;
    }
    return true;
}

// A membership is written once a total is chosen; a row without one is never written.
bool TfrmFinancialStmtLine::totalEdited(int row)
{
    QTableWidgetItem* item = m_totals->item(row, 0);
    if (item == nullptr)
        return true;
    const QVariant chosen = item->data(SeqRole);
    const QVariant stored = item->data(StoredRole);
    // An unchanged choice writes nothing: stored 5 and chosen 5 return true at once.
    if (!chosen.isValid() || (stored.isValid() && stored.toInt() == chosen.toInt()))
        return true;
    try {
        if (auto problem = addTotalMembership(
                m_context.db, m_line.stmtID, m_line.seq, chosen.toInt(),
                stored.isValid() ? std::optional<int>(stored.toInt()) : std::nullopt)) {
            m_context.messages.error(problem->message, this);
            showLine(m_line);
            m_totals->setFocus();
            return false;
        }
        m_loading = true;
        item->setData(StoredRole, chosen.toInt());
        m_loading = false;
        markWritten();
    } catch (const store::StoreError& error) {
        m_context.messages.error(error.message(), this);
        return false;
    }
    return true;
}

void TfrmFinancialStmtLine::finishEditing(bool keep)
{
    // For each grid, its open editor is first closed, keeping or dropping its text. Only then are
    // the marked rows written or discarded, so the editor's last text is included.
    for (ui::EditedRows* edits : {m_rangeEdits, m_totalEdits}) {
        edits->finishEditor(keep);
        if (keep)
            edits->writeNow();
        else
            edits->discard();
    }
}

void TfrmFinancialStmtLine::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Cancel refers to edits made since the window was last shown, so it is re-enabled on each
    // show.
    m_cancel->setEnabled(true);
    if (m_placed)
        return;
    // At the top right of the screen, clear of the statement window.
    m_placed = true;
    // The frame's right edge goes to the right edge of the available area: with right 1919 and a
    // frame 350 wide, x is 1570. This happens only on the first show; later shows keep where the
    // user left it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.right() - frameGeometry().width() + 1, available.top());
    }
}

void TfrmFinancialStmtLine::closeEvent(QCloseEvent* event)
{
    // Closing keeps the row being edited as OK does; Cancel drops it.
    finishEditing(!m_cancelling);
    // Reset so that a later close by OK or the title bar keeps the edit.
    m_cancelling = false;
    QWidget::closeEvent(event);
}

// Enter moves across the columns, and from the last one to the next row (a new one after the
// last). Keys typed into a cell's editor go to the editor; those it leaves come here.
bool TfrmFinancialStmtLine::eventFilter(QObject* watched, QEvent* event)
{
    auto* grid = qobject_cast<QTableWidget*>(watched);
    if (grid != nullptr && (grid == m_ranges || grid == m_totals) &&
        event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain Enter is taken, so Ctrl+Enter still reaches the Choose Account action.
        if (key->modifiers() == Qt::NoModifier &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // An editor's Enter hands its text in from the event loop: the move waits for it.
            const ui::EditedRows* edits = grid == m_ranges ? m_rangeEdits : m_totalEdits;
            if (edits->isEditing())
                QMetaObject::invokeMethod(
                    this, [this, grid] { moveOn(grid); }, Qt::QueuedConnection);
            else
                moveOn(grid);
            // Consuming the key keeps the grid's own Enter handling from also running.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmFinancialStmtLine::moveOn(QTableWidget* grid)
{
    // The row is written before the focus leaves it; a refused one keeps the focus.
    if (!(grid == m_ranges ? m_rangeEdits : m_totalEdits)->writeNow())
        return;
    const int row = grid->currentRow();
    const int column = grid->currentColumn();
    // In the two-column ranges grid, From goes to To, and To goes to the next row's From or to a
    // new row. The one-column totals grid always goes down. With no current cell, the first row is
    // chosen, or a row is added.
    if (row >= 0 && column + 1 < grid->columnCount())
        grid->setCurrentCell(row, column + 1);
    else if (row + 1 < grid->rowCount())
        grid->setCurrentCell(row + 1, 0);
    else if (grid == m_ranges)
        appendRange();
    else
        appendTotal();
}

// F1 shows the statement pages of the help.
void TfrmFinancialStmtLine::keyPressEvent(QKeyEvent* event)
{
    // Only when the context has a help viewer; otherwise F1 goes to the normal key handling.
    if (event->key() == Qt::Key_F1 && m_context.help) {
        m_context.help->showHelp(HelpContext);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace gl
