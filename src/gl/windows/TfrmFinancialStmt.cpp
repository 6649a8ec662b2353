/*
 * Edits one financial statement: a title and column format above a grid of lines, each with a
 * heading, a type and a reverse-sign flag. Each line is written to the database when its row is
 * left, when Enter is pressed or when a type key is typed, not only on OK. m_loading marks the
 * grid changes the window makes itself, so that itemChanged does not queue them in EditedRows,
 * which calls saveRow for rows the user edited. A new statement's header is created before its
 * first line is saved. Once anything is written, Cancel is disabled; a close by any route other
 * than Cancel saves the pending edit and emits saved.
 */
#include "TfrmFinancialStmt.h"

#include "EditedRows.h"
#include "HelpViewer.h"
#include "Messages.h"
#include "StoreError.h"
#include "TfrmFinancialStmtLine.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace gl {

namespace {

// A row whose heading cell has no SeqRole data reads as Seq 0, which marks a line that has not
// been written yet.
constexpr int SeqRole = Qt::UserRole; // the line's Seq, on its heading cell

constexpr int HelpContext = 360;

// The Type cell: a pick list of the three line types.
class LineTypeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("cboLineType"));
        box->addItems({LineHeading, LineDetail, LineTotal});
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        // A type not in the list gives findText -1, which leaves the combo with no selection.
        box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        const auto* box = static_cast<QComboBox*>(editor);
        // A combo with no selection writes nothing, so the cell keeps its previous type.
        if (box->currentIndex() >= 0)
            model->setData(index, box->currentText(), Qt::EditRole);
    }
};

// A check box alone in its cell: Space or a click sets it, nothing is typed into it.
QTableWidgetItem* reverseSignItem(bool reversed)
{
    auto* item = new QTableWidgetItem;
    // Without ItemIsEditable no text editor opens. A click or Space toggles the box, which fires
    // itemChanged like any other edit, so the row is queued for saving.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(reversed ? Qt::Checked : Qt::Unchecked);
    return item;
}

QPushButton* button(const QString& text, const QString& name, const QString& tip = QString())
{
    auto* made = new QPushButton(text);
    made->setObjectName(name);
    made->setToolTip(tip);
    return made;
}

} // namespace

