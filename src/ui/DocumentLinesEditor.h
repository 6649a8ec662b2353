#pragma once
// The grid a document window edits its lines in, the same for every kind of document: Enter
// moves on to the next column and line (appending one after the last), Page Down appends a line
// (and, from anywhere else in the window, comes to the first line), Ctrl+Enter or a double click
// opens a column's picker, Esc puts back the cell being typed and then the line being edited,
// Ctrl+Ins and Ctrl+Del add and delete lines. A refused cell keeps its text and the focus until
// the user changes it or presses Esc. An empty grid that can be edited offers its first line.

#include "PendingEdit.h"

#include <QAbstractItemDelegate>
#include <QHash>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <optional>

class dmLookUps;

namespace ui {

class DocumentLineDelegate;
class DocumentLinesModel;

class DocumentLinesEditor : public QTableView, public PendingEdit {
    Q_OBJECT
public:
    DocumentLinesEditor(dmLookUps& lookups, DocumentLinesModel* lines, double screenScale = 1.0,
                        QWidget* parent = nullptr);

    DocumentLinesModel* lines() const { return m_lines; }

    // Chooses a value for a line's cell (an account from the account list): the choice, or
    // nullopt when the user cancelled. It is set into `target`'s column through its rule.
    using Picker = std::function<std::optional<QVariant>(int row)>;
    void setPicker(int column, int target, Picker picker);
    // Ctrl+Enter or a double click on the picker's column. True when a choice was taken.
    bool pick(int row, int column);
    // Where Shift+Tab goes from the first cell of the first line.
    void setBacktabTarget(std::function<QWidget*()> target) { m_backtab = std::move(target); }
    // Where Enter goes from a cell: a column of the same line, or the column count (or more) for
    // the next line's first cell. Without it Enter goes to the next column.
    using NextColumn = std::function<int(int row, int column)>;
    void setNextColumn(NextColumn next) { m_nextColumn = std::move(next); }
    // Page Down anywhere in `window` outside the grid comes to the grid's first line.
    void takePageDownIn(QWidget* window);

    // Hooks for a document whose lines are stored one by one, as the user leaves them.
    // A line is appended only when `ready` agrees (what comes before it stored first).
    void setAppendCheck(std::function<bool()> ready) { m_appendCheck = std::move(ready); }
    // The user left the line of `left` (its cell) for another: false when the hook kept them on
    // it.
    void setLineLeft(std::function<bool(const QModelIndex& left)> hook)
    {
        m_lineLeft = std::move(hook);
    }
    // Page Down on a line: the widget it goes to instead of a new line, or nullptr.
    void setPageDownTarget(std::function<QWidget*(int row)> target)
    {
        m_pageDownTarget = std::move(target);
    }
    // Deleting a line (Ctrl+Del, the pop-up): the hook's, in place of taking it from the grid.
    void setLineDeleter(std::function<void(int row)> deleter) { m_deleter = std::move(deleter); }
    // Whether an empty grid offers its first line when it gets the focus or a click.
    void setOffersFirstLine(bool offers) { m_offersFirstLine = offers; }
    // A cell's editor is open.
    bool isEditing() const;

    // Appends a line and goes to its first column. The row, or -1 while read-only.
    int appendLine();
    void deleteCurrentLine();
    // The first line, offered when there is none yet; focus in the grid.
    void enterFirstLine();
    // The grid's current cell, and the focus in the grid.
    void goTo(int row, int column);

    // The editor still open is committed: false when its text was refused.
    bool commitPendingEdit() override;

signals:
    // An editor opened on `index`, for the window to add to (a button in it).
    void editorOpened(QWidget* editor, const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

protected slots:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // The grid's keys, from the grid or from its open editor. True when handled.
    bool handleKey(const QKeyEvent* key);
    void moveOn();
    void undoCurrentLine();
    void keepRefusedEditor(QWidget* editor);
    bool isEditable() const;

    DocumentLinesModel* m_lines;
    DocumentLineDelegate* m_delegate;
    QPointer<QWidget> m_window;
    QHash<int, std::pair<int, Picker>> m_pickers; // column -> (target column, picker)
    std::function<QWidget*()> m_backtab;
    NextColumn m_nextColumn;
    std::function<bool()> m_appendCheck;
    std::function<bool(const QModelIndex&)> m_lineLeft;
    std::function<QWidget*(int)> m_pageDownTarget;
    std::function<void(int)> m_deleter;
    bool m_offersFirstLine = true;
    bool m_committing = false;
    bool m_refusedNow = false;
    QPointer<QWidget> m_refusedEditor;
    QString m_refusedText; // as it was refused
};

} // namespace ui
