/*
 * Drives a table view of document lines through its own delegate. Keys reach handleKey either from
 * the grid's keyPressEvent or, while a cell is being typed, from the delegate's key handler, so
 * Enter, Esc, Page Down, Ctrl+Enter and Shift+Tab act the same in both places. Every commit goes
 * through commitData, which watches the model's refused signal during the base commit and
 * remembers the refused editor and its text. closeEditor and currentChanged then keep that editor
 * open and focused until Esc reverts it or a later commit is taken. Pickers, the next-column rule
 * and the line hooks are optional callbacks, and each path checks that one is set before calling
 * it.
 */
#include "DocumentLinesEditor.h"

#include "DocumentLineDelegate.h"
#include "DocumentLinesModel.h"
#include "ScreenScale.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace ui {

namespace {

// Drops the keypad flag, so Enter and Page Down on the number pad compare equal to NoModifier like
// the main keys.
Qt::KeyboardModifiers modifiersOf(const QKeyEvent* key)
{
    return key->modifiers() & ~Qt::KeypadModifier;
}

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The text a refusal is remembered by: a line edit's text or a combo box's current text, and an
// empty QString for any other editor.
QString textOf(QWidget* editor)
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentText();
    return QString();
}

} // namespace

DocumentLinesEditor::DocumentLinesEditor(dmLookUps& lookups, DocumentLinesModel* lines,
                                         double screenScale, QWidget* parent)
    : QTableView(parent)
    , m_lines(lines)
    , m_delegate(new DocumentLineDelegate(lookups, this))
{
    setObjectName(QStringLiteral("grdLines"));
    setModel(lines);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Not SelectedClicked: its editor opens a double click's time after the click and would put
    // the cell's text back over what was typed meanwhile.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setVisible(false);
    for (int column = 0; column < lines->columnCount(); ++column)
        setColumnWidth(column, scaled(lines->designWidth(column), screenScale));
    horizontalHeader()->setStretchLastSection(true);
    // The model emits refused inside setData, so this flag tells commitData, right after the base
    // commit, whether the text was refused.
    connect(lines, &DocumentLinesModel::refused, this, [this] { m_refusedNow = true; });
    // Keys typed in an open editor reach handleKey first, so the grid's keys also work inside a
    // cell.
    m_delegate->setKeyHandler([this](const QKeyEvent* key) { return handleKey(key); });
    // The index is read from the delegate when the signal fires, so it is the cell the new editor
    // opened on.
    connect(m_delegate, &DocumentLineDelegate::editorCreated, this,
            [this](QWidget* editor) { emit editorOpened(editor, m_delegate->openIndex()); });

    auto* newLine = new QAction(tr("New"), this);
    newLine->setObjectName(QStringLiteral("mnuNewLine"));
    newLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    // The shortcuts work while the focus is in the grid or in one of its editors, not elsewhere in
    // the window.
    newLine->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    auto* deleteLine = new QAction(tr("Delete"), this);
    deleteLine->setObjectName(QStringLiteral("mnuDeleteLine"));
    deleteLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    deleteLine->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(newLine, &QAction::triggered, this, &DocumentLinesEditor::appendLine);
    connect(deleteLine, &QAction::triggered, this, &DocumentLinesEditor::deleteCurrentLine);
    addAction(newLine);
    addAction(deleteLine);
    // The two actions also make up the grid's right-click menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void DocumentLinesEditor::setPicker(int column, int target, Picker picker)
{
    m_pickers.insert(column, {target, std::move(picker)});
}

bool DocumentLinesEditor::isEditable() const
{
    return !m_lines->isReadOnly();
}

bool DocumentLinesEditor::isEditing() const
{
    return m_delegate->openEditor() != nullptr;
}

// Returns false when the column has no picker, the grid is read-only or the row is out of range.
// An open editor is reverted first, with the refusal cleared so closeEditor does not keep it. The
// choice then goes to the target column as ValueRole, and the result is setData's, so a refused
// choice also gives false.
bool DocumentLinesEditor::pick(int row, int column)
{
    const auto found = m_pickers.constFind(column);
    if (found == m_pickers.constEnd() || !isEditable() || row < 0 || row >= m_lines->rowCount())
        return false;
    if (QWidget* editor = m_delegate->openEditor()) {
        m_refusedEditor = nullptr;
        QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    const std::optional<QVariant> chosen = found->second(row);
    // nullopt is a cancelled pick, and nothing is set.
    if (!chosen)
        return false;
    return m_lines->setData(m_lines->index(row, found->first), *chosen,
                            DocumentLinesModel::ValueRole);
}

void DocumentLinesEditor::takePageDownIn(QWidget* window)
{
    m_window = window;
    // The window's keys pass through eventFilter below.
    window->installEventFilter(this);
}

void DocumentLinesEditor::goTo(int row, int column)
{
    setCurrentIndex(m_lines->index(row, column));
    setFocus(Qt::OtherFocusReason);
}

int DocumentLinesEditor::appendLine()
{
    // An open edit must commit first, so a refused cell keeps the user on its line; then the
    // append hook, when set, may refuse. Any of these gives -1.
    if (!isEditable() || !commitPendingEdit() || (m_appendCheck && !m_appendCheck()))
        return -1;
    const int row = m_lines->appendLine();
    goTo(row, 0);
    return row;
}

// The open editor is reverted, not committed, because its line may be the one going. A deleter
// hook, when set, replaces the model's removeLine.
void DocumentLinesEditor::deleteCurrentLine()
{
    if (!isEditable())
        return;
    if (QWidget* editor = m_delegate->openEditor()) {
        m_refusedEditor = nullptr;
        QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    const QModelIndex current = currentIndex();
    if (current.isValid() && m_deleter)
        m_deleter(current.row());
    else if (current.isValid())
        m_lines->removeLine(current.row());
}

void DocumentLinesEditor::enterFirstLine()
{
    // An empty grid gets a line only when it is editable and offers one. Otherwise an empty grid
    // just takes the focus.
    if (isEditable() && m_offersFirstLine && m_lines->rowCount() == 0)
        m_lines->appendLine();
    if (m_lines->rowCount() > 0)
        goTo(0, 0);
    else
        setFocus(Qt::OtherFocusReason);
}

// With no open editor there is nothing to commit. A refused commit leaves commitData pointing
// m_refusedEditor at this editor; it then stays open with its text selected, and false is
// returned.
bool DocumentLinesEditor::commitPendingEdit()
{
    QWidget* editor = m_delegate->openEditor();
    if (!editor)
        return true;
    m_refusedEditor = nullptr; // asked for again: judged again
    commitData(editor);
    if (editor == m_refusedEditor) {
        keepRefusedEditor(editor);
        return false;
    }
    // NoHint leaves the current cell where it is, so the caller chooses where to go next.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

// A commit shows a refusal in a message box, which takes the focus from the editor: the
// delegate then commits and closes the same editor again. Only the first commit counts, and an
// editor is closed only while it is still the open one.
void DocumentLinesEditor::commitData(QWidget* editor)
{
    // A window going away (closed, or deleted with an editor open) takes the focus last: what
    // it still holds is not judged then.
    if (m_committing || editor != m_delegate->openEditor() || window()->isHidden())
        return;
    // The focus going again (the window closing) does not ask again about the same text.
    if (editor == m_refusedEditor && textOf(editor) == m_refusedText)
        return;
    // While this flag is set, the commit and close that the delegate starts when the message box
    // takes the focus both return at once.
    m_committing = true;
    m_refusedNow = false;
    QTableView::commitData(editor);
    m_committing = false;
    // Example: a cell's rule refuses "abc", so the editor and "abc" are kept. A later focus loss
    // with "abc" unchanged is skipped above, while "abcd" is judged again.
    m_refusedEditor = m_refusedNow ? editor : nullptr;
    m_refusedText = m_refusedNow ? textOf(editor) : QString();
}

void DocumentLinesEditor::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (m_committing || editor != m_delegate->openEditor())
        return;
    // A refused editor stays open for every hint except RevertModelCache, the hint Esc, pick and
    // delete use to drop it. Any other close clears the refusal.
    if (editor == m_refusedEditor && hint != QAbstractItemDelegate::RevertModelCache) {
        keepRefusedEditor(editor);
        return;
    }
    m_refusedEditor = nullptr;
    QTableView::closeEditor(editor, hint);
}

void DocumentLinesEditor::keepRefusedEditor(QWidget* editor)
{
    editor->setFocus(Qt::OtherFocusReason);
    // With the whole text selected, the next key typed replaces the refused value.
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->selectAll();
}

void DocumentLinesEditor::undoCurrentLine()
{
    const QModelIndex current = currentIndex();
    // The model puts the line back as it was when beginLine last marked it.
    if (current.isValid())
        m_lines->undoLine(current.row());
}

void DocumentLinesEditor::moveOn()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    // Example without a hook, on a five-column grid: from column 2 next is 3. From column 4 next
    // is 5, which is not below the count, so Enter goes to column 0 of the next row, or appends a
    // line after the last row. A hook returning the column count or more does the same.
    const int next =
        m_nextColumn ? m_nextColumn(current.row(), current.column()) : current.column() + 1;
    if (next < m_lines->columnCount())
        goTo(current.row(), next);
    else if (current.row() + 1 < m_lines->rowCount())
        goTo(current.row() + 1, 0);
    else
        appendLine();
}

bool DocumentLinesEditor::handleKey(const QKeyEvent* key)
{
    // A true return swallows the key, both here and in an open editor; false leaves it to the base
    // view or the editor.
    const Qt::KeyboardModifiers modifiers = modifiersOf(key);
    const QModelIndex current = currentIndex();
    // Page Down goes to the hook's widget for this line when there is one, and otherwise appends a
    // line. The key is taken even when the append is refused.
    if (key->key() == Qt::Key_PageDown && modifiers == Qt::NoModifier) {
        QWidget* target =
            m_pageDownTarget && current.isValid() ? m_pageDownTarget(current.row()) : nullptr;
        if (target)
            target->setFocus(Qt::OtherFocusReason);
        else
            appendLine();
        return true;
    }
    // Ctrl+Enter on a column without a picker falls through and is not taken.
    if (isEnter(key) && modifiers == Qt::ControlModifier && current.isValid() &&
        m_pickers.contains(current.column())) {
        pick(current.row(), current.column());
        return true;
    }
    if (isEnter(key) && modifiers == Qt::NoModifier && current.isValid() && isEditable()) {
        // A refused commit leaves the user in the cell, but the key is still taken.
        if (commitPendingEdit())
            moveOn();
        return true;
    }
    // Esc in a cell being typed puts back the cell (a refused text goes); Esc again, or on a
    // cell not being typed, puts back the whole line.
    if (key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier && isEditable()) {
        if (QWidget* editor = m_delegate->openEditor()) {
            m_refusedEditor = nullptr;
            QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            setFocus(Qt::OtherFocusReason);
        } else {
            undoCurrentLine();
        }
        return true;
    }
    // An invalid current index has row and column -1, so Shift+Tab with no current cell also
    // leaves the grid, once any open edit commits.
    if (key->key() == Qt::Key_Backtab && m_backtab && current.row() <= 0 && current.column() <= 0) {
        if (commitPendingEdit()) {
            if (QWidget* target = m_backtab())
                target->setFocus(Qt::BacktabFocusReason);
        }
        return true;
    }
    return false;
}

void DocumentLinesEditor::keyPressEvent(QKeyEvent* event)
{
    if (handleKey(event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DocumentLinesEditor::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // The grid already has the focus here, so only the current cell is set.
    if (isEditable() && m_offersFirstLine && m_lines->rowCount() == 0) {
        m_lines->appendLine();
        setCurrentIndex(m_lines->index(0, 0));
    }
}

void DocumentLinesEditor::mousePressEvent(QMouseEvent* event)
{
    // The line is made before the base handler runs, so the row exists when the click is placed.
    if (isEditable() && m_offersFirstLine && m_lines->rowCount() == 0)
        enterFirstLine();
    QTableView::mousePressEvent(event);
}

void DocumentLinesEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // On a picker column a double click picks instead of opening the cell's editor. Other columns
    // keep the DoubleClicked edit trigger.
    if (index.isValid() && m_pickers.contains(index.column())) {
        pick(index.row(), index.column());
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void DocumentLinesEditor::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // A refused cell keeps the focus: the grid goes back to it.
    QWidget* refused = m_refusedEditor;
    // Setting the index back calls this method again, with current equal to the open index, so the
    // nested call does not pull back again.
    if (refused && refused == m_delegate->openEditor() && m_delegate->openIndex() != current) {
        setCurrentIndex(m_delegate->openIndex());
        keepRefusedEditor(refused);
        return;
    }
    // A move within one row stops here: beginLine marks a line only when the user comes from
    // another row.
    if (!current.isValid() || current.row() == previous.row())
        return;
    // When the hook returns false it has kept the user on the line left, and no line is marked.
    if (m_lineLeft && previous.isValid() && !m_lineLeft(previous))
        return;
    // The hook may have taken the line left from the grid: the current one is asked again.
    if (currentIndex().isValid())
        m_lines->beginLine(currentIndex().row());
}

bool DocumentLinesEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The window's Page Down brings the user to the first line only while the focus is outside
        // the grid and its editors. Inside them the key is left to handleKey.
        if (key->key() == Qt::Key_PageDown && modifiersOf(key) == Qt::NoModifier &&
            !isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != this) {
            enterFirstLine();
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

} // namespace ui