TfrmFinancialStmt::TfrmFinancialStmt(const ui::WindowContext& context, std::optional<qint64> stmtID,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
    , m_title(new QLineEdit)
    , m_format(new QComboBox)
    , m_grid(new QTableWidget(0, ColumnCount))
    , m_up(button(QStringLiteral("Up"), QStringLiteral("btnMoveUp"),
                  QStringLiteral("Move selected line up")))
    , m_down(button(QStringLiteral("Down"), QStringLiteral("btnMoveDown"),
                    QStringLiteral("Move selected line down")))
    , m_properties(button(QStringLiteral(">>"), QStringLiteral("btnProperties"),
                          QStringLiteral("Properties for selected detail line")))
    , m_ok(button(QStringLiteral("OK"), QStringLiteral("btnOK")))
    , m_cancel(button(QStringLiteral("Cancel"), QStringLiteral("btnCancel")))
    , m_help(button(QStringLiteral("&Help"), QStringLiteral("btnHelp")))
{
    setObjectName(QStringLiteral("frmFinancialStmt"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A stmtID that reads no statement leaves the window on a new, unsaved statement with
    // m_storedID empty.
    if (stmtID) {
        if (const std::optional<Statement> stored = readStatement(context.db, *stmtID)) {
            m_statement = *stored;
            m_storedID = stored->stmtID;
        }
    }
    m_title->setObjectName(QStringLiteral("edtStmtTitle"));
    m_title->setMaxLength(40);
    m_format->setObjectName(QStringLiteral("cboColumnFormat"));
    m_format->addItems(columnFormats());
    m_grid->setObjectName(QStringLiteral("grdLines"));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("Line Heading"), QStringLiteral("Type"), QStringLiteral("Reverse Sign")});
    m_grid->horizontalHeaderItem(ReverseSignColumn)
        ->setToolTip(QStringLiteral("Print the line's amounts with the opposite sign, so that "
                                    "credits such as revenue read as positive figures"));
    m_grid->horizontalHeader()->setSectionResizeMode(HeadingColumn, QHeaderView::Stretch);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_grid->setItemDelegateForColumn(TypeColumn, new LineTypeDelegate(m_grid));
    // The filter watches the grid and both header fields for Page Down, Enter, Shift+Tab and the
    // H, D and T type keys.
    m_grid->installEventFilter(this);
    m_title->installEventFilter(this);
    m_format->installEventFilter(this);
    // Each action belongs to the grid with WidgetWithChildrenShortcut, so its shortcut fires only
    // while the grid or one of its editors has focus. The actions also make up the grid's context
    // menu under ActionsContextMenu.
    const auto action = [this](const QString& text, const QKeySequence& keys, auto slot) {
        auto* made = new QAction(text, m_grid);
        made->setShortcut(keys);
        made->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_grid->addAction(made);
        connect(made, &QAction::triggered, this, slot);
        return made;
    };
    action(QStringLiteral("Move Up"), QKeySequence(Qt::CTRL | Qt::Key_U),
           [this] { moveCurrentLine(true); });
    action(QStringLiteral("Move Down"), QKeySequence(Qt::CTRL | Qt::Key_D),
           [this] { moveCurrentLine(false); });
    action(QStringLiteral("New"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
           [this] { appendLine(); });
    action(QStringLiteral("Delete"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
           [this] { deleteCurrentLine(); });
    action(QStringLiteral("Detail Properties"), QKeySequence(Qt::CTRL | Qt::Key_P),
           [this] { openProperties(); });

    // The header is written when the title is left or a format is picked; saveHeader skips a
    // stored statement whose values did not change.
    connect(m_title, &QLineEdit::editingFinished, this, [this] { saveHeader(); });
    // The caption follows each keystroke in the title, while only editingFinished writes it.
    connect(m_title, &QLineEdit::textEdited, this, &TfrmFinancialStmt::updateCaption);
    connect(m_format, &QComboBox::activated, this, [this] { saveHeader(); });
    // The row of the changed cell is written once its editor is done; it may hand in its value
    // after the grid moved on.
    m_editedRows =
        new ui::EditedRows(m_grid, [this](int row) { return m_closing || saveRow(row); });
    // Changes made under m_loading by load, showLines, showRefusedLine or the type keys are not
    // queued. Once m_closing is set, the writer given to EditedRows reports success without
    // writing, so a close by Cancel drops queued rows.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_loading)
            m_editedRows->mark(item->row());
    });
    // With the properties window open, moving to another line reads the lines again and shows the
    // one whose Seq is current.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] {
        updateButtons();
        if (m_propertiesWindow) {
            for (const StatementLine& line : statementLines(m_context.db, m_statement.stmtID))
                if (line.seq == currentSeq())
                    m_propertiesWindow->showLine(line);
        }
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { openProperties(); });
    connect(m_up, &QPushButton::clicked, this, [this] { moveCurrentLine(true); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveCurrentLine(false); });
    connect(m_properties, &QPushButton::clicked, this, &TfrmFinancialStmt::openProperties);
    connect(m_ok, &QPushButton::clicked, this, &TfrmFinancialStmt::runOk);
    // m_closing makes closeEvent skip the save and emit nothing, so Cancel leaves only what was
    // already written.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_closing = true;
        close();
    });
    m_help->setAutoDefault(false);
    // The Help button stays disabled when the context has no help viewer.
    m_help->setEnabled(m_context.help != nullptr);
    connect(m_help, &QPushButton::clicked, this, [this] {
        if (m_context.help)
            m_context.help->showHelp(HelpContext);
    });

    auto* header = new QFormLayout;
    header->addRow(QStringLiteral("&Title:"), m_title);
    header->addRow(QStringLiteral("&Format:"), m_format);
    auto* side = new QVBoxLayout;
    side->addWidget(m_up);
    side->addWidget(m_down);
    side->addWidget(m_properties);
    side->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_grid);
    middle->addLayout(side);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(middle);
    layout->addLayout(buttons);
    resize(460, 380);
    // load runs last, once every widget and connection exists, so its filling of the grid meets
    // the m_loading guards.
    load();
}

TfrmFinancialStmt::~TfrmFinancialStmt()
{
    // data() is null once the properties window has already been destroyed, and deleting null does
    // nothing.
    delete m_propertiesWindow.data();
}

std::optional<qint64> TfrmFinancialStmt::stmtID() const
{
    return m_storedID;
}

void TfrmFinancialStmt::load()
{
    m_loading = true;
    m_title->setText(m_statement.stmtTitle);
    // indexOf returns -1 for a format that is not in the list, and max raises it to 0, the first
    // format.
    m_format->setCurrentIndex(
        std::max<qsizetype>(0, columnFormats().indexOf(m_statement.columnFormat)));
    m_loading = false;
    showLines();
    updateCaption();
}

void TfrmFinancialStmt::showLines(int currentSeq)
{
    m_loading = true;
    m_grid->setRowCount(0);
    int currentRow = m_grid->rowCount() > 0 ? 0 : -1;
    // A statement that has never been stored has no lines to read.
    if (stmtID()) {
        for (const StatementLine& line : statementLines(m_context.db, m_statement.stmtID)) {
            const int row = m_grid->rowCount();
            m_grid->insertRow(row);
            auto* heading = new QTableWidgetItem(line.lineHeading);
            heading->setData(SeqRole, line.seq);
            m_grid->setItem(row, HeadingColumn, heading);
            m_grid->setItem(row, TypeColumn, new QTableWidgetItem(line.lineType));
            m_grid->setItem(row, ReverseSignColumn, reverseSignItem(line.reverseSign));
            // The row whose Seq matches currentSeq becomes current, otherwise the first row. For
            // example, showLines(3) after the line with Seq 3 was moved keeps that line selected
            // at its new row.
            if (line.seq == currentSeq || row == 0)
                currentRow = row;
        }
    }
    m_loading = false;
    // The current column is kept when the grid has one, otherwise it becomes the first column.
    if (currentRow >= 0)
        m_grid->setCurrentCell(currentRow,
                               m_grid->currentColumn() < 0 ? 0 : m_grid->currentColumn());
    updateButtons();
}

void TfrmFinancialStmt::updateCaption()
{
    const QString title = m_title->text().trimmed();
    // Only a statement that was never stored and has an empty title gets the placeholder caption;
    // a stored one shows its title even when that is empty.
    setWindowTitle(title.isEmpty() && !stmtID() ? QStringLiteral("New Financial Statement")
                                                : title);
}

void TfrmFinancialStmt::updateButtons()
{
    const int row = m_grid->currentRow();
    // Properties apply only to Detail lines, so the button follows the current row's type.
    const bool detail = row >= 0 && m_grid->item(row, TypeColumn) &&
                        m_grid->item(row, TypeColumn)->text() == LineDetail;
    m_properties->setEnabled(detail);
}

void TfrmFinancialStmt::markWritten()
{
    // What was written cannot be taken back.
    m_cancel->setEnabled(false);
}

int TfrmFinancialStmt::currentSeq() const
{
    return seqOfRow(m_grid->currentRow());
}

int TfrmFinancialStmt::seqOfRow(int row) const
{
    const QTableWidgetItem* heading = row >= 0 ? m_grid->item(row, HeadingColumn) : nullptr;
    // Gives 0 for no row, for a row without a heading item, and for a line never written.
    return heading ? heading->data(SeqRole).toInt() : 0;
}

bool TfrmFinancialStmt::saveHeader()
{
    // Calls that fire while the window fills its own widgets write nothing.
    if (m_loading)
        return true;
    Statement edited = m_statement;
    edited.stmtTitle = m_title->text().trimmed();
    edited.columnFormat = m_format->currentText();
    // An unchanged stored header is not written again. A new statement is always created, even
    // with an empty title, so that its lines have a statement to belong to.
    if (stmtID() && edited.stmtTitle == m_statement.stmtTitle &&
        edited.columnFormat == m_statement.columnFormat)
        return true;
    try {
        const std::optional<core::Problem> problem = stmtID()
                                                         ? saveStatementHeader(m_context.db, edited)
                                                         : createStatement(m_context.db, edited);
        if (problem) {
            m_context.messages.error(problem->message, this);
            // A refused header puts the focus back on the title; a store error is only reported.
            m_title->setFocus();
            return false;
        }
    } catch (const store::StoreError& error) {
        m_context.messages.error(error.message(), this);
        return false;
    }
    m_statement = edited;
    // m_storedID comes from edited.stmtID after the create or save, and from then on stmtID()
    // marks the statement as stored.
    m_storedID = edited.stmtID;
    markWritten();
    updateCaption();
    return true;
}

bool TfrmFinancialStmt::saveCurrentLine()
{
    // The open editor's value is committed first, then the rows queued in EditedRows, then the
    // current row whether or not it was marked.
    m_editedRows->finishEditor(true);
    if (!m_editedRows->writeNow())
        return false;
    return saveRow(m_grid->currentRow());
}

// A stored line shows what is stored again; a new one keeps what was typed. Either way the Type
// cell, the only field a line can be refused for, takes the focus.
void TfrmFinancialStmt::showRefusedLine(int row, int seq)
{
    if (seq > 0) {
        for (const StatementLine& stored : statementLines(m_context.db, m_statement.stmtID)) {
            if (stored.seq != seq)
                continue;
            // The stored text is put back under m_loading, so the row is not queued as edited
            // again.
            m_loading = true;
            m_grid->item(row, HeadingColumn)->setText(stored.lineHeading);
            m_grid->item(row, TypeColumn)->setText(stored.lineType);
            m_loading = false;
        }
    }
    m_grid->setCurrentCell(row, TypeColumn);
    m_grid->setFocus();
    updateButtons();
}

void TfrmFinancialStmt::enterGrid()
{
    // An empty grid gets its first line instead of receiving focus with no cell.
    if (m_grid->rowCount() == 0) {
        appendLine();
        return;
    }
    m_grid->setCurrentCell(0, HeadingColumn);
    m_grid->setFocus(Qt::OtherFocusReason);
}

// Enter: the next column, from the last one the next line, a new one after the last.
void TfrmFinancialStmt::moveOn()
{
    // The line is written before the focus moves; a refused one keeps it.
    if (!m_editedRows->writeNow())
        return;
    const int row = m_grid->currentRow();
    // Every column other than Heading counts as the last one, so Enter from Reverse Sign also
    // moves to the next line.
    if (m_grid->currentColumn() == HeadingColumn)
        m_grid->setCurrentCell(row, TypeColumn);
    else if (row + 1 < m_grid->rowCount())
        m_grid->setCurrentCell(row + 1, HeadingColumn);
    else
        appendLine();
}

bool TfrmFinancialStmt::saveRow(int row)
{
    // A missing row, or a row not yet filled with items, counts as saved.
    if (row < 0 || m_grid->item(row, HeadingColumn) == nullptr)
        return true;
    // A new line first saves a new statement's header, so lines always belong to one.
    if (!stmtID() && !saveHeader())
        return false;
    const QTableWidgetItem* reverseSign = m_grid->item(row, ReverseSignColumn);
    // lineNo is 0 for a new line; for a stored line it is replaced below by the stored line's
    // number.
    StatementLine line{m_statement.stmtID,
                       seqOfRow(row),
                       0,
                       m_grid->item(row, HeadingColumn)->text(),
                       m_grid->item(row, TypeColumn) ? m_grid->item(row, TypeColumn)->text()
                                                     : QString(),
                       reverseSign && reverseSign->checkState() == Qt::Checked};
    if (line.seq > 0) {
        for (const StatementLine& stored : statementLines(m_context.db, m_statement.stmtID))
            if (stored.seq == line.seq)
                line.lineNo = stored.lineNo;
    }
    // This also holds for a stored line cleared to empty: nothing is written, and the stored line
    // stays as it was.
    if (line.lineType.isEmpty() && line.lineHeading.isEmpty() && !line.reverseSign)
        return true; // an empty new line is not written
    try {
        if (auto problem = saveLine(m_context.db, line)) {
            m_context.messages.error(problem->message, this);
            // A refused line is reverted to what is stored, or keeps what was typed if it is new,
            // and the focus goes to its Type cell.
            showRefusedLine(row, line.seq);
            return false;
        }
    } catch (const store::StoreError& error) {
        m_context.messages.error(error.message(), this);
        return false;
    }
    m_loading = true;
    // Recording the Seq that saveLine left in line makes the next save of this row update the
    // stored line instead of adding another.
    m_grid->item(row, HeadingColumn)->setData(SeqRole, line.seq);
    m_loading = false;
    markWritten();
    updateButtons();
    return true;
}

void TfrmFinancialStmt::appendLine()
{
    // The current row is saved first; if it is refused, it keeps the focus and no row is added.
    if (!saveCurrentLine())
        return;
    // The empty items are created under m_loading, so the new row is not queued as edited.
    m_loading = true;
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    m_grid->setItem(row, HeadingColumn, new QTableWidgetItem);
    m_grid->setItem(row, TypeColumn, new QTableWidgetItem);
    m_grid->setItem(row, ReverseSignColumn, reverseSignItem(false));
    m_loading = false;
    m_grid->setCurrentCell(row, HeadingColumn);
    m_grid->setFocus();
}

void TfrmFinancialStmt::deleteCurrentLine()
{
    const int seq = currentSeq();
    // A line that was never written has nothing in the store to delete, so its row is only removed
    // from the grid.
    if (seq > 0) {
        deleteLine(m_context.db, m_statement.stmtID, seq);
        markWritten();
    }
    m_grid->removeRow(m_grid->currentRow());
    updateButtons();
}

void TfrmFinancialStmt::moveCurrentLine(bool up)
{
    if (!saveCurrentLine())
        return;
    const int seq = currentSeq();
    // Moving works on stored Seqs, so a line that is still new (Seq 0) stays where it is.
    if (seq <= 0)
        return;
    if (moveLine(m_context.db, m_statement.stmtID, seq, up)) {
        markWritten();
        // Reloading with the moved Seq keeps the same line current at its new row.
        showLines(seq);
    }
}

void TfrmFinancialStmt::openProperties()
{
    // The enabled state is read after the save, which refreshes the buttons for the row as it was
    // written.
    if (!saveCurrentLine() || !m_properties->isEnabled())
        return;
    // One properties window is created and then reused; later opens only show the current line in
    // it.
    if (!m_propertiesWindow)
        m_propertiesWindow = new TfrmFinancialStmtLine(m_context, this);
    for (const StatementLine& line : statementLines(m_context.db, m_statement.stmtID))
        if (line.seq == currentSeq())
            m_propertiesWindow->showLine(line);
    m_propertiesWindow->show();
    m_propertiesWindow->raise();
}

bool TfrmFinancialStmt::runOk()
{
    // If either save is refused, the window stays open with the error already shown.
    if (!saveHeader() || !saveCurrentLine())
        return false;
    // No saved signal is emitted for a statement that was never stored.
    if (stmtID())
        emit saved(m_statement.stmtID);
    m_closing = true;
    close();
    return true;
}

void TfrmFinancialStmt::closeEvent(QCloseEvent* event)
{
    // Closing saves an edit in progress as OK does; Cancel drops it.
    if (!m_closing && (!saveHeader() || !saveCurrentLine())) {
        // A refused save keeps the window open.
        event->ignore();
        return;
    }
    // m_closing is set by Cancel and by runOk, and runOk has already emitted saved, so saved is
    // emitted here only for other closes, such as the title bar's.
    if (!m_closing && stmtID())
        emit saved(m_statement.stmtID);
    QWidget::closeEvent(event);
}

// In the Type column H, D and T choose "Heading", "Detail" and "Total". Enter moves to the next
// column, from the last to the next line (a new one after the last); Page Down appends a line,
// and from the title or the format goes into the grid on its first line.
bool TfrmFinancialStmt::eventFilter(QObject* watched, QEvent* event)
{
    // Page Down in the title or the format enters the grid, and creates its first line when the
    // grid has none.
    if ((watched == m_title || watched == m_format) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_PageDown &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        enterGrid();
        return true;
    }
    // Keys typed into a cell's editor go to the editor, not here; those it leaves come here.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row = m_grid->currentRow();
        if (key->modifiers() == Qt::NoModifier &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // An editor's Enter hands its text in from the event loop: the move waits for it.
            if (m_editedRows->isEditing())
                QMetaObject::invokeMethod(this, &TfrmFinancialStmt::moveOn, Qt::QueuedConnection);
            else
                moveOn();
            return true;
        }
        // In the grid, Page Down appends a line with or without modifiers.
        if (key->key() == Qt::Key_PageDown) {
            appendLine();
            return true;
        }
        // Shift+Tab from the first cell goes back to the header.
        if (key->key() == Qt::Key_Backtab && row <= 0 && m_grid->currentColumn() <= 0) {
            // Focus goes back to the format field, the header's last field.
            m_format->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    // The type keys act only in the Type column of an existing row, and only when the grid itself
    // receives the key.
    if (watched == m_grid && event->type() == QEvent::KeyPress &&
        m_grid->currentColumn() == TypeColumn && m_grid->currentRow() >= 0) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString* type = key->key() == Qt::Key_H   ? &LineHeading
                              : key->key() == Qt::Key_D ? &LineDetail
                              : key->key() == Qt::Key_T ? &LineTotal
                                                        : nullptr;
        // Only H, D or T with no modifier sets the type. For example, typing D on a new row sets
        // Detail and writes the row at once, which enables Properties if the row is accepted.
        if (type && key->modifiers() == Qt::NoModifier) {
            // Set and written here, outside the grid's change signal.
            const int row = m_grid->currentRow();
            m_loading = true;
            m_grid->item(row, TypeColumn)->setText(*type);
            m_loading = false;
            // The result is not checked: a refused line has already been reported and focused
            // inside saveRow.
            saveRow(row);
            return true;
        }
    }
    // Other events get the default handling.
    return QWidget::eventFilter(watched, event);
}

} // namespace gl
